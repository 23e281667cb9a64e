/*
 * A picture comes in by one of two ways, the viewfinder or a file dialog, and both meet in
 * select(), which fills in the name and size and raises SELECT; backing out of either raises
 * CANCEL. upload() depends on that name and size, so it belongs after SELECT.
 */
#include "classroom/documents/upload/RCAirCameraUp.h"

#include "classroom/documents/upload/PhotoCamera.h"
#include "classroom/documents/upload/UploadScript.h"
#include "classroom/sharing/PresentersFileDialog.h"
#include "runtime/Texts.h"
#include "streaming/MediaDevices.h"
#include "toolkit/Platform.h"

#include <QBuffer>
#include <QFileInfo>

namespace mirvala {
namespace {

constexpr int JPEG_QUALITY = 90;

} // namespace

void RCAirCameraUp::openCameraUI()
{
    Camera* camera = MediaDevices::camera();
    if (!camera) {
        m_log.error("The camera is not supported on this device");
        return openCameraRoll();
    }

    auto* viewfinder = makeView<PhotoCamera>(this, *camera);
    viewfinder->listen(PhotoCamera::TAKEN, this, [this](const QImage& photo) {
        // The buffer writes the encoded JPEG into m_photo, so the size later given to select() is
        // that of the file, not of the raw pixels.
        QBuffer file(&m_photo);
        photo.save(&file, "JPEG", JPEG_QUALITY);
    });
    // Closing follows a photo as well as a retreat, so only the bytes that TAKEN left in m_photo
    // tell the two apart.
    viewfinder->listen(Popup::CLOSED, this, [this] {
        if (m_photo.isEmpty())
            send(CANCEL);
        else
            select(m_photo.size());
    });
}

void RCAirCameraUp::openCameraRoll()
{
    const FileRequest request{localized("docChoosePicture"), {"Images (*.jpg *.jpeg *.gif *.png)"}};
    choosePresentersFile(this, request, [this](const QString& path) {
        m_path = path;
        if (path.isEmpty())
            send(CANCEL);
        else
            select(QFileInfo(path).size());
    });
}

void RCAirCameraUp::select(qint64 size)
{
    const QDate date = Clock::now().date();
    const QTime time = Clock::now().time();
    imgName = QString::asprintf("IMG%d%d%d%d%d%d.jpg", date.year(), date.month(), date.day(), time.hour(),
                                time.minute(), time.second());
    imgSize = size;
    send(SELECT);
}

http::Upload RCAirCameraUp::upload(int tabID) const
{
    return {UploadScript::form(imgName, imgSize, Clock::now(), tabID), "file", imgName, m_path, m_photo};
}

} // namespace mirvala
