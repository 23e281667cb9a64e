/*
 * Keeps the volume in step in three places: mediaSettings(), the SoundMixer, and m_volume, which
 * the layout shows. Starting the test sound also starts a repeating timer, whose ticks read the
 * mixer's recent output into the meter and count towards a hint. In guide mode the page starts the
 * sound itself when it comes on stage. Leaving the stage stops both the sound and the timer.
 */
#include "classroom/devices/RCMediaSpeakerSetting.h"

#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/Config.h"
#include "runtime/Numbers.h"
#include "streaming/SoundMixer.h"
#include "toolkit/Platform.h"

#include <QUrl>

namespace mirvala {
namespace {

constexpr int SNAPSHOT_SAMPLES = 512;
constexpr int HINT_AFTER_TICKS = 5;

} // namespace

RCMediaSpeakerSetting::RCMediaSpeakerSetting(bool guide) : DevicePage(guide, "RCMediaSpeakerSetting")
{
    setObjectName("speakerSetting");
    showStatus(WARNING, "MainFrameMediaSettingSpeakerBoxHelpOne");
    setVolume(toInt32(mediaSettings().speakerVolume));
}

void RCMediaSpeakerSetting::addedToStage()
{
    m_log.debug("onAddToStage");
    updateVolumeLevel(0);
    setHintVisible(false);
    showVolumeInForce();
    if (m_guideFlag)
        onPlaySoundButtonClick();
}

void RCMediaSpeakerSetting::removedFromStage()
{
    m_log.debug("onRemoveFromStage");
    // This also stops the timer that reports the end of the sound, so onSoundCompelet() does not
    // run and the guide's repetition ends.
    m_sound.stop();
    m_soundVolumeDetectTimer.stop();
}

void RCMediaSpeakerSetting::showVolumeInForce()
{
    setVolume(toInt32(mediaSettings().speakerVolume));
}

void RCMediaSpeakerSetting::setVolume(int value)
{
    // m_volume holds the new value before the signal goes out; setting the same value again raises
    // none.
    if (std::exchange(m_volume, value) != value)
        emit volumeChanged();
}

void RCMediaSpeakerSetting::onNoVoiceClik()
{
    showHelpGroup();
}

void RCMediaSpeakerSetting::onDeviceSelectHelpClick()
{
    m_log.info("onDeviceSelectHelpClickEventHandler");
    openLink(QUrl(config().switchSpeakerHelpWebsite), this);
}

void RCMediaSpeakerSetting::onVolumeSlideChange(int value)
{
    m_log.info("onVolumeSlideChange : " + QString::number(value));
    mediaSettings().speakerVolume = value;
    mediaSettings().mutedSpeakerVolume.reset();
    // The slider counts in hundredths: 50 gives the mixer 0.5.
    SoundMixer::instance().setVolume(value / 100.0);
    setVolume(value);
}

// Stored once the drag ends rather than at every step of it.
void RCMediaSpeakerSetting::onVolumeSlideReleased()
{
    store(RCMediaSettings::SAVE_SPEAKER);
}

void RCMediaSpeakerSetting::onPlaySoundButtonClick()
{
    m_log.debug("onPlaySoundButtonClick");
    m_isSoundPlaying = true;
    m_isVoiceOut = false;
    showStatus(WARNING, "MainFrameMediaSettingSpeakerBoxHelpTwo");
    m_helpWordsShowDelay = 0;
    m_sound.play();
    if (!m_soundVolumeDetectTimer.isRunning())
        m_soundVolumeDetectTimer.start();
}

// In the guide the sound repeats until the page goes.
void RCMediaSpeakerSetting::onSoundCompelet()
{
    if (m_guideFlag)
        m_sound.play();
}

void RCMediaSpeakerSetting::onSoundVolumeDetectTimerEvent()
{
    const Samples output = SoundMixer::instance().recentOutput(20);
    // The mix is mono here; its latest samples stand for both channels of the snapshot.
    const size_t count = std::min<size_t>(output.size(), SNAPSHOT_SAMPLES / 2);
    // Absolute values keep the two halves of a wave from cancelling out: 0.2 and -0.4 average 0.3.
    // At most the last 256 samples count, and with none the level is 0 rather than a division by
    // zero.
    double sum = 0;
    for (size_t index = output.size() - count; index < output.size(); ++index)
        sum += std::abs(output[index]);
    updateVolumeLevel(count == 0 ? 0 : sum / double(count));

    // Five ticks pass without the hint; the sixth, about 1.2 seconds after a first press, shows
    // it.
    if (++m_helpWordsShowDelay > HINT_AFTER_TICKS)
        setHintVisible(true);
}

void RCMediaSpeakerSetting::updateVolumeLevel(qreal level)
{
    if (m_guideFlag && !m_isVoiceOut && m_isSoundPlaying) {
        m_isVoiceOut = true;
        m_log.info("onVoiceOutput");
        send(VOICE_OUT);
        showStatus(SUCCESS, "MainFrameMediaSettingSpeakerBoxHelpThree");
    }
    drawMeter(level * BARS);
}

} // namespace mirvala
