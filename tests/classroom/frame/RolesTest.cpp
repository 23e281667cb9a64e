#include "FrameTest.h"
#include "classroom/sharing/RCVoteEvent.h"
#include "support/TcpRelay.h"

namespace mirvala::test {
namespace {

class Roles : public FrameTest {
protected:
    void see(int nodeId, int role, const QString& userId = "0")
    {
        const RCNodeInfoRecordPdu record{.nodeId = nodeId, .role = role, .userId = userId};
        facade.send(notify::UPDATE_ROSTER, {.item = std::make_shared<RCNodeInfoRecordPdu>(record)});
    }

    int roleInRoster() { return meeting().get_node_role(config().nodeID); }
};

TEST_F(Roles, ThereIsOneHostAndOnePresenter)
{
    joinAsHost([] { config().supportRecord = true; });
    see(5, NR_MASTER);
    EXPECT_TRUE(config().isNormal() && frame.whiteboard()->isLocked());
    ASSERT_EVENTUALLY(roleInRoster() == NR_NORMAL);

    facade.send(notify::AUTHORIZE, {"127", config().nodeID});
    EXPECT_TRUE(config().isPresenter() && !frame.whiteboard()->isLocked());
    ASSERT_EVENTUALLY(roleInRoster() == NR_SLAVE);

    // Rights taken from another pupil make nobody presenter, so they leave this one presenting; any right given to
    // another makes that one presenter instead.
    facade.send(notify::AUTHORIZE, {"0", 5});
    EXPECT_TRUE(config().isPresenter() && !frame.whiteboard()->isLocked());
    EXPECT_EQ(roleInRoster(), NR_SLAVE);
    facade.send(notify::AUTHORIZE, {"1", 5});
    EXPECT_TRUE(config().isNormal() && frame.whiteboard()->isLocked());
    ASSERT_EVENTUALLY(roleInRoster() == NR_NORMAL);

    // A single right makes this pupil presenter, with the pen and the sharing, until the rights are taken back.
    for (const char* rights : {"1", "2", "3"}) {
        SCOPED_TRACE(rights);
        facade.send(notify::AUTHORIZE, {rights, config().nodeID});
        EXPECT_TRUE(config().isPresenter() && !frame.whiteboard()->isLocked());
        ASSERT_EVENTUALLY(roleInRoster() == NR_SLAVE);
        facade.send(notify::AUTHORIZE, {"0", config().nodeID});
        EXPECT_TRUE(config().isNormal() && frame.whiteboard()->isLocked());
        ASSERT_EVENTUALLY(roleInRoster() == NR_NORMAL);
    }

    Recorder hints(facade, notify::CHAT_APP_INFO);
    facade.send(notify::SET_HOST, config().nodeID);
    ASSERT_EVENTUALLY(config().isHost());
    see(config().nodeID, NR_MASTER);
    EXPECT_FALSE(frame.whiteboard()->isLocked());
    EXPECT_EQ(hints.size(), 1);
}

// Presenting and teaching end where they began: whoever came as assistant still assists when either is over, however
// it ends.
TEST_F(Roles, AnAssistantWhoPresentedOrTaughtIsAnAssistantAgain)
{
    frame.join(servers, UserType::Attendee, "Asta", [] { config().userRole = "assistant"; });
    ASSERT_EVENTUALLY(roleInRoster() == NR_ASSISTANT);
    const auto isAssistantAgain = [&] {
        EXPECT_TRUE(config().isAssistant()) << qPrintable(config().userRole.value_or("none"));
        EXPECT_TRUE(frame.whiteboard()->isLocked());
        ASSERT_EVENTUALLY(roleInRoster() == NR_ASSISTANT);
    };

    const struct {
        const char* ending;
        std::function<void()> end;
    } endings[] = {
        {"the host takes the rights back",
         [&] {
             facade.send(notify::AUTHORIZE, {"0", config().nodeID});
         }},
        {"the host makes another presenter",
         [&] {
             facade.send(notify::AUTHORIZE, {"127", 5});
         }},
    };
    for (const auto& each : endings) {
        SCOPED_TRACE(each.ending);
        facade.send(notify::AUTHORIZE, {"127", config().nodeID});
        ASSERT_TRUE(config().isPresenter());
        ASSERT_EVENTUALLY(roleInRoster() == NR_SLAVE);
        each.end();
        isAssistantAgain();
    }

    // Handed the host's role, by way of presenting, and then relieved of it by another host.
    facade.send(notify::AUTHORIZE, {"127", config().nodeID});
    ASSERT_EVENTUALLY(roleInRoster() == NR_SLAVE);
    facade.send(notify::SET_HOST, config().nodeID);
    ASSERT_EVENTUALLY(config().isHost() && !meeting().conference_ape()->ownRowInFlight());
    see(5, NR_MASTER);
    isAssistantAgain();
}

// An observer who stands in for the teacher is seen while it teaches or presents, and unseen again when that ends.
TEST_F(Roles, AnObserverWhoPresentedOrTaughtGoesUnseenAgain)
{
    frame.join(servers, UserType::Attendee, "Olek", [] { config().userRole = "invisible"; });
    ASSERT_EVENTUALLY(roleInRoster() == NR_INVISIBLE);
    const auto isUnseenAgain = [&] {
        EXPECT_TRUE(config().isInvisible()) << qPrintable(config().userRole.value_or("none"));
        EXPECT_TRUE(frame.whiteboard()->isLocked());
        ASSERT_EVENTUALLY(roleInRoster() == NR_INVISIBLE);
    };

    facade.send(notify::AUTHORIZE, {"127", config().nodeID});
    ASSERT_EVENTUALLY(roleInRoster() == NR_SLAVE);
    facade.send(notify::AUTHORIZE, {"0", config().nodeID});
    isUnseenAgain();

    facade.send(notify::SET_HOST, config().nodeID);
    ASSERT_EVENTUALLY(config().isHost() && !meeting().conference_ape()->ownRowInFlight());
    see(5, NR_MASTER);
    isUnseenAgain();
}

// Of two claims at one moment the server hands one out last: its writer, whose row is still on its way when the
// other arrives, keeps the role; the other steps down once that row reaches it.
TEST_F(Roles, AHostWhoseOwnRowIsStillOnItsWayKeepsTheRole)
{
    joinAsHost();
    RCConferenceApe& ape = *meeting().conference_ape();
    ASSERT_EVENTUALLY(!ape.ownRowInFlight());
    ape.update_role(NR_MASTER);
    ASSERT_TRUE(ape.ownRowInFlight());
    see(5, NR_MASTER);
    EXPECT_TRUE(config().isHost());
    EXPECT_FALSE(frame.whiteboard()->isLocked());

    ASSERT_EVENTUALLY(!ape.ownRowInFlight());
    see(5, NR_MASTER);
    EXPECT_TRUE(config().isNormal());
    ASSERT_EVENTUALLY(roleInRoster() == NR_NORMAL);
}

TEST_F(Roles, GuestsAndOlderLoginsDisplaceNobody)
{
    joinAsHost();
    Recorder logouts(frame, RCMainFrameEvent::LOG_OUT);
    see(config().nodeID - 1, NR_NORMAL, *config().userID);
    for (const char* guest : {"0", ""}) {
        config().userID = guest;
        see(config().nodeID + 1, NR_NORMAL, guest);
    }
    EXPECT_TRUE(logouts.empty());
}

TEST_F(Roles, ALoginThatWasThereFirstIsOlderWhateverItsNodeId)
{
    QObject listener;
    facade.listen(notify::CONNECTTED, &listener, [this] { see(config().nodeID + 1, NR_NORMAL, *config().userID); });
    Recorder logouts(frame, RCMainFrameEvent::LOG_OUT);
    joinAsHost();
    ASSERT_TRUE(logouts.empty());
    // It changes its row as it goes, as a host does who steps down for this login.
    see(config().nodeID + 1, NR_MASTER, *config().userID);
    see(config().nodeID + 1, NR_NORMAL, *config().userID);
    EXPECT_TRUE(logouts.empty());

    see(config().nodeID + 2, NR_NORMAL, *config().userID);
    EXPECT_EQ(logouts.size(), 1);
}

// The later login's row may reach this node first as a new row: a login whose link came back is one, since the row
// it writes on the way in is its first. A guest is nobody's later login.
TEST_F(Roles, ALaterLoginThatArrivesAsANewRowPutsThisOneOut)
{
    Recorder logouts(frame, RCMainFrameEvent::LOG_OUT);
    joinAsHost();
    const auto insert = [this](int nodeId, const QString& userId) {
        const RCNodeInfoRecordPdu record{.nodeId = nodeId, .role = NR_NORMAL, .userId = userId};
        facade.send(notify::INSERT_ROSTER, {.item = std::make_shared<RCNodeInfoRecordPdu>(record)});
    };
    insert(config().nodeID + 1, "0");
    insert(config().nodeID - 1, *config().userID);
    EXPECT_TRUE(logouts.empty());
    insert(config().nodeID + 2, *config().userID);
    EXPECT_EQ(logouts.size(), 1);
}

// A link lost before the class was set up saw nobody's role. The host comes back as she would have come the first
// time, and a host whom the roster shows before her own row is no successor named while she was away.
TEST_F(Roles, AHostWhoseLinkWasLostBeforeTheSetUpComesBackAsAtAFirstEntry)
{
    TcpRelay line(servers.conferences().port());
    QObject listener;
    int joins = 0;
    facade.listen(notify::CONNECTTED, &listener, [&] {
        if (++joins == 1) {
            ASSERT_FALSE(meeting().conference_ape()->conf_inited());
            line.setRefusing(true);
            line.cut();
        } else {
            see(5, NR_MASTER);
        }
    });
    servers.configureFor(UserType::Host, "Teacher");
    config().mcuServerPort = line.port();
    frame.login();
    ASSERT_EVENTUALLY(joins == 1);
    ASSERT_EVENTUALLY(!meeting().requests().canSend());
    line.setRefusing(false);
    ASSERT_EVENTUALLY(joins == 2 || (Clock::advance(1s), false));
    ASSERT_TRUE(meeting().has_rejoined());
    EXPECT_TRUE(config().isHost());
    EXPECT_FALSE(frame.whiteboard()->isLocked());
    ASSERT_EVENTUALLY(meeting().conference_ape()->conf_inited());
    EXPECT_EVENTUALLY(roleInRoster() == NR_MASTER);
}

TEST_F(Roles, TheHostGetsVotesAndRecordsOnceADeviceIsOpen)
{
    joinAsHost([] { config().autoRecord = config().supportRecord = true; });
    RCVoteQuestionPdu card;
    card.answers = {"1", "0"};
    frame.send(RCVoteEvent::VOTE_SUBMIT, card);
    EXPECT_EVENTUALLY(frame.calls.contains("2 answers of Teacher"));

    frame.send(RCMainFrameEvent::START_CLASS);
    EXPECT_FALSE(frame.calls.contains("record"));
    Clock::advance(1s);
    EXPECT_EQ(frame.calls.count("record"), 1);
}

// A host whose camera opens, as it does again by itself when a lost link comes back, may find during the wait that
// somebody else has taken the class over meanwhile. The recording is the host's: a pupil's program that began one
// could not even stop it, as a pupil has no record button.
TEST_F(Roles, AHostWhoStepsDownBeforeTheAutomaticRecordingBeginsRecordsNothing)
{
    joinAsHost([] { config().autoRecord = config().supportRecord = true; });
    ASSERT_EVENTUALLY(meeting().conference_ape()->conf_inited() && !meeting().conference_ape()->ownRowInFlight());
    frame.send(RCMainFrameEvent::START_CLASS);
    see(5, NR_MASTER);
    ASSERT_TRUE(config().isNormal());
    Clock::advance(1s);
    EXPECT_FALSE(frame.calls.contains("record"));
}

// The class's prepared documents open a second after the ids come, and the role may go meanwhile: a pupil's program
// that opened them would share them with the class, from the pupil.
TEST_F(Roles, ThePreparedDocumentsOpenOnlyIfTheUserStillTeachesWhenTheWaitEnds)
{
    joinAsHost([] {
        config().docListPrepare =
            QList<PreparedFile>{{.absoluteDocURL = "http://127.0.0.1:1/doc/a.pdf", .docName = "Worksheet"}};
    });
    ASSERT_EVENTUALLY(meeting().conference_ape()->conf_inited() && !meeting().conference_ape()->ownRowInFlight());
    // The host's entry opens them.
    Clock::advance(1s);
    ASSERT_EVENTUALLY(frame.docShare()->items().size() == 1);
    frame.docShare()->removeItemAt(frame.docShare()->items().first().tabID);
    config().docListLoaded.clear();

    facade.send(notify::LOAD_PREPARE_DOCUMENT);
    see(5, NR_MASTER);
    ASSERT_TRUE(config().isNormal());
    Clock::advance(1s);
    EXPECT_TRUE(frame.docShare()->items().isEmpty());
}

} // namespace
} // namespace mirvala::test
