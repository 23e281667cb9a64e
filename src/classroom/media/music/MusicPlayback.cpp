/*
 * Plays one piece and holds it near the position that the controlling node reports. Clicks on the
 * panel only become reports, while play(), pause(), seek() and init() act on the sound. During
 * play one timer reports every second, and another pulls the sound back to the last known class
 * position. The panel shows one tab's progress at a time, so isOnPanel() is asked before a
 * position is written there.
 */
#include "classroom/media/music/MusicPlayback.h"

#include "classroom/media/music/RCBackgroundMusic.h"
#include "classroom/media/playback/MediaRoles.h"
#include "foundation/Log.h"
#include "foundation/Util.h"
#include "runtime/Texts.h"
#include "toolkit/popups/Alert.h"

namespace mirvala {
namespace {

constexpr double MS_PER_SECOND = 1000;

} // namespace

MusicPlayback::MusicPlayback(int tabID, QString name, const QUrl& address, RCBackgroundMusic& panel, Report report)
    : SharedPlayback(std::move(report)), m_tabID(tabID), m_name(std::move(name)), m_panel(panel)
{
    m_sound.listen(PLAYER_ENDED, this, &MusicPlayback::onEnded);
    m_sound.listen(PLAYER_FAILED, this, &MusicPlayback::onFailed);
    m_sound.load(address);
    listenToPanel();
}

void MusicPlayback::listenToPanel()
{
    // Starting one piece pauses the others: with tabs 4 and 7, a start of 7 makes tab 7 report
    // play with id 7 and tab 4 report a pause with id 0.
    m_panel.listen(RCBackgroundMusic::PLAY_START, this, [this](int tabID) {
        if (tabID == m_tabID)
            m_report({MediaAction::PLAY_PAUSE, true, m_tabID});
        else
            requestPause(0);
    });
    m_panel.listen(RCBackgroundMusic::PLAY_PAUSE, this, [this](int tabID) {
        if (tabID == m_tabID)
            requestPause(m_tabID);
    });
    m_panel.listen(RCBackgroundMusic::PAUSE_OTHER, this, [this](int tabID) {
        if (tabID != m_tabID)
            requestPause(0);
    });
}

// The timers stop first, since a position report that followed the pause would undo it.
void MusicPlayback::requestPause(int curId)
{
    stopTimers();
    m_report({MediaAction::PLAY_PAUSE, false, curId});
}

void MusicPlayback::play()
{
    // Comes before the check of m_playing, so that a piece started before its sound had loaded
    // still gets the panel, with its length, at a later call.
    if (m_sound.loaded() && m_panel.playMusicId() != m_tabID)
        m_panel.showMusic(m_tabID, m_name, m_sound.duration() * MS_PER_SECOND);
    if (m_playing)
        return;
    if (m_sound.failed())
        return alertError();

    m_playing = true;
    m_sound.play();
    m_timerSync.start();
    if (!MediaRoles::controlsMusic())
        m_timerSeek.start();
}

void MusicPlayback::pause()
{
    stopTimers();
    m_sound.pause();
    m_playing = false;
}

void MusicPlayback::seek(double position)
{
    if (!m_sound.loaded())
        return;
    m_seekTime = position;
    if (isOnPanel())
        m_panel.setPlayProcess(position);
    jumpTo(position);
}

void MusicPlayback::init(double position)
{
    m_seekTime = position;
    // While paused, the short circuit leaves m_inited false, so the first position that arrives
    // during play still causes the jump. Later ones only move the target.
    if (!m_playing || std::exchange(m_inited, true))
        return;
    jumpTo(position);
    m_timerSeek.start();
}

void MusicPlayback::reportPosition()
{
    if (isOnPanel())
        m_panel.setPlayProcess(position());
    else
        m_panel.musicPlayerSetDefault(RCBackgroundMusic::SET_SYNCHRONIZING);

    if (MediaRoles::controlsMusic())
        m_report({MediaAction::INIT, position(), m_tabID});
}

void MusicPlayback::correctDrift()
{
    // With a target of 65000, a sound at 61000 is 4000 off and jumps, while one at 63000 ends the
    // correction. The timer runs on for a sound that has not loaded, even if the target is near 0.
    if (std::abs(position() - m_seekTime) > TOLERATED_DRIFT_SECONDS * MS_PER_SECOND)
        jumpTo(m_seekTime);
    else if (m_sound.loaded())
        m_timerSeek.stop();
}

void MusicPlayback::onEnded()
{
    // A running correction would take the rewind below for a drift. m_playing stays true, so
    // play() does not restart the sound until a pause has cleared it.
    stopTimers();
    if (isOnPanel())
        m_panel.setPlayProcess(0);

    if (MediaRoles::controlsMusic()) {
        jumpTo(0);
        m_report({MediaAction::SEEK, 0});
        m_report({MediaAction::PLAY_PAUSE, false, m_tabID});
    } else if (MediaRoles::loopsMusic()) {
        jumpTo(0);
    }
}

void MusicPlayback::onFailed(const MediaFileError& error)
{
    Log("RCMediaSharing").error("music failed: " + error.description);
    // Clears m_playing, without which a later play() would return before its check for a failed
    // sound.
    pause();
    alertError();
}

// Another node's reports call play() every second, so one alert has to serve them all.
void MusicPlayback::alertError()
{
    if (!m_errorAlert && !Util::isMobilePlatform() && MediaRoles::mayDrive())
        m_errorAlert = Alert::show(this, localized("backgroundMusicError"), m_name);
}

double MusicPlayback::position() const
{
    return std::round(m_sound.time() * MS_PER_SECOND);
}

void MusicPlayback::jumpTo(double position)
{
    m_sound.seek(position / MS_PER_SECOND);
}

bool MusicPlayback::isOnPanel() const
{
    return m_sound.loaded() && m_panel.playMusicId() == m_tabID;
}

} // namespace mirvala
