// Posts the record description to the document server after every recorded action.
#pragma once

#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "runtime/Http.h"

#include <QLockFile>

#include <deque>
#include <map>
#include <memory>

namespace mirvala {

class LocalStore;

/// Each post carries one action that the server appends, so posts go one at a time, in order, and a failed one is
/// repeated. A server that answers with an error is given MAX_ATTEMPTS; one that cannot be reached at all, as while a
/// school's network comes back or the server starts again, is waited for as long as the program runs, since the
/// action would otherwise be missing from the recording for good. So is one whose gateway answers in its place that it
/// cannot reach it. Each document server has a line of its own: a class recorded later in the same program may be
/// given another server, which does not wait for an earlier class's server that is still away. The uploader outlives
/// the class: the recording's last actions are posted while the host logs out. What is still waiting is kept on this
/// computer as well, so that a program that ends first, or is ended, leaves it to the next one that enters a class of
/// the same document server; a line whose program still runs, on this computer or on another one whose network share
/// of the home folder carries its lock, is its own, and is asked for again only as a later class is entered.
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
    /// Sends what programs that have ended left waiting for the document server of the class now entered.
    void sendThoseLeft();

    ~RCRecordXmlUpload() override;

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

    explicit RCRecordXmlUpload(QObject* parent);

    void queue(Line& line, const QUrl& url, QByteArray description);
    void postOldest(const QUrl& url);
    void take(const QUrl& url, const http::Response& response);
    void keepLines();
    void forgetEndedHolds() const;
    void writeLinesInto(LocalStore& store);

    std::map<QUrl, Line> m_lines;
    /// Where this program's lines are kept, and the lock held from their first keeping until the program ends, which
    /// tells other programs on this computer to leave them to this one.
    QString m_keptKey;
    bool m_isKept = false;
    std::unique_ptr<QLockFile> m_hold;
    Log m_log{"RCRecordXmlUpload"};
};

} // namespace mirvala
