// A desktop classroom entered and left in the benchmark's own process, as the shell does it, and what the process
// holds afterwards.
#pragma once

#include "Bench.h"
#include "classroom/frame/AppStartupCommand.h"
#include "desktop/classic/RCMainFrameZivOr.h"
#include "desktop/shell/DesktopShell.h"
#include "foundation/Config.h"
#include "meeting/proxies/MeetingProxy.h"
#include "support/LocalServers.h"
#include "support/ui/Ui.h"

namespace mirvala::bench {

struct Usage {
    double megabytes;
    int threads;
    int descriptors;
};

/// Qt's pool of threads lets an idle thread go after 30 seconds; until then the count depends on the last picture.
inline Usage usageNow()
{
    test::settle(35s);
    return {residentMegabytes(), threadCount(), descriptorCount()};
}

/// The launch, the frame, the join; then out through the exit, and the frame goes.
template <std::derived_from<RCMainFrameZivOr> Frame>
void enterAndLeave(test::LocalServers& servers, test::Ui& ui, const DesktopLaunch& launch)
{
    DesktopShell::applyLaunch(servers.portal().launch(launch), false);
    auto& frame = ui.show<Frame>();
    AppStartupCommand::startup(frame);
    frame.showLoginView();
    if (!test::waitUntil([&] { return frame.screen() == "classroom"; }))
        throw std::runtime_error("the classroom did not open");
    const QPointer meeting = ApplicationFacade::getInstance().retrieveProxy<MeetingProxy>();
    if (!test::waitUntil([&] { return meeting && meeting->is_node_exit(config().nodeID); }))
        throw std::runtime_error("the class did not take the user in");
    frame.logout();
    if (!test::waitUntil([&] { return frame.hasLeft(); }))
        throw std::runtime_error("the user could not leave");
    frame.discard();
    ApplicationFacade::getInstance().clear();
    test::settle(200ms);
}

/// Fifty rounds: memory within 5 % of the fifth, and no more threads or descriptors.
template <std::derived_from<RCMainFrameZivOr> Frame>
void expectNothingKept(const QString& who, const std::function<DesktopLaunch(int round)>& launch)
{
    constexpr int ROUNDS = 50;
    constexpr int BASELINE_ROUND = 5;
    test::LocalServers servers;
    test::Ui ui("desktop");
    Usage baseline{};
    for (int round = 1; round <= ROUNDS; ++round) {
        enterAndLeave<Frame>(servers, ui, launch(round));
        if (round == BASELINE_ROUND)
            baseline = usageNow();
    }
    const Usage last = usageNow();
    expectRatio({who + " memory after the 50th class", last.megabytes}, {"after the fifth", baseline.megabytes}, 1.05,
                "MB");
    expectAtMost({who + " threads after the 50th", double(last.threads)}, {"after the fifth", double(baseline.threads)},
                 baseline.threads, "threads");
    expectAtMost({who + " descriptors after the 50th", double(last.descriptors)},
                 {"after the fifth", double(baseline.descriptors)}, baseline.descriptors, "descriptors");
}

} // namespace mirvala::bench
