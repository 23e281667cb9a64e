#include "RecordingApe.h"
#include "ScriptedServer.h"
#include "foundation/Config.h"
#include "runtime/DeviceProfile.h"

namespace mirvala::test {
namespace {

using namespace RCApeEvent;

class Session : public testing::Test, public QObject {
protected:
    Session()
    {
        Clock::setFrozen(true);
        conference.listen(E_JOIN_CONFERENCE_SUCCESS, this, [this] { ++joins; });
        conference.listen(E_JOIN_CONFERENCE_FAILED, this, [this](qint32 code) { refusals.append(code); });
        conference.listen(E_CONNECT_SERVER_FAILURE, this, [this](const QString& cause) { failures.append(cause); });
        conference.listen(E_REQUEST_UNIQUE_ID, this, [this] { ++idRequests; });
        conference.listen(E_GOT_UNIQUE_ID, this, [this] { ++refills; });
    }

    void open() { conference.connect("127.0.0.1", server.port(), "Ann", 7, "300", 101, NR_MASTER); }

    RCSendDataPdu acceptUpToJoinRequest()
    {
        server.accept();
        server.acknowledge();
        return server.readEnvelope();
    }

    void answer(const RCConferenceJoinResponsePdu& response)
    {
        server.send({.type = RCPDU_CONNECT_PROVIDER_RESPONSE, .data = encodePdu(response)});
        waitForDelivery();
    }

    /// Frames are handled in order, so everything sent before a marker has been handled when that arrives.
    void waitForDelivery()
    {
        RecordingApe marker(99);
        conference.register_ape(99, &marker);
        server.send({.type = RCPDU_SEND_DATA_REQUEST, .subType = RCPDU_REG_ADAPTER, .sessionId = 99});
        ASSERT_TRUE(waitUntil([&] { return marker.registryMessages > 0; }));
    }

    void join()
    {
        open();
        acceptUpToJoinRequest();
        answer({.result = RET_SUCCESS});
    }

