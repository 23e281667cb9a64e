// The first-run device setup guide: speaker, microphone and camera in turn, each tested by its page.
#pragma once

#include "foundation/Log.h"
#include "toolkit/popups/Popup.h"

#include <QColor>

namespace mirvala {

class RCMediaCameraSetting;
class RCMediaMicSetting;
class RCMediaSpeakerSetting;

/// Only forwards: the positive button is enabled once the current page has reported both a device and sound or
/// picture. Finishing stores every device setting; skipping stores nothing. Either raises FINISH.
class RCMediaSettingGuide : public Popup {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(bool ableButtonEnabled READ ableButtonEnabled NOTIFY changed)
    Q_PROPERTY(QString anAbleLabel READ anAbleLabel NOTIFY changed)
    Q_PROPERTY(QString ableLabel READ ableLabel NOTIFY changed)
    Q_PROPERTY(QString pictureSet READ pictureSet CONSTANT)
    Q_PROPERTY(bool skipLooksPositive READ skipLooksPositive CONSTANT)
    Q_PROPERTY(QQuickItem* operationGroup READ operationGroup CONSTANT)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor CONSTANT)
    Q_PROPERTY(QColor controlColor READ controlColor CONSTANT)

public:
    static constexpr Topic<> FINISH{"finish.setting"};

    RCMediaSettingGuide();

    /// 1 speaker, 2 microphone, 3 camera.
    int step() const { return m_step; }
    bool ableButtonEnabled() const { return m_getDevice && m_getAV; }
    QString anAbleLabel() const;
    QString ableLabel() const;
    /// "chinese", "english", "quobelTeacher" or "quobelStudent".
    QString pictureSet() const { return m_pictureSet; }
    bool skipLooksPositive() const;
    QQuickItem* operationGroup() const { return m_operationGroup; }
    QColor backgroundColor() const;
    QColor controlColor() const;

    RCMediaSpeakerSetting& speakerBox() const { return *m_speakerBox; }
    RCMediaMicSetting& micBox() const { return *m_micBox; }
    RCMediaCameraSetting& cameraBox() const { return *m_cameraBox; }

    Q_INVOKABLE void onNextStepButtonClickEventHandler();
    Q_INVOKABLE void onSkipButtonClickEventHandler();
    /// The negative button: the current page's help.
    Q_INVOKABLE void onAnAbleButtonClick();

signals:
    void changed();

protected:
    QString layoutFile() const override { return "Devices/RCMediaSettingGuideLayout.qml"; }

private:
    void setFlags(std::optional<bool> device, std::optional<bool> av);
    void showPage(QQuickItem* page);
    void chooseWhatWasTested();

    Log m_log{"RCMediaSettingGuide"};
    bool m_getDevice = false;
    bool m_getAV = false;
    int m_step = 1;
    QString m_pictureSet;
    QQuickItem* m_operationGroup;
    RCMediaSpeakerSetting* m_speakerBox;
    RCMediaMicSetting* m_micBox;
    RCMediaCameraSetting* m_cameraBox;
    QPointer<QQuickItem> m_page;
};

} // namespace mirvala
