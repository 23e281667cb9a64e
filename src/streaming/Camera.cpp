#include "streaming/Camera.h"

#include <algorithm>

namespace mirvala {

Camera::Camera(CameraInfo info)
    : m_info(std::move(info)), m_taps([this](bool used) {
          if (used)
              return start();
          m_capture.reset();
          m_video.clear();
      })
{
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
    const auto deliver = [this, upright, rotation = m_rotation, converter = std::make_shared<FrameConverter>()](
                             const VideoFrame& captured, qint64 capturedAtMs) {
        const VideoFrame frame = converter->fit(captured, upright).turned(rotation);
        if (frame.isNull())
            return;

        std::unique_lock lock(m_settingsMutex);
        const Picture picture{frame, capturedAtMs, m_settings};
        lock.unlock();
        m_taps.deliver(picture);
        m_video.submit(frame);
    };
    m_capture = m_info.open(upright, m_settings.fps, deliver);
}

void Camera::restartIfCapturing()
{
    if (!capturing())
        return;
    m_capture.reset();
    start();
}

} // namespace mirvala
