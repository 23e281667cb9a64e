// What one roster update costs the phone's participant list, in a small class and in a very large one.
#include "classroom/participants/UserListMediator.h"
#include "foundation/Config.h"
#include "meeting/proxies/MeetingProxy.h"
#include "meeting/proxies/UserListProxy.h"
#include "phone/participants/RCUserListMobile.h"
#include "support/Bench.h"
#include "support/ui/Ui.h"

namespace mirvala::bench {
namespace {

constexpr int UPDATES = 20000;
constexpr int HOST = 1, SELF = 2;

RosterChange changeOf(int nodeId, bool handUp, int time)
{
    return {.item = std::make_shared<RCNodeInfoRecordPdu>(
                RCNodeInfoRecordPdu{.nodeId = nodeId,
                                    .name = QString("Pupil %1").arg(nodeId),
                                    .role = nodeId == HOST ? NR_MASTER : NR_NORMAL,
                                    .status = handUp ? NR_HAND_UP : NR_DEFAULT,
                                    .userId = QString::number(nodeId),
                                    .handUpTime = handUp ? time : RCNodeInfoRecordPdu::HAND_DOWN_TIME})};
}

/// From the notification, through mediator, model and list, to the rows; hands go up and down all over the class, a
/// hundred times a second.
double microsecondsPerUpdate(int classSize)
{
    test::Ui ui;
    Clock::setFrozen(true);
    config().nodeID = SELF;
    config().userID = QString::number(SELF);
    config().userRole = "normal";
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    facade.registerProxy(std::make_unique<MeetingProxy>());
    facade.registerProxy(std::make_unique<UserListProxy>());
    facade.registerMediator(std::make_unique<UserListMediator>(UserListMediator::NAME, &ui.show<RCUserListMobile>()));

    for (int nodeId = 1; nodeId <= classSize; ++nodeId)
        facade.send(notify::INSERT_ROSTER, changeOf(nodeId, false, 0));
    Clock::advance(1s);
    ui.waitFor("row");

    std::vector<RosterChange> changes;
    for (int step = 0; step < UPDATES; ++step)
        changes.push_back(changeOf(1 + step * 7919 % classSize, step % 3 == 0, step));
    const double milliseconds = millisecondsOf([&] {
        for (const RosterChange& change : changes) {
            facade.send(notify::UPDATE_ROSTER, change);
            Clock::advance(10ms);
        }
    });
    facade.clear();
    return milliseconds * 1000 / UPDATES;
}

} // namespace

void run()
{
    const double small = medianOf(5, [] { return microsecondsPerUpdate(50); });
    const double large = medianOf(5, [] { return microsecondsPerUpdate(2000); });
    expectRatio({"a roster update in a class of 2,000", large}, {"in a class of 50", small}, 3, "µs");
}

} // namespace mirvala::bench
