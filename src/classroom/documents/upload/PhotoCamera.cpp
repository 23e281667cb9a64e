#include "classroom/documents/upload/PhotoCamera.h"

#include "streaming/Camera.h"
#include "streaming/VideoItem.h"

#include <QTransform>

namespace mirvala {

PhotoCamera::PhotoCamera(Camera& camera) : m_camera(camera), m_video(new VideoItem(this)) {}

void PhotoCamera::init()
{
    // A phone sends its pictures turned, as its sideways sensor would give them, for the others to turn back. A camera
    // that the class is watching keeps its mode and its turn, and the viewfinder and the photo are turned back here;
    // one that nobody watches takes pictures upright until the photo is taken.
    if (!m_camera.capturing()) {
        listen(CLOSED, this,
               [this, size = QSize(m_camera.width(), m_camera.height()), fps = m_camera.fps(),
                rotation = m_camera.rotation()] {
                   m_video->attachCamera(nullptr);
                   if (m_camera.capturing())
                       return;
                   m_camera.setRotation(rotation);
                   m_camera.setMode(size.width(), size.height(), fps);
               });
        m_camera.setRotation(0);
        m_camera.setMode(1280, 960, 15);
    }
    m_turn = (360 - m_camera.rotation() % 360) % 360;
    m_video->setObjectName("photoPreview");
    m_video->setLetterboxed(true);
    m_video->attachCamera(&m_camera);

    deleteOnClose();
    cover();
    open(Modal);
    forceActiveFocus();
}

QQuickItem* PhotoCamera::video() const
{
    return m_video;
}

void PhotoCamera::shoot()
{
    QImage photo = m_video->picture();
    if (photo.isNull())
        return;
    if (m_turn)
        photo = photo.transformed(QTransform().rotate(m_turn));
    send(TAKEN, photo);
    close();
}

void PhotoCamera::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back)
        close();
}

} // namespace mirvala
