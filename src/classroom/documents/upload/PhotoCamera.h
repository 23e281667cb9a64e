// A viewfinder over the whole screen, with a shutter button.
#pragma once

#include "toolkit/popups/Popup.h"

#include <QImage>

namespace mirvala {

class Camera;
class VideoItem;

/// It closes after one photo, or when the user backs out.
class PhotoCamera : public Popup {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* video READ video CONSTANT)
    /// Clockwise degrees that stand the camera's pictures upright again.
    Q_PROPERTY(int turn MEMBER m_turn CONSTANT)

public:
    /// Comes before Popup::CLOSED.
    static constexpr Topic<QImage> TAKEN{"photo.taken"};

    explicit PhotoCamera(Camera& camera);

    /// Does nothing until the camera has a picture.
    Q_INVOKABLE void shoot();

protected:
    void init() override;
    QString layoutFile() const override { return "Documents/PhotoCameraLayout.qml"; }
    void keyPressEvent(QKeyEvent* event) override;

private:
    QQuickItem* video() const;

    Camera& m_camera;
    VideoItem* m_video;
    int m_turn = 0;
};

} // namespace mirvala
