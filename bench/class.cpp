// A pupil's client that enters and leaves a class fifty times keeps nothing of it, and one that sits in a quiet class
// keeps the processor free; and so does a desktop host in the default frame.
#include "desktop/webnew/RCMainFrameWebNew.h"
#include "streaming/TestSignals.h"
#include "support/DesktopRounds.h"
#include "support/Environment.h"
#include "support/ui/Lesson.h"

#include <QFile>

namespace mirvala::bench {
namespace {

constexpr int ROUNDS = 50;
constexpr int BASELINE_ROUND = 5;
constexpr Millis IDLE_SPAN = 60s;

void require(bool condition, const std::string& complaint)
{
    if (!condition)
        throw std::runtime_error(complaint);
}

/// Once the class list is back and what the class left for later has run.
Usage usageAtTheList(test::Member& pupil)
{
    pupil.waitFor("LoginView");
    pupil.advanceClock(10s);
    // Qt's own pool of threads, in which large pictures are scaled and converted in slices, lets a thread go after 30
    // idle seconds; until then the count depends on how many slices the last picture had.
    test::settle(35s);
    return {residentMegabytes(pupil.pid()), threadCount(pupil.pid()), descriptorCount(pupil.pid())};
}

/// Through the login screen, as a person who came from the class list does.
void enter(test::Member& pupil)
{
    pupil.type("meetingidtext", Portal::DEMO_CLASS);
    pupil.type("usernametext", "Anna");
    pupil.tap("login");
    pupil.arrive();
}

/// With both cameras on, the teacher's picture live, the whiteboard shown and a line of chat sent.
void takePart(test::Member& pupil, test::Member& host, int round)
{
    pupil.waitFor("RCWhiteBoard");
    pupil.tap("videoTab");
    require(test::waitUntil([&] {
                return pupil.has("cell:Anna") && pupil.has("cell:Teacher") &&
                       testsignals::readPicture(pupil.grab("cell:Teacher"));
            }),
            "the pupil does not see both cameras");
    const QString line = QString("Round %1").arg(round);
    pupil.tap("chatTab");
    pupil.type("chatInput", line);
    pupil.press(Qt::Key_Return);
    require(test::waitUntil([&] { return host.shows(line); }), "the teacher did not get the pupil's line");
}

void leave(test::Member& pupil)
{
    pupil.back();
    pupil.waitFor("quitArea");
    pupil.tap("studentExit/quit");
    require(test::waitUntil([&] { return !pupil.isInClass(); }), "the pupil could not leave");
}

/// Per cent of one core for each, over the same minute of real time.
std::pair<double, double> idleLoads(test::Member& pupil, test::Member& host)
{
    const double pupilBefore = cpuMilliseconds(pupil.pid()), hostBefore = cpuMilliseconds(host.pid());
    const double wall = millisecondsOf([] { test::settle(IDLE_SPAN); });
    return {(cpuMilliseconds(pupil.pid()) - pupilBefore) / wall * 100,
            (cpuMilliseconds(host.pid()) - hostBefore) / wall * 100};
}

/// Per cent of one core for a desktop host's own program, alone in a quiet class of its own.
double desktopHostIdleLoad(test::LocalServers& servers)
{
    const QString launchFile = test::scratchPath("idle-desktop-host.json");
    QFile file(launchFile);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the launch file");
    file.write(servers.portal().launch({.role = "host", .userName = "Desk"}));
    file.close();
    test::Client desk(servers, {"--launch", launchFile});
    require(test::waitUntil([&] { return desk.property("mainFrame", "screen") == "classroom"; }),
            "the desktop host did not reach the classroom");
    // The device guide of a first start plays its test tune until it is answered.
    desk.skipDeviceGuide();
    test::settle(5s);
    const double before = cpuMilliseconds(desk.pid());
    const double wall = millisecondsOf([] { test::settle(IDLE_SPAN); });
    return (cpuMilliseconds(desk.pid()) - before) / wall * 100;
}

} // namespace

void run()
{
    test::LocalServers servers;
    PortalClass& lesson = *servers.portal().find(Portal::DEMO_CLASS);
    lesson.setParameter("autoOpenStream", "true");
    auto host = std::make_unique<test::Member>(servers, UserType::Host, "Teacher");
    host->arrive();
    host->newWhiteboard();

    test::Member pupil(servers);
    pupil.tap("classRow:" + lesson.name);
    Usage baseline{};
    for (int round = 1; round <= ROUNDS; ++round) {
        enter(pupil);
        takePart(pupil, *host, round);
        leave(pupil);
        if (round == BASELINE_ROUND)
            baseline = usageAtTheList(pupil);
    }
    const Usage last = usageAtTheList(pupil);
    expectRatio({"memory after the 50th time", last.megabytes}, {"after the fifth", baseline.megabytes}, 1.05, "MB");
    expectAtMost({"threads after the 50th time", double(last.threads)}, {"after the fifth", double(baseline.threads)},
                 baseline.threads, "threads");
    expectAtMost({"descriptors after the 50th time", double(last.descriptors)},
                 {"after the fifth", double(baseline.descriptors)}, baseline.descriptors, "descriptors");

    // Nobody speaks, shows or draws: no camera is on, and only the clock moves.
    host.reset();
    lesson.parameters.clear();
    host = std::make_unique<test::Member>(servers, UserType::Host, "Teacher");
    host->arrive();
    enter(pupil);
    test::settle(5s);
    const auto [pupilLoad, hostLoad] = idleLoads(pupil, *host);
    expectAtMost({"CPU of the pupil in an idle class", pupilLoad}, {"one core", 100}, 1, "%");
    expectAtMost({"CPU of the teacher in an idle class", hostLoad}, {"one core", 100}, 1, "%");
    expectAtMost({"CPU of a desktop host in an idle class", desktopHostIdleLoad(servers)}, {"one core", 100}, 1, "%");

    expectNothingKept<RCMainFrameWebNew>("desktop host", [](int round) {
        return DesktopLaunch{.role = "host", .userName = QString("Teacher %1").arg(round)};
    });
}

} // namespace mirvala::bench
