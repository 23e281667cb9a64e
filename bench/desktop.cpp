// From the start of a desktop client to the first frame of its login, against a bare Qt Quick window; a desktop
// classroom entered and left fifty times in one process keeps nothing of it; a pupil's hand costs the host's frame
// no more in a full class than in a class of two; and swapping video and content while five cameras play keeps the
// window drawing and every stream playing.
#include "classroom/participants/RCUserListBase.h"
#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/video/groups/RCVideoGroupZivOr.h"
#include "classroom/video/link/StreamNames.h"
#include "desktop/webnew/RCMainFrameWebNew.h"
#include "foundation/Config.h"
#include "meeting/facade/Notifications.h"
#include "support/DesktopRounds.h"
#include "support/Environment.h"
#include "support/FilmSenders.h"
#include "support/MediaPeers.h"
#include "support/ui/Client.h"
#include "support/ui/Ui.h"

#include <QElapsedTimer>
#include <QFile>
#include <QQuickWindow>

namespace mirvala::bench {
namespace {

constexpr int RUNS = 9;

double login(test::LocalServers& servers, const QString& launchFile)
{
    const double start = steadyMilliseconds();
    test::Client client(servers, QStringList{"--launch", launchFile, "--watch-first-frame=conformButton"});
    return client.firstFrame() - start;
}

constexpr int HANDS = 2000;
constexpr int FIRST_PUPIL = 500;

RosterChange pupilChange(int nodeId, bool handUp, int time)
{
    return {.item = std::make_shared<RCNodeInfoRecordPdu>(
                RCNodeInfoRecordPdu{.nodeId = nodeId,
                                    .name = QString("Pupil %1").arg(nodeId),
                                    .role = NR_NORMAL,
                                    .status = handUp ? NR_HAND_UP : NR_DEFAULT,
                                    .userId = QString::number(nodeId),
                                    .handUpTime = handUp ? time : RCNodeInfoRecordPdu::HAND_DOWN_TIME})};
}

/// The host's frame of the schools' edition in the class, with the others' rows as its roster brings them; then one
/// pupil's hand goes up and down, and each change is taken in, sorted and drawn before the next.
double microsecondsPerHand(int classSize)
{
    test::LocalServers servers;
    test::Ui ui("desktop");
    DesktopShell::applyLaunch(servers.portal().launch({.role = "host", .userName = "Teacher"}), false);
    auto& frame = ui.show<RCMainFrameWebNew>();
    AppStartupCommand::startup(frame);
    frame.showLoginView();
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    const QPointer meeting = facade.retrieveProxy<MeetingProxy>();
    if (!test::waitUntil(
            [&] { return frame.screen() == "classroom" && meeting && meeting->is_node_exit(config().nodeID); }))
        throw std::runtime_error("the host did not get into the class");
    // The device guide opens two seconds into the class, which would fall inside the longer of the two measurements.
    ui.skipDeviceGuide();
    for (int nodeId = FIRST_PUPIL; nodeId < FIRST_PUPIL + classSize - 1; ++nodeId)
        facade.send(notify::INSERT_ROSTER, pupilChange(nodeId, false, 0));
    test::settle(1s);
    const QString counted = frame.property("memberNum").toString();
    if (!counted.contains(QString::number(classSize)))
        throw std::runtime_error("the host's frame counts " + counted.toStdString() + " for a class of " +
                                 std::to_string(classSize));

    // The last pupil's row moves from the bottom to the top of the list and back. The list brings its rows up to date
    // a second after a burst of changes; here every change is drawn before the next.
    const int pupil = FIRST_PUPIL + classSize - 2;
    RCUserListBase& list = *frame.userlist();
    // The frame is asked for at once: the program draws in the next pass of its event loop, where a window in this
    // process would wait some milliseconds for more changes and leave most of them undrawn.
    QQuickWindow& window = ui.stage();
    bool drawn = false;
    QObject::connect(&window, &QQuickWindow::afterRendering, &window, [&] { drawn = true; });
    const auto raise = [&](int step) {
        facade.send(notify::UPDATE_ROSTER, pupilChange(pupil, step % 2 == 0, step));
        list.updateUI();
        test::settle();
        drawn = false;
        window.update();
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&window, &request);
        while (!drawn)
            QCoreApplication::processEvents();
    };
    // Raised hands come straight after the host.
    const auto placeOfPupil = [&] {
        const QList<NodeRecord>& shown = list.userDisplayList();
        const auto found =
            std::find_if(shown.begin(), shown.end(), [&](const NodeRecord& row) { return row->nodeId == pupil; });
        return int(found - shown.begin());
    };
    raise(0);
    if (placeOfPupil() != 1)
        throw std::runtime_error("the raised hand is not under the host in the host's list");
    raise(1);
    if (placeOfPupil() != classSize - 1)
        throw std::runtime_error("the lowered hand did not go back to the end of the host's list");
    const double milliseconds = millisecondsOf([&] {
        for (int step = 2; step < HANDS + 2; ++step)
            raise(step);
    });
    frame.logout();
    if (!test::waitUntil([&] { return frame.hasLeft(); }))
        throw std::runtime_error("the host could not leave");
    frame.discard();
    facade.clear();
    return milliseconds * 1000 / HANDS;
}

constexpr int CAMERAS = 5;
constexpr int SWAPS = 20;

struct Swapping {
    double slowestSwapMs = 0;  ///< from the click to the frame that shows the swap
    double slowestFrameMs = 0; ///< from the start of a frame's synchronisation to its swap, while swapping
    int restartedStreams = 0;
    double picturesPerSecond = 0;
};

double decodedFrames(const RCVideoGroupBase& group)
{
    double frames = 0;
    for (const auto& [channel, cell] : group.streams())
        frames += cell->player().stream() ? double(cell->player().stream()->info().decodedFrames) : 0;
    return frames;
}

/// The classic frame of a host, whose video group plays five cameras from a media server; the host swaps video and
/// content once a second.
Swapping swappingWhileFiveCamerasPlay()
{
    const test::NginxPeer nginx;
    test::LocalServers servers;
    servers.portal().find(Portal::DEMO_CLASS)->setParameter("mediaServerPort", QString::number(nginx.port()));
    test::Ui ui("desktop");
    DesktopShell::applyLaunch(servers.portal().launch({.role = "host", .userName = "Teacher", .customer = "classic"}),
                              false);
    auto& frame = ui.show<RCMainFrameZivOr>();
    AppStartupCommand::startup(frame);
    frame.showLoginView();
    const QPointer meeting = ApplicationFacade::getInstance().retrieveProxy<MeetingProxy>();
    if (!test::waitUntil(
            [&] { return frame.screen() == "classroom" && meeting && meeting->is_node_exit(config().nodeID); }))
        throw std::runtime_error("the host did not get into the class");
    auto* group = qobject_cast<RCVideoGroupZivOr*>(frame.video());
    if (!group || !test::waitUntil([&] { return group->clip().connected(); }))
        throw std::runtime_error("the video group does not reach the media server");

    QStringList streams;
    for (int index = 0; index < CAMERAS; ++index)
        streams << streamnames::ofChannel(config().confID.value_or(QString()),
                                          RCVideoGroupBase::theNthChannelID(index));
    const FilmSenders senders(makeCameraFilm("swap-film.flv", 120), nginx.url(), streams);
    for (int index = 0; index < CAMERAS; ++index) {
        const int channel = RCVideoGroupBase::theNthChannelID(index);
        group->cell(channel)->hasVideo = true;
        group->playStream(channel, {.nodeID = 1000 + index, .userName = QString("Pupil %1").arg(index + 1)},
                          RCClip::CONNECT_TO_FMS);
    }
    if (!test::waitUntil([&] { return decodedFrames(*group) > CAMERAS * 24; }, 60s))
        throw std::runtime_error("the frame's video group does not play the five cameras");
    std::map<int, const void*> players;
    for (const auto& [channel, cell] : group->streams())
        players[channel] = cell->player().stream();

    Swapping figures;
    QQuickWindow& window = ui.stage();
    QElapsedTimer clock;
    clock.start();
    qint64 synchronising = -1;
    qint64 swapped = 0;
    QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, &window, [&] { synchronising = clock.nsecsElapsed(); },
        Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [&] {
            swapped = clock.nsecsElapsed();
            if (synchronising >= 0)
                figures.slowestFrameMs = std::max(figures.slowestFrameMs, (swapped - synchronising) / 1e6);
        },
        Qt::DirectConnection);

