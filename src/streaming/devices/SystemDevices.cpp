#include "foundation/Log.h"
#include "streaming/codec/Ffmpeg.h"
#include "streaming/codec/SpeechFrame.h"
#include "streaming/devices/CameraFrames.h"
#include "streaming/devices/DeviceInfo.h"
#include "streaming/devices/DeviceThread.h"
#include "streaming/devices/SystemDeviceLibrary.h"

namespace mirvala {
namespace {

constexpr int MICROPHONE_BEAT_MS = 10;
constexpr int MICROPHONE_BUFFER_MS = 40;

/// The camera runs at its own rate; the worker picks the newest picture at the wanted one.
class CameraCapture {
public:
    CameraCapture(std::unique_ptr<SystemCameraStream> stream, int fps, CameraInfo::Handler handler)
        : m_stream(std::move(stream)), m_handler(std::move(handler)),
          m_worker(1000 / fps, [this] { return [this] { deliverNewest(); }; })
    {
    }

private:
    void deliverNewest()
    {
        m_stream->takeNewest([this](const CameraPicture& picture, qint64 capturedAtMs) {
            m_handler(copyCameraPicture(picture), capturedAtMs);
        });
    }

    const std::unique_ptr<SystemCameraStream> m_stream;
    const CameraInfo::Handler m_handler;
    DeviceThread m_worker; // Last: it ends before what it uses goes.
};

class MicrophoneCapture {
public:
    MicrophoneCapture(std::unique_ptr<SystemMicrophoneStream> stream, MicrophoneInfo::Handler handler)
        : m_handler(std::move(handler)), m_stream(std::move(stream))
    {
    }

    void read()
    {
        if (m_stream->stopped())
            return;
        m_stream->readInto(m_pending);
        const int frameBytes = m_stream->channels() * int(sizeof(qint16));
        const int frames = int(m_pending.size()) / frameBytes;
        const auto* bytes = reinterpret_cast<const uint8_t*>(m_pending.constData());
        if (frames > 0)
            m_handler(m_resampler.convert({m_stream->rate(), m_stream->channels(), AV_SAMPLE_FMT_S16}, &bytes, frames));
        m_pending.remove(0, qsizetype(frames) * frameBytes);
    }

private:
    MicrophoneInfo::Handler m_handler;
    std::unique_ptr<SystemMicrophoneStream> m_stream;
    QByteArray m_pending;
    Resampler m_resampler{SpeechFrame::RATE, 1};
};

CameraPosition positionOf(SystemDeviceLibrary::Position position)
{
    switch (position) {
    case SystemDeviceLibrary::Position::Front:
        return CameraPosition::Front;
    case SystemDeviceLibrary::Position::Back:
        return CameraPosition::Back;
    default:
        return CameraPosition::Unknown;
    }
}

} // namespace

QList<CameraInfo> systemCameras()
{
    SystemDeviceLibrary* const library = systemDeviceLibrary();
    if (!library)
        return {};
    QList<CameraInfo> cameras;
    for (const SystemDeviceLibrary::Entry& entry : library->cameras()) {
        const auto open = [library, name = entry.name](QSize size, int fps, CameraInfo::Handler handler) -> Capture {
            auto stream =
                library->openCamera(name, size, fps, [](const QString& reason) { Log("Camera").error(reason); });
            return std::make_shared<CameraCapture>(std::move(stream), fps, std::move(handler));
        };
        cameras.append({entry.id, entry.name, positionOf(entry.position), entry.isDefault, open});
    }
    return cameras;
}

QList<MicrophoneInfo> systemMicrophones()
{
    SystemDeviceLibrary* const library = systemDeviceLibrary();
    if (!library)
        return {};
    QList<MicrophoneInfo> microphones;
    for (const SystemDeviceLibrary::Entry& entry : library->microphones()) {
        const auto open = [library, device = entry.device](const MicrophoneInfo::Handler& handler) -> Capture {
            return std::make_shared<DeviceThread>(MICROPHONE_BEAT_MS, [library, device, handler] {
                auto capture =
                    std::make_shared<MicrophoneCapture>(library->openMicrophone(device, MICROPHONE_BUFFER_MS), handler);
                return [capture] { capture->read(); };
            });
        };
        microphones.append({entry.id, entry.name, entry.isDefault, true, open});
    }
    return microphones;
}

} // namespace mirvala
