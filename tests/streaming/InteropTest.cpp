#include "StreamingTest.h"
#include "streaming/devices/DeviceThread.h"
#include "streaming/devices/SystemDeviceLibrary.h"
#include "streaming/playback/SoundChannel.h"
#include "streaming/playback/SoundClip.h"
#include "support/MediaPeers.h"

#include <pulse/pulseaudio.h>

#include <QThread>
#include <QTimer>

#include <cmath>
#include <numbers>
#include <semaphore>
#include <thread>

namespace mirvala::test {
namespace {

using namespace netstatus;

/// The longest time for which the events of this thread, the window's in the program, were held up while it lives.
class HeldUpWatch {
public:
    HeldUpWatch()
    {
        m_ticker.callOnTimeout([this] { m_longestMs = std::max(m_longestMs, sinceLastTickMs(mediaNowMs())); });
        m_ticker.start(10);
    }

    /// Also the time since the last tick, so that a hold-up going on as it is asked counts.
    qint64 longestMs() const { return std::max(m_longestMs, mediaNowMs() - m_tickedAtMs); }

private:
    qint64 sinceLastTickMs(qint64 now) { return now - std::exchange(m_tickedAtMs, now); }

    qint64 m_tickedAtMs = mediaNowMs();
    qint64 m_longestMs = 0;
    QTimer m_ticker;
};

/// The system's microphone, or the one at `index`, without what would take a steady tone for noise.
Microphone* microphoneForTones(int index = -1)
{
    Microphone* microphone = MediaDevices::microphone(index);
    if (microphone) {
        microphone->setNoiseSuppressionLevel(0);
        microphone->setVoiceActivityDetection(false);
    }
    return microphone;
}

/// The machine's first microphone and its default speaker, as the device threads open them.
struct SoundDevicesToOpen {
    SystemDeviceLibrary* const library = systemDeviceLibrary();
    const QList<SystemDeviceLibrary::Entry> microphones =
        library ? library->microphones() : QList<SystemDeviceLibrary::Entry>();
    const std::shared_ptr<const void> speaker = library ? library->defaultSpeaker() : nullptr;

    bool found() const { return !microphones.isEmpty() && speaker; }

    /// Opens and closes the speaker for an odd `which`, else the microphone; whether a microphone opened recording.
    bool openAndClose(int which) const
    {
        if (which % 2) {
            library->openSpeaker(speaker, 48000, 2, 40).reset();
            return false;
        }
        return !library->openMicrophone(microphones.front().device, 40)->stopped();
    }
};

Samples readSamples(const QByteArray& bytes)
{
    const auto* first = reinterpret_cast<const float*>(bytes.constData());
    return {first, first + bytes.size() / sizeof(float)};
}

class InteropTest : public StreamingTest {
protected:
    /// ffmpeg plays two seconds of the address and finds the synthetic camera and microphone in them.
    static void expectFfmpegToFindOurSignals(const QString& url)
    {
        const QString picture = scratchPath("seen.png");
        const QString sound = scratchPath("heard.raw");
        Ffmpeg player(QString("-analyzeduration 2M -i %1 -t 2 -update 1 %2 -t 2 -ar 16000 -ac 1 -f f32le %3")
                          .arg(url, picture, sound));
        ASSERT_TRUE(player.succeeds());

        const QImage seen(picture);
        EXPECT_EQ(seen.size(), QSize(320, 240));
        const auto reading = testsignals::readPicture(seen);
        EXPECT_TRUE(reading && reading->turnedBy == 0 && reading->camera == 0);
        EXPECT_NEAR(testsignals::pitch(readSamples(readFile(sound)), 16000), TONE, 10);
    }

    void expectFfmpegToPlayUs(const QString& application)
    {
        for (const auto& settings : {std::optional<VideoSettings>(), std::optional(H264)}) {
            const QString name = settings ? "h264" : "h263";
            SCOPED_TRACE(name.toStdString());
            Stream publisher(connectTo(application));
            publisher.setVideoSettings(settings);
            publishDevices(publisher, name);
            expectFfmpegToFindOurSignals(application + '/' + name);
        }
    }

