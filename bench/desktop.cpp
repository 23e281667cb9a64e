// From the start of a desktop client to the first frame of its login, against a bare Qt Quick window; and a desktop
// classroom entered and left fifty times in one process keeps nothing of it.
#include "classroom/frame/AppStartupCommand.h"
#include "desktop/classic/RCMainFrameZivOr.h"
#include "desktop/shell/DesktopShell.h"
#include "foundation/Config.h"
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
}

} // namespace mirvala::bench
