#include "classroom/documents/upload/PhotoCamera.h"

#include "streaming/Camera.h"
#include "streaming/VideoItem.h"

namespace mirvala {

PhotoCamera::PhotoCamera(Camera& camera) : m_camera(camera), m_video(new VideoItem(this)) {}

void PhotoCamera::init()
{
    // A camera that the class is watching keeps its mode.
    if (!m_camera.capturing()) {
        listen(CLOSED, this, [this, size = QSize(m_camera.width(), m_camera.height()), fps = m_camera.fps()] {
            m_video->attachCamera(nullptr);
            if (!m_camera.capturing())
                m_camera.setMode(size.width(), size.height(), fps);
        });
        m_camera.setMode(1280, 960, 15);
    }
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
    const QImage photo = m_video->picture();
    if (photo.isNull())
        return;
    send(TAKEN, photo);
    close();
}

void PhotoCamera::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back)
        close();
}

} // namespace mirvala
