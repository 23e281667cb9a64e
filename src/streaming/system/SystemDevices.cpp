// The machine's cameras, microphones and speaker through Qt Multimedia.
#include "streaming/MediaTime.h"
#include "streaming/system/CameraPictures.h"

#include <QAudioSink>
#include <QAudioSource>
#include <QCamera>
#include <QCoreApplication>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QVideoSink>

#include <pulse/pulseaudio.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace mirvala {
namespace {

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

SystemDeviceLibrary::Position positionOf(const QCameraDevice& device)
{
    switch (device.position()) {
    case QCameraDevice::FrontFace:
        return SystemDeviceLibrary::Position::Front;
    case QCameraDevice::BackFace:
        return SystemDeviceLibrary::Position::Back;
    default:
        return SystemDeviceLibrary::Position::Unknown;
    }
}

class CameraStream : public QObject, public SystemCameraStream {
public:
    CameraStream(const QString& name, QSize size, int fps, std::function<void(const QString&)> error)
        : m_error(std::move(error))
    {
        // Closing a camera that is still starting blocks for seconds, and callers often change the mode at once.
        QMetaObject::invokeMethod(
            this, [=, this] { open(name, size, fps); }, Qt::QueuedConnection);
    }

    void takeNewest(const Use& use) override
    {
        std::unique_lock lock(m_mutex);
        const QVideoFrame frame = std::exchange(m_newest, {});
        const qint64 capturedAtMs = m_capturedAtMs;
        lock.unlock();
        if (frame.isValid())
            useCameraFrame(frame, [&](const CameraPicture& picture) { use(picture, capturedAtMs); });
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
            return m_error(name + " is no longer attached");

        auto& [sink, camera, session] = m_running.emplace(device);
        connect(&sink, &QVideoSink::videoFrameChanged, this, &CameraStream::keep, Qt::DirectConnection);
        connect(&camera, &QCamera::errorOccurred, this,
                [this](QCamera::Error, const QString& reason) { m_error(reason); });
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

    std::function<void(const QString&)> m_error;
    std::mutex m_mutex;
    QVideoFrame m_newest;
    qint64 m_capturedAtMs = 0;
    std::optional<Running> m_running;
};

/// Qt marks the default speaker and microphone as it lists each device, and a later change of the system's default
/// reaches only the devices that the sound server happens to describe again: for a while, or for good, Qt calls the
/// old default the default, or none and then the first of its list. A speaker plugged in and made the default would
/// not be used, and one pulled out would hand the sound to the first of the list. So the sound server itself is asked,
/// and it tells of every change. Thread-safe.
class SoundServerDefault {
public:
    static SoundServerDefault& instance()
    {
        // Never destroyed: its thread may still be talking to the server when the program ends.
        static SoundServerDefault* const watcher = new SoundServerDefault;
        return *watcher;
    }

    /// The ids of the system's default speaker and microphone, as Qt's devices have them; empty while they are not
    /// known, as without a PulseAudio server.
    QByteArray speaker() { return current(&Defaults::speaker); }
    QByteArray microphone() { return current(&Defaults::microphone); }

    /// Whether the sound server has the device now, asked of it and waited for; none while it cannot be asked. Qt's
    /// list learns of an unplugging only a moment after the server has done it. Not for the watcher's own thread.
    std::optional<bool> has(QAudioDevice::Mode mode, const QByteArray& id)
    {
        const std::optional<Question> question = ask(mode, id);
        return question ? std::optional(question->found) : std::nullopt;
    }

    /// The rate at which the sound server runs the device; none while it cannot be asked or has no such device.
    std::optional<int> rateOf(QAudioDevice::Mode mode, const QByteArray& id)
    {
        const std::optional<Question> question = ask(mode, id);
        return question && question->found && question->rate > 0 ? std::optional(question->rate) : std::nullopt;
    }

