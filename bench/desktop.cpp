// From the start of a desktop client to the first frame of its login, against a bare Qt Quick window; a desktop
// classroom entered and left fifty times in one process keeps nothing of it; and a pupil's hand costs the host's frame
// no more in a full class than in a class of two.
#include "classroom/frame/AppStartupCommand.h"
#include "classroom/participants/RCUserListBase.h"
#include "desktop/classic/RCMainFrameZivOr.h"
#include "desktop/shell/DesktopShell.h"
#include "desktop/webnew/RCMainFrameWebNew.h"
#include "foundation/Config.h"
#include "meeting/facade/Notifications.h"
#include "meeting/proxies/MeetingProxy.h"
#include "support/Bench.h"
#include "support/Environment.h"
#include "support/ui/Client.h"
#include "support/ui/Ui.h"

#include <QFile>

namespace mirvala::bench {
namespace {

constexpr int RUNS = 9;

double login(test::LocalServers& servers, const QString& launchFile)
{
    std::optional<test::Client> client;
    return millisecondsOf([&] {
        client.emplace(servers, QStringList{"--launch", launchFile});
        client->bounds("conformButton"); // waits for the button, then for a frame
    });
}

constexpr int ROUNDS = 50;
constexpr int BASELINE_ROUND = 5;

struct Usage {
    double megabytes;
    int threads;
    int descriptors;
};

/// As the shell does: the launch, the frame, the join; then out through the exit, and the frame goes.
void enterAndLeave(test::LocalServers& servers, test::Ui& ui, int round)
{
    DesktopShell::applyLaunch(
        servers.portal().launch({.role = "normal", .userName = QString("Pupil %1").arg(round), .customer = "classic"}),
        false);
    auto& frame = ui.show<RCMainFrameZivOr>();
    AppStartupCommand::startup(frame);
    frame.showLoginView();
    if (!test::waitUntil([&] { return frame.screen() == "classroom"; }))
        throw std::runtime_error("the classroom did not open");
    const QPointer meeting = ApplicationFacade::getInstance().retrieveProxy<MeetingProxy>();
    if (!test::waitUntil([&] { return meeting && meeting->is_node_exit(config().nodeID); }))
        throw std::runtime_error("the class did not take the pupil in");
    frame.logout();
    if (!test::waitUntil([&] { return frame.hasLeft(); }))
        throw std::runtime_error("the pupil could not leave");
    frame.discard();
    ApplicationFacade::getInstance().clear();
    test::settle(200ms);
}

/// Qt's pool of threads lets an idle thread go after 30 seconds; until then the count depends on the last picture.
Usage usageNow()
{
    test::settle(35s);
    return {residentMegabytes(), threadCount(), descriptorCount()};
}

void enteringAndLeaving()
{
    test::LocalServers servers;
    test::Ui ui("desktop");
    Usage baseline{};
    for (int round = 1; round <= ROUNDS; ++round) {
        enterAndLeave(servers, ui, round);
        if (round == BASELINE_ROUND)
            baseline = usageNow();
    }
    const Usage last = usageNow();
    expectRatio({"desktop memory after the 50th class", last.megabytes}, {"after the fifth", baseline.megabytes}, 1.05,
                "MB");
    expectAtMost({"threads after the 50th", double(last.threads)}, {"after the fifth", double(baseline.threads)},
                 baseline.threads, "threads");
    expectAtMost({"descriptors after the 50th", double(last.descriptors)},
                 {"after the fifth", double(baseline.descriptors)}, baseline.descriptors, "descriptors");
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
    const auto raise = [&](int step) {
        facade.send(notify::UPDATE_ROSTER, pupilChange(pupil, step % 2 == 0, step));
        list.updateUI();
        test::settle();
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
    enteringAndLeaving();
    expectRatio(
        {"a pupil's hand in a host's frame with 50 people", medianOf(5, [] { return microsecondsPerHand(50); })},
        {"with 2", medianOf(5, [] { return microsecondsPerHand(2); })}, 2, "µs");
}

} // namespace mirvala::bench
