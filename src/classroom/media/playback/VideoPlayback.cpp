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
    m_restsAtTheEnd = false;
    m_playing = true;
    m_player.play();
    m_timerSync.start();
}

void VideoPlayback::pause()
{
    m_restsAtTheEnd = false;
    m_playing = false;
    m_player.pause();
    stopTimers();
}

// A player that came to the end before the class did stands at the start while the class plays on. The class's next
// seek takes it back into the video, as does a report of a place that is not close to the end.
void VideoPlayback::seek(double position)
{
    m_player.seek(position);
    if (!std::exchange(m_restsAtTheEnd, false) || !m_playing || m_player.hasFailed())
        return;
    m_player.play();
    m_timerSync.start();
}

void VideoPlayback::init(double position)
{
    m_seekTime = position;
    if (std::exchange(m_inited, true)) {
        if (MediaRoles::controlsVideo())
            return;
        // A player whose own timeline was dragged to the end stands at the start while the class plays on. Unless the
        // class is about to end as well, it goes back to where the class is.
        if (m_restsAtTheEnd) {
            if (position < m_player.duration() - TOLERATED_DRIFT_SECONDS)
                seek(position);
            return;
        }
        // The first correction ends once the player is in step. One that drifted off since, as one that stood hidden
        // while the class played on and paused and then plays again from where it stood, is corrected again.
        const bool isOff = std::abs(m_player.time() - position) > TOLERATED_DRIFT_SECONDS;
        if (!isOff)
            return;
        // A pause that came late, over a line that stalled, found the player further on than where the controller
        // stopped; the controller's report of where it stands comes with its pause.
        if (!m_playing)
            m_player.seek(position);
        else if (m_player.isPlaying())
            m_timerSeek.start();
        return;
    }

    if (MediaRoles::controlsVideo()) {
        m_player.seek(position);
        m_report({MediaAction::SEEK, m_player.time()});
    } else {
        m_timerSeek.start();
    }
}

// A controller's player that rests out of sight stands still while the class plays on, so its time is nobody's target.
void VideoPlayback::reportPosition()
{
    if (MediaRoles::controlsVideo() && m_player.isPlaying())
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
    m_restsAtTheEnd = true;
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
