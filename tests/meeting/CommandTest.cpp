// Conference commands: their bytes, what each does, and whose are obeyed.
#include "ScriptedClass.h"
#include "runtime/DeviceProfile.h"

namespace mirvala::test {
namespace {

class Commands : public ScriptedClass {
protected:
    void SetUp() override
    {
        enterAs("normal");
        for (const auto topic : {notify::OPEN_CAMERA, notify::CLOSE_MIC, notify::SET_HOST, notify::HAND_UP,
                                 notify::SEND_DELETE_ROSTER_REQ})
            facade.listen(topic, this, [this, topic](int node) { heard += nameOf(topic) + QString(" %1").arg(node); });
        for (const auto topic : {notify::HAND_DOWN, notify::CLOSE_CLASS})
            facade.listen(topic, this, [this, topic] { heard += nameOf(topic); });
        for (const auto topic : {notify::UPDATE_CLASSTIME, notify::UPDATE_SHAMLIVETIME})
            facade.listen(topic, this, [this, topic](const QString& text) { heard += nameOf(topic) + ' ' + text; });
        facade.listen(notify::AUTHORIZE, this, [this](const Authorization& grant) {
            heard += QString("authorize %1 %2").arg(grant.peer).arg(grant.authority);
        });
    }

    /// The notifications that a command causes.
    QString give(int sender, int code, int peer, const QString& argument = {}, std::optional<int> claimedSender = {})
    {
        const RCConferenceSendDataRequestPdu message{claimedSender, peer, true,
                                                     ByteWriter().i32(code).utf(argument).data()};
        receive(CONFERENCE_SESSION_ID, RCPDU_CONFERENCE_SEND_DATA_REQUEST, encodePdu(message), sender);
        return std::exchange(heard, {});
    }