    /// Whether the server answers now; a connection is made again now and then while it does not.
    bool isConnected()
    {
        if (!m_loop)
            return false;
        current(&Defaults::speaker);
        pa_threaded_mainloop_lock(m_loop);
        const bool connected = m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY;
        pa_threaded_mainloop_unlock(m_loop);
        return connected;
    }

    /// Whether the sound server is there and answers, or is not there at all; false while it takes the connection and
    /// has not answered within a moment of its making, as one that hangs.
    bool answersOrIsAbsent()
    {
        if (!m_loop)
            return true;
        current(&Defaults::speaker);
        pa_threaded_mainloop_lock(m_loop);
        for (const qint64 until = m_connectedAtMs + SETTLE_MS;
             m_context && PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)) &&
             pa_context_get_state(m_context) != PA_CONTEXT_READY && mediaNowMs() < until;) {
            pa_threaded_mainloop_unlock(m_loop);
            QThread::msleep(5);
            pa_threaded_mainloop_lock(m_loop);
        }
        const bool hangs = m_context && PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)) &&
                           pa_context_get_state(m_context) != PA_CONTEXT_READY;
        pa_threaded_mainloop_unlock(m_loop);
        return !hangs;
    }

private:
    struct Defaults {
        QByteArray speaker;
        QByteArray microphone;
    };

    static constexpr qint64 RECONNECT_MS = 1000;
    static constexpr qint64 SETTLE_MS = 2000;

    /// Whether the connection is still being made, or has not yet told the defaults. With the loop's lock held.
    bool settling()
    {
        if (!m_context || !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
            return false;
        if (pa_context_get_state(m_context) != PA_CONTEXT_READY)
            return true;
        const std::lock_guard lock(m_mutex);
        return !m_knowsDefaults;
    }

    /// A question about one device; the server calls back once for the device, if it has it, and once to end.
    struct Question {
        SoundServerDefault* watcher;
        bool found = false;
        int rate = 0;
        bool answered = false;

        template <class Info>
        static void answer(pa_context* context, const Info* info, int last, void* self)
        {
            auto* const question = static_cast<Question*>(self);
            if (info) {
                question->found = true;
                question->rate = int(info->sample_spec.rate);
            } else if (last >= 0 || pa_context_errno(context) == PA_ERR_NOENTITY) {
                question->answered = true;
            }
            // Any other refusal leaves the question open, and the wait ends with the operation.
            if (!info)
                pa_threaded_mainloop_signal(question->watcher->m_loop, 0);
        }
        static void source(pa_context* context, const pa_source_info* info, int last, void* self)
        {
            answer(context, info, last, self);
        }
        static void sink(pa_context* context, const pa_sink_info* info, int last, void* self)
        {
            answer(context, info, last, self);
        }
        static void moved(pa_operation*, void* watcher)
        {
            pa_threaded_mainloop_signal(static_cast<SoundServerDefault*>(watcher)->m_loop, 0);
        }
    };

    /// The server's answer about one device, waited for; none while it cannot be asked. Not for the watcher's own
    /// thread.
    std::optional<Question> ask(QAudioDevice::Mode mode, const QByteArray& id)
    {
        if (!m_loop)
            return std::nullopt;
        Question question{this};
        pa_threaded_mainloop_lock(m_loop);
        // The first devices open as the connection is being made: its first answers are waited for, a little.
        for (const qint64 until = mediaNowMs() + SETTLE_MS; settling() && mediaNowMs() < until;) {
            pa_threaded_mainloop_unlock(m_loop);
            QThread::msleep(5);
            pa_threaded_mainloop_lock(m_loop);
        }
        pa_operation* asking = nullptr;
        if (m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY)
            asking = mode == QAudioDevice::Input
                         ? pa_context_get_source_info_by_name(m_context, id.constData(), &Question::source, &question)
                         : pa_context_get_sink_info_by_name(m_context, id.constData(), &Question::sink, &question);
        if (asking) {
            // A connection that fails on the way cancels the question, and its state callback wakes the wait too.
            pa_operation_set_state_callback(asking, &Question::moved, this);
            while (!question.answered && pa_operation_get_state(asking) == PA_OPERATION_RUNNING)
                pa_threaded_mainloop_wait(m_loop);
            pa_operation_set_state_callback(asking, nullptr, nullptr);
            pa_operation_unref(asking);
        }
        pa_threaded_mainloop_unlock(m_loop);
        return question.answered ? std::optional(question) : std::nullopt;
    }

    QByteArray current(QByteArray Defaults::*which)
    {
        if (!m_loop)
            return {};
        pa_threaded_mainloop_lock(m_loop);
        // The server may have restarted: a new connection is made now and then until one holds.
        const bool lost = !m_context || !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context));
        if (const qint64 now = mediaNowMs(); lost && now - m_connectedAtMs >= RECONNECT_MS)
            connectToServer(now);
        pa_threaded_mainloop_unlock(m_loop);
        const std::lock_guard lock(m_mutex);
        return m_defaults.*which;
    }

    SoundServerDefault() : m_loop(pa_threaded_mainloop_new())
    {
        if (!m_loop || pa_threaded_mainloop_start(m_loop) < 0)
            return;
        pa_threaded_mainloop_lock(m_loop);
        connectToServer(mediaNowMs());
        pa_threaded_mainloop_unlock(m_loop);
    }

    /// With the loop's lock held.
    void connectToServer(qint64 now)
    {
        m_connectedAtMs = now;
        if (m_context) {
            pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Mirvala");
        if (!m_context)
            return;
        pa_context_set_state_callback(m_context, &SoundServerDefault::stateChanged, this);
        pa_context_set_subscribe_callback(m_context, &SoundServerDefault::serverChanged, this);
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            forget();
    }

    void forget()
    {
        const std::lock_guard lock(m_mutex);
        m_defaults = {};
        m_knowsDefaults = false;
    }

    void askServer(pa_context* context)
    {
        if (pa_operation* asking = pa_context_get_server_info(context, &SoundServerDefault::answered, this))
            pa_operation_unref(asking);
    }

    static void stateChanged(pa_context* context, void* self)
    {
        auto* const watcher = static_cast<SoundServerDefault*>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            if (pa_operation* subscribing =
                    pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr))
                pa_operation_unref(subscribing);
            watcher->askServer(context);
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            watcher->forget();
            break;
        default:
            break;
        }
    }

    static void serverChanged(pa_context* context, pa_subscription_event_type_t, uint32_t, void* self)
    {
        static_cast<SoundServerDefault*>(self)->askServer(context);
    }

    static void answered(pa_context*, const pa_server_info* info, void* self)
    {
        auto* const watcher = static_cast<SoundServerDefault*>(self);
        const std::lock_guard lock(watcher->m_mutex);
        const auto name = [](const char* text) { return text ? QByteArray(text) : QByteArray(); };
        watcher->m_defaults =
            info ? Defaults{name(info->default_sink_name), name(info->default_source_name)} : Defaults();
        watcher->m_knowsDefaults = info != nullptr;
    }

    pa_threaded_mainloop* const m_loop;
    pa_context* m_context = nullptr; ///< Used under the loop's lock.
    qint64 m_connectedAtMs = 0;
    std::mutex m_mutex;
    Defaults m_defaults;
    bool m_knowsDefaults = false;
};

