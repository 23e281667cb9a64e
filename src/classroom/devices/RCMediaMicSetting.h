// The microphone page of the device settings: the device, its gain, a loop-back to hear oneself and a level meter.
#pragma once

#include "classroom/devices/DevicePage.h"

#include "streaming/Microphone.h"

#include <QPointer>

namespace mirvala {

/// A device or gain change is written into the settings, announced with RCSettingEvent::NAME (bubbling) and
/// stored; a gain is stored once the user lets go of the slider. When no voice is heard for about two seconds the
/// page shows help, which says why where it can tell.
class RCMediaMicSetting : public DevicePage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QStringList micNames READ micNames NOTIFY namesChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY devicesChanged)
    Q_PROPERTY(int gain READ gain NOTIFY gainChanged)
    Q_PROPERTY(bool successVisible READ successVisible NOTIFY hintChanged)

public:
    // Plain events on the page, for the guide.
    static constexpr Topic<> NO_MIC{"no.mic"};
    static constexpr Topic<> FIND_MIC{"find.mic"};
    static constexpr Topic<> GET_VOICE{"get.voice"};
    static constexpr Topic<> NO_VOICE{"no.voice"};

    explicit RCMediaMicSetting(bool guide = false);

    QStringList micNames() const { return m_micNames; }
    int selectedIndex() const { return m_selectedIndex; }
    int gain() const { return m_gain; }
    bool successVisible() const { return m_successVisible; }
    Microphone* microphone() const { return m_mic; }

    /// Before the popup opens: the stored choice, and no change pending.
    void setDefault();
    /// The gain in force, which a mute or a slider elsewhere may have changed while the page is shown.
    void showGainInForce();
    /// Applies, announces and stores a pending change.
    void updateSetting();
    /// Help in the guide's panel; with false a heard voice no longer replaces it.
    Q_INVOKABLE void onNoVoiceClik(bool userVoice = true);

    // What the user does.
    Q_INVOKABLE void micListClickHandler();
    Q_INVOKABLE void micListChangeHandler(int index);
    Q_INVOKABLE void micGainHSliderChangeHandler(int value);
    Q_INVOKABLE void micGainHSliderReleased();

signals:
    void devicesChanged();
    /// Only when the list differs: a list that is set again closes and rebuilds an open drop-down.
    void namesChanged();
    void gainChanged();

protected:
    QString layoutFile() const override { return "Devices/RCMediaMicSettingLayout.qml"; }
    void addedToStage() override;
    void removedFromStage() override;

private:
    void updateMicList();
    void getMicrophone();
    void onVolumeDetectTimerEvent();
    void showHint();
    void hideHint();
    void setLoopBack(bool on);
    void setGain(int value);
    void select(int index);
    QString silenceReason() const;

    QPointer<Microphone> m_mic;
    bool m_voiceDetected = false;
    bool m_micChanged = false;
    bool m_volumeChanged = false;
    bool m_userVoiceFlag = true;
    bool m_isVoiceOut = false;
    bool m_successVisible = false;
    QStringList m_micNames;
    int m_selectedIndex = -1;
    int m_gain = 50;
    Timer m_volumeDetectTimer{200ms, Timer::Repeating, [this] { onVolumeDetectTimerEvent(); }};
};

} // namespace mirvala