    const double before = decodedFrames(*group);
    const qint64 start = clock.nsecsElapsed();
    for (int swap = 0; swap < SWAPS; ++swap) {
        const qint64 clicked = clock.nsecsElapsed();
        frame.switchWorkspaceButtonClickEventHandler();
        if (!test::waitUntil([&] { return swapped > clicked; }, 5s))
            throw std::runtime_error("no frame was drawn after a swap");
        figures.slowestSwapMs = std::max(figures.slowestSwapMs, (swapped - clicked) / 1e6);
        test::settle(1s);
    }
    figures.picturesPerSecond = (decodedFrames(*group) - before) / ((clock.nsecsElapsed() - start) / 1e9);
    QObject::disconnect(&window, nullptr, &window, nullptr);
    for (const auto& [channel, cell] : group->streams())
        figures.restartedStreams += players.count(channel) == 0 || players[channel] != cell->player().stream();

    frame.logout();
    if (!test::waitUntil([&] { return frame.hasLeft(); }))
        throw std::runtime_error("the host could not leave");
    frame.discard();
    ApplicationFacade::getInstance().clear();
    return figures;
}

void swapping()
{
    const Swapping figures = swappingWhileFiveCamerasPlay();
    expectAtMost({"the slowest swap of video and content, from the click to its frame", figures.slowestSwapMs},
                 {"a frame at 30 a second", 33}, 33, "ms");
    expectAtMost({"the slowest frame while swapping", figures.slowestFrameMs}, {"a frame at 30 a second", 33}, 33,
                 "ms");
    expectAtMost({"streams restarted by 20 swaps", double(figures.restartedStreams)}, {"none", 0}, 0, "streams");
    expectAtLeast({"pictures decoded a second while swapping", figures.picturesPerSecond},
                  {"five cameras at 12, less one in ten", CAMERAS * 12 * 0.9}, CAMERAS * 12 * 0.9, "pictures");
}

} // namespace

void run()
{
    test::LocalServers servers;
    const QString launchFile = test::scratchPath("desktop-login.json");
    QFile file(launchFile);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the launch file");
    file.write(servers.portal().launch(
        {.role = "normal", .userName = "Pupil", .customer = "classic", .passwordVerified = false}));
    file.close();
    expectRatio({"Mirvala's desktop, to its login", medianOf(RUNS, [&] { return login(servers, launchFile); })},
                {"a bare Qt Quick window", medianOf(RUNS, bareWindowMilliseconds)}, 3, "ms");
    expectNothingKept<RCMainFrameZivOr>("desktop", [](int round) {
        return DesktopLaunch{.role = "normal", .userName = QString("Pupil %1").arg(round), .customer = "classic"};
    });
    swapping();
    expectRatio(
        {"a pupil's hand in a host's frame with 50 people", medianOf(5, [] { return microsecondsPerHand(50); })},
        {"with 2", medianOf(5, [] { return microsecondsPerHand(2); })}, 2, "µs");
}

} // namespace mirvala::bench
