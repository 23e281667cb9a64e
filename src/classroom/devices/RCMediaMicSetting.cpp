/*
 * Keeps the microphone page in step with the shared media settings and listens for a voice while
 * the page is shown. Coming on the stage refreshes the list, finds the entry of the open
 * microphone, turns the loop-back on and starts a timer whose ticks draw the meter and, after a
 * wait, decide between help and success. A pick in the list or a move of the slider marks a change
 * as pending, which updateSetting() then applies and stores. getMicrophone() searches the list, so
 * on the stage the list is refreshed first.
 */
#include "classroom/devices/RCMediaMicSetting.h"

#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/Util.h"
#include "runtime/Numbers.h"
#include "streaming/MediaDevices.h"
#include "streaming/Microphone.h"

namespace mirvala {
namespace {

// The tick count must exceed this, so the first verdict comes on the 11th tick: at 200 ms a tick,
// after about 2.2 seconds.
constexpr int HINT_AFTER_TICKS = 10;
// Legend for the result code of getAdvancedMicrophone(), appended to its log line.
constexpr char RESULTS[] = ", 0：正常，1：没有麦克风，2：麦克风被占用，3：用户拒绝访问麦克风";

} // namespace

RCMediaMicSetting::RCMediaMicSetting(bool guide) : DevicePage(guide, "RCMediaMicSetting")
{
    setObjectName("micSetting");
    const RCMediaSettings& settings = mediaSettings();
    setGain(settings.microphone ? toInt32(settings.microphone->gain()) : 50);
    showStatus(WARNING, "MainFrameSettingGuideMicBoxHelpOne");
}

void RCMediaMicSetting::setGain(int value)
{
    // exchange() hands back the old value, so setting the same gain again raises no signal.
    if (std::exchange(m_gain, value) != value)
        emit gainChanged();
}

void RCMediaMicSetting::select(int index)
{
    m_selectedIndex = index;
    emit devicesChanged();
}

void RCMediaMicSetting::setLoopBack(bool on)
{
    if (m_mic)
        m_mic->setLoopBack(on);
}

void RCMediaMicSetting::setDefault()
{
    const RCMediaSettings& settings = mediaSettings();
    m_log.info("setDefault, " + QString::number(settings.micIndex));
    // With no stored choice the first entry is shown for now. getMicrophone() corrects that when a
    // microphone is open and leaves it alone when there is none.
    select(settings.micIndex < 0 ? 0 : settings.micIndex);
    getMicrophone();
    showGainInForce();
    m_micChanged = m_volumeChanged = false;
}

void RCMediaMicSetting::showGainInForce()
{
    setGain(toInt32(mediaSettings().micGain));
}

void RCMediaMicSetting::addedToStage()
{
    m_log.info("onAddToStage");
    // The guide runs before anything chose a microphone; with none, no voice could ever be heard.
    if (!mediaSettings().microphone && !Util::removeMicDefault(MediaDevices::microphoneNames()).isEmpty())
        mediaSettings().getOptimizedDevices();
    updateMicList();
    getMicrophone();
    // The timer repeats until removedFromStage() stops it, so one that still runs is left as it
    // is.
    if (!m_volumeDetectTimer.isRunning())
        m_volumeDetectTimer.start();
    setLoopBack(true);
    hideHint();
    m_voiceDetected = false;
}

void RCMediaMicSetting::removedFromStage()
{
    m_log.info("onRemoveFromStage");
    // Without this the user would go on hearing their own voice after leaving the page.
    setLoopBack(false);
    m_volumeDetectTimer.stop();
}

void RCMediaMicSetting::updateMicList()
{
    m_log.info("updateMicList, start");
    // The rescan comes before the names are read, so that a device plugged in or pulled out since
    // the last look is accounted for.
    mediaSettings().rescanDevices();
    const QStringList names = Util::removeMicDefault(MediaDevices::microphoneNames());
    if (names.isEmpty()) {
        onNoVoiceClik(true);
        setReason("MediaSettingMicReasonNone");
        send(NO_MIC);
    } else {
        send(FIND_MIC);
        showStatus(WARNING, "MainFrameSettingGuideMicBoxHelpOne");
    }
    if (std::exchange(m_micNames, names) != names)
        emit namesChanged();
    emit devicesChanged();
    m_log.info("updateMicList, " + names.join(','));
    m_log.info("updateMicList, end");
}

void RCMediaMicSetting::getMicrophone()
{
    m_log.info("getMicrophone");
    const RCMediaSettings& settings = mediaSettings();
    m_mic = settings.microphone;
    if (!m_mic)
        return;
    // By the device rather than its name, which its twin may bear too; none while it is pulled out, nor for the
    // system's "Default" entry, which the list leaves out. Nothing chosen, the system's own choice is sought too.
    int index = settings.micIndex;
    // The stored index is kept only while it still stands for the open device. Say it is 2 but the
    // device now sits at 0: the search starts from -1, takes 0 and stops there. If no entry
    // matches, -1 is selected.
    if (index < 0 || !settings.holdsMicrophone(index)) {
        index = -1;
        for (int each = 0; each < m_micNames.size() && index < 0; ++each)
            index = settings.holdsMicrophone(each) ? each : -1;
    }
    select(index);
    m_log.info(QString("getMicrophone,_micList.selectedIndex:%1,_micList:%2,_mic.name:%3")
                   .arg(m_selectedIndex)
                   .arg(m_micNames.join(','), m_mic->name()));
}

void RCMediaMicSetting::micListClickHandler()
{
    m_log.info("micListClickHandler");
    // Lets the next heard voice bring up the guide's success message again, even after help was
    // asked for.
    m_userVoiceFlag = true;
    m_isVoiceOut = false;
    updateMicList();
}

void RCMediaMicSetting::micListChangeHandler(int index)
{
    m_log.info("micListChangeHandler");
    // A place that no microphone holds would take the microphone from the class and the stored name with it.
    if (index < 0 || index >= m_micNames.size())
        return m_log.warn("micListChangeHandler, no microphone at " + QString::number(index));
    select(index);
    m_voiceDetected = false;
    // The new device gets the full wait before it is judged; ticks counted for the old one would
    // bring the hint too early.
    m_helpWordsShowDelay = 0;
    m_micChanged = true;
    // The device that is replaced stops playing into the speaker.
    setLoopBack(false);
    updateSetting();
    // updateSetting() may have put another microphone into the settings, so the pointer is read
    // again before the loop-back is turned on. Loop-back went off earlier, while m_mic still
    // pointed at the old device.
    m_mic = mediaSettings().microphone;
    setLoopBack(true);
}

void RCMediaMicSetting::micGainHSliderChangeHandler(int value)
{
    m_log.debug("micGainHSliderChangeHandler : " + QString::number(value));
    if (m_mic)
        m_mic->setGain(value);
    setGain(value);
    mediaSettings().micGain = value;
    // A gain set by hand replaces whatever was kept here, so nothing from before the move lingers.
    mediaSettings().mutedMicGain.reset();
    m_volumeChanged = true;
    RCMediaSettings& settings = mediaSettings();
    // The action is set before the event goes out, so that a listener reading the settings finds
    // what changed. Each step of a drag is announced; only the storing waits for the release.
    settings.action = RCMediaSettings::SET_MICROPHONE_GAIN;
    bubble(RCSettingEvent::NAME);
}

// A gain is stored once the drag ends rather than at every step of it.
void RCMediaMicSetting::micGainHSliderReleased()
{
    updateSetting();
}

void RCMediaMicSetting::updateSetting()
{
    RCMediaSettings& settings = mediaSettings();
    // Picking the device already in use opens nothing anew. The second test catches an index that
    // stayed the same while another device took its place: index 1 stored and 1 picked still
    // counts as a change if the open microphone is no longer the one at 1.
    if (m_micChanged && (settings.micIndex != m_selectedIndex || !settings.holdsMicrophone(m_selectedIndex))) {
        m_log.debug("updateSetting, mic change to " + QString::number(m_selectedIndex));
        settings.action = RCMediaSettings::SET_MICROPHONE;
        // Must precede getAdvancedMicrophone(), which takes no argument and so has only the
        // settings to go by.
        settings.micIndex = m_selectedIndex;
        const auto result = settings.getAdvancedMicrophone();
        m_log.info("updateSetting return:" + QString::number(result) + RESULTS);
        bubble(RCSettingEvent::NAME);
    } else if (m_volumeChanged) {
        m_log.debug("updateSetting, mic volume changed");
        // No event here: the slider handler has already announced the gain at each step.
        settings.action = RCMediaSettings::SET_MICROPHONE_GAIN;
    } else {
        return;
    }
    store(RCMediaSettings::SAVE_MIC);
    // One store covers both kinds of change, so a gain pending along with a new device is settled
    // too.
    m_micChanged = m_volumeChanged = false;
}

void RCMediaMicSetting::onNoVoiceClik(bool userVoice)
{
    m_userVoiceFlag = userVoice;
    m_isVoiceOut = false;
    showHelpGroup();
}

void RCMediaMicSetting::onVolumeDetectTimerEvent()
{
    // No microphone or a negative level counts as silence, which keeps the meter from going below
    // zero.
    const double level = m_mic ? std::max(0.0, m_mic->activityLevel()) : 0;
    // Once set, this holds through later silence, until another device is picked or the page is
    // shown again.
    if (level > 0)
        m_voiceDetected = true;
    // The count is not reset here, so from the 11th tick on showHint() runs at every tick, and a
    // voice heard late still turns the help into success.
    if (++m_helpWordsShowDelay > HINT_AFTER_TICKS)
        showHint();
    drawMeter(level * BARS / 100);
}

// Returns the key of the first reason that applies, so the order matters: a missing device is
// named before an unopened one, and a zero gain only once the microphone is known to be capturing.
QString RCMediaMicSetting::silenceReason() const
{
    if (m_micNames.isEmpty())
        return "MediaSettingMicReasonNone";
    // A microphone plugged in while the page showed none is listed, but nothing has opened it yet.
    if (!m_mic && mediaSettings().micIndex < 0)
        return "MediaSettingMicReasonNotChosen";
    if (!m_mic || !m_mic->capturing())
        return "MediaSettingMicReasonUnavailable";
    if (m_gain == 0)
        return "MediaSettingMicReasonMuted";
    return "MediaSettingMicReasonSilent";
}

void RCMediaMicSetting::showHint()
{
    if (!m_voiceDetected) {
        setReason(silenceReason());
        if (m_guideFlag) {
            send(NO_VOICE);
            // Passing true re-arms the success message, so a voice heard later replaces this help.
            onNoVoiceClik(true);
        }
        if (!hintVisible())
            m_log.info("showHint, no mic volume detected");
        setHintVisible(true);
        m_successVisible = false;
        emit hintChanged();
        return;
    }
    if (m_guideFlag) {
        // A voice heard earlier does not count while the gain is at zero. The help comes back, the
        // user's flag is passed on unchanged and GET_VOICE is not sent.
        if (m_gain == 0) {
            setReason("MediaSettingMicReasonMuted");
            onNoVoiceClik(m_userVoiceFlag);
        } else {
            // The help that the guide's button brings up now has nothing to blame.
            setReason({});
            send(GET_VOICE);
            // This branch runs at every tick, so m_isVoiceOut limits the message to one showing.
            // After onNoVoiceClik(false) the first flag is down and the help stays.
            if (m_userVoiceFlag && !m_isVoiceOut) {
                m_isVoiceOut = true;
                showStatus(SUCCESS, "MediaSettingMicBoxSpeakerSuccess");
            }
        }
    }
    if (hintVisible())
        m_log.info("showHint, mic volume detected");
    setHintVisible(false);
    m_successVisible = true;
    emit hintChanged();
}

void RCMediaMicSetting::hideHint()
{
    setHintVisible(false);
    m_successVisible = false;
    emit hintChanged();
    // Starts the wait afresh, so a page shown again does not judge at once on old ticks.
    m_helpWordsShowDelay = 0;
}

} // namespace mirvala
