// The camera page of the device settings: the camera, its capture resolution and a small live preview.
#pragma once

#include "classroom/devices/DevicePage.h"

#include "streaming/Camera.h"

#include <QPointer>

namespace mirvala {

class VideoUIComponent;

/// It previews the camera that the settings hold and opens one only when the user picks it. A change is written
/// into the settings, announced with RCSettingEvent::NAME (bubbling) and stored.
class RCMediaCameraSetting : public DevicePage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QStringList cameraNames READ cameraNames NOTIFY namesChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY devicesChanged)
    Q_PROPERTY(QStringList resolutions READ resolutions CONSTANT)
    Q_PROPERTY(int resolutionIndex READ resolutionIndex NOTIFY devicesChanged)
    Q_PROPERTY(bool showsResolution READ showsResolution CONSTANT)
    Q_PROPERTY(QQuickItem* preview READ preview CONSTANT)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY devicesChanged)

public:
    // Plain events on the page, for the guide.
    static constexpr Topic<> NO_CAMERA{"no.camera"};
    static constexpr Topic<> FIND_CAMERA{"find.camera"};
    static constexpr Topic<> NO_IMAGE{"no.image"};
    static constexpr Topic<> GET_IMAGE{"get.image"};

    explicit RCMediaCameraSetting(bool guide = false);

    QStringList cameraNames() const { return m_cameraNames; }
    int selectedIndex() const { return m_selectedIndex; }
    /// What Config::videoQuality allows.
    QStringList resolutions() const { return m_resolutions; }
    int resolutionIndex() const { return m_resolutionIndex; }
    bool showsResolution() const;
    QQuickItem* preview() const;
    bool hasPreview() const { return m_camera != nullptr; }
    Camera* camera() const { return m_camera; }

    void setDefault();
    void updateSetting();
    /// Help in the guide's panel, for its "I cannot see".
    Q_INVOKABLE void onNoMediaVideoClik();

    // What the user does.
    Q_INVOKABLE void cameraListClickHandler();
    Q_INVOKABLE void cameraListChangeHandler(int index);
    Q_INVOKABLE void camResolutionChangeHandler(int index);

signals:
    void devicesChanged();
    /// Only when the list differs: a list that is set again closes and rebuilds an open drop-down.
    void namesChanged();

protected:
    QString layoutFile() const override { return "Devices/RCMediaCameraSettingLayout.qml"; }
    void addedToStage() override;
    void removedFromStage() override;

private:
    void updateCameraList();
    void getCamera();
    void attachPreview();

    QPointer<Camera> m_camera;
    VideoUIComponent* m_video;
    bool m_cameraChanged = false;
    bool m_resolutionChanged = false;
    QStringList m_cameraNames;
    QStringList m_resolutions;
    int m_selectedIndex = -1;
    int m_resolutionIndex = 0;
};

} // namespace mirvala
