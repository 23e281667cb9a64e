// The speaker page of the device settings: the output volume, a test sound and a meter of what the application plays.
#pragma once

#include "classroom/devices/DevicePage.h"
#include "classroom/devices/TestSound.h"

namespace mirvala {

/// The output device is the system's. A volume change applies to everything the application plays at once, and is
/// stored when the user lets go of the slider; it raises no settings event.
class RCMediaSpeakerSetting : public DevicePage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(int volume READ volume NOTIFY volumeChanged)

public:
    static constexpr Topic<> VOICE_OUT{"voice.out"};

    explicit RCMediaSpeakerSetting(bool guide = false);

    int volume() const { return m_volume; }
    /// The volume in force, which a mute or a slider elsewhere may have changed while the page is shown.
    void showVolumeInForce();
    /// The guide's "I cannot hear": help, until the sound is started again.
    Q_INVOKABLE void onNoVoiceClik();

    // What the user does.
    Q_INVOKABLE void onDeviceSelectHelpClick();
    Q_INVOKABLE void onVolumeSlideChange(int value);
    Q_INVOKABLE void onVolumeSlideReleased();
    Q_INVOKABLE void onPlaySoundButtonClick();

    bool soundPlaying() const { return m_sound.playing(); }

signals:
    void volumeChanged();

protected:
    QString layoutFile() const override { return "Devices/RCMediaSpeakerSettingLayout.qml"; }
    void addedToStage() override;
    void removedFromStage() override;

private:
    void onSoundCompelet();
    void onSoundVolumeDetectTimerEvent();
    void updateVolumeLevel(qreal level);
    void setVolume(int value);

    bool m_isVoiceOut = false;
    bool m_isSoundPlaying = false;
    int m_volume = 0;
    TestSound m_sound{[this] { onSoundCompelet(); }};
    Timer m_soundVolumeDetectTimer{200ms, Timer::Repeating, [this] { onSoundVolumeDetectTimerEvent(); }};
};

} // namespace mirvala
