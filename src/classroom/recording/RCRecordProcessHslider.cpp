/*
 * Runs the control bar of a playback: it follows the play time and turns the play toggle, drags,
 * key steps and tick jumps into events that tell the receiver what to do with the stream. Playing
 * and pausing both pass through setPaused, which starts or stops the frame clock, and while that
 * clock runs the slider takes its place from videoTime. The play time, the running flags and the
 * lengths are shared with other code through Config. While the viewer moves the slider the bar is
 * paused, so that a frame cannot pull the slider back, and a later callback restores playing or
 * paused. The bar begins in the ended state, so the first toggle plays from the start, and after
 * Dispose the frame clock cannot start again.
 */
#include "classroom/recording/RCRecordProcessHslider.h"

#include "foundation/ArrayUtil.h"
#include "foundation/Config.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace mirvala {

using namespace RCRecordProcessHsliderEvent;

RCRecordProcessHslider::RCRecordProcessHslider()
{
    setObjectName("RCRecordProcessHslider");
    setVisible(false);
    resetParam();
}

RCRecordProcessHslider::~RCRecordProcessHslider() = default;

bool RCRecordProcessHslider::isRecordPlayer()
{
    return config().clientType == Config::CT_RECORDPLAYER;
}

// Minutes are not folded into hours: 3725 seconds give "62:05". Fractions are cut, so 59.9 gives
// "00:59", and a negative, infinite or NaN time gives "00:00".
QString RCRecordProcessHslider::formatTime(double seconds)
{
    const double t = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    const auto two = [](double value) { return QString::number(qint64(std::floor(value))).rightJustified(2, '0'); };
    return two(t / 60) + ':' + two(std::fmod(t, 60));
}

// The frame registers the bar's mediator right after putting the bar up, and the record player's bar starts playing
// as it completes: it completes once that has happened.
void RCRecordProcessHslider::addedToStage()
{
    if (std::exchange(m_completed, true))
        return;
    callLater(this, 0ms, [this] { creationComplete(); });
}

void RCRecordProcessHslider::creationComplete()
{
    // The bar may have been disposed of between addedToStage and this deferred call.
    if (m_disposed)
        return;
    m_log.info("creationCompleteHandler");
    seekControls(false);
    if (isRecordPlayer()) {
        // Config may have received the length and the ticks since the constructor read them.
        resetParam();
        initStart();
    } else {
        ready();
    }
}

// Until this has run, setValue drops every time it is given, so initStart calls it before play.
void RCRecordProcessHslider::ready()
{
    if (std::exchange(m_isReady, true))
        return;
    m_log.info("RecordProcessHslider _isReady");
}

void RCRecordProcessHslider::initStart()
{
    ready();
    play();
}

void RCRecordProcessHslider::play()
{
    m_log.info("play");
    seekControls(true);
    setPaused(false);
    m_isEnd = false;
    config().isRuning = true;
    setAllowRuning(true);
    send(RECORD_VIDEO_PALY);
}

// The toggle has three outcomes: after an end it plays from the start, otherwise it resumes or
// pauses. The flip of m_playSelected decides between the last two; play sets it afresh through
// setPaused.
void RCRecordProcessHslider::StartPlay()
{
    if (m_disposed)
        return;
    m_playSelected = !m_playSelected;
    const Config& c = config();
    setTickValues(c.tickValues);
    if (c.totalTime)
        setXmlDuration(*c.totalTime);

    if (m_isEnd) {
        if (!isRecordPlayer()) {
            // The first reason that applies wins: with enableRecord and isRuning both set, the
            // prompt gets 0 and not 1. The record player skips these checks.
            const std::optional<int> refusal = c.enableRecord                 ? std::optional(0)
                                               : c.isRuning                   ? std::optional(1)
                                               : c.playNameOfRecord.isEmpty() ? std::optional(2)
                                                                              : std::nullopt;
            if (refusal) {
                // Takes back the flip made above, as nothing started.
                m_playSelected = false;
                emit changed();
                send(SHAMLIVE_PROMPT, *refusal);
                return;
            }
        }
        play();
    } else if (m_playSelected) {
        resume();
    } else {
        pause();
    }
}

