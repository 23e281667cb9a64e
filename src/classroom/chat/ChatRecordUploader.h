// Collects the class's chat on the host's client and posts it to the portal in signed batches.
#pragma once

#include "classroom/chat/ChatEntry.h"
#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "runtime/Http.h"

#include <QEventLoop>
#include <QJsonObject>
#include <QLockFile>

namespace mirvala {

class LocalStore;

/// A record leaves the queue only when an upload that carried it has completed. One upload runs at a time, so the
/// portal gets no record twice, but for a batch on its way as the program ended. The queue is kept on disk as well,
/// and what a program of the same user in the same class left unsent goes out with the queue of the next; a queue
/// whose program still runs on this computer is its own. While the portal fails, a full queue waits between its tries.
class ChatRecordUploader : public QObject {
public:
    explicit ChatRecordUploader(QObject* owner);
    ~ChatRecordUploader() override;

    /// Uploads at once when the queue is long enough.
    void add(const ChatEntry& entry);
    /// Does nothing when the queue is empty.
    void upload();
    /// Leaves its owner, goes on trying until the portal has every record, and then deletes itself.
    void finishAlone();

private:
    struct Service {
        QUrl address;
        QString siteId;
    };

    static Service configuredService();
    void uploadBeforeExit();
    void saveMsg_onLoad(const http::Response& response, qsizetype batchSize);
    void takeBackUnsent();
    void keepQueue();
    void holdQueue();
    void writeQueueInto(LocalStore& store) const;

    QList<QJsonObject> m_msgSaveArray;
    Timer m_timerForSaveMsg;
    bool m_isUploading = false;
    bool m_uploadsAgain = false;
    /// While uploads fail: when a full queue may ask again, and how long the last failure made it wait.
    std::optional<Millis> m_retryAt;
    Millis m_retryWait{0};
    QPointer<QEventLoop> m_exitWait;
    /// Set once the class is over, when Config may already describe the next one.
    std::optional<Service> m_finalService;
    /// The class and the user whose queues this one takes over, and where this queue is kept; both empty where the
    /// class or the user is unknown, and nothing is kept.
    QString m_owner;
    QString m_keptKey;
    /// Held for as long as this queue is kept, so that other programs on this computer leave it to this one.
    std::unique_ptr<QLockFile> m_hold;
    /// Tries again to take the lock while the queue is kept without it.
    Timer m_holdAgain;
    Log m_log{"RCChat"};
};

} // namespace mirvala
