#include "classroom/media/playback/VideoPlayback.h"

#include "classroom/media/playback/MediaRoles.h"
#include "classroom/media/playback/VideoPlayer.h"

namespace mirvala {

VideoPlayback::VideoPlayback(VideoPlayer& player, Report report) : SharedPlayback(std::move(report)), m_player(player)
{
    player.listen(VideoPlayer::ENDED, this, &VideoPlayback::onEnded);
    player.listen(VideoPlayer::FAILED, this, [this] { stopTimers(); });
    player.listen(VideoPlayer::RESUMED_ON_SHOW, this, &VideoPlayback::catchUp);
}

void VideoPlayback::play()
{
    if (m_playing || m_player.hasFailed())
        return;
    m_playing = true;
    m_player.play();
    m_timerSync.start();
}

void VideoPlayback::pause()
{
    m_playing = false;
    m_player.pause();
    stopTimers();
}

void VideoPlayback::seek(double position)
{
    m_player.seek(position);
}

void VideoPlayback::init(double position)
{
    m_seekTime = position;
    if (std::exchange(m_inited, true))
        return;

    if (MediaRoles::controlsVideo()) {
        m_player.seek(position);
        m_report({MediaAction::SEEK, m_player.time()});
    } else {
        m_timerSeek.start();
    }
}

void VideoPlayback::reportPosition()
{
    if (MediaRoles::controlsVideo())
        m_report({MediaAction::INIT, m_player.time()});
}

void VideoPlayback::correctDrift()
{
    if (std::abs(m_player.time() - m_seekTime) > TOLERATED_DRIFT_SECONDS)
        m_player.seek(m_seekTime);
    else
        m_timerSeek.stop();
}

void VideoPlayback::onEnded()
{
    // The player has rewound, which a running correction would take for a drift.
    stopTimers();
    if (MediaRoles::controlsVideo()) {
        m_report({MediaAction::PLAY_PAUSE, false});
        m_report({MediaAction::SEEK, 0});
    }
}

// The class may have played on while this player was hidden.
void VideoPlayback::catchUp()
{
    if (m_inited && !MediaRoles::controlsVideo())
        m_timerSeek.start();
}

} // namespace mirvala
