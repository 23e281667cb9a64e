/*
 * Looks for a camera on one repeating timer and, once it is found, hands over to a second timer
 * that examines the viewfinder's picture. Each decoded text goes out as DECODE_COMPLETE, and the
 * owner ends the scanning through onClose().
 */
#include "phone/scan/QrCodeCamera.h"

#include "streaming/Camera.h"
#include "streaming/MediaDevices.h"
#include "streaming/VideoItem.h"
#include "toolkit/QrCodes.h"

namespace mirvala {

void QrCodeCamera::init()
{
    m_video = new VideoItem(this);
    m_cameraTimer.start();
    // The first search runs at once; the timer repeats it every two seconds until a camera turns
    // up.
    findCamera();
}

QQuickItem* QrCodeCamera::video() const
{
    return m_video;
}

void QrCodeCamera::findCamera()
{
    MediaDevices::rescan();
    Camera* camera = MediaDevices::camera();
    if (!camera)
        return;
    m_cameraTimer.stop();
    camera->setQuality(0, 100);
    camera->setMode(640, 640, 24);
    camera->setRotation(0);
    m_video->attachCamera(camera);
    m_processTimer.start();
    m_hasCamera = true;
    emit hasCameraChanged();
}

void QrCodeCamera::examinePicture()
{
    m_log.info("onEnterFrame");
    QrCodeLibrary* const codes = qrCodeLibrary();
    const QImage picture = m_video->picture();
    if (picture.isNull() || !codes)
        return;
    const std::optional<QString> text = codes->decode(picture);
    if (!text)
        return;
    m_log.info("onQrImageReadComplete");
    send(DECODE_COMPLETE, *text);
}

void QrCodeCamera::onClose()
{
    // ScanView calls this after a usable code and again as it is destroyed, so the steps must bear
    // repeating.
    m_log.info("onClose");
    m_cameraTimer.stop();
    m_processTimer.stop();
    m_video->attachCamera(nullptr);
}

} // namespace mirvala
