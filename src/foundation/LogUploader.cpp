#include "foundation/LogUploader.h"

#include "foundation/Config.h"
#include "foundation/Log.h"

#include <QCoreApplication>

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
    // The error lines of the class that ends go up now, under its name and as its settings allow: kept for the next
    // error, they would be filed under whatever class the program is in by then, on that class's server. They have a
    // request of their own, which the next class's first upload does not cut short.
    post(std::exchange(m_seriousLogs, {}).join(""), ".error", m_releasedLoader, [](const http::Response& response) {
        Log("Log").info(response.ok() ? "uploadSeriousLogCompleteHandler" : "uploadSeriousLogIOErrorHandler");
    });
}

void LogUploader::uploadLog()
{
    if (m_logIndex < MIN_LOG_DATA_UPLOAD_LINES && !m_uploadImmediately)
        return;
    const QString text = pendingText();
    m_logs.fill({});
    m_logIndex = 1;
    const auto done = [](const http::Response& response) {
        Log("Log").info(response.ok() ? "uploadLogCompleteHandler" : "uploadLogIOErrorHandler");
    };
    if (post(text, ".log", m_loader, done))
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
