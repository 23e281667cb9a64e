// The phone's panel for choosing the camera and the microphone, and for the loudness of microphone and speaker.
#pragma once

#include "foundation/Log.h"
#include "toolkit/View.h"

namespace mirvala {

/// Every change goes into the media settings at once and is announced with RCSettingEvent::NAME.
class SettingsMobile : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QStringList camNames MEMBER m_camNames NOTIFY devicesChanged)
    Q_PROPERTY(QStringList micNames MEMBER m_micNames NOTIFY devicesChanged)
    Q_PROPERTY(int camIndex READ camIndex NOTIFY changed)
    Q_PROPERTY(int micIndex READ micIndex NOTIFY changed)
    Q_PROPERTY(int micGain READ micGain NOTIFY changed)
    Q_PROPERTY(int speakerVolume READ speakerVolume NOTIFY changed)

public:
    /// Lists the devices attached now and shows the panel.
    Q_INVOKABLE void open();
    Q_INVOKABLE void close() { setVisible(false); }

    Q_INVOKABLE void pickCamera(int index);
    Q_INVOKABLE void pickMicrophone(int index);
    // In percent.
    Q_INVOKABLE void setMicGain(int gain);
    Q_INVOKABLE void setSpeakerVolume(int volume);

    int camIndex() const;
    int micIndex() const;
    int micGain() const;
    int speakerVolume() const;

signals:
    void devicesChanged();
    void changed();

protected:
    void init() override { close(); }
    QString layoutFile() const override { return "Phone/SettingsMobileLayout.qml"; }

private:
    void announce(const char* action);

    QStringList m_camNames;
    QStringList m_micNames;
    Log m_log{"Settings"};
};

} // namespace mirvala