/// By id: Qt's other details of a device, such as whether it is the default, change while it stays.
bool isListed(const QList<QAudioDevice>& devices, const QByteArray& id)
{
    return std::ranges::find(devices, id, &QAudioDevice::id) != devices.end();
}

/// Whether a device can be opened: the sound server is asked, and Qt's list is looked at when it cannot be. A device
/// that the server does not know counts as gone once Qt has shown that it names its devices as the server does, by
/// listing one of the server's defaults.
bool isThere(const QAudioDevice& device)
{
    static std::atomic_bool namesAsTheServer = false;
    SoundServerDefault& server = SoundServerDefault::instance();
    const std::optional<bool> has = server.has(device.mode(), device.id());
    if (!namesAsTheServer && (isListed(QMediaDevices::audioOutputs(), server.speaker()) ||
                              isListed(QMediaDevices::audioInputs(), server.microphone())))
        namesAsTheServer = true;
    if (has && (*has || namesAsTheServer))
        return *has;
    return isListed(device.mode() == QAudioDevice::Input ? QMediaDevices::audioInputs() : QMediaDevices::audioOutputs(),
                    device.id());
}

/// The sound server converts any sample format, so 16 bits are asked for at the device's own rate. Qt describes
/// a device that records 24-bit or G.711 samples, as many USB microphones do, without its rate, and a stream at
/// no rate never opens: the rate is then asked of the sound server, or failing that the usual one is taken.
///
/// Qt gives the stream's channels the places, such as left and right, that the device gives its own. An audio
/// interface whose inputs are only numbered, as the sound server lists them in its pro-audio profile, has none that Qt
/// knows, and Qt would make up the usual ones, which the server fills with nothing: a microphone that opens and stays
/// silent. Such a device is recorded as one channel, into which the server folds all of its own.
QAudioFormat recordingFormat(const QAudioDevice& device)
{
    QAudioFormat format = device.preferredFormat();
    format.setSampleFormat(QAudioFormat::Int16);
    if (format.channelCount() <= 0 || format.channelConfig() == QAudioFormat::ChannelConfigUnknown)
        format.setChannelCount(1);
    if (format.sampleRate() <= 0)
        format.setSampleRate(SoundServerDefault::instance().rateOf(device.mode(), device.id()).value_or(48000));
    return format;
}