    ScriptedServer server;
    RCConference conference;
    int joins = 0;
    QList<qint32> refusals;
    QStringList failures;
    int idRequests = 0;
    int refills = 0;
};

TEST_F(Session, JoinsWithTheUsersDetailsAndAgainAfterAReconnection)
{
    config().userName = "Ann?";
    config().userID = "u1";
    config().userRole = std::nullopt;
    config().siteID = "s1";
    device().os = "Linux";
    open();
    EXPECT_EQ(server.accept(), hex("0101 00000007 0000012c"));
    server.acknowledge();
    EXPECT_EQ(server.readPayload(),
              hex("0800 1002 1807 20ac02 2800 3000 3801 4001 4800 5200 5865 60ffffffff0f 6800 7000"
                  "7a02 7531  820108 5157357550772c2c  920108 54476c756458672c  9a0102 7331"
                  "521b 08ffffffff0f 1007 1800 220f 08ac02 1200 1a00 2000 2a00 3000 3a00"));

    answer({.result = RET_SUCCESS, .confDesc = {{300, "数学", "d", 1, {}, 200}}});
    EXPECT_EQ(joins, 1);
    EXPECT_EQ(conference.conference_info().info._conference_name, "数学");
    Clock::advance(6s);
    EXPECT_TRUE(conference.is_connectted());

    server.close();
    ASSERT_TRUE(waitUntil([&] { return !failures.isEmpty(); }));
    const auto oldRecord = conference.node_info();
    oldRecord->status = NR_HAND_UP;
    conference.set_node_id(8);
    EXPECT_EQ(encodePdu(*conference.node_info()),
              encodePdu(RCNodeInfoRecordPdu{.nodeId = 8, .name = "Ann", .role = NR_MASTER, .userId = "u1"}));
    EXPECT_EQ(oldRecord->nodeId, 7);

    Clock::advance(5s);
    const auto request = decodePdu<RCConferenceJoinRequestPdu>(acceptUpToJoinRequest().data);
    EXPECT_EQ(request.initiator, 8);
    EXPECT_EQ(request.confDesc->capacity, 200);
    EXPECT_EQ(request.confDesc->mode, 1);
    EXPECT_EQ(failures, QStringList({"socket.close.Error", "NetConnection.RECONNECT"}));

    answer({.result = RET_SUCCESS});
    EXPECT_EQ(joins, 2);
    EXPECT_EQ(conference.conference_info().info._conference_name, "数学");
}

TEST_F(Session, TheFourthUnansweredJoinAsksForAnotherServer)
{
    open();
    for (int miss = 1; miss <= 4; ++miss) {
        acceptUpToJoinRequest();
        Clock::advance(5s);
        EXPECT_FALSE(conference.is_connectted());
        EXPECT_EQ(failures.count("socket.reselect.mcu"), miss == 4 ? 1 : 0);
        Clock::advance(5s);
    }
}

TEST_F(Session, ARefusedJoinIsRetriedTwentyFiveTimes)
{
    open();
    acceptUpToJoinRequest();
    answer({.result = RET_INVALID_PASSWORD});
    Clock::advance(24s);
    answer({.result = RET_FULL_CAPACITY});
    EXPECT_TRUE(refusals.isEmpty());
    Clock::advance(10s);
    EXPECT_EQ(refusals, QList<qint32>{RET_FULL_CAPACITY});

    conference.join_channel(12, 12);
    for (int retry = 0; retry < 25; ++retry)
        ASSERT_EQ(server.readEnvelope().subType, RCPDU_CONFERENCE_JOIN_REQUEST);
    EXPECT_EQ(server.readEnvelope().subType, RCPDU_CHANNEL_JOIN_REQUEST);
}

// A member whose link came back to a class that had filled meanwhile, or had not yet let her old node go, tries again
// on a new link after the last retry, and comes back once there is room. A first join that is refused stays refused.
TEST_F(Session, AMemberRefusedOnHerWayBackJoinsAgainOnANewLink)
{
    open();
    acceptUpToJoinRequest();
    answer({.result = RET_FULL_CAPACITY});
    Clock::advance(30s);
    EXPECT_EQ(refusals, QList<qint32>{RET_FULL_CAPACITY});
    Clock::advance(10s);
    EXPECT_TRUE(conference.is_connectted()) << "the first refusal is the user's answer";

    refusals.clear();
    answer({.result = RET_SUCCESS});
    server.close();
    ASSERT_TRUE(waitUntil([&] { return failures.contains("socket.close.Error"); }));
    Clock::advance(5s);
    acceptUpToJoinRequest();
    answer({.result = RET_FULL_CAPACITY});
    Clock::advance(30s);
    EXPECT_EQ(refusals, QList<qint32>{RET_FULL_CAPACITY});
    ASSERT_TRUE(server.waitForClose());

    Clock::advance(5s);
    acceptUpToJoinRequest();
    answer({.result = RET_SUCCESS});
    EXPECT_EQ(joins, 2);
    Clock::advance(40s);
    EXPECT_TRUE(conference.is_connectted());
    EXPECT_EQ(refusals, QList<qint32>{RET_FULL_CAPACITY});
}

// Removed from the class, the class over, or its password changed while her link was down: waiting does not bring her
// back, so she does not knock at the server for the rest of the day.
class RefusedOnHerWayBack : public Session, public testing::WithParamInterface<RCPduResult_E> {};

TEST_P(RefusedOnHerWayBack, ForAnotherReasonThanRoomStaysRefusedOnHerLink)
{
    join();
    server.close();
    ASSERT_TRUE(waitUntil([&] { return failures.contains("socket.close.Error"); }));
    Clock::advance(5s);
    acceptUpToJoinRequest();
    answer({.result = GetParam()});
    Clock::advance(30s);
    EXPECT_EQ(refusals, QList<qint32>{GetParam()});
    EXPECT_TRUE(conference.is_connectted());
    Clock::advance(20s);
    EXPECT_TRUE(conference.is_connectted()) << "no new link";
    EXPECT_EQ(refusals, QList<qint32>{GetParam()});
    EXPECT_EQ(joins, 1);
}

INSTANTIATE_TEST_SUITE_P(Reasons, RefusedOnHerWayBack,
                         testing::Values(RET_USER_REJECTED, RET_INVALID_CONFERENCE, RET_INVALID_PASSWORD));

TEST_F(Session, SuccessEndsTheRetries)
{
    open();
    acceptUpToJoinRequest();
    answer({.result = RET_FULL_CAPACITY});
    Clock::advance(10s);
    answer({.result = RET_SUCCESS});
    Clock::advance(30s);
    EXPECT_EQ(joins, 1);
    EXPECT_TRUE(refusals.isEmpty());
}

// On a slow link the retries go on until the success comes back, and the server answers each of them as well.
TEST_F(Session, AnswersToRetriesThatWereStillOutChangeNothingOnceTheClassIsJoined)
{
    open();
    acceptUpToJoinRequest();
    answer({.result = RET_FULL_CAPACITY});
    Clock::advance(2s);
    for (int retry = 0; retry < 2; ++retry)
        ASSERT_EQ(server.readEnvelope().subType, RCPDU_CONFERENCE_JOIN_REQUEST);

    answer({.result = RET_SUCCESS});
    answer({.result = RET_SUCCESS});
    answer({.result = RET_FULL_CAPACITY});
    Clock::advance(30s);
    EXPECT_EQ(joins, 1);
    EXPECT_TRUE(refusals.isEmpty());
    conference.join_channel(12, 12);
    EXPECT_EQ(server.readEnvelope().subType, RCPDU_CHANNEL_JOIN_REQUEST);

    // The next link joins afresh.
    server.close();
    ASSERT_TRUE(waitUntil([&] { return failures.contains("socket.close.Error"); }));
    Clock::advance(5s);
    acceptUpToJoinRequest();
    answer({.result = RET_SUCCESS});
    EXPECT_EQ(joins, 2);
}

TEST_F(Session, EntitiesSendThroughEnvelopes)
{
    join();
    RecordingApe ape(12);
    EXPECT_EQ(ape.join_channel(12), R_ERROR);
    EXPECT_EQ(ape._delete_table_item(1, 1), R_ERROR);
    conference.register_ape(12, &ape);

    EXPECT_EQ(ape.join_channel(12), R_OK);
    EXPECT_EQ(server.read(64), hex("01 0000003b 0878 1067 1807 20ac02 280c 300c 3801 4001 4800 5200 5865 60ffffffff0f"
                                   "6800 7000 7a00 820100 8a0100 920100 9a0100 520a 08ffffffff0f 1007 180c"));
    EXPECT_EQ(ape.join_channel(12), R_ERROR);

    ape._update_table_item(786433, 5, "r");
    EXPECT_EQ(server.readPayload(),
              hex("087d 10d301 1807 20ac02 280c 3000 3801 4001 4800 5200 5865 60ffffffff0f"
                  "6800 7000 7a00 820100 8a0100 920100 9a0100 522d 08ffffffff0f"
                  "1225 08d201 1220 08ffffffff0f 10e801 18818030 2200 220f 08ffffffff0f 1207 0805 1007 1a0172"));

    ape.join_channel(13);
    server.readEnvelope();
    ape._leave_all_channel();
    const auto leave = server.readEnvelope();
    EXPECT_EQ(leave.channelId, 0);
    EXPECT_EQ(leave.data, hex("08ffffffff0f 1007 180c 180d"));
    EXPECT_EQ(ape.join_channel(12), R_OK);
}

TEST_F(Session, StrayTrafficIsDroppedUnlessTheConferenceEntityIsMissing)
{
    join();
    RecordingApe ape(12);
    conference.register_ape(12, &ape);
    server.send({.type = RCPDU_UNIFORM_SEND_DATA_REQUEST, .subType = RCPDU_CHAT_SEND_DATA_REQUEST, .sessionId = 12});
    server.send({.type = RCPDU_SEND_DATA_REQUEST, .subType = RCPDU_CHAT_SEND_DATA_REQUEST, .sessionId = 17});
    waitForDelivery();
    EXPECT_TRUE(ape.calls.isEmpty());

    server.send({.type = RCPDU_SEND_DATA_REQUEST, .sessionId = 11});
    EXPECT_TRUE(server.waitForClose());
}

TEST_F(Session, TheIdPoolAsksOnceAndKeepsWhatItGets)
{
    EXPECT_EQ(conference.unique_id(), std::nullopt);
    EXPECT_EQ(conference.unique_id(), std::nullopt);
    EXPECT_EQ(idRequests, 1);

    conference.add_unique_ids(5000, 6000);
    for (int id = 5999; id >= 5000; --id) {
        ASSERT_EQ(conference.unique_id(), id);
        ASSERT_EQ(idRequests, id > 5898 ? 1 : 2) << id;
        if (id == 5500)
            conference.add_unique_ids(8000, 9000);
    }
    EXPECT_EQ(conference.unique_id(), 8999);
    EXPECT_EQ(refills, 1) << "a top-up must not load the prepared documents again";
}

// Ids counted by a server that has since started anew are handed out again: they give way to the new server's, but
// only once there are some, so that the pool neither runs dry nor loads the prepared documents again.
TEST_F(Session, IdsGivenUpGoOnlyOnceTheirSuccessorsAreThere)
{
    conference.add_unique_ids(5000, 6000);
    EXPECT_EQ(conference.unique_id(), 5999);
    const qint64 before = conference.unique_id_ranges();
    conference.retire_unique_ids(before);
    EXPECT_EQ(conference.unique_id(), 5998) << "nothing has come to take their place yet";

    conference.add_unique_ids(3000, 4000);
    EXPECT_EQ(conference.unique_id(), 3999);
    conference.retire_unique_ids(before);
    conference.add_unique_ids(7000, 8000);
    for (int id = 3998; id >= 3000; --id)
        ASSERT_EQ(conference.unique_id(), id);
    EXPECT_EQ(conference.unique_id(), 7999);
    EXPECT_EQ(refills, 1);
}

// The new server may hand out again the very ranges that this node drew before: the ids it took from them are rows of
// the class, whether their range was used up or not.
TEST_F(Session, IdsTakenBeforeAreNotTakenAgainFromTheSameRangeHandedOutAnew)
{
    conference.add_unique_ids(2000, 2002);
    conference.add_unique_ids(3000, 4000);
    for (const qint32 id : {2001, 2000, 3999, 3998})
        ASSERT_EQ(conference.unique_id(), id);
    conference.retire_unique_ids(conference.unique_id_ranges());

    conference.add_unique_ids(3000, 4000);
    EXPECT_EQ(conference.unique_id(), 3997);
    conference.add_unique_ids(2000, 2003);
    for (int id = 3996; id >= 3000; --id)
        ASSERT_EQ(conference.unique_id(), id);
    EXPECT_EQ(conference.unique_id(), 2002);
    EXPECT_EQ(conference.unique_id(), std::nullopt);
}

TEST_F(Session, AnIdRequestThatWasLostWithItsLinkIsMadeAgain)
{
    conference.unique_id();
    join();
    conference.unique_id();
    EXPECT_EQ(idRequests, 2);
}

} // namespace
} // namespace mirvala::test
