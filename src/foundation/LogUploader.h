// The ring of stored log lines and its two uploads to the document server.
#pragma once

#include "runtime/Clock.h"
#include "runtime/Http.h"

#include <QStringList>

namespace mirvala {

/// The ring goes up every 20 s once enough lines have gathered or an error has occurred; error lines also go up on
/// their own after 5 s. What a class has stored goes up with it when it ends, and the next class starts the ring's
/// uploads again. The lines of a failed upload are gone.
class LogUploader : public QObject {
public:
    static constexpr int MAX_LOG_LINES = 3000;
    static constexpr int MIN_LOG_DATA_UPLOAD_LINES = 200;

    static LogUploader& instance();

    void store(const QString& line, bool isError);
    /// At the end of a class: stops the uploads and sends what the class has stored.
    void release();
    /// At the start of a class: the ring goes up again every 20 s. A running upload timer keeps its rhythm.
    void resume();

    /// Waits, up to `limit`, for what the class that has just ended stored to reach the document server: a program
    /// that ends meanwhile would cut the posts off.
    void finishSendingWhatTheClassStored(Millis limit);

    /// The lines that wait for the next upload, in slot order.
    QString pendingText() const { return m_logs.join(""); }

private:
    LogUploader();
    QString takeRing();
    static void logUploaded(const http::Response& response);
    void uploadLog();
    void uploadSeriousLog();
    bool post(const QString& text, const QString& ending, http::Handle& request, http::Callback done);

    QStringList m_logs;
    int m_logIndex = 0;
    QStringList m_seriousLogs;
    bool m_uploadImmediately = true;
    Timer m_uploadLogTimer{20s, Timer::Repeating, [this] { uploadLog(); }};
    Timer m_uploadSeriousLogTimer{5s, Timer::Repeating, [this] { uploadSeriousLog(); }};
    http::Handle m_loader;
    http::Handle m_seriousLoader;
    http::Handle m_releasedLoader, m_releasedSeriousLoader; ///< what the class that has just ended stored
};

} // namespace mirvala
