// What one roster update costs the phone's and the desktop's participant lists, in a small class and in a very large
// one, and what the desktop rows' level meters cost while every microphone speaks.
#include "classroom/participants/RCUserList.h"
#include "classroom/participants/UserListMediator.h"
#include "foundation/Config.h"
#include "meeting/proxies/MeetingProxy.h"
#include "meeting/proxies/UserListProxy.h"
#include "phone/participants/RCUserListMobile.h"
#include "support/Bench.h"
#include "support/ui/Ui.h"

#include <QTimer>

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
template <class List = RCUserListMobile>
double microsecondsPerUpdate(int classSize, const QString& device = "phone")
{
    test::Ui ui(device);
    Clock::setFrozen(true);
    config().nodeID = SELF;
    config().userID = QString::number(SELF);
    config().userRole = "normal";
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    facade.registerProxy(std::make_unique<MeetingProxy>());
    facade.registerProxy(std::make_unique<UserListProxy>());
    facade.registerMediator(std::make_unique<UserListMediator>(UserListMediator::NAME, &ui.show<List>()));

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

/// Fifty desktop rows with open microphones, whose levels cross a step of the meter every 200 ms, on the real clock
/// and with the window drawing what changes.
double percentOfACoreForLevels()
{
    test::Ui ui("desktop");
    Clock::setFrozen(false);
    config().nodeID = SELF;
    config().userRole = "host";
    RCUserList& list = ui.show<RCUserList>();
    for (int nodeId = 1; nodeId <= 50; ++nodeId) {
        RosterChange change = changeOf(nodeId, false, 0);
        change.item->status = NR_MIC_OPEN;
        list.updateUser(change);
    }
    list.updateUI();
    ui.waitFor("row");

    int round = 0;
    QTimer speaking;
    QObject::connect(&speaking, &QTimer::timeout, [&] {
        ++round;
        for (int nodeId = 1; nodeId <= 50; ++nodeId)
            config().micLevelChainTable.add({nodeId, (nodeId + round) % 2 ? 90 : 10});
    });
    speaking.start(200);
    test::settle(1s);
    const double before = cpuMilliseconds();
    const double wall = millisecondsOf([] { test::settle(10s); });
    const double used = cpuMilliseconds() - before;
    speaking.stop();
    return used / wall * 100;
}

} // namespace

void run()
{
    const double small = medianOf(5, [] { return microsecondsPerUpdate(50); });
    const double large = medianOf(5, [] { return microsecondsPerUpdate(2000); });
    expectRatio({"a roster update in a class of 2,000", large}, {"in a class of 50", small}, 3, "µs");

    const double desktopSmall = medianOf(5, [] { return microsecondsPerUpdate<RCUserList>(30, "desktop"); });
    const double desktopLarge = medianOf(5, [] { return microsecondsPerUpdate<RCUserList>(300, "desktop"); });
    expectRatio({"a roster update in a desktop list of 300", desktopLarge}, {"in one of 30", desktopSmall}, 3, "µs");

    expectAtMost({"50 desktop level meters changing every 200 ms", percentOfACoreForLevels()}, {"a core", 100}, 2, "%");
}

} // namespace mirvala::bench