    /// ffmpeg publishes a picture that is red on the left and blue on the right, and a tone.
    void expectUsToPlayFfmpeg(const QString& application)
    {
        const std::pair<const char*, int> variants[] = {
            {"-c:v libx264 -threads 1 -preset veryfast -c:a aac -ac 2", 500},
            {"-c:v flv1 -c:a libspeex -ar 16000", 700},
            {"-c:v flv1 -c:a libmp3lame", 900},
            {"-c:v flv1 -c:a nellymoser -ar 22050", 1100},
        };
        for (const auto& [codecs, hertz] : variants) {
            SCOPED_TRACE(codecs);
            const QString name = QString::number(hertz);
            Ffmpeg publisher(QString("-re -f lavfi -i color=red:s=80x120:r=12,pad=160:120:0:0:blue -re -f lavfi "
                                     "-i sine=%1 -g 12 %2 -f flv %3/%1")
                                 .arg(name, codecs, application));
            Stream player(connectTo(application));
            player.play(name);
            ASSERT_EVENTUALLY(testsignals::mixerPlays(hertz) && player.video().size() == QSize(160, 120));

            const QImage picture = player.video().picture();
            const QColor left = picture.pixelColor(40, 60);
            const QColor right = picture.pixelColor(120, 60);
            EXPECT_TRUE(left.red() > 235 && left.green() < 20 && left.blue() < 20) << qPrintable(left.name());
            EXPECT_TRUE(right.red() < 20 && right.green() < 20 && right.blue() > 235) << qPrintable(right.name());
        }
    }
};

TEST_F(InteropTest, FfmpegPlaysUsThroughNginx)
{
    const NginxPeer nginx;
    expectFfmpegToPlayUs(nginx.url() + "/live");
}

TEST_F(InteropTest, WePlayFfmpegThroughNginx)
{
    const NginxPeer nginx;
    expectUsToPlayFfmpeg(nginx.url() + "/live");
}

// Past 4 h 39 min a stream's timestamps need an extra field, which nginx repeats in every chunk that continues a
// message: in small chunks a picture takes several of them, in large ones a single chunk.
TEST_F(InteropTest, WePlayThroughNginxAtAnyChunkSizeOnceTheTimestampsNeedTheirExtraField)
{
    constexpr double FIRST_LONG_TIMESTAMP_S = 0xffffff / 1000.0;
    for (const int chunkSize : {128, 65536}) {
        SCOPED_TRACE(chunkSize);
        const NginxPeer nginx(chunkSize);
        const QString url = nginx.url() + "/live";
        Ffmpeg publisher(QString("-re -f lavfi -i color=red:s=160x120:r=12 -re -f lavfi -i sine=600 -g 12 -c:v libx264 "
                                 "-threads 1 -preset veryfast -c:a aac -output_ts_offset %1 -t 9 -f flv %2/late")
                             .arg(FIRST_LONG_TIMESTAMP_S + 1)
                             .arg(url));
        Connection* connection = connectTo(url);
        Stream player(connection);
        player.play("late");
        ASSERT_EVENTUALLY(testsignals::mixerPlays(600) && player.video().size() == QSize(160, 120));

        ASSERT_EVENTUALLY(player.time() > 2);
        const qint64 framesBefore = player.info().decodedFrames;
        settle(2s);
        EXPECT_GE(player.info().decodedFrames - framesBefore, 18);
        EXPECT_TRUE(testsignals::mixerPlays(600));
        EXPECT_EQ(connection->reports(CONNECT_CLOSED), 0);
    }
}

// The link asks a quiet server for pings and gives it up when none comes back.
TEST_F(InteropTest, AQuietLinkToNginxStays)
{
    const NginxPeer nginx;
    Connection* connection = connectTo(nginx.url() + "/live");
    settle(28s);
    EXPECT_TRUE(connection->connected());
    EXPECT_EQ(connection->statuses.size(), 1u);
}

TEST_F(InteropTest, FfmpegPlaysUsThroughTheStandIn)
{
    expectFfmpegToPlayUs(server.url() + "/live");
}

TEST_F(InteropTest, WePlayFfmpegThroughTheStandIn)
{
    expectUsToPlayFfmpeg(server.url() + "/live");
}

TEST_F(InteropTest, FfmpegPlaysTheStandInsRecordingAsAStreamAndAsAFile)
{
    Stream publisher(connectTo());
    publisher.setVideoSettings(H264);
    publishDevices(publisher, "cam");
    publisher.sendMessage("startRecord", amf::Object{{"recordName", "lesson"}});
    ASSERT_EVENTUALLY(publisher.time() > 3);
    publisher.close();

    expectFfmpegToFindOurSignals(server.url() + "/live/lesson");
    expectFfmpegToFindOurSignals(server.recordingPath("lesson"));
}

TEST_F(InteropTest, ManyStreamsShareAConnectionToNginxWithoutAnApplicationName)
{
    auto nginx = std::make_unique<NginxPeer>();
    Connection* connection = connectTo(nginx->url());
    Stream first(connection);
    Stream second(connection);
    Stream firstPlayer(connection);
    Stream secondPlayer(connection);
    second.attachCamera(MediaDevices::camera(1));
    second.publish("second");
    firstPlayer.play("first");
    secondPlayer.play("second");
    publishDevices(first, "first");
    ASSERT_EVENTUALLY(showsPictureSince(firstPlayer.video(), 0) && showsPictureSince(secondPlayer.video(), 0) &&
                      testsignals::mixerPlays(TONE));
    EXPECT_EQ(testsignals::readPicture(secondPlayer.video().picture())->camera, 1);

    // The first stream's place on the connection is free again.
    second.close();
    ASSERT_EVENTUALLY(secondPlayer.reports(PLAY_UNPUBLISH_NOTIFY));
    const qint64 since = mediaNowMs();
    secondPlayer.play("first");
    ASSERT_EVENTUALLY(showsPictureSince(secondPlayer.video(), since));

    nginx.reset();
    ASSERT_EVENTUALLY(!connection->connected());
    settle(20ms);
    EXPECT_EQ(connection->reports(CONNECT_CLOSED), 1);
}

/// Plugs devices in and pulls them out over a connection of its own to the sound server, and returns as soon as the
/// server has taken the command: a command-line tool would take longer to tell.
class SoundServerConnection {
public:
    /// The server may not take connections yet just after it has started.
    SoundServerConnection() : m_loop(pa_mainloop_new())
    {
        for (const qint64 until = mediaNowMs() + 10'000; !connect();) {
            if (mediaNowMs() > until)
                throw std::runtime_error("no connection to the sound server");
            std::this_thread::sleep_for(50ms);
        }
    }
    ~SoundServerConnection()
    {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        pa_mainloop_free(m_loop);
    }

    /// The module's index, or PA_INVALID_INDEX.
    uint32_t loadModule(const char* name, const char* arguments)
    {
        uint32_t index = PA_INVALID_INDEX;
        finish(pa_context_load_module(
            m_context, name, arguments,
            [](pa_context*, uint32_t loaded, void* answer) { *static_cast<uint32_t*>(answer) = loaded; }, &index));
        return index;
    }

    bool unloadModule(uint32_t index)
    {
        int succeeded = 0;
        finish(pa_context_unload_module(
            m_context, index, [](pa_context*, int done, void* answer) { *static_cast<int*>(answer) = done; },
            &succeeded));
        return succeeded;
    }

    /// The index of the first module of that name, or PA_INVALID_INDEX.
    uint32_t moduleNamed(const char* name)
    {
        std::pair<const char*, uint32_t> found{name, PA_INVALID_INDEX};
        finish(pa_context_get_module_info_list(
            m_context,
            [](pa_context*, const pa_module_info* info, int, void* answer) {
                auto& [wanted, index] = *static_cast<std::pair<const char*, uint32_t>*>(answer);
                if (info && index == PA_INVALID_INDEX && std::strcmp(info->name, wanted) == 0)
                    index = info->index;
            },
            &found));
        return found.second;
    }

    /// Sends the command and returns at once, as to a server that does not answer now: it is done once the server
    /// goes on.
    void unloadModuleLater(uint32_t index)
    {
        if (pa_operation* operation = pa_context_unload_module(m_context, index, nullptr, nullptr))
            pa_operation_unref(operation);
        while (pa_mainloop_iterate(m_loop, 0, nullptr) > 0) {
        }
    }

private:
    void finish(pa_operation* operation)
    {
        while (operation && pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
            pa_mainloop_iterate(m_loop, 1, nullptr);
        if (operation)
            pa_operation_unref(operation);
    }

    bool connect()
    {
        if (m_context)
            pa_context_unref(m_context);
        m_context = pa_context_new(pa_mainloop_get_api(m_loop), "test");
        pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
        while (pa_context_get_state(m_context) != PA_CONTEXT_READY) {
            if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
                return false;
            pa_mainloop_iterate(m_loop, 1, nullptr);
        }
        return true;
    }

    pa_mainloop* const m_loop;
    pa_context* m_context = nullptr;
};

/// Qt Multimedia chooses its sound server once, so each of these runs in a process of its own.
class RealDevicesTest : public StreamingTest {
protected:
    /// How the process ends once the body has run: at once, or as the program does once its window has closed.
    enum class Ending { AtOnce, AsTheProgram };

