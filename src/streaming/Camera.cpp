// A camera that is pulled out stops giving pictures, and the system does not take up its stream again when it is
// plugged back in. So a capture that has given pictures and then gives none for a while counts as lost: it is closed,
// and opened again as soon as the system lists the camera once more. A capture opened again that gives nothing, as
// when the system lists a camera a moment before it can be opened, is tried again after a longer wait, and so is one
// that was opened while the camera was out, or that has given nothing and is no longer listed. A first opening of a
// camera that is there is never closed for being slow, since closing a camera that is still starting holds the
// program up. Only the time that the program itself runs counts as silence: the system's cameras hand their pictures
// over through its event loop, so a program held up, as on a busy computer, sees none meanwhile from a camera that
// films on.
#include "streaming/Camera.h"

#include "streaming/MediaTime.h"

#include <algorithm>

namespace mirvala {
namespace {

constexpr int WATCH_MS = 500;
constexpr qint64 LOST_MS = 2000;
constexpr qint64 REOPEN_WAIT_MS = 5000;

} // namespace

Camera::Camera(CameraInfo info, Finder findAgain)
    : m_info(std::move(info)), m_findAgain(std::move(findAgain)), m_taps([this](bool used) {
          if (used) {
              m_used = true;
              m_reopened = false;
              m_watch.start();
              m_watchedAtMs = mediaNowMs();
              return start();
          }
          m_used = false;
          m_watch.stop();
          m_capture.reset();
          m_video.clear();
      })
{
    m_watch.setInterval(WATCH_MS);
    m_watch.callOnTimeout(this, &Camera::watch);
}

Camera::~Camera() = default;

void Camera::setMode(int width, int height, int fps)
{
    const QSize size(std::clamp(width, 16, 4096) & ~1, std::clamp(height, 16, 4096) & ~1);
    fps = std::clamp(fps, 1, 60);
    if (size == m_settings.size && fps == m_settings.fps)
        return;
    {
        const std::lock_guard lock(m_settingsMutex);
        m_settings.size = size;
        m_settings.fps = fps;
    }
    restartIfCapturing();
}

void Camera::setQuality(int bandwidth, int quality)
{
    const std::lock_guard lock(m_settingsMutex);
    m_settings.bandwidth = bandwidth;
    m_settings.quality = quality;
}

void Camera::setRotation(int degrees)
{
    if (std::exchange(m_rotation, degrees) != degrees)
        restartIfCapturing();
}

void Camera::start()
{
    const QSize upright = m_rotation / 90 % 2 == 0 ? m_settings.size : m_settings.size.transposed();
    m_pictures = 0;
    m_picturesSeen = 0;
    m_silentMs = 0;
    m_listedWhenOpened = !m_findAgain || m_findAgain(m_info.id);
    const auto deliver = [this, upright, rotation = m_rotation, converter = std::make_shared<FrameConverter>()](
                             const VideoFrame& captured, qint64 capturedAtMs) {
        const VideoFrame frame = converter->fit(captured, upright).turned(rotation);
        if (frame.isNull())
            return;

        std::unique_lock lock(m_settingsMutex);
        const Picture picture{frame, capturedAtMs, m_settings};
        lock.unlock();
        ++m_pictures;
        m_taps.deliver(picture);
        m_video.submit(frame);
    };
    m_capture = m_info.open(upright, m_settings.fps, deliver);
}

void Camera::watch()
{
    if (!m_findAgain)
        return;
    const qint64 now = mediaNowMs();
    const qint64 waitedMs = std::min(now - std::exchange(m_watchedAtMs, now), qint64(WATCH_MS));
    if (m_capture) {
        const quint64 pictures = m_pictures;
        const bool filmed = pictures > 0;
        // Once it films, it is slow to start again only as any camera is.
        if (filmed)
            m_reopened = false;
        m_silentMs = std::exchange(m_picturesSeen, pictures) == pictures ? m_silentMs + waitedMs : 0;
        const bool lost =
            filmed ? m_silentMs >= LOST_MS
                   : m_silentMs >= REOPEN_WAIT_MS && (m_reopened || !m_listedWhenOpened || !m_findAgain(m_info.id));
        if (!lost)
            return;
        m_capture.reset();
        m_video.clear();
    }
    if (std::optional<CameraInfo> listed = m_findAgain(m_info.id)) {
        m_info = std::move(*listed);
        m_reopened = true;
        start();
    }
}

void Camera::restartIfCapturing()
{
    // A lost camera takes the new settings when it is opened again.
    if (!m_capture)
        return;
    m_capture.reset();
    start();
}

} // namespace mirvala
