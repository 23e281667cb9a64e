// Collects the class's chat on the host's client and posts it to the portal in signed batches.
#pragma once

#include "classroom/chat/ChatEntry.h"
#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "runtime/Http.h"

#include <QEventLoop>
#include <QJsonObject>

namespace mirvala {

/// A record leaves the queue only when an upload that carried it has completed. One upload runs at a time, so the
/// portal gets no record twice.
class ChatRecordUploader : public QObject {
public:
    explicit ChatRecordUploader(QObject* owner);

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

    QList<QJsonObject> m_msgSaveArray;
    Timer m_timerForSaveMsg;
    bool m_isUploading = false;
    bool m_uploadsAgain = false;
    QPointer<QEventLoop> m_exitWait;
    /// Set once the class is over, when Config may already describe the next one.
    std::optional<Service> m_finalService;
    Log m_log{"RCChat"};
};

} // namespace mirvala