/// Qt keeps its connections to the sound server on the thread that first opens a speaker or a microphone, and makes
/// them again after the server restarts only through that thread's events. Speakers and microphones open on
/// threads of their own that end as they close, so a restart while nothing played left no way back: the application's
/// thread, which lives as long as the program, opens the connection by opening a speaker for a moment, or else a
/// microphone. What went wrong, or nothing if it opened; none if there is neither.
std::optional<QAudio::Error> connectToTheSoundServerFromTheApplicationThread()
{
    const auto openForAMoment = [](auto& stream) {
        stream.start();
        const QAudio::Error error = stream.state() != QAudio::StoppedState ? QAudio::NoError
                                    : stream.error() != QAudio::NoError    ? stream.error()
                                                                           : QAudio::OpenError;
        stream.stop();
        return error;
    };
    // Qt waits for ever for a device that the server no longer has.
    if (const QAudioDevice speaker = QMediaDevices::defaultAudioOutput(); !speaker.isNull() && isThere(speaker)) {
        QAudioFormat format;
        format.setSampleRate(48000);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        QAudioSink sink(speaker, format);
        return openForAMoment(sink);
    }
    if (const QAudioDevice microphone = QMediaDevices::defaultAudioInput();
        !microphone.isNull() && isThere(microphone)) {
        QAudioSource source(microphone, recordingFormat(microphone));
        return openForAMoment(source);
    }
    return std::nullopt;
}

/// Qt keeps its connections to the sound server, one for the program's streams and one for its lists of devices, on
/// the application's thread. When the server goes, as when it restarts, Qt frees a connection and its loop in an
/// event of that thread, without waiting for the streams that are being opened, read or closed on the device threads
/// meanwhile: one of those would use what was freed, and the program would end there. So Qt's own events of its
/// connections and every use of a stream here take turns: such an event waits until the uses under way are done, and
/// no use begins until it has run. A stream that the server holds up for ever keeps its turn, so the event waits a
/// while only, and then runs as it would have.
///
/// Qt tries to connect again once only, a few seconds after the loss: a server that was not back by then, as one that
/// the system starts again only after a while, would never be heard or spoken to again. So once a connection has gone,
/// the server is looked for now and then until a speaker opens again, and Qt is told of the loss once more, which has
/// it try again, when the server is there and Qt still has no connection to it.
class SoundConnectionTurns : public QObject {
public:
    static SoundConnectionTurns& instance()
    {
        // Never destroyed: device threads left behind by a hung server may still hold a turn as the program ends.
        static SoundConnectionTurns* const turns = [] {
            auto* const made = new SoundConnectionTurns;
            if (const QCoreApplication* application = QCoreApplication::instance())
                made->moveToThread(application->thread());
            return made;
        }();
        return *turns;
    }

