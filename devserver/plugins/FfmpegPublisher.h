// Publishes a picture source to a media server by running the ffmpeg program.
#pragma once

#include <QProcess>

namespace mirvala {

class FfmpegPublisher : public QObject {
    Q_OBJECT

public:
    ~FfmpegPublisher() override { stop(); }

    /// Replaces what was being published. `input` is ffmpeg's options up to and including "-i SOURCE".
    /// `onOutcome` is told once, and later, whether publishing has begun. Only an RTMP address is accepted.
    void start(const QStringList& input, const QString& address, std::function<void(bool)> onOutcome);
    void stop();
    bool isRunning() const { return m_process && m_process->state() != QProcess::NotRunning; }

signals:
    /// The source has ended or the server has gone.
    void finished();

private:
    void report(bool begun);

    std::unique_ptr<QProcess> m_process;
    std::function<void(bool)> m_onOutcome;
};

} // namespace mirvala
