/*
 * Makes a test film with ffmpeg and sends it to a media server under several stream names at once,
 * with one detached ffmpeg process for each name. The film has to exist before the senders start,
 * as they only copy its encoded video, at its natural speed. The processes run until the object
 * that started them is destroyed.
 */
#include "FilmSenders.h"

#include "support/Environment.h"

#include <QProcess>

#include <csignal>
#include <stdexcept>

namespace mirvala::bench {

QString makeCameraFilm(const QString& name, int seconds)
{
    const QString film = test::scratchPath(name);
    const QStringList arguments = QProcess::splitCommand(
        QString("-nostdin -v fatal -y -f lavfi -i testsrc2=s=640x480:r=12 -t %1 -c:v libx264 -preset veryfast -tune "
                "zerolatency -threads 1 -g 12 -b:v 500k %2")
            .arg(seconds)
            .arg(film));
    // Waits for ffmpeg to end; a failure to start it or a crash also gives a result other than
    // zero.
    if (QProcess::execute("ffmpeg", arguments) != 0)
        throw std::runtime_error("ffmpeg cannot make the film");
    return film;
}

FilmSenders::FilmSenders(const QString& film, const QString& server, const QStringList& streams)
{
    for (const QString& stream : streams) {
        qint64 pid = 0;
        const QStringList arguments = QProcess::splitCommand(
            QString("-nostdin -v fatal -re -i %1 -c copy -f flv %2//%3").arg(film, server, stream));
        if (!QProcess::startDetached("ffmpeg", arguments, {}, &pid))
            throw std::runtime_error("cannot start ffmpeg");
        m_pids.push_back(pid_t(pid));
    }
}

FilmSenders::~FilmSenders()
{
    // Nothing else ends the detached processes before the film does.
    for (const pid_t pid : m_pids)
        ::kill(pid, SIGKILL);
}

} // namespace mirvala::bench
