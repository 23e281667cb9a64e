// A camera. It captures while a stream or a video item is attached to it, and is off otherwise.
#pragma once

#include "streaming/VideoFeed.h"
#include "streaming/VideoSettings.h"
#include "streaming/devices/DeviceInfo.h"
#include "streaming/devices/Taps.h"

namespace mirvala {

/// Cameras come from `MediaDevices` and live as long as the application.
class Camera : public QObject {
public:
    struct Picture {
        VideoFrame frame;
        qint64 capturedAtMs = 0;
        VideoSettings settings; ///< The camera's own, for streams that have none.
    };

    explicit Camera(CameraInfo info);
    ~Camera() override;

    QString name() const { return m_info.name; }
    CameraPosition position() const { return m_info.position; }
    bool capturing() const { return m_capture != nullptr; }

    /// Pictures have exactly this size; the sensor's picture is cropped to its shape and scaled.
    void setMode(int width, int height, int fps);
    int width() const { return m_settings.size.width(); }
    int height() const { return m_settings.size.height(); }
    int fps() const { return m_settings.fps; }

    /// See `VideoSettings`.
    void setQuality(int bandwidth, int quality);
    int bandwidth() const { return m_settings.bandwidth; }
    int quality() const { return m_settings.quality; }

    /// Turns all pictures, previews too, clockwise by a multiple of 90 degrees, as a phone's
    /// sideways sensor does. The mode is the size after turning.
    void setRotation(int degrees);
    int rotation() const { return m_rotation; }

    VideoFeed& video() { return m_video; }

    /// Keeps the camera on and calls `listener` on its thread with every picture.
    Tap tap(Taps<Picture>::Listener listener) { return m_taps.add(std::move(listener)); }

private:
    void start();
    void restartIfCapturing();

    const CameraInfo m_info;
    std::mutex m_settingsMutex;
    VideoSettings m_settings{.size = {320, 240}, .fps = 15, .bandwidth = 16384};
    int m_rotation = 0;
    VideoFeed m_video;
    Taps<Picture> m_taps;
    Capture m_capture;
};

} // namespace mirvala
