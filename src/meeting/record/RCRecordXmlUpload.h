// Posts the record description to the document server after every recorded action.
#pragma once

#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "runtime/Http.h"

#include <deque>
#include <map>

namespace mirvala {

/// Each post carries one action that the server appends, so posts go one at a time, in order, and a failed one is
/// repeated. A server that answers with an error is given MAX_ATTEMPTS; one that cannot be reached at all, as while a
/// school's network comes back or the server starts again, is waited for as long as the program runs, since the
/// action would otherwise be missing from the recording for good. So is one whose gateway answers in its place that it
/// cannot reach it. Each document server has a line of its own: a class recorded later in the same program may be
/// given another server, which does not wait for an earlier class's server that is still away. The uploader outlives
/// the class: the recording's last actions are posted while the host logs out.
class RCRecordXmlUpload : public QObject {
public:
    static constexpr Millis RETRY_DELAY = 1000ms;
    /// Between the later tries at a server out of reach.
    static constexpr Millis OUT_OF_REACH_DELAY = 10s;
    static constexpr int MAX_ATTEMPTS = 6;

    static RCRecordXmlUpload& getInstance();

    /// Queues the description as it is now.
    void uploadRecordXMLFile();
    /// Queues it unless the same text is already on its way or was the last to arrive: the server adds every post it
    /// takes to the recording, so sending it again would record its action twice. The text on its way is given the
    /// attempts of the post it stands for, so that the repeat still gives the recording's end its second chance.
    void uploadRecordXMLFileUnlessSent();
    bool isIdle() const;

private:
    struct Post {
        QByteArray description;
        int attempts = 0; ///< every try
        int refusals = 0; ///< the tries that the server itself answered with an error
        int allowed = MAX_ATTEMPTS;
    };

    /// The posts to one document server.
    struct Line {
        std::deque<Post> posts; ///< the front is under way or waits for its retry
        QByteArray lastArrived;
    };

    explicit RCRecordXmlUpload(QObject* parent) : QObject(parent) {}

    void queue(Line& line, const QUrl& url, QByteArray description);
    void postOldest(const QUrl& url);
    void take(const QUrl& url, const http::Response& response);

    std::map<QUrl, Line> m_lines;
    Log m_log{"RCRecordXmlUpload"};
};

} // namespace mirvala
