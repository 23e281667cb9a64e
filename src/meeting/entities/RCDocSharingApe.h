// The entity of the document session: one row for each shared document, in two tables.
#pragma once

#include "meeting/entities/RowTableApe.h"

namespace mirvala {

/// The second table holds the same documents in the form that web clients read; its changes raise nothing here.
class RCDocSharingApe : public RowTableApe {
public:
    static constexpr char NT_DOC_OPEN[] = "notify.doc.open";
    static constexpr char NT_DOC_UPDATE[] = "notify.doc.update";
    static constexpr char NT_DOC_DELETE[] = "notify.doc.delete";
    // Never raised: the document mediators use these two between themselves.
    static constexpr char NT_DOC_LATER_UPDATE[] = "notify.doc.later.update";
    static constexpr char NT_DOC_ANNOTATION[] = "notify.doc.annotation";

    RCDocSharingApe();

    RCResult_E start() override;

    void open_document(qint32 tabId, const std::optional<QByteArray>& row, const std::optional<QByteArray>& h5Row);
    void update_show(qint32 tabId, const std::optional<QByteArray>& row, const std::optional<QByteArray>& h5Row);
    void delete_document(qint32 tabId);
};

} // namespace mirvala
