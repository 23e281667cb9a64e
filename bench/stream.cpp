// Live video of 320 x 240 at twelve frames a second through nginx: its delay, and the cost of playing five streams.
#include "streaming/Camera.h"
#include "streaming/MediaDevices.h"
#include "streaming/MediaTime.h"
#include "streaming/NetConnection.h"
#include "streaming/NetStream.h"
#include "streaming/TestSignals.h"
#include "support/Bench.h"
#include "support/FfmpegChain.h"
#include "support/MediaPeers.h"
#include "support/Testing.h"

#include <list>

#include <csignal>

namespace mirvala::bench {
namespace {

constexpr int STREAMS = 5;
// Long enough for 180 pictures of each stream at twelve a second.
constexpr Millis CPU_SPAN = 15s;

void await(const std::function<bool()>& condition, const char* problem)
{
    if (!test::waitUntil(condition, 60s))
        throw std::runtime_error(problem);
}

void open(NetConnection& connection, const QString& application)
{
    connection.open(application);
    await([&] { return connection.connected(); }, "cannot connect to nginx");
}

double ourDelayMs(const QString& application)
{
    // At twelve pictures a second, the first 24 are about two seconds of settling in, which the
    // median leaves out; the 120 measured ones take about ten more.
    constexpr size_t WARM_UP = 24;
    constexpr size_t FRAMES = 120;

    NetConnection sending;
    NetConnection receiving;
    open(sending, application);
    open(receiving, application);

    Camera* camera = MediaDevices::camera();
    camera->setMode(320, 240, 12);
    NetStream publisher(&sending);
    publisher.setVideoSettings(VideoSettings{.codec = VideoSettings::Codec::H264, .bandwidth = 23040, .quality = 80});
    publisher.attachCamera(camera);
    publisher.publish("ours");

    std::vector<double> delays;
    NetStream player(&receiving);
    player.video().addViewer();
    QObject::connect(&player.video(), &VideoFeed::pictureChanged, [&] {
        // The picture itself carries the time of its capture, and sender and receiver share this
        // process's clock, so the difference is the delay. Pictures whose time cannot be read are
        // not counted.
        if (const auto reading = testsignals::readPicture(player.video().picture()))
            delays.push_back(double(mediaNowMs() - reading->capturedAtMs));
    });
    player.play("ours");
    await([&] { return delays.size() >= WARM_UP + FRAMES; }, "no pictures came through");
    return median({delays.begin() + WARM_UP, delays.end()});
}

// Takes the difference of two readings, so what the process used before the span does not count. A
// pid of 0 means this process.
double cpuOverSpan(qint64 pid)
{
    const double before = cpuMilliseconds(pid);
    test::settle(CPU_SPAN);
    return cpuMilliseconds(pid) - before;
}

/// Includes resampling and mixing the sound, which ffmpeg is spared.
double ourCpuMs(const QString& application)
{
    NetConnection connection;
    open(connection, application);
    // A list never moves its elements, so each player keeps its address while others are added.
    // The names 0 to 4 are those under which Publishers sends.
    std::list<NetStream> players;
    for (int index = 0; index < STREAMS; ++index)
        players.emplace_back(&connection).play(QString::number(index));

    const auto allDecoded = [&](qint64 frames) {
        return std::ranges::all_of(players, [=](const NetStream& one) { return one.info().decodedFrames >= frames; });
    };
    // Waits for a first picture from every stream, which keeps connecting and opening the decoders
    // out of the measured span.
    await([&] { return allDecoded(1); }, "the streams do not play");
    const double cpuMs = cpuOverSpan(0);
    // Low CPU time proves nothing if pictures were dropped. The limit is 15 x 11 = 165 decoded
    // pictures for each stream, against the 180 sent in the span, which leaves room for one late
    // picture a second.
    if (!allDecoded(CPU_SPAN / 1s * 11))
        throw std::runtime_error("pictures were lost");
    return cpuMs;
}

double ffmpegCpuMs(const QString& application)
{
    QString inputs;
    QString outputs;
    for (int index = 0; index < STREAMS; ++index) {
        // Each input is mapped to the null output, so ffmpeg decodes all the streams and discards
        // the result. Its progress reports go to standard output, where the first one shows that
        // it is playing.
        inputs += QString("-analyzeduration 1M -threads 1 -c:a libspeex -i %1/%2 ").arg(application).arg(index);
        outputs += QString("-map %1 ").arg(index);
    }
    test::Ffmpeg player(inputs + outputs + "-progress - -stats_period 1 -f null /dev/null");
    await([&] { return player.bytesAvailable() > 0; }, "ffmpeg does not play");
    test::settle(3s); // It first works off what gathered while it opened the other streams.
    const double cpuMs = cpuOverSpan(player.processId());
    // An ffmpeg that stopped during the span would have used too little CPU time to serve as a
    // reference.
    if (player.state() != QProcess::Running)
        throw std::runtime_error("ffmpeg stopped playing");
    return cpuMs;
}

/// Sends the film to nginx from processes that this one does not watch: the event loop whose CPU time is measured
/// would otherwise poll their pipes with every packet that it takes in, which ffmpeg's own loop never sees.
class Publishers {
public:
    Publishers(const QString& film, const QString& application)
    {
        for (int index = 0; index < STREAMS; ++index) {
            qint64 pid = 0;
            // `-re` sends the film at its natural speed and `-c copy` sends it without encoding it
            // again, so the senders add little load to the machine.
            const QStringList arguments = QProcess::splitCommand(
                QString("-nostdin -v fatal -re -i %1 -c copy -f flv %2/%3").arg(film, application).arg(index));
            if (!QProcess::startDetached("ffmpeg", arguments, {}, &pid))
                throw std::runtime_error("cannot start ffmpeg");
            m_pids.push_back(pid_t(pid));
        }
    }
    ~Publishers()
    {
        // Detached processes outlive their starter, so they have to be ended by the pids kept
        // here.
        for (const pid_t pid : m_pids)
            ::kill(pid, SIGKILL);
    }

private:
    std::vector<pid_t> m_pids;
};

} // namespace

void run()
{
    // Must come before ourDelayMs() asks for the camera.
    MediaDevices::useTestDevices();
    const test::NginxPeer nginx;
    const QString application = nginx.url() + "/live";

    // Measured first because the limit derives from it: with a reference of 60 ms, ours may be at
    // most 80 ms. Both delays are taken before the five senders start, so those do not load nginx
    // meanwhile.
    const double referenceDelay = ffmpegChainDelayMs(application + "/reference");
    expectAtMost({"median delay from capture to decoded frame", ourDelayMs(application)},
                 {"ffmpeg, nginx, ffmpeg", referenceDelay}, referenceDelay + 20, "ms");

    const QString film = test::scratchPath("film.flv");
    // The film is not looped, so its 150 seconds must outlast both CPU measurements: 15 seconds
    // for ours, then 3 + 15 for ffmpeg, and the time that the players take to start.
    test::Ffmpeg encoder("-f lavfi -i testsrc2=s=320x240:r=12 -f lavfi -i sine=440:r=16000 -t 150 -c:v libx264 "
                         "-preset veryfast -tune zerolatency -threads 1 -g 12 -b:v 180k -c:a libspeex " +
                         film);
    if (!encoder.succeeds())
        throw std::runtime_error("ffmpeg cannot make the film");
    const Publishers publishers(film, application);

    // Taken in a statement of its own, so that our players are gone before ffmpeg starts and
    // neither burdens the other.
    const double ours = ourCpuMs(application);
    expectRatio({"CPU time for 15 s of five streams", ours}, {"ffmpeg", ffmpegCpuMs(application)}, 1.1, "ms");
}

} // namespace mirvala::bench
