#include "foundation/Log.h"
#include "streaming/MediaTime.h"
#include "streaming/codec/Ffmpeg.h"
#include "streaming/codec/SpeechFrame.h"
#include "streaming/devices/CameraFrames.h"
#include "streaming/devices/DeviceInfo.h"
#include "streaming/devices/DeviceThread.h"
#include "streaming/devices/SystemDeviceLibrary.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <mutex>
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

/// The sound server can hold a microphone's thread up for good as it opens the device, or opens it again, as a headset
/// that goes away while it connects: Qt then waits for ever for a recording that has failed, and the microphone would
/// stay deaf for as long as a stream holds it. A thread held up for so long is left behind for a new one, which hears
/// the microphone once it is back. While the server holds each new one up too, each is given twice as long as the one
/// before, up to a minute, so that threads do not pile up. Only the newest thread's sound is passed on.
class WatchedMicrophone {
public:
    using Open = std::function<std::unique_ptr<DeviceThread>(MicrophoneInfo::Handler handler)>;

    static Capture start(Open open, MicrophoneInfo::Handler handler)
    {
        auto watched = std::make_shared<WatchedMicrophone>(std::move(open), std::move(handler));
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                application, [weak = std::weak_ptr(watched)] { watch(weak); }, Qt::QueuedConnection);
        return watched;
    }

    WatchedMicrophone(Open open, MicrophoneInfo::Handler handler)
        : m_open(std::move(open)), m_handler(std::move(handler)), m_thread(openThread())
    {
    }

    ~WatchedMicrophone()
    {
        // One opened in place of another that is held up is most likely held up too: waiting for it would hold the
        // class up as long.
        if (m_replaced && !m_wentOn)
            DeviceThread::leaveBehind(std::move(m_thread));
    }

    Q_DISABLE_COPY_MOVE(WatchedMicrophone)

private:
    static constexpr int WATCH_MS = 500;
    static constexpr qint64 STALL_MS = 3000;
    static constexpr qint64 STALL_MOST_MS = 60'000;

    struct Gate {
        std::mutex mutex;
        int current = 0;
    };

    /// On the application's thread, every while that the microphone is open.
    static void watch(const std::weak_ptr<WatchedMicrophone>& weak)
    {
        const std::shared_ptr<WatchedMicrophone> watched = weak.lock();
        if (!watched)
            return;
        watched->check();
        QTimer::singleShot(WATCH_MS, QCoreApplication::instance(), [weak] { watch(weak); });
    }

    void check()
    {
        const qint64 now = mediaNowMs();
        // A program that was itself held up, as a computer that slept, gives its microphone a while first.
        if (now - std::exchange(m_watchedAtMs, now) > 2 * WATCH_MS)
            m_heldUpAtMs = now;
        const qint64 heldUpForMs = m_thread->heldUpForMs();
        if (heldUpForMs == 0) {
            m_wentOn = true;
            m_stallMs = STALL_MS;
        }
        if (std::min(heldUpForMs, now - m_heldUpAtMs) < m_stallMs)
            return;
        if (!m_wentOn)
            m_stallMs = std::min(m_stallMs * 2, STALL_MOST_MS);
        {
            const std::lock_guard lock(m_gate->mutex);
            ++m_gate->current;
        }
        DeviceThread::leaveBehind(std::exchange(m_thread, openThread()));
        m_replaced = true;
        m_wentOn = false;
    }

    std::unique_ptr<DeviceThread> openThread()
    {
        int generation = 0;
        {
            const std::lock_guard lock(m_gate->mutex);
            generation = m_gate->current;
        }
        return m_open([gate = m_gate, generation, handler = m_handler](const Samples& samples) {
            const std::lock_guard lock(gate->mutex);
            if (gate->current == generation)
                handler(samples);
        });
    }

    const Open m_open;
    const MicrophoneInfo::Handler m_handler;
    const std::shared_ptr<Gate> m_gate = std::make_shared<Gate>();
    std::unique_ptr<DeviceThread> m_thread;
    qint64 m_watchedAtMs = mediaNowMs();
    qint64 m_heldUpAtMs = 0;
    qint64 m_stallMs = STALL_MS;
    bool m_wentOn = false;
    bool m_replaced = false;
};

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
            const auto openThread = [library, device](const MicrophoneInfo::Handler& handler) {
                return std::make_unique<DeviceThread>(
                    MICROPHONE_BEAT_MS,
                    [library, device, handler] {
                        auto capture = std::make_shared<MicrophoneCapture>(
                            [library, device] { return library->openMicrophone(device, MICROPHONE_BUFFER_MS); },
                            handler);
                        return [capture] { capture->read(); };
                    },
                    DeviceThread::Closing::GivesUpOnAThreadThatHangs);
            };
            return WatchedMicrophone::start(openThread, handler);
        };
        microphones.append({entry.id, entry.name, entry.isDefault, true, open});
    }
    return microphones;
}

} // namespace mirvala