void RCRecordProcessHslider::pause()
{
    m_log.info("pause");
    setPaused(true);
    send(RECORD_VIDEO_PAUSE);
}

void RCRecordProcessHslider::resume()
{
    m_log.info("resume");
    goOn();
    send(RECORD_VIDEO_RESUME);
}

// Only a pause or a jump that ends hands on: a play from the start, or the one frame that a jump shows while paused,
// must not start what the recording shows standing there.
void RCRecordProcessHslider::goOn()
{
    setPaused(false);
    send(RECORD_PLAY_GOES_ON);
}

// Keeps m_paused, the toggle and the frame clock in step; setting one of them alone would leave
// the bar showing a state that it is not in.
void RCRecordProcessHslider::setPaused(bool paused)
{
    m_paused = paused;
    m_playSelected = !paused;
    if (paused)
        stopHSliderFrame();
    else
        startHSliderFrame();
    emit changed();
}

void RCRecordProcessHslider::startHSliderFrame()
{
    if (m_disposed)
        return;
    m_frame.start();
    // recordPlayStatus mirrors the frame clock, 1 while it runs and 0 once stopped, so the two
    // change together.
    config().recordPlayStatus = 1;
}

void RCRecordProcessHslider::stopHSliderFrame()
{
    m_frame.stop();
    config().recordPlayStatus = 0;
}

void RCRecordProcessHslider::onFrame()
{
    // The length in Config takes precedence over one set by setXmlDuration or setVideoDuration: a
    // different value replaces it at the next frame.
    const std::optional<double> total = config().videoTotalTime;
    if (total && *total != m_maximum)
        setMaximum(*total);
    const double time = videoTime();
    if (m_maximum > 0 && time >= 0 && allowRuning())
        setValue(time);
    // The stream reports its end itself; here the bar only stops where the whole seconds meet.
    if (m_maximum != 0 && formatTime(m_value) == formatTime(m_maximum)) {
        // With a length of 59.9, a time of 59.2 already counts as the end, since both read
        // "00:59". m_isEnd is left as it was; setIsEnd sets it when the end is reported.
        setSliderValue(0);
        setPaused(true);
    }
}

void RCRecordProcessHslider::setSliderValue(double value)
{
    m_value = value;
    m_timeText = formatTime(value) + '/' + formatTime(m_maximum);
    emit changed();
}

// A time beyond the length leaves the slider where it is, and so does any time while allowRuning
// is off.
void RCRecordProcessHslider::setValue(double value)
{
    if (!m_isReady)
        return;
    if (value == m_maximum)
        m_playSelected = false;
    if (value <= m_maximum && allowRuning()) {
        setSliderValue(value);
        isVedioPaused = false;
    }
    emit changed();
}

void RCRecordProcessHslider::setMaximum(double maximum)
{
    // A NaN length would make every comparison with it false, and setValue would never move the
    // slider again.
    if (std::isnan(maximum) || maximum == m_maximum)
        return;
    m_maximum = maximum;
    m_log.info("set maximum=" + toText(maximum));
    m_timeText = formatTime(m_value) + '/' + formatTime(m_maximum);
    if (!m_disposed) {
        // A new length also brings the bar back, even halfway through a slide out: the pending end
        // of the hiding is cancelled, and a slide step still to come finds m_slide at 0 and stops
        // itself.
        m_hideEnd.stop();
        setVisible(true);
        m_revealed = true;
        m_slide = 0;
    }
    emit changed();
}

void RCRecordProcessHslider::setXmlDuration(double duration)
{
    m_xmlDuration = duration;
    m_log.info("set maximum by xmlDuration=" + toText(duration));
    setMaximum(duration);
}

void RCRecordProcessHslider::setVideoDuration(double duration)
{
    m_videoDuration = duration;
    m_log.info("set maximum by videoDuration=" + toText(duration));
    setMaximum(duration);
}

