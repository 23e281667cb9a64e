#include "streaming/MediaTime.h"
#include "streaming/codec/Ffmpeg.h"
#include "streaming/codec/SpeechFrame.h"
#include "streaming/devices/DeviceInfo.h"
#include "streaming/devices/DeviceThread.h"

#include <QAudioSource>
#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

#include <mutex>

namespace mirvala {
namespace {

constexpr int MICROPHONE_BEAT_MS = 10;
constexpr int MICROPHONE_BUFFER_MS = 40;

constexpr std::pair<QVideoFrameFormat::PixelFormat, AVPixelFormat> PIXEL_FORMATS[] = {
    {QVideoFrameFormat::Format_YUYV, AV_PIX_FMT_YUYV422},    {QVideoFrameFormat::Format_UYVY, AV_PIX_FMT_UYVY422},
    {QVideoFrameFormat::Format_NV12, AV_PIX_FMT_NV12},       {QVideoFrameFormat::Format_NV21, AV_PIX_FMT_NV21},
    {QVideoFrameFormat::Format_YUV420P, AV_PIX_FMT_YUV420P}, {QVideoFrameFormat::Format_YUV422P, AV_PIX_FMT_YUV422P},
};

/// The usual camera formats are copied as they are; Qt converts the rest through RGB.
VideoFrame copyOf(QVideoFrame source)
{
    const auto* known =
        std::ranges::find_if(PIXEL_FORMATS, [&](auto row) { return row.first == source.pixelFormat(); });
    if (known == std::end(PIXEL_FORMATS) || !source.map(QVideoFrame::ReadOnly))
        return VideoFrame::fromImage(source.toImage());

    const ffmpeg::Owned<AVFrame> borrowed(av_frame_alloc());
    borrowed->width = source.width();
    borrowed->height = source.height();
    borrowed->format = known->second;
    for (int plane = 0; plane < source.planeCount(); ++plane) {
        borrowed->data[plane] = source.bits(plane);
        borrowed->linesize[plane] = source.bytesPerLine(plane);
    }
    const VideoFrame copy(av_frame_clone(borrowed.get())); // Cloning copies pixels that the frame does not own.
    source.unmap();
    return copy;
}

/// The smallest format that covers the wanted size and rate, or else the one that comes closest.
QCameraFormat closestFormat(const QCameraDevice& device, QSize size, int fps)
{
    const auto cost = [&](const QCameraFormat& format) {
        const QSize offered = format.resolution();
        const bool tooSmall = offered.width() < size.width() || offered.height() < size.height();
        const int areaGap = std::abs(offered.width() * offered.height() - size.width() * size.height());
        return std::tuple(format.maxFrameRate() < float(fps), tooSmall, areaGap);
    };
    const QList<QCameraFormat> formats = device.videoFormats();
    return formats.isEmpty() ? QCameraFormat() : *std::ranges::min_element(formats, {}, cost);
}

/// The camera runs at its own rate; the worker picks the newest picture at the wanted one.
class CameraCapture {
public:
    CameraCapture(const QCameraDevice& device, QSize size, int fps, CameraInfo::Handler handler)
        : m_handler(std::move(handler)), m_camera(device),
          m_worker(1000 / fps, [this] { return [this] { deliverNewest(); }; })
    {
        QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, [this](const QVideoFrame& frame) {
            const std::lock_guard lock(m_mutex);
            m_newest = frame;
            m_capturedAtMs = mediaNowMs();
        });
        m_camera.setCameraFormat(closestFormat(device, size, fps));
        m_session.setCamera(&m_camera);
        m_session.setVideoSink(&m_sink);
        m_camera.start();
    }

    ~CameraCapture() { m_camera.stop(); }

private:
    void deliverNewest()
    {
        std::unique_lock lock(m_mutex);
        const QVideoFrame frame = std::exchange(m_newest, {});
        const qint64 capturedAtMs = m_capturedAtMs;
        lock.unlock();
        if (frame.isValid())
            m_handler(copyOf(frame), capturedAtMs);
    }

    CameraInfo::Handler m_handler;
    std::mutex m_mutex;
    QVideoFrame m_newest;
    qint64 m_capturedAtMs = 0;
    QVideoSink m_sink;
    QCamera m_camera;
    QMediaCaptureSession m_session;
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
        const auto open = [device](QSize size, int fps, CameraInfo::Handler handler) -> Capture {
            return std::make_shared<CameraCapture>(device, size, fps, std::move(handler));
        };
        cameras.append({device.id(), device.description(), positionOf(device), device.isDefault(), open});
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