    /// Watches Qt's events of its connections. On the application's thread, before its first speaker or microphone.
    void watchConnectionEvents(QCoreApplication* application) { application->installEventFilter(this); }

    /// Held while a stream is made, started, used or dropped.
    class Turn {
    public:
        explicit Turn(SoundConnectionTurns& turns) : m_turns(turns) { m_turns.begin(); }
        ~Turn() { m_turns.end(); }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        SoundConnectionTurns& m_turns;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt calls through an event only as its connection fails.
        if (event->type() != QEvent::MetaCall || m_delivering ||
            qstrcmp(watched->metaObject()->className(), CONNECTION_CLASS) != 0)
            return false;
        // Qt waits for ever for a stream whose server went as it was being opened, inside the loop that the event
        // would free: the program would end there. The event is held back then, with those that follow, and the class
        // goes on without sound until that stream lets go of its turn, which it may never do.
        if (!m_heldBack && waitForStreams()) {
            m_delivering = true;
            watched->event(event);
            m_delivering = false;
            letStreamsGoOn();
        } else {
            m_heldBack = true;
        }
        if (!m_lost.contains(watched))
            m_lost.append(watched);
        m_lostAtMs = mediaNowMs();
        m_lookingForTheServer.start();
        return true;
    }

private:
    /// The class of Qt's connection to a PulseAudio server; events of any other object pass as they are.
    static constexpr const char* CONNECTION_CLASS = "QPulseAudioEngine";
    static constexpr auto LONGEST_WAIT = std::chrono::seconds(1);
    static constexpr int LOOK_FOR_THE_SERVER_MS = 2000;
    /// Qt tries again 3 s after a loss.
    static constexpr qint64 QT_TRIES_FOR_MS = 5000;

    SoundConnectionTurns()
    {
        m_lookingForTheServer.setInterval(LOOK_FOR_THE_SERVER_MS);
        m_lookingForTheServer.callOnTimeout(this, &SoundConnectionTurns::lookForTheServer);
    }

    void lookForTheServer()
    {
        if (m_heldBack) {
            if (streamsInUse())
                return;
            m_heldBack = false;
            tellOfTheLossAgain();
            return;
        }
        if (!SoundServerDefault::instance().isConnected())
            return;
        const std::optional<QAudio::Error> opening = connectToTheSoundServerFromTheApplicationThread();
        m_lost.removeAll(nullptr);
        if (opening == QAudio::NoError || m_lost.isEmpty()) {
            m_lost.clear();
            m_lookingForTheServer.stop();
            return;
        }
        // Qt tells of a stream opened without a connection as a fatal error, and of a device that does not open
        // otherwise.
        if (opening == QAudio::FatalError && mediaNowMs() - m_lostAtMs >= QT_TRIES_FOR_MS)
            tellOfTheLossAgain();
    }

    /// Has Qt let go of its connections, if it has not yet, and try to connect again.
    void tellOfTheLossAgain()
    {
        m_lost.removeAll(nullptr);
        for (QObject* connection : std::as_const(m_lost))
            QMetaObject::invokeMethod(connection, "onContextFailed", Qt::QueuedConnection);
    }

    bool streamsInUse()
    {
        const std::lock_guard lock(m_mutex);
        return m_streamsInUse > 0;
    }