    static void inNewProcess(const std::function<void()>& body, Ending ending = Ending::AtOnce)
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const auto run = [&] {
            MediaDevices::useTestDevices(false);
            body();
            const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
            for (int part = 0; part < result.total_part_count(); ++part)
                std::cerr << result.GetTestPartResult(part);
            const int code = HasFailure() ? 1 : 0;
            if (ending == Ending::AsTheProgram)
                endProcess(code);
            std::_Exit(code);
        };
        EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
    }
};

TEST_F(RealDevicesTest, AToneGoesInAndOutThroughPulseAudio)
{
    inNewProcess([this] {
        const PrivatePulseAudio pulse;
        Microphone* ear = microphoneForTones();
        ASSERT_NE(ear, nullptr);

        // The sink's sound goes into the microphone and is recorded.
        {
            Ffmpeg tone("-re -f lavfi -i sine=520,volume=3 -f pulse tone");
            Stream publisher(connectTo());
            publisher.attachMicrophone(ear);
            ASSERT_EVENTUALLY(ear->activityLevel() > 20);
            publisher.publish("heard", NetStream::PublishMode::Record);
            ASSERT_EVENTUALLY(publisher.time() > 3);
        }

        // The recording goes out of the speaker, where ffmpeg listens.
        Ffmpeg listener("-f pulse -i room.monitor -ar 16000 -ac 1 -flush_packets 1 -f f32le -");
        ASSERT_EVENTUALLY(listener.bytesAvailable() > 0);
        Stream player(connectTo());
        player.play("heard");
        ASSERT_EVENTUALLY(player.time() > 0.5 && mixerLoudness() > 0);
        listener.readAll();
        ASSERT_EVENTUALLY(listener.bytesAvailable() > 16000 * 4);
        EXPECT_NEAR(testsignals::pitch(readSamples(listener.readAll()), 16000), 520, 10);
    });
}

// The microphones a school has, from a Bluetooth headset in its call mode to a sound card of six channels, USB
// microphones that record 24-bit or float samples and audio interfaces whose inputs are only numbered, with no place
// such as left or right, each hearing the same tone on all its channels: what they send keeps its pitch and is as loud
// as what they heard.
TEST_F(RealDevicesTest, EveryKindOfMicrophoneSendsWhatItHearsAtItsPitchAndLoudness)
{
    inNewProcess([] {
        const PrivatePulseAudio pulse;
        struct Kind {
            int rate;
            int channels;
            QString sampleFormat;
            bool numbered =
                false; ///< Its channels are only numbered, as the sound server lists them in its pro-audio profile.
        };
        const Kind kinds[] = {{8000, 1, "s16le"},        {16000, 1, "s16le"},      {32000, 2, "s16le"},
                              {44100, 2, "s16le"},       {48000, 2, "s16le"},      {96000, 6, "s16le"},
                              {48000, 2, "s24le"},       {44100, 2, "s24-32le"},   {44100, 1, "s32le"},
                              {48000, 2, "float32le"},   {8000, 1, "ulaw"},        {48000, 2, "s16le", true},
                              {44100, 4, "s24le", true}, {48000, 1, "s32le", true}};
        const auto nameOf = [](const Kind& kind) {
            return QString("mic%1x%2%3%4")
                .arg(kind.rate)
                .arg(kind.channels)
                .arg(kind.sampleFormat, kind.numbered ? "aux" : "");
        };
        for (const Kind& kind : kinds) {
            const QString name = nameOf(kind);
            // A numbered device hears the stereo tone on each of its channels.
            ASSERT_TRUE(PeerProcess("pactl", {"load-module", "module-null-sink", "sink_name=in" + name,
                                              QString("rate=%1").arg(kind.rate),
                                              QString("channels=%1").arg(kind.numbered ? 2 : kind.channels),
                                              "format=" + kind.sampleFormat, "norewinds=1"})
                            .succeeds());
            QStringList source{"load-module", "module-remap-source", "source_name=" + name,
                               "master=in" + name + ".monitor", "source_properties=device.description=" + name};
            if (kind.numbered) {
                QStringList heard, numbers;
                for (int channel = 0; channel < kind.channels; ++channel) {
                    heard.append(channel % 2 ? "front-right" : "front-left");
                    numbers.append(QString("aux%1").arg(channel));
                }
                source << QString("channels=%1").arg(kind.channels) << "master_channel_map=" + heard.join(',')
                       << "channel_map=" + numbers.join(',') << "remix=no";
            }
            ASSERT_TRUE(PeerProcess("pactl", source).succeeds());
        }
        MediaDevices::rescan();
        const QStringList names = MediaDevices::microphoneNames();

        constexpr double HEARD_LOUDNESS = 0.5 / std::numbers::sqrt2; // A sine that peaks at half of full scale.
        for (const Kind& kind : kinds) {
            const QString name = nameOf(kind);
            SCOPED_TRACE(name.toStdString());
            Microphone* microphone = microphoneForTones(int(names.indexOf(name)));
            ASSERT_NE(microphone, nullptr);
            Ffmpeg tone("-re -f lavfi -i sine=1000:sample_rate=48000,volume=4 -t 20 -f pulse -device in" + name +
                        " tone");
            std::mutex mutex;
            Samples sent;
            const Tap publishing = microphone->tap([&](const SpeechFrame& frame) {
                const std::lock_guard lock(mutex);
                for (const qint16 sample : frame.samples)
                    sent.push_back(sample / 32768.0f);
            });
            // The sound server starts playing the tone once it holds a good part of it.
            const auto heardSince = [&](size_t from) {
                const std::lock_guard lock(mutex);
                return Samples(sent.begin() + qsizetype(std::min(from, sent.size())), sent.end());
            };
            size_t toneStart = 0;
            ASSERT_TRUE(waitUntil([&] {
                const std::lock_guard lock(mutex);
                toneStart = sent.size();
                return toneStart > 160 && std::ranges::any_of(sent.end() - 160, sent.end(),
                                                              [](float sample) { return std::abs(sample) > 0.1; });
            }));
            ASSERT_TRUE(waitUntil([&] { return heardSince(toneStart).size() > size_t(SpeechFrame::RATE); }));
            const Samples second = heardSince(toneStart);
            EXPECT_NEAR(testsignals::pitch(second, SpeechFrame::RATE), 1000, 10);
            EXPECT_NEAR(testsignals::loudness(second), HEARD_LOUDNESS, HEARD_LOUDNESS * 0.1);
        }
    });
}

// A microphone unplugged in the middle of a class: the sound server refuses it from then on. Opening it again, as a
// reconnection does, must neither hang nor keep the closing that follows waiting for ever. Qt learns of an unplugging
// a moment after the sound server has done it, so the test opens the microphone right as the server says it is gone,
// several times over.
TEST_F(RealDevicesTest, AMicrophoneThatIsGoneNeitherOpensNorHoldsUpItsClosing)
{
    inNewProcess([] {
        const PrivatePulseAudio pulse;
        Microphone* ear = MediaDevices::microphone();
        ASSERT_NE(ear, nullptr);
        {
            Ffmpeg tone("-re -f lavfi -i sine=520,volume=3 -f pulse tone");
            const Tap listening = ear->tap([](const SpeechFrame&) {});
            ASSERT_EVENTUALLY(ear->activityLevel() > 20);
        }
        ASSERT_TRUE(PeerProcess("pactl", {"unload-module", "module-remap-source"}).succeeds());

        // Closing waits for the device's thread; if that thread never comes back from the sound server, nothing does.
        std::atomic<qint64> progressedAtMs = mediaNowMs();
        std::atomic_bool ended = false;
        const std::jthread watchdog([&] {
            while (!ended) {
                std::this_thread::sleep_for(100ms);
                if (!ended && mediaNowMs() - progressedAtMs > 10'000) {
                    std::cerr << "opening and closing a microphone that is gone did not end within 10 s\n";
                    std::_Exit(1);
                }
            }
        });
        const auto openAndClose = [&] {
            std::optional<Tap> again = ear->tap([](const SpeechFrame&) {});
            settle(100ms);
            EXPECT_LE(ear->activityLevel(), 0);
            // A device thread held up in the sound server would keep the closing until it gives up on that thread.
            const qint64 closingAtMs = mediaNowMs();
            again.reset();
            EXPECT_LT(mediaNowMs() - closingAtMs, DeviceThread::CLOSE_WAIT_MS);
            progressedAtMs = mediaNowMs();
        };
        openAndClose();

        SoundServerConnection server;
        for (int round = 0; round < 10; ++round) {
            SCOPED_TRACE(round);
            const uint32_t module = server.loadModule(
                "module-remap-source", "source_name=ear master=room.monitor source_properties=device.description=Ear");
            ASSERT_NE(module, PA_INVALID_INDEX);
            ASSERT_TRUE(waitUntil([] {
                MediaDevices::rescan();
                return MediaDevices::microphoneNames().contains("Ear");
            }));
            ASSERT_TRUE(server.unloadModule(module));
            openAndClose();
        }
        ended = true;
    });
}

// A sound server that stops answering for a while, as one does that hangs on a Bluetooth device: a microphone opened
// then cannot start, and the thread that opens it waits for the server. Closing that microphone must not hold the class
// up for as long, and once the server answers again, the microphone opened anew hears.
TEST_F(RealDevicesTest, ClosingAMicrophoneWhileTheSoundServerDoesNotAnswerDoesNotWaitForIt)
{
    inNewProcess([] {
        PrivatePulseAudio pulse;
        Microphone* ear = MediaDevices::microphone();
        ASSERT_NE(ear, nullptr);
        Ffmpeg tone("-re -f lavfi -i sine=520,volume=3 -f pulse tone");
        {
            const Tap listening = ear->tap([](const SpeechFrame&) {});
            ASSERT_EVENTUALLY(ear->activityLevel() > 20);
        }

        pulse.pause();
        std::binary_semaphore closed{0};
        // The server answers again after a long while, or as soon as the closing is over.
        std::jthread answering([&] {
            closed.try_acquire_for(20s);
            pulse.resume();
        });
        const qint64 closingAtMs = mediaNowMs();
        {
            const Tap meanwhile = ear->tap([](const SpeechFrame&) {});
            settle(200ms);
        }
        const qint64 closedInMs = mediaNowMs() - closingAtMs;
        closed.release();
        answering.join();
        EXPECT_LT(closedInMs, 10'000);

        const Tap again = ear->tap([](const SpeechFrame&) {});
        EXPECT_EVENTUALLY(ear->activityLevel() > 20);
    });
}

// A microphone that a stream holds open through the lesson, unplugged while it hears a tone: its level falls at once,
// and it hears again, with no new opening, when it is plugged in again and when the sound server has restarted.
TEST_F(RealDevicesTest, AMicrophoneInUseHearsAgainOnceItsDeviceOrTheSoundServerIsBack)
{
    inNewProcess([] {
        PrivatePulseAudio pulse;
        Microphone* ear = microphoneForTones();
        ASSERT_NE(ear, nullptr);
        std::atomic_int loudFrames = 0;
        const Tap publishing = ear->tap([&loudFrames](const SpeechFrame& frame) {
            if (std::ranges::max(frame.samples, {}, [](qint16 sample) { return std::abs(sample); }) > 3000)
                ++loudFrames;
        });
        const auto hears = [&loudFrames] {
            Ffmpeg tone("-re -f lavfi -i sine=520,volume=3 -t 20 -f pulse tone");
            loudFrames = 0;
            return waitUntil([&loudFrames] { return loudFrames > 25; });
        };
        ASSERT_TRUE(hears());
        {
            Ffmpeg tone("-re -f lavfi -i sine=520,volume=3 -t 20 -f pulse tone");
            ASSERT_EVENTUALLY(ear->activityLevel() > 20);
            ASSERT_TRUE(PeerProcess("pactl", {"unload-module", "module-remap-source"}).succeeds());
            EXPECT_TRUE(waitUntil([ear] { return ear->activityLevel() <= 0; }, 5s))
                << "a microphone that is gone still shows its last level";
        }

        ASSERT_TRUE(
            PeerProcess("pactl", {"load-module", "module-remap-source", "source_name=ear", "master=room.monitor"})
                .succeeds());
        EXPECT_TRUE(hears()) << "plugged in again";

        pulse.restart();
        EXPECT_TRUE(hears()) << "after the sound server restarted";
    });
}

// The sound server ended again and again while microphones and speakers are being opened on threads of their own, so
// that it goes in the midst of some openings, which Qt then waits for without end: the program goes on all the same.
TEST_F(RealDevicesTest, TheSoundServerEndingAsDevicesOpenNeverBringsTheProgramDown)
{
    inNewProcess([] {
        PrivatePulseAudio pulse;
        const SoundDevicesToOpen devices;
        ASSERT_TRUE(devices.found());

        std::atomic_bool done = false;
        std::atomic_int openings = 0;
        // Never deleted: an opening that Qt waits for keeps its thread to the end of the process.
        std::vector<QThread*> openers;
        for (int opener = 0; opener < 4; ++opener) {
            openers.push_back(QThread::create([&, opener] {
                while (!done) {
                    devices.openAndClose(opener);
                    ++openings;
                }
            }));
            openers.back()->start();
        }
        for (int restart = 0; restart < 6; ++restart) {
            const int before = openings;
            waitUntil([&] { return openings > before + 8; }, 3s);
            pulse.restart();
            settle(std::chrono::milliseconds(50 * (restart % 4)));
        }
        settle(3s); // Qt's events of the loss have come and gone.
        done = true;
    });
}

// The sound server away for longer than a quick restart, as when the system starts it again only after a while: the
// microphone in use hears again and the lesson's sound plays once it is back.
TEST_F(RealDevicesTest, SpeakerAndMicrophoneWorkAgainOnceASoundServerThatWasAwayForAWhileIsBack)
{
    inNewProcess([this] {
        PrivatePulseAudio pulse;
        Microphone* ear = microphoneForTones();
        ASSERT_NE(ear, nullptr);
        const Tap publishing = ear->tap([](const SpeechFrame&) {});
        {
            Ffmpeg tone("-re -f lavfi -i sine=520,volume=3 -t 20 -f pulse tone");
            ASSERT_EVENTUALLY(ear->activityLevel() > 20);
        }

        pulse.end();
        settle(6s);
        pulse.start();
        {
            Ffmpeg tone("-re -f lavfi -i sine=520,volume=3 -t 30 -f pulse tone");
            EXPECT_TRUE(waitUntil([ear] { return ear->activityLevel() > 20; }, 20s)) << "the microphone hears again";
        }

        QFile::copy(makeMediaFile("clip.flv", 30), server.recordingPath("clip"));
        Stream player(connectTo());
        player.play("clip");
        ASSERT_EVENTUALLY(testsignals::mixerPlays(880));
        Ffmpeg listener("-f pulse -i room.monitor -ar 16000 -ac 1 -flush_packets 1 -t 1 -f f32le -");
        ASSERT_TRUE(listener.succeeds());
        EXPECT_NEAR(testsignals::pitch(readSamples(listener.readAll()), 16000), 880, 10) << "the speaker plays again";
    });
}

// Every microphone and speaker pulled out while a stream holds the microphone, so that the sound server has nowhere to
// move its recording: its level falls at once, and it hears again once a microphone is plugged in where it was.
TEST_F(RealDevicesTest, AMicrophoneWithNothingLeftToRecordFromFallsSilentAndHearsOnceItIsBack)
{
    inNewProcess([] {
        const PrivatePulseAudio pulse;
        Microphone* ear = microphoneForTones();
        ASSERT_NE(ear, nullptr);
        const Tap publishing = ear->tap([](const SpeechFrame&) {});
        {
            Ffmpeg tone("-re -f lavfi -i sine=520,volume=3 -t 20 -f pulse tone");
            ASSERT_EVENTUALLY(ear->activityLevel() > 20);
            ASSERT_TRUE(PeerProcess("pactl", {"unload-module", "module-remap-source"}).succeeds());
            ASSERT_TRUE(PeerProcess("pactl", {"unload-module", "module-null-sink"}).succeeds());
            EXPECT_TRUE(waitUntil([ear] { return ear->activityLevel() <= 0; }, 3s))
                << "a microphone with nothing to record from still shows its last level";
        }

        ASSERT_TRUE(
            PeerProcess("pactl", {"load-module", "module-null-sink", "sink_name=room", "norewinds=1"}).succeeds());
        ASSERT_TRUE(
            PeerProcess("pactl", {"load-module", "module-remap-source", "source_name=ear", "master=room.monitor"})
                .succeeds());
        Ffmpeg tone("-re -f lavfi -i sine=520,volume=3 -t 20 -f pulse tone");
        EXPECT_EVENTUALLY(ear->activityLevel() > 20);
    });
}

// The program held up for longer than a microphone may stay dry, as on a loaded machine, while a stream holds the
// microphone: the recording goes on, and what was heard meanwhile is sent, not thrown away with a reopened device.
TEST_F(RealDevicesTest, AMicrophoneKeepsItsRecordingWhenTheProgramIsHeldUp)
{
    inNewProcess([] {
        const PrivatePulseAudio pulse;
        Microphone* ear = MediaDevices::microphone();
        ASSERT_NE(ear, nullptr);
        std::atomic_int frames = 0;
        const Tap publishing = ear->tap([&frames](const SpeechFrame&) { ++frames; });
        const auto recordings = [] {
            PeerProcess pactl("pactl", {"list", "short", "source-outputs"});
            return pactl.succeeds() ? QString::fromUtf8(pactl.readAllStandardOutput()) : QString();
        };
        ASSERT_EVENTUALLY(frames > 50);
        const QString before = recordings();
        ASSERT_TRUE(before.contains("protocol-native"));

        const int heardBefore = frames;
        ASSERT_TRUE(PeerProcess("sh", {"-c", "kill -STOP $PPID; sleep 1.3; kill -CONT $PPID"}).succeeds());
        settle(2s);
        EXPECT_EQ(recordings(), before) << "the microphone was opened again";
        // 3.3 s of sound is 165 frames of 20 ms; a recording opened again after the stall gives 100.
        EXPECT_GT(frames - heardBefore, 150);
    });
}

// The only speaker unplugged while a lesson plays, and plugged in again, or the sound server restarted: the sound
// comes back.
TEST_F(RealDevicesTest, SoundComesBackWhenTheSpeakerIsPluggedInAgain)
{
    inNewProcess([this] {
        PrivatePulseAudio pulse;
        QFile::copy(makeMediaFile("clip.flv", 30), server.recordingPath("clip"));
        Stream player(connectTo());
        player.play("clip");
        const auto heard = [] {
            Ffmpeg listener("-f pulse -i room.monitor -ar 16000 -ac 1 -flush_packets 1 -t 1 -f f32le -");
            return listener.succeeds() ? testsignals::pitch(readSamples(listener.readAll()), 16000) : 0.0;
        };
        ASSERT_EVENTUALLY(testsignals::mixerPlays(880));
        ASSERT_NEAR(heard(), 880, 10);

        ASSERT_TRUE(PeerProcess("pactl", {"unload-module", "module-null-sink"}).succeeds());
        settle(500ms);
        ASSERT_TRUE(
            PeerProcess("pactl", {"load-module", "module-null-sink", "sink_name=room", "norewinds=1"}).succeeds());
        ASSERT_EVENTUALLY(std::abs(heard() - 880) < 10);

        // So too when the sound server itself goes and starts again.
        pulse.restart();
        EXPECT_EVENTUALLY(std::abs(heard() - 880) < 10);
    });
}

// The system's default speaker changed while nothing played, while a lesson played, and by unplugging: the lesson is
// heard on whichever speaker is the default at the time, and on no other.
TEST_F(RealDevicesTest, SoundGoesToTheSystemsDefaultSpeaker)
{
    inNewProcess([this] {
        const PrivatePulseAudio pulse;
        const auto plugInSpeaker = [](const QString& name) {
            PeerProcess pactl("pactl", {"load-module", "module-null-sink", "sink_name=" + name, "norewinds=1"});
            return pactl.succeeds() ? QString::fromUtf8(pactl.readAllStandardOutput()).trimmed() : QString();
        };
        const auto makeDefault = [](const QString& name) {
            return PeerProcess("pactl", {"set-default-sink", name}).succeeds();
        };
        const auto heardOn = [](const QString& sink) {
            Ffmpeg listener("-f pulse -i " + sink + ".monitor -ar 16000 -ac 1 -flush_packets 1 -t 1 -f f32le -");
            return listener.succeeds() ? testsignals::pitch(readSamples(listener.readAll()), 16000) : 0.0;
        };
        // A speaker that changes is looked for twice a second, and opened again within a second.
        const auto heardOnlyOn = [&](const QString& sink, const QString& other, Millis within) {
            return waitUntil([&] { return std::abs(heardOn(sink) - 880) < 10; }, within) && heardOn(other) < 10;
        };
        QFile::copy(makeMediaFile("clip.flv", 60), server.recordingPath("clip"));
        {
            Stream earlier(connectTo()); // Known to the program before the change.
            earlier.play("clip");
            ASSERT_EVENTUALLY(testsignals::mixerPlays(880));
        }
        settle(1s);
        ASSERT_FALSE(plugInSpeaker("desk").isEmpty());
        ASSERT_TRUE(makeDefault("desk"));
        settle(500ms);

        Stream player(connectTo());
        player.play("clip");
        ASSERT_EVENTUALLY(testsignals::mixerPlays(880));
        settle(2s);
        EXPECT_TRUE(heardOnlyOn("desk", "room", 0ms)) << "the default chosen before the lesson";

        const QString headset = plugInSpeaker("headset");
        ASSERT_FALSE(headset.isEmpty());
        ASSERT_TRUE(makeDefault("headset"));
        EXPECT_TRUE(heardOnlyOn("headset", "desk", 4s)) << "a headset plugged in and made the default";

        ASSERT_TRUE(PeerProcess("pactl", {"unload-module", headset}).succeeds());
        ASSERT_TRUE(makeDefault("desk"));
        EXPECT_TRUE(heardOnlyOn("desk", "room", 4s)) << "the headset pulled out";
    });
}

// Speakers whose outputs are only numbered, with no place such as left or right, as the sound server lists an audio
// interface in its pro-audio profile: the lesson is heard on the first output and the last, as loud as on the left and
// right of a stereo speaker.
TEST_F(RealDevicesTest, ASpeakerWhoseOutputsAreOnlyNumberedPlaysOnAllOfThem)
{
    inNewProcess([this] {
        const PrivatePulseAudio pulse;
        QFile::copy(makeMediaFile("clip.flv", 60), server.recordingPath("clip"));
        Stream player(connectTo());
        player.play("clip");
        ASSERT_EVENTUALLY(testsignals::mixerPlays(880));

        const auto load = [](const QStringList& arguments) {
            return PeerProcess("pactl", QStringList{"load-module"} + arguments).succeeds();
        };
        const auto heardOn = [](const QString& source) {
            Ffmpeg listener("-f pulse -i " + source + " -ar 16000 -ac 1 -flush_packets 1 -t 1 -f f32le -");
            return listener.succeeds() ? readSamples(listener.readAll()) : Samples();
        };
        const auto plays = [](const Samples& heard) { return std::abs(testsignals::pitch(heard, 16000) - 880) < 10; };
        const std::pair<QString, QString> speakers[] = {{"stereo", "front-left,front-right"},
                                                        {"interface2", "aux0,aux1"},
                                                        {"interface8", "aux0,aux1,aux2,aux3,aux4,aux5,aux6,aux7"}};
        double stereoLoudness = 0;
        for (const auto& [name, positions] : speakers) {
            SCOPED_TRACE(name.toStdString());
            const QStringList outputs = positions.split(',');
            ASSERT_TRUE(load({"module-null-sink", "sink_name=" + name, QString("channels=%1").arg(outputs.size()),
                              "channel_map=" + positions, "norewinds=1"}));
            // What each end output plays, as a microphone of its own.
            for (const QString& output : {outputs.first(), outputs.last()})
                ASSERT_TRUE(load({"module-remap-source", "source_name=" + name + output, "master=" + name + ".monitor",
                                  "channels=1", "master_channel_map=" + output, "channel_map=mono", "remix=no"}));
            ASSERT_TRUE(PeerProcess("pactl", {"set-default-sink", name}).succeeds());
            ASSERT_TRUE(waitUntil([&] { return plays(heardOn(name + outputs.first())); })) << "nothing heard";
            for (const QString& output : {outputs.first(), outputs.last()}) {
                const Samples heard = heardOn(name + output);
                EXPECT_TRUE(plays(heard)) << output.toStdString();
                if (!stereoLoudness)
                    stereoLoudness = testsignals::loudness(heard);
                EXPECT_NEAR(testsignals::loudness(heard), stereoLoudness, stereoLoudness * 0.1) << output.toStdString();
            }
        }
    });
}

// A speaker opened as the sound server is held up, and gone by the time the server goes on, as a Bluetooth headset
// that loses its link as it connects: the thread that opened it never comes back. The lesson's sound is heard again
// from the speaker that is plugged in next, while the lesson plays on, and the class is not held up meanwhile. The
// program then ends cleanly, though that thread is still there.
TEST_F(RealDevicesTest, ASpeakerThatHangsAsItOpensIsReplacedWhileTheSoundPlays)
{
    inNewProcess(
        [this] {
            PrivatePulseAudio pulse;
            QFile::copy(makeMediaFile("clip.flv", 60), server.recordingPath("clip"));
            const auto heard = [] {
                Ffmpeg listener("-f pulse -i room.monitor -ar 16000 -ac 1 -flush_packets 1 -t 1 -f f32le -");
                return listener.succeeds() ? testsignals::pitch(readSamples(listener.readAll()), 16000) : 0.0;
            };
            {
                Stream earlier(connectTo()); // The sound library is ready, as in a class that has played before.
                earlier.play("clip");
                ASSERT_EVENTUALLY(testsignals::mixerPlays(880));
            }
            ASSERT_EVENTUALLY(!testsignals::mixerPlays(880));
            settle(500ms); // The speaker closes with the last sound.

            SoundServerConnection connection;
            const uint32_t speaker = connection.moduleNamed("module-null-sink");
            ASSERT_NE(speaker, PA_INVALID_INDEX);
            const HeldUpWatch watch;

            Stream player(connectTo());
            pulse.pause();
            player.play("clip");
            ASSERT_EVENTUALLY(player.time() > 0.5);
            connection.unloadModuleLater(speaker);
            pulse.resume();
            ASSERT_TRUE(waitUntil([] {
                PeerProcess pactl("pactl", {"list", "short", "sinks"});
                return pactl.succeeds() && !pactl.readAllStandardOutput().contains("room");
            }));
            ASSERT_TRUE(
                PeerProcess("pactl", {"load-module", "module-null-sink", "sink_name=room", "norewinds=1"}).succeeds());
            EXPECT_EVENTUALLY(std::abs(heard() - 880) < 10);
            EXPECT_LT(watch.longestMs(), DeviceThread::CLOSE_WAIT_MS / 2) << "the class was held up";
            // The thread left behind is still in the sound library as the program ends, and the end does not abort.
            EXPECT_GT(DeviceThread::leftBehind(), 0);
        },
        Ending::AsTheProgram);
}

// A microphone that a stream holds, opened as the sound server is held up, and gone by the time the server goes on, as
// a Bluetooth headset that loses its link as it connects: the thread that opened it never comes back. The stream hears
// again once the microphone is plugged in again, with no new opening, and the class is not held up meanwhile.
TEST_F(RealDevicesTest, AMicrophoneThatHangsAsItOpensIsReplacedWhileAStreamHoldsIt)
{
    inNewProcess([] {
        PrivatePulseAudio pulse;
        Microphone* ear = microphoneForTones();
        ASSERT_NE(ear, nullptr);
        {
            // The sound library is ready, as in a class whose devices have been used.
            std::atomic_int frames = 0;
            const Tap listening = ear->tap([&frames](const SpeechFrame&) { ++frames; });
            ASSERT_EVENTUALLY(frames > 10);
        }
        SoundServerConnection connection;
        const uint32_t microphone = connection.moduleNamed("module-remap-source");
        ASSERT_NE(microphone, PA_INVALID_INDEX);
        const HeldUpWatch watch;

        std::atomic_int loudFrames = 0;
        pulse.pause();
        std::optional<Tap> publishing = ear->tap([&loudFrames](const SpeechFrame& frame) {
            if (std::ranges::max(frame.samples, {}, [](qint16 sample) { return std::abs(sample); }) > 3000)
                ++loudFrames;
        });
        settle(1s);
        connection.unloadModuleLater(microphone);
        pulse.resume();
        ASSERT_TRUE(waitUntil([] {
            PeerProcess pactl("pactl", {"list", "short", "sources"});
            return pactl.succeeds() && !pactl.readAllStandardOutput().contains("ear\t");
        }));
        ASSERT_TRUE(
            PeerProcess("pactl", {"load-module", "module-remap-source", "source_name=ear", "master=room.monitor"})
                .succeeds());
        Ffmpeg tone("-re -f lavfi -i sine=520,volume=3 -t 40 -f pulse tone");
        EXPECT_TRUE(waitUntil([&loudFrames] { return loudFrames > 25; })) << "the microphone stays deaf";
        EXPECT_LT(watch.longestMs(), DeviceThread::CLOSE_WAIT_MS / 2) << "the class was held up";
        EXPECT_GT(DeviceThread::leftBehind(), 0);

        const qint64 closingAtMs = mediaNowMs();
        publishing.reset();
        EXPECT_LT(mediaNowMs() - closingAtMs, DeviceThread::CLOSE_WAIT_MS / 2);
    });
}

// A settings page opened while the sound server does not answer, with its microphone listening and its tune playing:
// both are held up as they open, and each is replaced by another that is held up too. Closing the page gives up on
// each at once, as none has come back for a while, also on those opened just now, and the class goes on, instead of
// waiting a few seconds for each in turn.
TEST_F(RealDevicesTest, ClosingSeveralDevicesHeldUpByOneHangWaitsForNone)
{
    inNewProcess([] {
        PrivatePulseAudio pulse;
        Microphone* ear = MediaDevices::microphone();
        ASSERT_NE(ear, nullptr);
        {
            // The sound library is ready, as in a class whose devices have been used.
            std::atomic_int frames = 0;
            const Tap listening = ear->tap([&frames](const SpeechFrame&) { ++frames; });
            ASSERT_EVENTUALLY(frames > 10);
        }
        std::optional<SoundClip> tune(std::in_place);
        tune->setSamples(Samples(size_t(SoundMixer::RATE * SoundMixer::CHANNELS * 10), 0.1f));

        pulse.pause();
        std::optional<Tap> listening = ear->tap([](const SpeechFrame&) {});
        const int leftBefore = DeviceThread::leftBehind();
        tune->play();
        ASSERT_EVENTUALLY(DeviceThread::leftBehind() >= leftBefore + 2); // The microphone's and the speaker's.

        const HeldUpWatch watch;
        const qint64 closingAtMs = mediaNowMs();
        listening.reset();
        tune.reset();
        settle(500ms); // The speaker closes in the next pass of the events.
        const qint64 closedInMs = mediaNowMs() - closingAtMs;
        pulse.resume();
        EXPECT_LT(watch.longestMs(), DeviceThread::CLOSE_WAIT_MS / 2) << "closed in " << closedInMs << " ms";
    });
}

// The system's default microphone changed, back and forth, as when a headset is plugged in: where no microphone is
// chosen, the one that opens is the system's default of the moment.
TEST_F(RealDevicesTest, TheDefaultMicrophoneIsTheSystemsOfTheMoment)
{
    inNewProcess([] {
        const PrivatePulseAudio pulse;
        Microphone* ear = MediaDevices::microphone(-1);
        ASSERT_NE(ear, nullptr);
        ASSERT_TRUE(PeerProcess("pactl", {"load-module", "module-remap-source", "source_name=desk",
                                          "master=room.monitor", "source_properties=device.description=Desk"})
                        .succeeds());
        for (const auto& [source, name] : {std::pair("desk", QString("Desk")), std::pair("ear", ear->name())}) {
            SCOPED_TRACE(source);
            ASSERT_TRUE(PeerProcess("pactl", {"set-default-source", source}).succeeds());
            settle(500ms);
            MediaDevices::rescan();
            ASSERT_NE(MediaDevices::microphone(-1), nullptr);
            EXPECT_EQ(MediaDevices::microphone(-1)->name(), name);
        }
    });
}

// The sound server restarted while nothing plays, as after an update of the system: the next lesson's sound is
// heard, and its microphone hears, all the same.
TEST_F(RealDevicesTest, TheSoundServerRestartedWhileNothingPlayedLeavesSpeakerAndMicrophoneWorking)
{
    inNewProcess([this] {
        PrivatePulseAudio pulse;
        Microphone* ear = MediaDevices::microphone();
        ASSERT_NE(ear, nullptr);
        QFile::copy(makeMediaFile("clip.flv", 30), server.recordingPath("clip"));
        const auto heard = [] {
            Ffmpeg listener("-f pulse -i room.monitor -ar 16000 -ac 1 -flush_packets 1 -t 1 -f f32le -");
            return listener.succeeds() ? testsignals::pitch(readSamples(listener.readAll()), 16000) : 0.0;
        };
        {
            Stream player(connectTo());
            player.play("clip");
            ASSERT_EVENTUALLY(testsignals::mixerPlays(880));
            ASSERT_NEAR(heard(), 880, 10);
        }
        ASSERT_EVENTUALLY(!testsignals::mixerPlays(880));
        settle(500ms); // The speaker closes with the last sound.

        pulse.restart();
        settle(5s);
        {
            Ffmpeg tone("-re -f lavfi -i sine=520,volume=3 -f pulse tone");
            const Tap listening = ear->tap([](const SpeechFrame&) {});
            EXPECT_EVENTUALLY(ear->activityLevel() > 20);
        }
        Stream player(connectTo());
        player.play("clip");
        ASSERT_EVENTUALLY(testsignals::mixerPlays(880));
        EXPECT_EVENTUALLY(std::abs(heard() - 880) < 10);
    });
}

// The sound server gone while microphones and speakers are opened and closed again and again on threads of their own,
// as a class's devices are when the server has gone: Qt lets go of its connection to it meanwhile, and then makes it
// again, and the program goes on.
TEST_F(RealDevicesTest, DevicesOpenedWhileQtLetsGoOfTheSoundServerNeverBringTheProgramDown)
{
    inNewProcess([] {
        PrivatePulseAudio pulse;
        const SoundDevicesToOpen devices;
        ASSERT_TRUE(devices.found());

        std::atomic_bool opening = false;
        std::atomic_bool done = false;
        std::atomic_int openingsUnderWay = 0;
        std::atomic_int heard = 0;
        std::vector<std::unique_ptr<QThread>> openers;
        for (int opener = 0; opener < 4; ++opener)
            openers.emplace_back(QThread::create([&, opener] {
                while (!done) {
                    ++openingsUnderWay;
                    if (!opening) {
                        --openingsUnderWay;
                        std::this_thread::sleep_for(1ms);
                        continue;
                    }
                    if (devices.openAndClose(opener))
                        ++heard;
                    --openingsUnderWay;
                }
            }));
        for (const auto& opener : openers)
            opener->start();
        for (int round = 0; round < 4; ++round) {
            opening = true;
            const int before = heard;
            ASSERT_TRUE(waitUntil([&] { return heard > before; }, 10s)) << "round " << round;
            // A server that ends while a stream is being opened holds that opening up for good in Qt: none is.
            opening = false;
            ASSERT_TRUE(waitUntil([&] { return openingsUnderWay == 0; }));
            pulse.end();
            std::this_thread::sleep_for(300ms); // Qt's connection has seen the end, and tells it in an event.
            opening = true;
            std::this_thread::sleep_for(20ms);
            settle(200ms);
            pulse.start();
        }
        done = true;
        for (const auto& opener : openers)
            opener->wait();
    });
}

// A sound server that hangs before the program first looks at its devices holds nothing up, and its microphone hears
// once it answers again.
TEST_F(RealDevicesTest, ASoundServerThatHangsBeforeTheFirstUseHoldsTheProgramUpForNoLongerThanAMoment)
{
    inNewProcess([] {
        PrivatePulseAudio pulse;
        pulse.pause();
        std::binary_semaphore looked{0};
        std::jthread answering([&] {
            looked.try_acquire_for(60s);
            pulse.resume();
        });
        const qint64 lookingAtMs = mediaNowMs();
        MediaDevices::cameraNames();
        MediaDevices::microphone();
        const qint64 lookedInMs = mediaNowMs() - lookingAtMs;
        looked.release();
        answering.join();
        EXPECT_LT(lookedInMs, 10'000);

        Ffmpeg tone("-re -f lavfi -i sine=520,volume=3 -f pulse tone");
        Microphone* ear = nullptr;
        ASSERT_EVENTUALLY((ear = MediaDevices::microphone()) != nullptr);
        const Tap listening = ear->tap([](const SpeechFrame&) {});
        EXPECT_EVENTUALLY(ear->activityLevel() > 20);
    });
}

// A sound server that hung as the program started, and that a speaker's own thread is the first to find answering
// again: a later restart of the server still leaves the speaker playing.
TEST_F(RealDevicesTest, ASpeakerThatFindsAServerThatHungAtStartUpBackPlaysAfterTheServerRestarts)
{
    inNewProcess([this] {
        PrivatePulseAudio pulse;
        pulse.pause();
        SystemDeviceLibrary* const library = systemDeviceLibrary();
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->defaultSpeaker(), nullptr);
        pulse.resume();
        std::atomic_bool found = false;
        std::jthread speakersThread([&](const std::stop_token& stop) {
            while (!stop.stop_requested() && !library->defaultSpeaker())
                std::this_thread::sleep_for(100ms);
            found = true;
        });
        ASSERT_EVENTUALLY(found.load());
        speakersThread.join();

        QFile::copy(makeMediaFile("clip.flv", 30), server.recordingPath("clip"));
        const auto heard = [] {
            Ffmpeg listener("-f pulse -i room.monitor -ar 16000 -ac 1 -flush_packets 1 -t 1 -f f32le -");
            return listener.succeeds() ? testsignals::pitch(readSamples(listener.readAll()), 16000) : 0.0;
        };
        pulse.restart();
        settle(5s);
        Stream player(connectTo());
        player.play("clip");
        ASSERT_EVENTUALLY(testsignals::mixerPlays(880));
        EXPECT_EVENTUALLY(std::abs(heard() - 880) < 10);
    });
}

// Voices that begin together before anything has looked at the machine's devices, as in a class entered while the
// teacher and pupils speak: the first opens the sound layer, which lets the program's events run as it connects to the
// sound server, and those that come meanwhile must neither wait there for the layer being opened nor open speakers of
// their own.
TEST_F(RealDevicesTest, VoicesThatBeginAsTheSoundLayerFirstOpensPlayThroughOneSpeaker)
{
    inNewProcess([] {
        const PrivatePulseAudio pulse;
        // A program whose events stopped for good would hold the test up as long.
        std::thread([] {
            std::this_thread::sleep_for(30s);
            std::cerr << "the program's events stopped\n";
            std::_Exit(3);
        }).detach();

        // The pupils' voices reach the mixer from the threads that decode them, while the teacher's opens the speaker.
        const auto teacher = std::make_shared<SoundChannel>();
        SoundMixer::instance().add(teacher);
        std::vector<std::shared_ptr<SoundChannel>> pupils;
        std::jthread decoders([&pupils] {
            for (const qint64 until = mediaNowMs() + 2000; mediaNowMs() < until;) {
                pupils.push_back(std::make_shared<SoundChannel>());
                SoundMixer::instance().add(pupils.back());
                std::this_thread::sleep_for(2ms);
            }
        });
        constexpr double HERTZ = 660;
        qint64 written = 0;
        QTimer speaking;
        speaking.callOnTimeout([&] {
            Samples block(size_t(SoundMixer::RATE / 50) * SoundMixer::CHANNELS);
            for (size_t i = 0; i < block.size(); i += SoundMixer::CHANNELS, ++written)
                block[i] = block[i + 1] =
                    float(0.3 * std::sin(2 * std::numbers::pi * HERTZ * double(written) / SoundMixer::RATE));
            teacher->writeLive(block);
        });
        speaking.start(20);

        const auto speakers = [] {
            PeerProcess pactl("pactl", {"list", "short", "sink-inputs"});
            return pactl.succeeds() ? QString::fromUtf8(pactl.readAllStandardOutput()).count("protocol-native") : -1;
        };
        const auto heard = [] {
            Ffmpeg listener("-f pulse -i room.monitor -ar 16000 -ac 1 -flush_packets 1 -t 1 -f f32le -");
            return listener.succeeds() ? testsignals::pitch(readSamples(listener.readAll()), 16000) : 0.0;
        };
        ASSERT_EVENTUALLY(std::abs(heard() - HERTZ) < 10);
        settle(1s);
        EXPECT_EQ(speakers(), 1);
        decoders.join();
        SoundMixer::instance().remove(teacher);
        for (const auto& pupil : pupils)
            SoundMixer::instance().remove(pupil);
    });
}

// What runs while the first voice opens the sound layer, as the teacher's order to open a pupil's microphone or the
// restoring of the microphone that the pupil chose, looks at the devices once and takes what it finds: it must find
// the machine's microphones, not an empty list that would leave the microphone closed or the choice forgotten.
TEST_F(RealDevicesTest, WhatLooksAtTheDevicesAsTheFirstVoiceOpensTheSoundLayerFindsThem)
{
    inNewProcess([] {
        const PrivatePulseAudio pulse;
        const auto voice = std::make_shared<SoundChannel>();
        SoundMixer::instance().add(voice);
        std::optional<QStringList> seenMeanwhile;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { seenMeanwhile = MediaDevices::microphoneNames(); },
            Qt::QueuedConnection);
        ASSERT_EVENTUALLY(seenMeanwhile.has_value());
        const QStringList seenLater = MediaDevices::microphoneNames();
        ASSERT_FALSE(seenLater.isEmpty());
        EXPECT_EQ(*seenMeanwhile, seenLater);
        SoundMixer::instance().remove(voice);
    });
}

TEST_F(RealDevicesTest, AMachineWithoutASoundServerStillPlays)
{
    inNewProcess([this] {
        qputenv("PULSE_SERVER", "unix:/nonexistent");
        EXPECT_EQ(MediaDevices::microphone(), nullptr);
        EXPECT_EQ(MediaDevices::camera(int(MediaDevices::cameraNames().size())), nullptr);

        QFile::copy(makeMediaFile("clip.flv"), server.recordingPath("clip"));
        Stream player(connectTo());
        player.play("clip");
        EXPECT_EVENTUALLY(testsignals::mixerPlays(880) && timeShownBy(player.video().picture()) > 0.5);
    });
}

} // namespace
} // namespace mirvala::test
