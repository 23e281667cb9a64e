#include "foundation/LogUploader.h"

#include "foundation/Config.h"
#include "foundation/Log.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace mirvala {

LogUploader& LogUploader::instance()
{
    static QPointer<LogUploader> uploader;
    if (!uploader)
        uploader = new LogUploader;
    return *uploader;
}

LogUploader::LogUploader() : QObject(QCoreApplication::instance()), m_logs(MAX_LOG_LINES)
{
    m_uploadLogTimer.start();
}

void LogUploader::store(const QString& line, bool isError)
{
    // Slot 0 keeps the first line of the process.
    if (m_logIndex >= MAX_LOG_LINES)
        m_logIndex = 1;
    m_logs[m_logIndex++] = line;
    if (isError) {
        m_seriousLogs.append(line);
        m_uploadSeriousLogTimer.start();
        m_uploadImmediately = true;
    }
}

void LogUploader::release()
{
    m_uploadLogTimer.stop();
    m_uploadSeriousLogTimer.stop();
    // What the class that ends has stored goes up now, under its name and as its settings allow: kept, it would be
    // lost, or filed under whatever class the program is in by then, on that class's server. These posts have
    // requests of their own, which the next class's first uploads do not cut short.
    if (post(takeRing(), ".log", m_releasedLoader, logUploaded))
        m_uploadImmediately = false;
    post(std::exchange(m_seriousLogs, {}).join(""), ".error", m_releasedSeriousLoader,
         [](const http::Response& response) {
             Log("Log").info(response.ok() ? "uploadSeriousLogCompleteHandler" : "uploadSeriousLogIOErrorHandler");
         });
}

void LogUploader::finishSendingWhatTheClassStored(Millis limit)
{
    // Called once the event loop has ended: a finished request is deleted only when deferred deletions are run. The
    // wait sleeps until the network or the ticking timer wakes it, rather than spinning while the server is slow.
    const QDeadlineTimer deadline(limit);
    QTimer tick;
    tick.start(50);
    while ((m_releasedLoader || m_releasedSeriousLoader) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void LogUploader::resume()
{
    m_uploadLogTimer.start();
}

QString LogUploader::takeRing()
{
    const QString text = pendingText();
    m_logs.fill({});
    m_logIndex = 1;
    return text;
}

void LogUploader::logUploaded(const http::Response& response)
{
    Log("Log").info(response.ok() ? "uploadLogCompleteHandler" : "uploadLogIOErrorHandler");
}

void LogUploader::uploadLog()
{
    if (m_logIndex < MIN_LOG_DATA_UPLOAD_LINES && !m_uploadImmediately)
        return;
    if (post(takeRing(), ".log", m_loader, logUploaded))
        m_uploadImmediately = false;
}

void LogUploader::uploadSeriousLog()
{
    post(std::exchange(m_seriousLogs, {}).join(""), ".error", m_seriousLoader, [this](const http::Response& response) {
        Log("Log").info(response.ok() ? "uploadSeriousLogCompleteHandler" : "uploadSeriousLogIOErrorHandler");
        // An error that came while the request was under way still needs its tick.
        if (m_seriousLogs.isEmpty())
            m_uploadSeriousLogTimer.stop();
    });
}

bool LogUploader::post(const QString& text, const QString& ending, http::Handle& request, http::Callback done)
{
    const Config& state = config();
    if (text.isEmpty() || (!state.enableUploadLog && state.isNormal()))
        return false;

    const QString fileName =
        textOrNull(state.userID) + '_' + QString::number(state.nodeID) + Clock::now().toString("_HHmmss") + ending;
    if (request)
        request->cancel();
    request =
        http::post(this, state.docServerUrl("/DocSharing/logUpload"),
                   {{"meetingid", textOrNull(state.confID)}, {"fileName", fileName}, {"data", text}}, std::move(done));
    return true;
}

} // namespace mirvala
