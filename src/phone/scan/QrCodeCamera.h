// Finds a camera, shows its picture in a viewfinder and looks for a QR code in it once a second.
#pragma once

#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "toolkit/View.h"

namespace mirvala {

class VideoItem;

class QrCodeCamera : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* video READ video CONSTANT)
    Q_PROPERTY(bool hasCamera MEMBER m_hasCamera NOTIFY hasCameraChanged)
    Q_PROPERTY(int windowWidth READ windowSide CONSTANT)
    Q_PROPERTY(int windowHeight READ windowSide CONSTANT)

public:
    static constexpr int STAGE_SIZE = 320;
    /// The text of a code in the picture. Scanning goes on until onClose().
    static constexpr Topic<QString> DECODE_COMPLETE{"qr.decode.complete"};

    QQuickItem* video() const;
    static int windowSide() { return STAGE_SIZE; }
    /// Lets go of the camera.
    void onClose();

signals:
    void hasCameraChanged();

protected:
    void init() override;
    QString layoutFile() const override { return "Phone/QrCodeCameraLayout.qml"; }

private:
    void findCamera();
    void examinePicture();

    Log m_log{"QrCodeCamera"};
    VideoItem* m_video = nullptr;
    bool m_hasCamera = false;
    Timer m_cameraTimer{2s, Timer::Repeating, [this] { findCamera(); }};
    Timer m_processTimer{1s, Timer::Repeating, [this] { examinePicture(); }};
};

} // namespace mirvala