    QString heard;
};

TEST_F(Commands, GoToEverybodyWithThePeerInside)
{
    requests().SendCMDRequest(17, NT_AUTHORIZE, "127");
    requests().SendSubmitVoteRequest(0, NT_VOTE_SUBMIT, {.questionType = 0, .answers = {"1", "0"}});
    requests().SendSubmitVoteRequest(0, NT_VOTE_SUBMIT, {.questionType = 2, .answers = {"1"}});

    const auto envelopes = sent();
    ASSERT_EQ(envelopes.size(), 3);
    const RCSendDataPdu& first = envelopes[0];
    EXPECT_EQ(std::tuple(first.type, first.subType, first.channelId, first.priority, first.peer),
              std::tuple(125, 259, 11, 1, 0));
    EXPECT_EQ(first.data, hex("0807 1011 1801 2209 00000100 0003 313237"));
    EXPECT_EQ(envelopes[1].data, hex("0807 1000 1801 220b 00040000 09 05 01 0401 0400"));
    EXPECT_EQ(envelopes[2].data, hex("0807 1000 1801 220a 00040000 09 03 01 0603 31"));

    Recorder votes(facade, notify::RECEIVE_VOTE_SUBMIT);
    receive(CONFERENCE_SESSION_ID, RCPDU_CONFERENCE_SEND_DATA_REQUEST, envelopes[1].data, SELF);
    EXPECT_EQ(votes.at(0).initiator, SELF);
    EXPECT_EQ(votes.at(0).answers, (amf::Array{1, 0}));
}

TEST_F(Commands, CarryANameOfAnyLengthCutAtAWholeCharacter)
{
    // "é" takes two bytes: the text holds 32767 of them and half of the next.
    const QString name(40000, QChar(0xE9));
    requests().SendCMDRequest(SELF, NT_HAND_DOWN, name);
    requests().SendCMDRequest(PUPIL, NT_SET_HOST, "Pupil");

    const auto envelopes = sent();
    ASSERT_EQ(envelopes.size(), 2);
    EXPECT_EQ(commandIn(envelopes[0]), (SentCommand{SELF, NT_HAND_DOWN, name.left(32767)}));
    EXPECT_EQ(commandIn(envelopes[1]), (SentCommand{PUPIL, NT_SET_HOST, "Pupil"}));
    receive(CONFERENCE_SESSION_ID, RCPDU_CONFERENCE_SEND_DATA_REQUEST, envelopes[0].data, HOST);
    EXPECT_EQ(heard, "hand.down");
}

TEST_F(Commands, AreObeyedOnlyFromThoseWhoMayGiveThem)
{
    const struct {
        int code;
        int peer;
        const char* argument;
        const char* effect;
        QList<int> allowed;
    } cases[] = {
        {NT_MEDIA_DEVICE_ACTION, SELF, "open.camera", "open.camera 7", {HOST, SELF}},
        {NT_MEDIA_DEVICE_ACTION, SELF, "close.mic", "close.mic 7", {HOST, SELF}},
        {NT_MEDIA_DEVICE_ACTION, SELF, "close.class", "", {}},
        {NT_MEDIA_DEVICE_ACTION, PUPIL, "open.camera", "", {}},
        {NT_HAND_DOWN, SELF, "", "hand.down", {HOST, SELF}},
        {NT_HAND_DOWN, PUPIL, "", "", {}},
        {NT_AUTHORIZE, PUPIL, "127", "authorize 22 127", {HOST}},
        {NT_KICK_OUT, PUPIL, "", "send.delete.roster.req 22", {HOST}},
        {NT_SET_HOST, SELF, "", "set.host 7", {HOST}},
        {NT_SET_HOST, PUPIL, "", "", {}},
        {NT_CLOSE_CLASS, 0, "", "close.class", {HOST}},
        {NT_CLASS_TIME_SYNC, 0, "61", "update.classTime 61", {HOST}},
        {NT_SHAMLIVE_TIME_SYNC, 0, "1.5", "update.shamlivetime 1.5", {HOST}},
        {NT_KICK_OUT | NT_CLOSE_CLASS, SELF, "", "", {}},
    };
    config().isOpenShamLive = true;
    const int stranger = 99;
    for (const auto& [code, peer, argument, effect, allowed] : cases) {
        for (const int sender : {HOST, PRESENTER, ASSISTANT, PUPIL, SELF, stranger}) {
            // Everyone claims to be the host; only the envelope counts.
            EXPECT_EQ(give(sender, code, peer, argument, HOST), allowed.contains(sender) ? effect : "")
                << "code " << code << " from " << sender;
        }
    }
}

TEST_F(Commands, ChangeTheAddressedNodesState)
{
    give(HOST, NT_AUTHORIZE, SELF, "3");
    give(HOST, NT_AUTHORIZE, PUPIL, "127");
    give(PUPIL, NT_AUTHORIZE, SELF, "127");
    EXPECT_EQ(config().authority, 3);

    give(HOST, NT_SEND_FLOWER_Gift, SELF);
    give(HOST, NT_SEND_FLOWER_Gift, PUPIL);
    EXPECT_EQ(config().selfFlowerGiftNum, 1);

    EXPECT_EQ(give(PUPIL, NT_HAND_UP_ACTION, 0, "hand.up"), "hand.up 22");
    EXPECT_EQ(give(HOST, NT_SHAMLIVE_TIME_SYNC, 0, "1.5"), "");
}

// Anyone's chat gives the host a flower or an egg; only the host's and the presenter's rows give anybody a flower,
// their own included.
TEST_F(Commands, GiftsCountOnlyFromThoseWhoseProgramOffersThem)
{
    const int stranger = 99;
    const struct {
        int ownRole;
        int code;
        QList<int> counted;
    } cases[] = {
        {NR_NORMAL, NT_SEND_FLOWER_Gift, {HOST, PRESENTER}},
        {NR_NORMAL, NT_SEND_EGG_Gift, {}},
        {NR_SLAVE, NT_SEND_FLOWER_Gift, {HOST, PRESENTER, SELF}},
        {NR_MASTER, NT_SEND_FLOWER_Gift, {HOST, PRESENTER, ASSISTANT, PUPIL, SELF, stranger}},
        {NR_MASTER, NT_SEND_EGG_Gift, {HOST, PRESENTER, ASSISTANT, PUPIL, SELF, stranger}},
    };
    for (const auto& [ownRole, code, counted] : cases) {
        reportNodes({{.nodeId = SELF, .name = "Me", .role = ownRole}});
        for (const int sender : {HOST, PRESENTER, ASSISTANT, PUPIL, SELF, stranger}) {
            const int before = config().selfFlowerGiftNum + config().selfEggGiftNum;
            give(sender, code, SELF);
            EXPECT_EQ(config().selfFlowerGiftNum + config().selfEggGiftNum - before, counted.contains(sender) ? 1 : 0)
                << "code " << code << " from " << sender << " to a node of role " << ownRole;
        }
    }
}

TEST_F(Commands, CountForTheNodeOnWhoseLinkTheyCame)
{
    // A pupil who names another node as the sender raises only its own hand and casts only its own vote.
    EXPECT_EQ(give(PUPIL, NT_HAND_UP_ACTION, 0, "hand.up", HOST), "hand.up 22");
    requests().SendSubmitVoteRequest(0, NT_VOTE_SUBMIT, {.questionType = 0, .answers = {"1"}});
    Recorder votes(facade, notify::RECEIVE_VOTE_SUBMIT);
    receive(CONFERENCE_SESSION_ID, RCPDU_CONFERENCE_SEND_DATA_REQUEST, sent().at(0).data, PUPIL);
    EXPECT_EQ(votes.at(0).initiator, PUPIL);

    // Where the server names nobody, or itself, the message's own word stands.
    EXPECT_EQ(give(0, NT_HAND_UP_ACTION, 0, "hand.up", ASSISTANT), "hand.up 23");
    EXPECT_EQ(give(HeadlessNode::TOP_NODE, NT_HAND_UP_ACTION, 0, "hand.up", ASSISTANT), "hand.up 23");
}

TEST_F(Commands, OnlyAPhoneClosesOnItsOwnCommand)
{
    reportNodes({{.nodeId = SELF, .role = NR_MASTER}});
    EXPECT_EQ(give(SELF, NT_CLOSE_CLASS, 0), "close.class");
    device() = *DeviceProfile::named("desktop");
    EXPECT_EQ(give(SELF, NT_CLOSE_CLASS, 0), "");
    reportNodes({{.nodeId = SELF, .role = NR_NORMAL}, {.nodeId = HOST, .role = NR_MASTER}});
    EXPECT_EQ(give(HOST, NT_CLOSE_CLASS, 0), "close.class");
}

TEST_F(Commands, HeldBackForTheVideoOutliveTheirSenderAndSurviveBadBytes)
{
    config().syncDataMedia = true;
    config().bufferLength = 2;
    facade.listen(notify::NEW_TAB_BAR, this, [](const TabRow& tab) { ByteReader(tab.bytes).utf(); });

    reportRow(INSERT, CONFERENCE_OBJ_TABLE_ID, 5000, "x");
    const RCConferenceSendDataRequestPdu cutShort{.userData = ByteWriter().i32(NT_CLASS_TIME_SYNC).data()};
    receive(CONFERENCE_SESSION_ID, RCPDU_CONFERENCE_SEND_DATA_REQUEST, encodePdu(cutShort), HOST);
    EXPECT_EQ(give(HOST, NT_CLOSE_CLASS, 0), "");
    reportDeparture(HOST);

    Clock::advance(2s);
    EXPECT_EQ(heard, "close.class");
}

} // namespace
} // namespace mirvala::test
