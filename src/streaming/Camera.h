// A camera. It captures while a stream or a video item is attached to it, and is off otherwise.
#pragma once

#include "streaming/VideoFeed.h"
#include "streaming/VideoSettings.h"
#include "streaming/devices/DeviceInfo.h"
#include "streaming/devices/Taps.h"

#include <QTimer>

#include <atomic>
#include <optional>

namespace mirvala {

/// Cameras come from `MediaDevices` and live as long as the application.
class Camera : public QObject {
public:
    struct Picture {
        VideoFrame frame;
        qint64 capturedAtMs = 0;
        VideoSettings settings; ///< The camera's own, for streams that have none.
    };

    /// Looks for the device in the system's list as it is now, without a rescan of the application's lists.
    using Finder = std::function<std::optional<CameraInfo>(const QByteArray& id)>;

    explicit Camera(CameraInfo info, Finder findAgain = {});
    ~Camera() override;

    QString name() const { return m_info.name; }
    CameraPosition position() const { return m_info.position; }
    /// Also while its device is pulled out, until the last of them lets go.
    bool capturing() const { return m_used; }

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
    void watch();

    CameraInfo m_info;
    const Finder m_findAgain;
    std::mutex m_settingsMutex;
    VideoSettings m_settings{.size = {320, 240}, .fps = 15, .bandwidth = 16384};
    int m_rotation = 0;
    VideoFeed m_video;
    Taps<Picture> m_taps;
    Capture m_capture;
    std::atomic<quint64> m_pictures = 0; ///< Given by the capture since it was opened.
    quint64 m_picturesSeen = 0;
    qint64 m_silentMs = 0; ///< Of the time the watch ran on time, how long no picture came.
    qint64 m_watchedAtMs = 0;
    bool m_used = false;
    bool m_reopened = false;
    bool m_listedWhenOpened = true;
    QTimer m_watch;
};

} // namespace mirvala