    void begin()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_connectionWaits; });
        ++m_streamsInUse;
    }

    void end()
    {
        const std::lock_guard lock(m_mutex);
        --m_streamsInUse;
        m_changed.notify_all();
    }

    bool waitForStreams()
    {
        std::unique_lock lock(m_mutex);
        m_connectionWaits = true;
        if (m_changed.wait_for(lock, LONGEST_WAIT, [this] { return m_streamsInUse == 0; }))
            return true;
        m_connectionWaits = false;
        m_changed.notify_all();
        return false;
    }

    void letStreamsGoOn()
    {
        const std::lock_guard lock(m_mutex);
        m_connectionWaits = false;
        m_changed.notify_all();
    }

    // The application's thread's alone.
    bool m_delivering = false;
    bool m_heldBack = false; ///< An event of Qt's connection was held back for a stream that Qt waits for.
    QList<QPointer<QObject>> m_lost;
    qint64 m_lostAtMs = 0;
    QTimer m_lookingForTheServer{this}; // Goes with this to the application's thread.

    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_streamsInUse = 0;
    bool m_connectionWaits = false;
};

class MicrophoneStream : public SystemMicrophoneStream {
public:
    MicrophoneStream(const QAudioDevice& device, int bufferMs) : m_format(recordingFormat(device))
    {
        {
            const SoundConnectionTurns::Turn turn(SoundConnectionTurns::instance());
            m_source = std::make_unique<QAudioSource>(device, m_format);
        }
        // Qt waits for ever for the sound server to take a source that it no longer has, as after an unplugging,
        // and the thread that closes the microphone would wait for that one: a device that is gone stays stopped.
        if (!isThere(device))
            return;
        const SoundConnectionTurns::Turn turn(SoundConnectionTurns::instance());
        m_source->setBufferSize(m_format.bytesForDuration(bufferMs * 1000));
        m_stream = m_source->start();
    }

    ~MicrophoneStream() override
    {
        const SoundConnectionTurns::Turn turn(SoundConnectionTurns::instance());
        m_source.reset();
    }

    int rate() const override { return m_format.sampleRate(); }
    int channels() const override { return m_format.channelCount(); }
    bool stopped() const override { return !m_stream || m_source->state() == QAudio::StoppedState; }

    void readInto(QByteArray& bytes) override
    {
        const SoundConnectionTurns::Turn turn(SoundConnectionTurns::instance());
        if (!stopped())
            bytes += m_stream->readAll();
    }

private:
    QAudioFormat m_format;
    std::unique_ptr<QAudioSource> m_source;
    QIODevice* m_stream = nullptr;
};

/// The speaker that the system plays on, if Qt lists it, or else the one that Qt takes for the default.
QAudioDevice systemDefaultSpeaker()
{
    if (const QByteArray id = SoundServerDefault::instance().speaker(); !id.isEmpty()) {
        const QList<QAudioDevice> speakers = QMediaDevices::audioOutputs();
        if (const auto found = std::ranges::find(speakers, id, &QAudioDevice::id); found != speakers.end())
            return *found;
    }
    return QMediaDevices::defaultAudioOutput();
}

/// A speaker whose outputs are only numbered, as an audio interface in the sound server's pro-audio profile, has no
/// place that Qt knows, and the server leaves such outputs silent for a stream of the usual places, such as left and
/// right. It copies a single channel to all of them, so the sound is folded into one for such a speaker.
class SpeakerStream : public SystemSpeakerStream {
public:
    SpeakerStream(const QAudioDevice& device, int rate, int channels, int bufferMs)
        : m_device(device), m_givenChannels(channels)
    {
        m_format.setSampleRate(rate);
        m_format.setChannelCount(device.channelConfiguration() == QAudioFormat::ChannelConfigUnknown ? 1 : channels);
        m_format.setSampleFormat(QAudioFormat::Int16);
        {
            const SoundConnectionTurns::Turn turn(SoundConnectionTurns::instance());
            m_sink = std::make_unique<QAudioSink>(device, m_format);
        }
        // Opening waits for the sound server to take the stream, as for a microphone: a speaker that it no longer
        // has stays stopped.
        if (!isThere(device))
            return;
        const SoundConnectionTurns::Turn turn(SoundConnectionTurns::instance());
        m_sink->setBufferSize(m_format.bytesForDuration(bufferMs * 1000));
        m_stream = m_sink->start();
    }

