// A phone that watches five cameras for five minutes: the delay from capture to the painted frame, and its memory.
#include "support/Bench.h"
#include "support/FfmpegChain.h"
#include "support/MediaPeers.h"
#include "support/ui/Lesson.h"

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
        if (painted.size() < SPAN_PER_CAMERA / 1s * 6)
            throw std::runtime_error("more than half of the pictures were never painted");
        for (const QJsonValue delay : painted)
            delays.push_back(delay.toDouble());
        seen << viewer.property("bigWindow/cell", "userName").toString();
        viewer.swipeLeft("bigWindow");
    }
    if (seen.size() != CAMERAS)
        throw std::runtime_error("a camera is missing");
}

} // namespace

void run()
{
    // Both go through the same media server, so that only the clients differ.
    const test::NginxPeer nginx;
    const double reference = ffmpegChainDelayMs(nginx.url() + "/live/reference");

    test::LocalServers servers;
    servers.portal().find(Portal::DEMO_CLASS)->setParameter("mediaServerPort", QString::number(nginx.port()));
    test::Member viewer(servers, UserType::Host, "Viewer");
    viewer.arrive();
    viewer.tap("videoTab");

    servers.portal().find(Portal::DEMO_CLASS)->setParameter("autoOpenStream", "true");
    std::list<test::Member> senders;
    for (int camera = 1; camera <= CAMERAS; ++camera) {
        const QString name = QString("Pupil %1").arg(camera);
        senders.emplace_back(servers, UserType::Attendee, name).arrive();
        viewer.waitFor("bigWindow/cell:" + name);
    }

    std::vector<double> delays;
    viewer.call("paintDelays");
    watchForAMinute(viewer, delays);
    const double afterOne = residentMegabytes(viewer.pid());
    for (int minute = 2; minute <= 5; ++minute)
        watchForAMinute(viewer, delays);

    expectAtMost({"median delay from capture to painted frame", median(delays)}, {"ffmpeg, nginx, ffmpeg", reference},
                 reference + 5, "ms");
    expectRatio({"memory after five minutes", residentMegabytes(viewer.pid())}, {"after one", afterOne}, 1.05, "MB");
}

} // namespace mirvala::bench