void RCRecordProcessHslider::setTickValues(const std::optional<QList<double>>& ticks)
{
    // No list keeps the former ticks, while an empty list clears them. The rewind and forward
    // buttons read the ticks as ascending.
    if (!ticks)
        return;
    m_tickValues = *ticks;
    m_log.info(QString("set tickValues.length=%1").arg(ticks->size()));
}

// Clearing the flag touches nothing else; setting it goes through resetParam, which raises m_isEnd
// itself and puts the slider back to 0.
void RCRecordProcessHslider::setIsEnd(bool end)
{
    if (!end) {
        m_isEnd = false;
        return;
    }
    seekControls(false);
    resetParam();
}

void RCRecordProcessHslider::setBytesLoaded(double width)
{
    if (width <= 0)
        return;
    m_bufferWidth = width;
    emit changed();
}

// The record player's time lives in Config, where other code can move it without going through the
// bar. Elsewhere a host with both sham live flags set reads shamLiveHostTime, and everyone else
// the bar's own m_videoTime.
double RCRecordProcessHslider::videoTime() const
{
    const Config& c = config();
    if (isRecordPlayer())
        return c.recordPlayTime;
    if (c.isAvailableShamlive && c.isOpenShamLive && c.isHost())
        return c.shamLiveHostTime;
    return m_videoTime;
}

void RCRecordProcessHslider::setVideoTime(double time)
{
    m_videoTime = time;
    if (isRecordPlayer())
        config().recordPlayTime = time;
    else
        config().shamLiveHostTime = time;
}

bool RCRecordProcessHslider::allowRuning() const
{
    return config().allowRuning;
}

void RCRecordProcessHslider::setAllowRuning(bool allow)
{
    config().allowRuning = allow;
}

void RCRecordProcessHslider::setFixedX(double x)
{
    if (x == m_fixedX)
        return;
    m_fixedX = x;
    emit changed();
}

void RCRecordProcessHslider::setFixedY(double y)
{
    if (y == m_fixedY)
        return;
    m_fixedY = y;
    emit changed();
}

// Returns the bar to the ended state and reads the length first, because the time text needs it.
// setPaused comes last: its changed() also announces the slider value and text written directly
// here.
void RCRecordProcessHslider::resetParam()
{
    const Config& c = config();
    setTickValues(c.tickValues);
    if (c.totalTime)
        setMaximum(*c.totalTime);
    setVideoTime(0);
    m_value = 0;
    m_timeText = "00:00/" + formatTime(m_maximum);
    m_isEnd = true;
    config().isRuning = false;
    setAllowRuning(false);
    setPaused(true);
}

void RCRecordProcessHslider::resetInterface()
{
    if (m_disposed)
        return;
    m_log.info("reset");
    resetParam();
    send(RECORD_VIDEO_RESET);
    seekControls(false);
}

// Only the record player heeds recordMultiPlay: 0 allows seeking, 1 disables the seek controls and
// hides the buttons, and another value such as 2 leaves the buttons visible but disabled.
void RCRecordProcessHslider::seekControls(bool on)
{
    const int multiPlay = config().recordMultiPlay;
    const bool seeks = on && (!isRecordPlayer() || multiPlay == 0);
    m_sliderEnabled = seeks;
    m_seekButtonsEnabled = seeks;
    m_seekButtonsVisible = !(isRecordPlayer() && multiPlay == 1);
    emit changed();
}

void RCRecordProcessHslider::nextFrame(std::function<void()> action)
{
    callLater(this, FRAME, std::move(action));
}

void RCRecordProcessHslider::thumbPress()
{
    if (!m_sliderEnabled)
        return;
    m_log.info("thumbPress");
    setAllowRuning(false);
    send(RECORD_VIDEO_THUMBPRESS);
    // Noted before the pause below, which would make every press look like one on a paused bar: 0
    // means it was paused, 1 that it played.
    thumbPress_type = m_paused ? 0 : 1;
    if (!m_paused)
        setPaused(true);
}