    ~SpeakerStream() override
    {
        const SoundConnectionTurns::Turn turn(SoundConnectionTurns::instance());
        m_sink.reset();
    }

    /// Qt goes on taking sound for a stream that the sound server has dropped with its device, and a speaker that is
    /// no longer the system's default is left for the one that is. The speaker asks at every beat; the server's list
    /// is looked at twice a second.
    bool stopped() const override
    {
        if (!m_stream || m_sink->state() == QAudio::StoppedState)
            return true;
        if (const qint64 now = mediaNowMs(); now - m_listCheckedAtMs >= LIST_CHECK_MS) {
            m_listCheckedAtMs = now;
            const QList<QAudioDevice> speakers = QMediaDevices::audioOutputs();
            const QByteArray wanted = SoundServerDefault::instance().speaker();
            const QByteArray id = m_device.id();
            m_isWanted = isListed(speakers, id) && (wanted.isEmpty() || wanted == id || !isListed(speakers, wanted));
        }
        return !m_isWanted;
    }
    int framesFree() const override
    {
        const SoundConnectionTurns::Turn turn(SoundConnectionTurns::instance());
        return m_format.framesForBytes(int(m_sink->bytesFree()));
    }

    void write(const qint16* samples, int frames) override
    {
        if (const int given = m_givenChannels; given != m_format.channelCount()) {
            m_folded.resize(size_t(frames));
            for (int frame = 0; frame < frames; ++frame) {
                int sum = 0;
                for (int channel = 0; channel < given; ++channel)
                    sum += samples[frame * given + channel];
                m_folded[size_t(frame)] = qint16(sum / given);
            }
            samples = m_folded.data();
        }
        const SoundConnectionTurns::Turn turn(SoundConnectionTurns::instance());
        m_stream->write(reinterpret_cast<const char*>(samples), m_format.bytesForFrames(frames));
    }

private:
    static constexpr qint64 LIST_CHECK_MS = 500;

    QAudioDevice m_device;
    const int m_givenChannels;
    std::vector<qint16> m_folded;
    mutable qint64 m_listCheckedAtMs = mediaNowMs();
    mutable bool m_isWanted = true;
    QAudioFormat m_format;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_stream = nullptr;
};

const QAudioDevice& audioDevice(const std::shared_ptr<const void>& device)
{
    return *static_cast<const QAudioDevice*>(device.get());
}

class QtDevices : public SystemDeviceLibrary {
public:
    /// Made as the library is first opened, which the program's callers wait for: connecting here, which lets the
    /// application's events run, would have one of them that opens a device wait for the library in its turn, for
    /// ever. The first look connects, or else the next turn of the events.
    QtDevices()
    {
        SoundServerDefault::instance(); // Knows the default by the time a speaker opens.
        if (QCoreApplication* const application = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                application, [this] { qtMayAskTheSoundServer(); }, Qt::QueuedConnection);
    }

