/*
 * Feeds node records, device changes and deletions to a participant list, then checks which node
 * ids its rows show, in what order, and when it asks for a redraw. The fixture freezes the clock,
 * so a refresh falls due when a test moves time on. Its helpers turn ids into records and rows
 * back into ids. Most tests pin one rule on a few hand-picked ids, while the last replays random
 * changes against a plain sort of the same records.
 */
#include "classroom/participants/RCUserListBase.h"
#include "foundation/Config.h"
#include "support/Testing.h"

#include <random>

namespace mirvala::test {
namespace {

class CountingList : public RCUserListBase {
public:
    // Shows at most 30 rows; users sorted after those are kept in the list but stay out of the
    // display.
    CountingList() : RCUserListBase(30) {}
    void updateUI() override { ++refreshes; }
    using RCUserListBase::audioDeviceOpenedUsers;

    int refreshes = 0;
};

class UserList : public testing::Test {
protected:
    using Ids = QList<int>;

    UserList() { Clock::setFrozen(true); }

    void put(const RCNodeInfoRecordPdu& record)
    {
        list->updateUser({.item = std::make_shared<RCNodeInfoRecordPdu>(record)});
    }

    // Both ends are included. An id already listed is updated with a plain pupil record, so a
    // repeated call is a change that adds nobody.
    void addPupils(int first, int last)
    {
        for (int nodeId = first; nodeId <= last; ++nodeId)
            put({.nodeId = nodeId, .role = NR_NORMAL});
    }

    static Ids idsOf(const QList<NodeRecord>& records)
    {
        Ids ids;
        std::ranges::transform(records, std::back_inserter(ids), &RCNodeInfoRecordPdu::nodeId);
        return ids;
    }

    Ids shown() { return idsOf(list->userDisplayList()); }

    // Covers refreshes still pending from earlier changes and uses them up, so the next call
    // reports just what came in between.
    bool refreshes()
    {
        list->refreshes = 0;
        Clock::advance(1s);
        return list->refreshes > 0;
    }