void RCRecordProcessHslider::thumbRelease()
{
    if (!m_sliderEnabled)
        return;
    m_log.info("thumbRelease");
    setAllowRuning(true);
    const double position = m_value;
    send(RECORD_VIDEO_THUMBRELEASE, position);
    if (thumbPress_type == 0) {
        // One frame of the new play time, and paused again.
        setPaused(false);
        nextFrame([this] { setPaused(true); });
    } else {
        nextFrame([this] { goOn(); });
    }
}

// During a drag thumbPress has already paused the bar, so the type is 0 and thumbRelease does the
// restoring. A change that comes while the bar plays has type 1: it pauses here and goes on in the
// next frame.
void RCRecordProcessHslider::thumbChanges(double position)
{
    if (!m_sliderEnabled)
        return;
    m_log.info("thumbChanges");
    m_playPosition = position;
    m_value = position;
    if (m_paused) {
        thumbChanges_type = 0;
        setSliderValue(position);
    } else {
        thumbChanges_type = 1;
        setPaused(true);
    }
    send(RECORD_VIDEO_THUMBCHANGES, position);
    seekXMLDotData(position);
    nextFrame([this] {
        if (thumbChanges_type == 1) {
            goOn();
            setAllowRuning(true);
        }
    });
}

void RCRecordProcessHslider::sliderClick()
{
    if (!m_sliderEnabled)
        return;
    setAllowRuning(false);
    // Whether the bar is paused is read when the delay ends, not at the click, so a pause made
    // meanwhile holds.
    callLater(this, CLICK_SETTLE, [this] { setAllowRuning(!m_paused); });
}

void RCRecordProcessHslider::keyStep(int direction)
{
    if (!m_sliderEnabled)
        return;
    // A held key repeats faster than the frame that restores playing or paused after a step, so a step that comes
    // before that frame would take the restore's passing state for the viewer's: it keeps the first step's instead.
    const bool burst = m_keyStepsPending > 0;
    if (!burst)
        m_keyStepPressType = m_paused ? 0 : 1;
    // A step is a whole drag in one call. If the bar plays and a second step comes before the
    // frame, thumbPress finds it paused and notes 0, so the stored 1 is put back; otherwise the
    // bar would stay paused.
    thumbPress();
    thumbPress_type = m_keyStepPressType;
    // std::clamp needs an upper bound no lower than the lower one, hence the inner max for a
    // negative length.
    thumbChanges(std::clamp(m_value + direction * KEY_STEP, 0.0, std::max(m_maximum, 0.0)));
    thumbRelease();
    ++m_keyStepsPending;
    // Queued after the restore that thumbRelease queued, so that the count covers the passing
    // state.
    nextFrame([this] { --m_keyStepsPending; });
}

void RCRecordProcessHslider::rewindClick()
{
    if (!m_seekButtonsEnabled)
        return;
    m_log.info("rewindClick");
    // Only the first click of a series sees the viewer's own state; a later one would see the
    // pause made below. The clicks add up on the slider until the timer sends one seek to the last
    // target.
    if (!m_timerSeek.isRunning())
        m_resumesAfterSeek = m_paused;
    setPaused(true);
    const double position = m_value;
    double target = 0;
    if (!m_tickValues.isEmpty() && position >= m_tickValues.first()) {
        // The index is taken as that of the tick at or before the position. With ticks 10, 30 and
        // 60, a position of 45 goes to REWIND_MARGIN before 30, exactly 30 goes to the same margin
        // before 10, and exactly 10 goes to 0.
        const int i = ArrayUtil::binSearchArray(m_tickValues, position);
        if (position == m_tickValues[i])
            target = i > 0 ? m_tickValues[i - 1] - REWIND_MARGIN : 0;
        else
            target = m_tickValues[i] - REWIND_MARGIN;
    }
    // Before the first tick there is nothing to go back to but the start.
    m_playPosition = std::max(target, 0.0);
    if (m_playPosition <= m_maximum)
        setSliderValue(m_playPosition);
    if (!m_timerSeek.isRunning() && m_value >= 0)
        m_timerSeek.start();
}

