// Cameras played from a film: one ffmpeg process for each stream, so that the process measured only receives.
#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <vector>

namespace mirvala::bench {

/// A 640 x 480 H.264 film of `seconds`, twelve pictures a second with a key picture every second.
QString makeCameraFilm(const QString& name, int seconds);

class FilmSenders {
public:
    /// Sends the film, in real time, to each `server`/`stream`.
    FilmSenders(const QString& film, const QString& server, const QStringList& streams);
    ~FilmSenders();
    FilmSenders(const FilmSenders&) = delete;
    FilmSenders& operator=(const FilmSenders&) = delete;

private:
    std::vector<pid_t> m_pids;
};

} // namespace mirvala::bench
