#include "devserver/plugins/FfmpegPublisher.h"

#include "runtime/Addresses.h"

#include <sys/prctl.h>

#include <csignal>

namespace mirvala {
namespace {

// A key frame every half second, and the even picture size that H.264 needs.
const QStringList ENCODING =
    QProcess::splitCommand(u"-c:v libx264 -preset ultrafast -tune zerolatency -threads 1 -pix_fmt yuv420p -r 15 -g 8 "
                           "-vf scale=trunc(iw/2)*2:trunc(ih/2)*2 -c:a aac -ar 44100 -flush_packets 1 -f flv");

} // namespace

void FfmpegPublisher::start(const QStringList& input, const QString& address, std::function<void(bool)> onOutcome)
{
    stop();
    m_onOutcome = std::move(onOutcome);
    m_process = std::make_unique<QProcess>();
    QProcess* process = m_process.get();
    const auto failLater = [this, process] {
        QMetaObject::invokeMethod(
            process, [this] { report(false); }, Qt::QueuedConnection);
    };

    if (!address.startsWith("rtmp://") || !mayOpen(QUrl(address), AddressUse::Stream))
        return failLater();

    // The first progress report comes once the output has been opened.
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] {
        process->readAllStandardOutput();
        report(true);
    });
    connect(process, &QProcess::errorOccurred, this, failLater);
    connect(process, &QProcess::finished, this, [this] {
        if (m_onOutcome)
            report(false);
        else
            emit finished();
    });
    process->setStandardErrorFile(QProcess::nullDevice());
    // The capture ends with this program, also when it is killed; else it would go on publishing into the class.
    process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process->start("ffmpeg", QStringList{"-nostdin", "-v", "error", "-progress", "pipe:1", "-re"} + input + ENCODING +
                                 QStringList{address});
}

void FfmpegPublisher::stop()
{
    m_onOutcome = nullptr;
    if (const auto process = std::move(m_process)) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished();
    }
}

void FfmpegPublisher::report(bool begun)
{
    if (const auto onOutcome = std::exchange(m_onOutcome, nullptr))
        onOutcome(begun);
}

} // namespace mirvala
