// A phone that watches five cameras for five minutes: the delay from capture to the painted frame, and its memory.
// Then the desktop's video group with five 640 x 480 H.264 cameras: the CPU for receiving and showing them, and the
// delay from capture to the painted frame.
#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/video/groups/RCVideoGroupZivOr.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "classroom/video/window/VideoUIComponent.h"
#include "foundation/Config.h"
#include "streaming/Camera.h"
#include "streaming/MediaDevices.h"
#include "streaming/MediaTime.h"
#include "streaming/NetConnection.h"
#include "streaming/NetStream.h"
#include "streaming/TestSignals.h"
#include "streaming/VideoItem.h"
#include "support/Bench.h"
#include "support/FfmpegChain.h"
#include "support/FilmSenders.h"
#include "support/MediaPeers.h"
#include "support/ui/Lesson.h"
#include "support/ui/Ui.h"

#include <QQuickWindow>

#include <QJsonArray>

#include <list>

namespace mirvala::bench {
namespace {

constexpr int CAMERAS = 5;
constexpr Millis SPAN_PER_CAMERA = 60s / CAMERAS;

/// Shows each camera in turn, for a minute in all.
void watchForAMinute(test::Member& viewer, std::vector<double>& delays)
{
    QSet<QString> seen;
    for (int camera = 0; camera < CAMERAS; ++camera) {
        test::settle(SPAN_PER_CAMERA);
        const QJsonArray painted = viewer.call("paintDelays").toArray();
        // 12 s / 1 s * 6 gives 72 delays, half of the 144 that twelve pictures a second would
        // bring.
        if (painted.size() < SPAN_PER_CAMERA / 1s * 6)
            throw std::runtime_error("more than half of the pictures were never painted");
        for (const QJsonValue delay : painted)
            delays.push_back(delay.toDouble());
        seen << viewer.property("bigWindow/cell", "userName").toString();
        viewer.swipeLeft("bigWindow");
    }
    // The set drops repeated names, so a swipe that came back to a camera already shown leaves
    // fewer than five. Which camera a round starts with does not matter.
    if (seen.size() != CAMERAS)
        throw std::runtime_error("a camera is missing");
}

constexpr Millis CPU_SPAN = 15s;
constexpr QSize DESKTOP_CAMERA(640, 480);

void await(const std::function<bool()>& condition, const char* problem)
{
    if (!test::waitUntil(condition, 60s))
        throw std::runtime_error(problem);
}

// Senders and group both take the channel from theNthChannelID(index), and the 42 has to match the
// conference number in showDesktopGroup().
QString streamOf(int index)
{
    return QString("42_%1").arg(RCVideoGroupBase::theNthChannelID(index));
}

/// The desktop's group, laid out as beside the sharing area, playing the five channels.
RCVideoGroupZivOr& showDesktopGroup(test::Ui& ui, const test::NginxPeer& nginx)
{
    config().confID = "42";
    config().mediaServerAddr = "127.0.0.1";
    config().mediaServerPort = nginx.port();
    config().maxVideoChannels = config().maxMediaChannels = CAMERAS;
    auto& group = ui.show<RCVideoGroupZivOr>();
    group.normalLayout();
    group.initStreams("42");
    await([&] { return group.clip().connected(); }, "cannot connect to nginx");
    for (int index = 0; index < CAMERAS; ++index) {
        const ChannelOwner owner{.nodeID = 1000 + index, .userName = QString("Pupil %1").arg(index + 1)};
        group.cell(RCVideoGroupBase::theNthChannelID(index))->hasVideo = true;
        group.playStream(RCVideoGroupBase::theNthChannelID(index), owner, RCClip::CONNECT_TO_FMS);
    }
    return group;
}

double decodedFrames(const RCVideoGroupZivOr& group)
{
    double frames = 0;
    for (const auto& [channel, cell] : group.streams())
        frames += cell->player().stream() ? double(cell->player().stream()->info().decodedFrames) : 0;
    return frames;
}

double ourDesktopCpuMs(const test::NginxPeer& nginx)
{
    test::Ui ui("desktop");
    RCVideoGroupZivOr& group = showDesktopGroup(ui, nginx);
    // More than 60 pictures in all, a second's worth from five cameras. The 3 s after it keep the
    // cost of starting out of the measured span.
    await([&] { return decodedFrames(group) > CAMERAS * 12; }, "the desktop group does not play the five streams");
    test::settle(3s);
    const double frames = decodedFrames(group);
    const double before = cpuMilliseconds(0);
    test::settle(CPU_SPAN);
    const double cpuMs = cpuMilliseconds(0) - before;
    // Five cameras send 900 pictures in 15 s, and at least 5 * 15 * 11 = 825 must have been
    // decoded. Without this check, a group that dropped pictures would look cheap.
    if (decodedFrames(group) - frames < CAMERAS * (CPU_SPAN / 1s) * 11)
        throw std::runtime_error("pictures were lost");
    return cpuMs;
}

double ffmpegDesktopCpuMs(const QString& server)
{
    QString inputs;
    QString outputs;
    for (int index = 0; index < CAMERAS; ++index) {
        // Options before -i apply to that input, so each of the five streams gets one decoding
        // thread and at most a second of probing (1M microseconds).
        inputs += QString("-analyzeduration 1M -threads 1 -i %1//%2 ").arg(server, streamOf(index));
        outputs += QString("-map %1:v ").arg(index);
    }
    // One process decodes all five and throws the pictures away. "-progress -" writes to standard
    // output every second, which is how the next line learns that it plays.
    test::Ffmpeg player(inputs + outputs + "-progress - -stats_period 1 -f null /dev/null");
    await([&] { return player.bytesAvailable() > 0; }, "ffmpeg does not play");
    test::settle(3s);
    const double before = cpuMilliseconds(player.processId());
    test::settle(CPU_SPAN);
    const double cpuMs = cpuMilliseconds(player.processId()) - before;
    // An ffmpeg that ended early would have given the CPU time of less than 15 s, and so too low a
    // reference.
    if (player.state() != QProcess::Running)
        throw std::runtime_error("ffmpeg stopped playing");
    return cpuMs;
}

/// A test camera sent from this process on the first channel, painted in the group's presenter box.
double ourDesktopDelayMs(const test::NginxPeer& nginx)
{
    constexpr size_t WARM_UP = 24;
    constexpr size_t FRAMES = 120;
    // Has to come before camera(), which then gives the test camera whose pictures carry their
    // capture time.
    MediaDevices::useTestDevices();
    test::Ui ui("desktop");
    NetConnection sending;
    sending.open(nginx.url());
    await([&] { return sending.connected(); }, "cannot connect to nginx");
    Camera* camera = MediaDevices::camera();
    camera->setMode(DESKTOP_CAMERA.width(), DESKTOP_CAMERA.height(), 12);
    NetStream publisher(&sending);
    publisher.setVideoSettings(VideoSettings{.codec = VideoSettings::Codec::H264,
                                             .size = DESKTOP_CAMERA,
                                             .fps = 12,
                                             .bandwidth = 500 * 1024,
                                             .quality = 80,
                                             .keyFrameInterval = 12});
    publisher.attachCamera(camera);
    publisher.publish(streamOf(0));

    RCVideoGroupZivOr& group = showDesktopGroup(ui, nginx);
    const VideoItem& shown = group.cell(RCVideoGroupBase::theNthChannelID(0))->videoPlayer().video();
    std::vector<double> delays;
    QImage painting;
    qint64 lastCapture = 0;
    QQuickWindow* window = group.window();
    // Keeps the picture that goes into the coming frame, because a newer one may arrive before
    // that frame is swapped. With group as the context, both handlers run in its thread, even
    // where the window renders in another.
    QObject::connect(window, &QQuickWindow::afterAnimating, &group, [&] { painting = shown.picture(); });
    QObject::connect(window, &QQuickWindow::frameSwapped, &group, [&] {
        const auto reading = testsignals::readPicture(painting);
        // Counts a picture once, at its first swap: capture times 1000, 1000 and 1083 give two
        // delays. A picture that cannot be read is skipped and leaves lastCapture as it was.
        if (reading && std::exchange(lastCapture, reading->capturedAtMs) != reading->capturedAtMs)
            delays.push_back(double(mediaNowMs() - reading->capturedAtMs));
    });
    // 144 different pictures take about 12 s at twelve a second, well within the 60 s of await().
    // The first 24, two seconds' worth, are left out of the median.
    await([&] { return delays.size() >= WARM_UP + FRAMES; }, "the desktop group paints no pictures");
    return median({delays.begin() + WARM_UP, delays.end()});
}

void desktopGroup()
{
    const test::NginxPeer nginx;
    const QString server = nginx.url();
    {
        QStringList streams;
        for (int index = 0; index < CAMERAS; ++index)
            streams << streamOf(index);
        // The film has to outlast both measurements, each 18 s long after its start-up. The
        // senders go with this block, before ourDesktopDelayMs() publishes under the first
        // stream's name itself.
        const FilmSenders senders(makeCameraFilm("desktop-film.flv", 150), server, streams);
        // Measured into a variable first: the group's Ui is gone before ffmpeg starts, so the two
        // players do not compete for the processor.
        const double ours = ourDesktopCpuMs(nginx);
        expectRatio({"CPU time for 15 s of five 640x480 cameras in the desktop group", ours},
                    {"ffmpeg decoding them", ffmpegDesktopCpuMs(server)}, 1.3, "ms");
    }
    const double reference = ffmpegChainDelayMs(nginx.url() + "/live/reference", DESKTOP_CAMERA);
    expectAtMost({"median delay from a 640x480 capture to the painted frame on a desktop", ourDesktopDelayMs(nginx)},
                 {"ffmpeg, nginx, ffmpeg", reference}, reference + 20, "ms");
}

} // namespace

void run()
{
    desktopGroup();

    // Both go through the same media server, so that only the clients differ.
    const test::NginxPeer nginx;
    const double reference = ffmpegChainDelayMs(nginx.url() + "/live/reference");

    test::LocalServers servers;
    servers.portal().find(Portal::DEMO_CLASS)->setParameter("mediaServerPort", QString::number(nginx.port()));
    test::Member viewer(servers, UserType::Host, "Viewer");
    viewer.arrive();
    viewer.tap("videoTab");

    servers.portal().find(Portal::DEMO_CLASS)->setParameter("autoOpenStream", "true");
    // A list never moves its elements, so a Member stays in place as others are added. They live
    // until run() ends, through all five minutes.
    std::list<test::Member> senders;
    for (int camera = 1; camera <= CAMERAS; ++camera) {
        const QString name = QString("Pupil %1").arg(camera);
        senders.emplace_back(servers, UserType::Attendee, name).arrive();
        viewer.waitFor("bigWindow/cell:" + name);
    }

    std::vector<double> delays;
    viewer.call("paintDelays");
    watchForAMinute(viewer, delays);
    // The baseline is taken after a full round, when each camera has been shown once, so that
    // first-time allocations do not count as growth. A viewer at 200 MB here may reach 210 MB.
    const double afterOne = residentMegabytes(viewer.pid());
    for (int minute = 2; minute <= 5; ++minute)
        watchForAMinute(viewer, delays);

    // The median covers at least 1,800 delays: 25 turns with 72 or more in each.
    expectAtMost({"median delay from capture to painted frame", median(delays)}, {"ffmpeg, nginx, ffmpeg", reference},
                 reference + 5, "ms");
    expectRatio({"memory after five minutes", residentMegabytes(viewer.pid())}, {"after one", afterOne}, 1.05, "MB");
}

} // namespace mirvala::bench
