#include "foundation/Log.h"
#include "streaming/MediaTime.h"
#include "streaming/codec/Ffmpeg.h"
#include "streaming/codec/SpeechFrame.h"
#include "streaming/devices/CameraFrames.h"
#include "streaming/devices/DeviceInfo.h"
#include "streaming/devices/DeviceThread.h"

#include <QAudioSource>
#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoSink>

#include <mutex>
#include <optional>

namespace mirvala {
namespace {

constexpr int MICROPHONE_BEAT_MS = 10;
constexpr int MICROPHONE_BUFFER_MS = 40;

/// The smallest format that covers the wanted size and rate, or else the one that comes closest.
QCameraFormat closestFormat(const QCameraDevice& device, QSize size, int fps)
{
    const auto cost = [&](const QCameraFormat& format) {
        const QSize offered = format.resolution();
        const bool tooSmall = offered.width() < size.width() || offered.height() < size.height();
        const int areaGap = std::abs(offered.width() * offered.height() - size.width() * size.height());
        // Formats that Qt cannot read, such as a webcam's own H.264, are listed too.
        const bool unreadable = format.pixelFormat() == QVideoFrameFormat::Format_Invalid;
        return std::tuple(unreadable, format.maxFrameRate() < float(fps), tooSmall, areaGap);
    };
    const QList<QCameraFormat> formats = device.videoFormats();
    return formats.isEmpty() ? QCameraFormat() : *std::ranges::min_element(formats, {}, cost);
}

/// Qt's GStreamer backend lists a camera twice, under ids that change when it is plugged in again, so a camera is
/// known by its name. The newest entry is the one that works.
QCameraDevice attachedCamera(const QString& name)
{
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    const auto found = std::ranges::find(devices.rbegin(), devices.rend(), name, &QCameraDevice::description);
    return found == devices.rend() ? QCameraDevice() : *found;
}

/// The camera runs at its own rate; the worker picks the newest picture at the wanted one.
class CameraCapture : public QObject {
public:
    CameraCapture(const QString& name, QSize size, int fps, CameraInfo::Handler handler)
        : m_handler(std::move(handler)), m_worker(1000 / fps, [this] { return [this] { deliverNewest(); }; })
    {
        // Closing a camera that is still starting blocks for seconds, and callers often change the mode at once.
        QMetaObject::invokeMethod(
            this, [=, this] { open(name, size, fps); }, Qt::QueuedConnection);
    }

private:
    struct Running {
        explicit Running(const QCameraDevice& device) : camera(device) {}
        ~Running() { camera.stop(); }

        QVideoSink sink;
        QCamera camera;
        QMediaCaptureSession session;
    };

    void open(const QString& name, QSize size, int fps)
    {
        // Qt crashes on a device that has been unplugged.
        const QCameraDevice device = attachedCamera(name);
        if (device.isNull())
            return Log("Camera").error(name + " is no longer attached");

        auto& [sink, camera, session] = m_running.emplace(device);
        connect(&sink, &QVideoSink::videoFrameChanged, this, &CameraCapture::keep, Qt::DirectConnection);
        connect(&camera, &QCamera::errorOccurred, this,
                [](QCamera::Error, const QString& reason) { Log("Camera").error(reason); });
        camera.setCameraFormat(closestFormat(device, size, fps));

        // The sink comes first. GStreamer runs as soon as it has the camera, and a sink that is put in later can
        // leave it stuck: no picture comes, and closing never returns.
        session.setVideoSink(&sink);
        session.setCamera(&camera);
        camera.start();
    }

    void keep(const QVideoFrame& frame)
    {
        const std::lock_guard lock(m_mutex);
        m_newest = frame;
        m_capturedAtMs = mediaNowMs();
    }

    void deliverNewest()
    {
        std::unique_lock lock(m_mutex);
        const QVideoFrame frame = std::exchange(m_newest, {});
        const qint64 capturedAtMs = m_capturedAtMs;
        lock.unlock();
        if (frame.isValid())
            m_handler(copyCameraFrame(frame), capturedAtMs);
    }

    CameraInfo::Handler m_handler;
    std::mutex m_mutex;
    QVideoFrame m_newest;
    qint64 m_capturedAtMs = 0;
    std::optional<Running> m_running;
    DeviceThread m_worker;
};

class MicrophoneCapture {
public:
    MicrophoneCapture(const QAudioDevice& device, MicrophoneInfo::Handler handler)
        : m_handler(std::move(handler)), m_format(formatFor(device)), m_source(device, m_format)
    {
        m_source.setBufferSize(m_format.bytesForDuration(MICROPHONE_BUFFER_MS * 1000));
        m_stream = m_source.start();
    }

    void read()
    {
        if (!m_stream || m_source.state() == QAudio::StoppedState)
            return;
        m_pending += m_stream->readAll();
        const int frames = m_format.framesForBytes(int(m_pending.size()));
        const auto* bytes = reinterpret_cast<const uint8_t*>(m_pending.constData());
        if (frames > 0)
            m_handler(m_resampler.convert({m_format.sampleRate(), m_format.channelCount(), AV_SAMPLE_FMT_S16}, &bytes,
                                          frames));
        m_pending.remove(0, m_format.bytesForFrames(frames));
    }

private:
    static QAudioFormat formatFor(const QAudioDevice& device)
    {
        QAudioFormat format = device.preferredFormat();
        format.setSampleFormat(QAudioFormat::Int16);
        return format;
    }

    MicrophoneInfo::Handler m_handler;
    QAudioFormat m_format;
    QAudioSource m_source;
    QIODevice* m_stream = nullptr;
    QByteArray m_pending;
    Resampler m_resampler{SpeechFrame::RATE, 1};
};

CameraPosition positionOf(const QCameraDevice& device)
{
    switch (device.position()) {
    case QCameraDevice::FrontFace:
        return CameraPosition::Front;
    case QCameraDevice::BackFace:
        return CameraPosition::Back;
    default:
        return CameraPosition::Unknown;
    }
}

} // namespace

QList<CameraInfo> systemCameras()
{
    QList<CameraInfo> cameras;
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
        const QString name = device.description();
        if (std::ranges::find(cameras, name, &CameraInfo::name) != cameras.end())
            continue;
        const auto open = [name](QSize size, int fps, CameraInfo::Handler handler) -> Capture {
            return std::make_shared<CameraCapture>(name, size, fps, std::move(handler));
        };
        cameras.append({name.toUtf8(), name, positionOf(device), device.isDefault(), open});
    }
    return cameras;
}

QList<MicrophoneInfo> systemMicrophones()
{
    QList<MicrophoneInfo> microphones;
    for (const QAudioDevice& device : QMediaDevices::audioInputs()) {
        const auto open = [device](const MicrophoneInfo::Handler& handler) -> Capture {
            return std::make_shared<DeviceThread>(MICROPHONE_BEAT_MS, [device, handler] {
                return [capture = std::make_shared<MicrophoneCapture>(device, handler)] { capture->read(); };
            });
        };
        microphones.append({device.id(), device.description(), device.isDefault(), true, open});
    }
    return microphones;
}

} // namespace mirvala
