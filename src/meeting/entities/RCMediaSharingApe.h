// The entity of the media session: one row for each shared video or piece of music.
#pragma once

#include "meeting/entities/RowTableApe.h"

namespace mirvala {

class RCMediaSharingApe : public RowTableApe {
public:
    static constexpr char NT_MEDIA_OPEN[] = "notify.media.open";
    static constexpr char NT_MEDIA_UPDATE[] = "notify.media.update";
    static constexpr char NT_MEDIA_DELETE[] = "notify.doc.delete"; ///< the documents' word; recordings hold it

    RCMediaSharingApe();

    RCResult_E start() override;

    void open_media(qint32 tabId, const std::optional<QByteArray>& row);
    void update_show(qint32 tabId, const std::optional<QByteArray>& row);
    void delete_media(qint32 tabId);
};

} // namespace mirvala
