/*
 * Plays a file by joining a reader, which fetches it, to a playout, which times and shows it.
 * `load` builds both afresh, and their callbacks drive the state: opening fills the file info, and
 * the playout's end leads to `reachEnd`, which decides between a normal end and a failure. Pausing
 * and volume are kept here and passed on to the playout.
 */
#include "streaming/ProgressivePlayer.h"

#include "streaming/MediaTime.h"
#include "streaming/playback/FileReader.h"

namespace mirvala {
namespace {

constexpr qint64 BUFFER_TIME_MS = 1000;

} // namespace

ProgressivePlayer::ProgressivePlayer(QObject* parent) : QObject(parent) {}

ProgressivePlayer::~ProgressivePlayer() = default;

void ProgressivePlayer::load(const QUrl& address)
{
    close();
    m_playout = std::make_unique<Playout>(m_video, [this](PlayQueue::Event event) {
        if (event == PlayQueue::Event::Ended)
            reachEnd();
        else
            send(PLAYER_BUFFERING, event == PlayQueue::Event::BufferEmpty);
    });
    m_playout->setPaused(true);
    m_playout->setVolume(m_volume);
    m_playout->setBufferTimes(BUFFER_TIME_MS, 0);
    m_playout->restart(PlayQueue::Timeline::Recorded, 0);

    const auto opened = [this](const MediaFileInfo& info) {
        m_info = info;
        send(PLAYER_LOADED, info);
    };
    const auto failed = [this](const MediaFileError& error) {
        // Once the file has loaded, an error waits in `m_readError` until the playout ends, so
        // what is buffered still plays. Before that there is nothing to play and it is raised
        // directly.
        if (loaded())
            m_readError = error;
        else
            fail(error);
    };
    m_reader = std::make_unique<FileReader>(address, *m_playout, FileReader::Handlers{opened, failed});
}

void ProgressivePlayer::close()
{
    // The reader goes first because it was given a reference to the playout.
    m_reader.reset();
    m_playout.reset();
    m_info.reset();
    m_readError.reset();
    m_paused = true;
    m_ended = m_failed = m_sought = false;
    m_video.clear();
}

void ProgressivePlayer::play()
{
    setPaused(false);
}

void ProgressivePlayer::pause()
{
    setPaused(true);
}

void ProgressivePlayer::seek(double seconds)
{
    if (!m_reader || m_failed)
        return;
    m_ended = false;
    m_sought = true;
    // Forgets an error from the old position, which would otherwise turn the next end into a
    // failure.
    m_readError.reset();
    // In a 60 second file, 90 becomes 60. A duration of 0 sets no upper limit.
    m_reader->seek(toStreamMs(duration() > 0 ? std::min(seconds, duration()) : seconds));
}

double ProgressivePlayer::time() const
{
    if (m_ended && duration() > 0)
        return duration();
    return m_playout ? toSeconds(m_playout->progress().positionMs) : 0;
}

double ProgressivePlayer::bufferLength() const
{
    return m_playout ? toSeconds(m_playout->progress().bufferedMs) : 0;
}

void ProgressivePlayer::setVolume(double volume)
{
    m_volume = volume > 0 ? std::min(volume, 1.0) : 0;
    if (m_playout)
        m_playout->setVolume(m_volume);
}

void ProgressivePlayer::setPaused(bool paused)
{
    m_paused = paused;
    if (m_playout)
        m_playout->setPaused(paused);
}

void ProgressivePlayer::reachEnd()
{
    const Playout::Progress progress = m_playout->progress();
    if (m_readError) {
        fail(*m_readError);
    } else if (!m_sought && progress.decodedFrames == 0 && !progress.hasSounded) {
        // Skipped after a seek, so one that lands at the end and decodes nothing still counts as a
        // normal end.
        fail({MediaFileError::Damaged, QStringLiteral("Nothing in the file could be decoded")});
    } else {
        m_ended = true;
        send(PLAYER_ENDED);
    }
}

void ProgressivePlayer::fail(const MediaFileError& error)
{
    m_failed = true;
    // Passes a copy: `error` may refer to `m_readError`, which a listener calling `close` would
    // reset.
    send(PLAYER_FAILED, MediaFileError(error));
}

} // namespace mirvala
