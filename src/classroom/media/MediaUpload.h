// Lets the user choose a video or a piece of music, and streams it to the document server.
#pragma once

#include "runtime/Events.h"
#include "runtime/Http.h"

namespace mirvala {

/// Destroying it ends the transfer. A listener may do so only from CANCELED, RESPONSE and FAILED.
class MediaUpload : public QObject, public Dispatcher {
public:
    static constexpr Topic<> CANCELED{"mediaupload.canceled"};
    /// With the file's name, before the transfer starts.
    static constexpr Topic<QString> CHOSEN{"mediaupload.chosen"};
    static constexpr Topic<int> PERCENT{"mediaupload.percent"};
    /// With the address at which the file is served.
    static constexpr Topic<QString> RESPONSE{"mediaupload.response"};
    /// With the text to show.
    static constexpr Topic<QString> FAILED{"mediaupload.failed"};

    void browse(const QString& filter);
    void transfer(const QString& path);
    /// From the start of the transfer until the server's answer.
    bool isUnderWay() const { return m_isUnderWay; }

private:
    void finish(const http::Response& response);

    bool m_isUnderWay = false;
};

} // namespace mirvala