    QList<Entry> cameras() override
    {
        if (!qtMayAskTheSoundServer())
            return {};
        QList<Entry> cameras;
        for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
            const QString name = device.description();
            if (std::ranges::find(cameras, name, &Entry::name) == cameras.end())
                cameras.append({name.toUtf8(), name, positionOf(device), device.isDefault(), {}});
        }
        return cameras;
    }

    QList<Entry> microphones() override
    {
        if (!qtMayAskTheSoundServer())
            return {};
        QList<Entry> microphones;
        const QList<QAudioDevice> devices = QMediaDevices::audioInputs();
        const QByteArray systemDefault = SoundServerDefault::instance().microphone();
        const bool knowsDefault = isListed(devices, systemDefault);
        for (const QAudioDevice& device : devices)
            microphones.append({device.id(), device.description(), Position::Unknown,
                                knowsDefault ? device.id() == systemDefault : device.isDefault(),
                                std::make_shared<const QAudioDevice>(device)});
        return microphones;
    }

    std::shared_ptr<const void> defaultSpeaker() override
    {
        if (!qtMayAskTheSoundServer())
            return nullptr;
        const QAudioDevice device = systemDefaultSpeaker();
        return device.isNull() ? nullptr : std::make_shared<const QAudioDevice>(device);
    }

    std::unique_ptr<SystemCameraStream> openCamera(const QString& name, QSize size, int fps,
                                                   std::function<void(const QString&)> error) override
    {
        return std::make_unique<CameraStream>(name, size, fps, std::move(error));
    }

    std::unique_ptr<SystemMicrophoneStream> openMicrophone(const std::shared_ptr<const void>& device,
                                                           int bufferMs) override
    {
        return std::make_unique<MicrophoneStream>(audioDevice(device), bufferMs);
    }

    std::unique_ptr<SystemSpeakerStream> openSpeaker(const std::shared_ptr<const void>& device, int rate, int channels,
                                                     int bufferMs) override
    {
        return std::make_unique<SpeakerStream>(audioDevice(device), rate, channels, bufferMs);
    }

private:
    /// Qt's first look at any device, camera or sound, connects it to the sound server and waits, holding up the
    /// application's thread, until the server answers or fails; and Qt never tries again after a failure. So Qt looks
    /// only once the server answers, or is not there at all, which Qt learns at once: until then there are no
    /// devices, and the next look asks again.
    ///
    /// Qt's connection and the watch on its events belong to the application's thread. A speaker looks again from
    /// its own thread: when that look finds the server answering, the application's thread is asked to connect, and
    /// there are still no devices until it has.
    bool qtMayAskTheSoundServer()
    {
        if (m_qtAsks)
            return true;
        QCoreApplication* const application = QCoreApplication::instance();
        const bool onTheApplicationThread = !application || QThread::currentThread() == application->thread();
        if (!onTheApplicationThread) {
            if (!m_connecting.exchange(true))
                QMetaObject::invokeMethod(
                    application,
                    [this] {
                        qtMayAskTheSoundServer();
                        m_connecting = false;
                    },
                    Qt::QueuedConnection);
            return false;
        }
        // Connecting lets the application's events run, and one of them may look at the devices meanwhile. What
        // looks then, as an order to open the microphone, looks once: it sees the devices that Qt lists by then.
        if (m_connectingHere)
            return m_qtListsHere;
        if (!SoundServerDefault::instance().answersOrIsAbsent())
            return false;
        if (application) {
            m_connectingHere = true;
            SoundConnectionTurns::instance().watchConnectionEvents(application);
            // Qt's first look at the devices lets no events run; closing the stream that connects its streams does.
            QMediaDevices::audioOutputs();
            m_qtListsHere = true;
            connectToTheSoundServerFromTheApplicationThread();
            m_connectingHere = false;
        }
        m_qtAsks = true;
        return true;
    }

    std::atomic_bool m_qtAsks = false;
    /// The application's thread is connecting, and Qt has listed the devices. Used on that thread only.
    bool m_connectingHere = false;
    bool m_qtListsHere = false;
    /// The application's thread has been asked to connect and has not yet looked.
    std::atomic_bool m_connecting = false;
};

} // namespace

} // namespace mirvala

extern "C" Q_DECL_EXPORT mirvala::SystemDeviceLibrary* mirvala_system_devices(int interfaceVersion)
{
    static mirvala::QtDevices devices;
    return interfaceVersion == mirvala::SYSTEM_DEVICE_INTERFACE ? &devices : nullptr;
}
