/*
 * Turns the user's own microphone samples into a lit step and a count of silence. A timer tick
 * takes at most one such sample; a tick without one leaves both the meter and the count as they
 * were.
 */
#include "desktop/zendry/RCMicLevelLine.h"

#include "classroom/sharing/RCMainFrameEvent.h"

namespace mirvala {

RCMicLevelLine::RCMicLevelLine()
{
    const bool teaches = config().isHost() || config().isPresenter();
    _micLogo = teaches ? "zendry/micTeacher" : "zendry/micStudent";
    _levelBackgroundColor = QColor(QRgb(teaches ? 0xbac4cc : 0x6f9aca));
    _levelFillColor = QColor(QRgb(teaches ? 0x8e9da8 : 0xbac4cc));
}

void RCMicLevelLine::startUpdataMicLevel()
{
    _timerUpdateMicLevel.start();
}

void RCMicLevelLine::stopUpdataMicLevel()
{
    _timerUpdateMicLevel.stop();
    showLevel(0);
}

int RCMicLevelLine::stepOf(double level)
{
    // Tested from the top down, so 79.9 gives 4 and 20 gives 2; below 1 is silence.
    if (level >= 80)
        return 5;
    if (level >= 60)
        return 4;
    if (level >= 40)
        return 3;
    if (level >= 20)
        return 2;
    return level >= 1 ? 1 : 0;
}

// One sample of the user per tick: the others' samples before it are passed over.
void RCMicLevelLine::onTick()
{
    while (const auto entry = m_levels.next()) {
        if (entry->obj.nodeID == config().nodeID)
            return takeLevel(entry->obj.level);
    }
}

void RCMicLevelLine::takeLevel(double level)
{
    const int step = stepOf(level);
    showLevel(step);
    if (step > 0) {
        _noVoiceTime = 0;
        return;
    }
    // The first 49 silent samples return here; at 200 ms a tick, the fiftieth comes after about
    // ten seconds at the earliest.
    if (++_noVoiceTime < SILENT_SAMPLES)
        return;
    _noVoiceTime = 0;
    send(RCMainFrameEvent::NO_VOICE_ZENDRY);
}

void RCMicLevelLine::showLevel(int step)
{
    if (std::exchange(m_shownLevel, step) != step)
        emit levelChanged();
}

} // namespace mirvala
