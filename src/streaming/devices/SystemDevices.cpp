#include "foundation/Log.h"
#include "streaming/MediaTime.h"
#include "streaming/codec/Ffmpeg.h"
#include "streaming/codec/SpeechFrame.h"
#include "streaming/devices/CameraFrames.h"
#include "streaming/devices/DeviceInfo.h"
#include "streaming/devices/DeviceThread.h"
#include "streaming/devices/SystemDeviceLibrary.h"

#include <algorithm>
#include <optional>

namespace mirvala {
namespace {

constexpr int MICROPHONE_BEAT_MS = 10;
constexpr int MICROPHONE_BUFFER_MS = 40;
constexpr qint64 MICROPHONE_REOPEN_MS = 1000;
constexpr qint64 MICROPHONE_DRY_MS = 1000;
/// The most of one wait between two reads that counts towards going dry: when the program itself is held up, as on a
/// loaded machine, the sound waits for it, and the first read after it may come before the sound has been taken in.
constexpr qint64 MICROPHONE_LOOK_MS = 100;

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

/// The sound server ends the recording of a microphone that is unplugged, and all recordings when it restarts. The
/// capture says at once that nothing arrives, and opens the device again now and then, so that a stream that holds it
/// through the lesson is heard again once the same microphone, or the server, is back. A recording that the server
/// drops because it has no other microphone to move it to leaves Qt's stream running, but nothing more comes from it:
/// a microphone records all the time, silence too, so a stream that has gone dry counts as ended.
class MicrophoneCapture {
public:
    using Open = std::function<std::unique_ptr<SystemMicrophoneStream>()>;

    MicrophoneCapture(Open open, MicrophoneInfo::Handler handler)
        : m_open(std::move(open)), m_handler(std::move(handler)), m_stream(m_open())
    {
    }

    void read()
    {
        const qint64 now = mediaNowMs();
        const qint64 looked = std::min(now - std::exchange(m_readAtMs, now), MICROPHONE_LOOK_MS);
        if (!m_stream->stopped()) {
            const qsizetype before = m_pending.size();
            m_stream->readInto(m_pending);
            if (m_pending.size() > before)
                m_dryMs = 0;
            else if (m_dryMs)
                *m_dryMs += looked;
        }
        // A device may take its time to give the first sound after opening; only one that has gone dry is given up.
        const bool dry = m_dryMs && *m_dryMs >= MICROPHONE_DRY_MS;
        if (m_stream->stopped() || dry) {
            if (std::exchange(m_hearing, false))
                m_handler({});
            reopenNowAndThen();
            return;
        }
        const int frameBytes = m_stream->channels() * int(sizeof(qint16));
        const int frames = int(m_pending.size()) / frameBytes;
        const auto* bytes = reinterpret_cast<const uint8_t*>(m_pending.constData());
        if (frames > 0) {
            m_hearing = true;
            m_handler(m_resampler.convert({m_stream->rate(), m_stream->channels(), AV_SAMPLE_FMT_S16}, &bytes, frames));
        }
        m_pending.remove(0, qsizetype(frames) * frameBytes);
    }

private:
    void reopenNowAndThen()
    {
        const qint64 now = mediaNowMs();
        if (now - m_triedAtMs < MICROPHONE_REOPEN_MS)
            return;
        m_triedAtMs = now;
        m_stream.reset();
        m_pending.clear();
        m_stream = m_open();
        m_dryMs.reset();
    }

    Open m_open;
    MicrophoneInfo::Handler m_handler;
    std::unique_ptr<SystemMicrophoneStream> m_stream;
    QByteArray m_pending;
    Resampler m_resampler{SpeechFrame::RATE, 1};
    bool m_hearing = true;
    qint64 m_triedAtMs = mediaNowMs();
    qint64 m_readAtMs = mediaNowMs();
    std::optional<qint64> m_dryMs; ///< How long the stream has been read without giving anything, once it has given.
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
            // The beat touches nothing after it has reopened the microphone, so a thread held up there may be left
            // behind.
            return std::make_shared<DeviceThread>(
                MICROPHONE_BEAT_MS,
                [library, device, handler] {
                    auto capture = std::make_shared<MicrophoneCapture>(
                        [library, device] { return library->openMicrophone(device, MICROPHONE_BUFFER_MS); }, handler);
                    return [capture] { capture->read(); };
                },
                DeviceThread::Closing::GivesUpOnAThreadThatHangs);
        };
        microphones.append({entry.id, entry.name, entry.isDefault, true, open});
    }
    return microphones;
}

} // namespace mirvala