    std::unique_ptr<CountingList> list{makeView<CountingList>(nullptr)};
};

TEST_F(UserList, StaffComeFirstAndThenTheOwnRow)
{
    config().nodeID = 12;
    config().userRole = "normal";
    for (const auto& [nodeId, role] : {std::pair{12, NR_NORMAL},
                                       {9, NR_NORMAL},
                                       {5, NR_NORMAL},
                                       {40, NR_MASTER},
                                       {41, NR_SLAVE},
                                       {42, NR_ASSISTANT},
                                       {1, NR_GUEST}})
        put({.nodeId = nodeId, .role = role});

    // Among the three pupils the own node 12 leads, and 5 and 9 follow by id although 9 was added
    // first.
    EXPECT_EQ(shown(), (Ids{42, 41, 40, 12, 5, 9, 1}));
    EXPECT_EQ(config().normalUserNum, 3);
    EXPECT_EQ(list->users().lastWithRole(NR_SLAVE)->nodeId, 41);
    EXPECT_FALSE(list->users().lastWithRole(NR_ADMIN));

    list->removeAllUser();
    EXPECT_EQ(shown(), Ids{});
    EXPECT_EQ(config().normalUserNum, 0);
}

TEST_F(UserList, DevicesOutrankHandsOnlyInALargeClass)
{
    addPupils(1, 15);
    put({.nodeId = 11, .role = NR_NORMAL, .status = NR_HAND_UP, .handUpTime = -100});
    put({.nodeId = 9, .role = NR_NORMAL, .status = NR_HAND_UP, .handUpTime = 200});
    put({.nodeId = 14, .role = NR_NORMAL, .status = NR_CAMERA_OPEN});
    EXPECT_EQ(shown().first(3), (Ids{11, 9, 1}));

    // With fifteen users the camera of 14 gave it no lead. The sixteenth makes status count, and
    // 14 passes both raised hands.
    addPupils(16, 16);
    EXPECT_EQ(shown().first(4), (Ids{14, 11, 9, 1}));

    list->updateCamMicStatus(true, true, 3);
    EXPECT_EQ(list->audioDeviceOpenedUsers(), 1);
    EXPECT_EQ(shown().first(), 14);
    // The device change of 3 left the rows where they were; the next record, even for a user
    // already listed, sorts them again.
    addPupils(16, 16);
    EXPECT_EQ(shown().first(), 3);

    list->deleteUser({.item = 16});
    EXPECT_EQ(shown().first(3), (Ids{11, 9, 1}));
}

// A hand's time is the calendar's milliseconds cut to 32 signed bits, which run from the largest value over to the
// smallest every 49.7 days. Hands raised on both sides of that moment, already up when their raisers were listed,
// still go by the moment each was raised.
TEST_F(UserList, HandsRaisedAcrossTheTimesWrapKeepTheirOrder)
{
    const qint64 now = Clock::epochMillis();
    // The unsigned difference is the wait until the low 32 bits next equal 0x80000000: low bits of
    // 0x7FFFFFF0, for example, leave 16 ms.
    const qint64 wrap = now + qint64(quint32(0x8000'0000u - quint32(now)));
    const Millis step(wrap + 60'000 - now);
    Clock::stepCalendar(step);
    // A shared_ptr runs its deleter even for a null pointer, so the calendar also goes back when
    // an ASSERT leaves the test early.
    const std::shared_ptr<void> calendarBack(nullptr, [step](void*) { Clock::stepCalendar(-step); });
    const auto raisedAt = [&](qint64 offset) { return qint32(quint32(wrap + offset)); };
    ASSERT_GT(raisedAt(-30'000), raisedAt(10'000)) << "the later time reads smaller";

    addPupils(1, 1);
    for (const auto& [nodeId, offset] : {std::pair{2, 10'000}, {3, -30'000}, {4, -5'000}, {5, 20'000}})
        put({.nodeId = nodeId, .role = NR_NORMAL, .status = NR_HAND_UP, .handUpTime = raisedAt(offset)});
    // Compared as plain signed numbers, the times of 2 and 5 lie far below zero and would put them
    // ahead of 3 and 4.
    EXPECT_EQ(shown(), (Ids{3, 4, 2, 5, 1}));

    // A hand seen going up now comes after those.
    put({.nodeId = 1, .role = NR_NORMAL, .status = NR_HAND_UP, .handUpTime = raisedAt(60'000)});
    EXPECT_EQ(shown(), (Ids{3, 4, 2, 5, 1}));
}

TEST_F(UserList, ChangesBeyondTheCapLeaveTheRowsAlone)
{
    addPupils(101, 130);
    EXPECT_TRUE(refreshes());

    addPupils(131, 140);
    list->deleteUser({.item = 135});
    list->deleteUser({.item = 999});
    EXPECT_FALSE(refreshes());

    list->deleteUser({.item = 110});
    // Without 110 the ids 101 to 130 fill 29 rows, so 131 moves up into the last one, until the
    // host's row pushes it out again.
    EXPECT_EQ(shown().last(), 131);

    config().hostID = 500;
    put({.nodeId = 500, .role = NR_MASTER});
    EXPECT_EQ(std::tuple(shown().first(), shown().last(), shown().size()), std::tuple(500, 130, 30));
}

// Beyond the cap most newcomers join the foot of the list, out of sight, and are let be. One whose place is in sight
// shows at once: an assistant, who heads every list, or a pupil who comes in with her hand up.
TEST_F(UserList, ANewcomerWhoseRowFallsInSightBeyondTheCapShowsAtOnce)
{
    addPupils(101, 140);
    EXPECT_TRUE(refreshes());

    put({.nodeId = 600, .role = NR_ASSISTANT});
    EXPECT_EQ(std::tuple(shown().first(), shown().size()), std::tuple(600, 30));
    EXPECT_TRUE(refreshes());

    put({.nodeId = 601, .role = NR_NORMAL, .status = NR_HAND_UP, .handUpTime = 5});
    EXPECT_EQ(shown().mid(0, 3), (Ids{600, 601, 101}));
    EXPECT_TRUE(refreshes());

    addPupils(602, 610);
    // The two leaders leave 28 rows for pupils, 101 to 128, so 602 and those after it stay out of
    // sight.
    EXPECT_EQ(std::tuple(shown().last(), shown().size()), std::tuple(128, 30));
    EXPECT_FALSE(refreshes());
}

TEST_F(UserList, ARowThatANewcomerHasOvertakenStillGoesWithItsUser)
{
    addPupils(101, 135);
    addPupils(1, 1);
    // With 1 at the head, 130 has moved from place 30 to place 31, just past the cap.
    list->deleteUser({.item = 130});
    EXPECT_FALSE(shown().contains(130));
}

TEST_F(UserList, ABurstRefreshesOnceASecondAfterItsStart)
{
    for (int step = 0; step < 10; ++step) {
        addPupils(1, 2);
        EXPECT_EQ(list->refreshes, 0);
        Clock::advance(100ms);
    }
    // Ten steps of 100 ms end one second after the first change. Had each change restarted the
    // wait, nothing would have fired yet.
    EXPECT_EQ(list->refreshes, 1);
    EXPECT_FALSE(refreshes());

    list->prepareForQuit();
    addPupils(3, 3);
    EXPECT_FALSE(refreshes());
}

TEST_F(UserList, KeepsTheOrderOfAFullSortThroughRandomChanges)
{
    std::mt19937 random(1);
    QMap<int, RCNodeInfoRecordPdu> present;
    // The order in which the list saw each raised hand go up; 0 for one already up when its node came.
    QMap<int, qint64> raised;
    qint64 raises = 0;
    for (int step = 0; step < 2000; ++step) {
        // Each change arrives a moment after the last, from clocks that agree with none here.
        Clock::advance(1ms);
        // An id's latest draw is a record two times in three, so about 16 of the 24 are present
        // and the size keeps crossing 15, where status starts to count.
        const int nodeId = int(random() % 24) + 1;
        if (random() % 3 == 0) {
            present.remove(nodeId);
            raised.remove(nodeId);
            list->deleteUser({.item = nodeId});
        } else {
            const int times[] = {0, 1, RCNodeInfoRecordPdu::HAND_DOWN_TIME};
            const RCNodeInfoRecordPdu record{.nodeId = nodeId,
                                             .role = 1 << random() % 4,
                                             .status = int(random() % 16),
                                             .handUpTime = times[random() % 3]};
            // This has to run before the new record is stored, because it compares with the
            // previous hand time. A changed time on a listed node is a fresh raise and goes behind
            // the others; an unchanged one keeps its number.
            if (record.handUpTime == RCNodeInfoRecordPdu::HAND_DOWN_TIME)
                raised.remove(nodeId);
            else if (!raised.contains(nodeId) || present[nodeId].handUpTime != record.handUpTime)
                raised[nodeId] = present.contains(nodeId) ? ++raises : 0;
            put(present[nodeId] = record);
        }

        Ids expected = present.keys();
        // Lowered hands get the largest number and so come last among equals. Hands already up on
        // arrival share 0 and are told apart by their time, then by id.
        std::ranges::sort(expected, {}, [&](int id) {
            const RCNodeInfoRecordPdu& each = present[id];
            return std::tuple(-each.role, present.size() > 15 ? -each.status : 0,
                              raised.value(id, std::numeric_limits<qint64>::max()), each.handUpTime, id);
        });
        ASSERT_EQ(idsOf(list->users().all()), expected) << step;
    }
}

} // namespace
} // namespace mirvala::test
