#include "classroom/participants/UserListMediator.h"
#include "classroom/participants/RCUserListBase.h"
#include "meeting/ScriptedClass.h"

namespace mirvala::test {
namespace {

class ListActions : public ScriptedClass {
protected:
    using Row = RCUserListEvent;

    ListActions()
    {
        // The real mediator does this work here.
        facade.unlisten(users);
        facade.unlisten(static_cast<HeadlessNode*>(this));
        facade.registerMediator(std::make_unique<UserListMediator>(UserListMediator::NAME, list));
        enterAs("host");
    }

    RCUserListBase* list = makeView<RCUserListBase>(this);
};

TEST_F(ListActions, ModelAndListFollowTheRosterAndTheLink)
{
    reportDeparture(PUPIL);
    EXPECT_EQ(roster(), "Assistant:16 Host:4 Presenter:8");
    EXPECT_EQ(list->users().size(), 3);

    // The count follows the list, which empties while the link is down, and the rejoin's roster recounts.
    Recorder counts(facade, notify::UPDATE_USER_NUM);
    facade.send(notify::SOCKET_DOWN, {});
    EXPECT_EQ(roster(), "");
    EXPECT_EQ(list->users().size(), 0);
    EXPECT_EQ(config().userNum, 0);
    EXPECT_EQ(counts.size(), 1u);

    reportNodes({{.nodeId = PUPIL, .name = "Pupil", .role = NR_NORMAL}});
    EXPECT_EQ(config().userNum, 1);
    EXPECT_EQ(counts.size(), 2u);
}

TEST_F(ListActions, RaisedHandsKeepTheirPlacesThroughALostLink)
{
    // Computers whose clocks keep half the 32-bit range away from this one's: their hands' times say nothing.
    const quint32 wrong = quint32(Clock::epochMillis()) ^ 0x80000000u;
    QList<RCNodeInfoRecordPdu> pupils;
    for (const int nodeId : {31, 32, 33, 34})
        pupils.append({.nodeId = nodeId, .name = QString("Pupil %1").arg(nodeId), .role = NR_NORMAL});
    pupils[0].status = NR_HAND_UP;
    pupils[0].handUpTime = qint32(wrong + 5000);
    reportNodes(pupils);
    const qint32 times[] = {qint32(wrong + 1000), qint32(wrong - 1000), qint32(wrong)};
    for (int raiser = 1; raiser <= 3; ++raiser) {
        Clock::advance(1s);
        pupils[raiser].status = NR_HAND_UP;
        pupils[raiser].handUpTime = times[raiser - 1];
        reportNodes({pupils[raiser]});
    }
    const auto hands = [this] {
        QList<int> ids;
        for (const NodeRecord& each : list->users().all())
            if (each->status & NR_HAND_UP)
                ids.append(each->nodeId);
        return ids;
    };
    ASSERT_EQ(hands(), (QList<int>{31, 32, 33, 34}));

    facade.send(notify::SOCKET_DOWN, {});
    Clock::advance(3s);
    reportNodes(pupils);
    EXPECT_EQ(list->users().size(), 4);
    EXPECT_EQ(hands(), (QList<int>{31, 32, 33, 34}));

    // The first attempt to link again may fail too, and the roster of a rejoin may come in parts.
    facade.send(notify::SOCKET_DOWN, {});
    Clock::advance(5s);
    facade.send(notify::SOCKET_DOWN, {});
    reportNodes({pupils[0], pupils[2], pupils[3]});
    Clock::advance(1s);
    reportNodes({pupils[1]});
    EXPECT_EQ(hands(), (QList<int>{31, 32, 33, 34}));
}

TEST_F(ListActions, BecomeCommands)
{
    const std::pair<Topic<Row>, SentCommand> cases[] = {
        {Row::DEVICE_ACTION, {PUPIL, NT_MEDIA_DEVICE_ACTION, "cmd"}},
        {Row::AUTHORIZE, {PUPIL, NT_AUTHORIZE, "name"}},
        {Row::HAND_DOWN, {PUPIL, NT_HAND_DOWN, "name"}},
        {Row::SET_HOST, {PUPIL, NT_SET_HOST, "name"}},
        {Row::SEND_GIFT, {PUPIL, NT_SEND_FLOWER_Gift, "send.flower"}},
    };
    for (const auto& [action, command] : cases) {
        list->send(action, {PUPIL, "name", "cmd"});
        const QList<RCSendDataPdu> envelopes = sent();
        ASSERT_EQ(envelopes.size(), 1) << action.name;
        EXPECT_EQ(commandIn(envelopes[0]), command) << action.name;
    }
}

TEST_F(ListActions, RemovalOnlyAsksForTheRowToGo)
{
    list->send(Row::KICK_OUT, {PUPIL});
    const QList<RCSendDataPdu> envelopes = sent();
    ASSERT_EQ(envelopes.size(), 1);
    EXPECT_EQ(envelopes[0].subType, RCPDU_REG_ADAPTER);
    EXPECT_TRUE(list->users().find(PUPIL));

    facade.send(notify::RELEASE_MEETING_RESOURCE);
    list->send(Row::KICK_OUT, {PUPIL});
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(ListActions, PromptOnlyWhereARecordingIsAtStake)
{
    Recorder camera(facade, notify::CLOSE_CAMERA_ONRECORDING), mic(facade, notify::CLOSE_MIC_ONRECORDING);
    Recorder replay(facade, notify::CLOSE_RECORD_ONRECORDING);
    for (const char* cmd : {"close.camera", "close.mic", "close.mic", "open.mic"})
        list->send(Row::CLOSE_CAMERA_MIC, {.cmd = cmd});
    for (const bool replaying : {false, true}) {
        config().isOpenShamLive = replaying;
        list->send(Row::CLOSE_SHAMLIVE_PROMPT, {});
    }

    EXPECT_EQ(std::pair(camera.size(), mic.size()), std::pair(1ul, 2ul));
    EXPECT_EQ(replay, std::vector{1});
}

} // namespace
} // namespace mirvala::test