void RCRecordProcessHslider::forwardClick()
{
    if (!m_seekButtonsEnabled)
        return;
    m_log.info("forwardClick");
    if (!m_timerSeek.isRunning())
        m_resumesAfterSeek = m_paused;
    setPaused(true);
    const double position = m_value;
    double target = m_maximum;
    if (!m_tickValues.isEmpty()) {
        // Before the first tick, the next one is the first.
        const int next = position < m_tickValues.first() ? 0 : ArrayUtil::binSearchArray(m_tickValues, position) + 1;
        // With ticks 10, 30 and 60 and a length of 100, a position of 5 goes to 10, 30 goes to 60,
        // and 70 has no next tick and goes to 100.
        if (next < m_tickValues.size() && m_tickValues[next] < m_maximum)
            target = m_tickValues[next];
    }
    m_playPosition = target;
    if (target >= 0 && target <= m_maximum)
        setSliderValue(target);
    if (!m_timerSeek.isRunning() && m_value >= 0)
        m_timerSeek.start();
}

// The stream's seek and the class data's seek go out before playing is allowed again, so the frame
// clock restarts only after both were told the new time.
void RCRecordProcessHslider::onSeekTimer()
{
    m_log.info("seek");
    send(RECORD_VIDEO_SEEK, m_playPosition);
    seekXMLDotData(m_playPosition);
    setAllowRuning(true);
    // The bar plays after every jump, and so does a stream that the toggle had paused.
    if (std::exchange(m_resumesAfterSeek, false))
        resume();
    else
        goOn();
}

void RCRecordProcessHslider::seekXMLDotData(double t)
{
    m_log.info("seekXMLDotData");
    send(RECORD_XML_DOTDATA_SEEK, t);
}

void RCRecordProcessHslider::seekXML(double t)
{
    m_log.info("seekXML");
    send(RECORD_XML_SEEK, t);
}

// A movement while the bar slides out brings it back at once.
void RCRecordProcessHslider::showEffect()
{
    if ((isVisible() && !m_hideEnd.isRunning()) || m_disposed)
        return;
    m_hideEnd.stop();
    setVisible(true);
    m_revealed = true;
    m_slideStep.start();
    emit changed();
}

// The slides run on the clock, as every effect does.
void RCRecordProcessHslider::stepSlide()
{
    // m_slide runs from 0, fully shown, to 1, fully out. If EFFECT counted 160, a step would be
    // 0.125 and a full slide eight steps. The clamping lands exactly on 0 or 1, which the equality
    // test below relies on.
    const double step = 20.0 / EFFECT.count();
    m_slide = m_revealed ? std::max(0.0, m_slide - step) : std::min(1.0, m_slide + step);
    if (m_slide == (m_revealed ? 0.0 : 1.0))
        m_slideStep.stop();
    emit changed();
}

// Ends a slide in at once; a slide out is left to run.
void RCRecordProcessHslider::settleEffect()
{
    if (!isVisible() || !m_revealed || m_slide == 0 || m_disposed)
        return;
    m_slideStep.stop();
    m_slide = 0;
    emit changed();
}

void RCRecordProcessHslider::hideEffect()
{
    if (!isVisible() || m_disposed)
        return;
    // The bar stays visible while it slides out, so showEffect tells this state from a bar at rest
    // by m_hideEnd running.
    m_revealed = false;
    emit changed();
    m_hideEnd.start();
    m_slideStep.start();
}

void RCRecordProcessHslider::Dispose()
{
    // The flag is set before resetParam, whose setMaximum would otherwise show the bar again. It
    // also keeps a callback still queued from restarting the frame clock.
    if (std::exchange(m_disposed, true))
        return;
    resetParam();
    seekControls(false);
    m_timerSeek.stop();
    m_hideEnd.stop();
    m_frame.stop();
    setVisible(false);
}

} // namespace mirvala
