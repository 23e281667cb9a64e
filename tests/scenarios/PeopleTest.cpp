#include "classroom/chat/RCChat.h"
#include "classroom/participants/RCUserList.h"
#include "foundation/Config.h"
#include "foundation/Settings.h"
#include "meeting/proxies/MeetingProxy.h"
#include "protocol/RCConst.h"
#include "runtime/Texts.h"
#include "support/TcpRelay.h"
#include "support/frame/BareFrame.h"
#include "support/ui/Lesson.h"
#include "support/ui/Ui.h"

namespace mirvala::test {
namespace {

/// Only desktops can change the chat mode.
class FrameWithChat : public BareFrame {
public:
    RCChat* chat() const override { return m_chat; }
    RCUserListBase* userlist() const override { return m_users; }

private:
    RCChat* m_chat = makeView<RCChat>(this);
    RCUserList* m_users = makeView<RCUserList>(this);
};

/// The class edition's list, in which the host or presenter gives a flower to anybody's row.
class FrameWithClassList : public BareFrame {
public:
    RCUserListBase* userlist() const override { return m_users; }

private:
    RCUserListClass* m_users = makeView<RCUserListClass>(this);
};

class People : public Lesson {
protected:
    /// The roster is what tells a client who the host is, so the lesson begins when everybody has all of it.
    static void gather(const QList<Member*>& members, int count)
    {
        for (Member* member : members)
            ASSERT_EVENTUALLY(member->shows(QString("(%1)").arg(count), "userTab"));
    }

    /// The node of the member of that name in the class's roster; 0 while it has none.
    int nodeNamed(const QString& name)
    {
        const auto meeting = ApplicationFacade::getInstance().retrieveProxy<MeetingProxy>();
        for (const qint32 node : conference().rowIds(RCConst_E::CONFERENCE_OBJ_ROSTER_ID))
            if (meeting->get_node_name(node) == name)
                return node;
        return 0;
    }

    /// A desktop teacher in this process, whose link to the conference goes through `line`.
    FrameWithChat& hostBehind(TcpRelay& line, Ui& ui)
    {
        demoClass().setParameter("serverPort", QString::number(line.port()));
        auto& host = ui.show<FrameWithChat>();
        host.join(servers, UserType::Host, "Teacher");
        demoClass().parameters.pop_back();
        return host;
    }

    static void say(Member& member, const QString& text)
    {
        member.tap("chatTab");
        member.type("chatInput", text);
        member.press(Qt::Key_Return);
    }

    /// The host makes Anna presenter, she opens "Add a picture", and the host takes the role back.
    static void takeBackThePresenterWhileAPictureIsChosen(Member& teacher, Member& anna, const QString& source)
    {
        teacher.openRow("Anna");
        teacher.tap("setPresenter:" + localized("AuthPresenter"));
        anna.tap("userTab");
        anna.waitFor("row:Anna(me)(presenter)");
        anna.openSharingList();
        anna.tap("upPicBtn");
        if (!source.isEmpty())
            anna.tap(source);
        teacher.openRow("Anna(presenter)");
        teacher.tap("setPresenter:" + localized("DisablePresenter"));
        // She writes her own row, so once the host sees it she knows.
        EXPECT_EVENTUALLY(teacher.texts("row").contains("Anna"));
    }

    QStringList archived() { return servers.portal().chats().messages(); }
};

TEST_F(People, InHostChatAPupilsLineReachesOnlyTheStaff)
{
    Member& host = enterHost();
    Member& presenter = enter(UserType::Presenter, "Paul");
    Member& anna = enterPupil("Anna");
    Member& bert = enterPupil("Bert");
    gather({&host, &presenter, &anna, &bert}, 4);
    bert.tap("userTab");

    const QString question = "Is <b>a</b> &lt; b?";
    say(anna, question);
    for (Member* reader : {&host, &presenter, &anna})
        EXPECT_EVENTUALLY(reader->texts("message") == QStringList{"Anna", question});
    say(host, "Yes");
    say(host, "Page 3, please");

    EXPECT_EVENTUALLY(bert.texts("unreadBadge") == QStringList{"2"});
    EXPECT_FALSE(anna.has("unreadBadge"));
    bert.tap("chatTab");
    EXPECT_EVENTUALLY(bert.texts("bubble") == QStringList{"Yes", "Page 3, please"});
    EXPECT_FALSE(bert.has("unreadBadge"));
}

TEST_F(People, InFreeChatItReachesEverybody)
{
    Ui ui("desktop");
    auto& host = ui.show<FrameWithChat>();
    host.join(servers, UserType::Host, "Teacher");
    ASSERT_EVENTUALLY((host.chat()->send(RCChatEvent::CHANGE_MODE_EVENT, {"host", ChatModeChange::TO_FREE_CHAT}),
                       host.chat()->chatMode() == RCChatEvent::FREE_CHAT));
    Member& anna = enterPupil("Anna");
    Member& bert = enterPupil("Bert");
    gather({&anna, &bert}, 3);

    say(anna, "Hello all");
    bert.waitFor("message:Hello all");
    ASSERT_EVENTUALLY(host.chat()->msgHistoryArray().size() == 1);
    EXPECT_EQ(host.chat()->msgHistoryArray().first().header(), "Anna to everybody");
}

// After a break in its link the server reports the class's rows again, the row of the modes among them. The modes
// have not changed, and a teacher who was talking to one pupil goes on talking to her alone.
TEST_F(People, APrivateConversationOutlivesABreakInTheLink)
{
    TcpRelay hostLine{servers.conferences().port()};
    Ui ui("desktop");
    auto& host = hostBehind(hostLine, ui);
    RCChat& chat = *host.chat();
    ASSERT_EVENTUALLY((chat.send(RCChatEvent::CHANGE_MODE_EVENT, {"host", ChatModeChange::TO_FREE_CHAT}),
                       chat.chatMode() == RCChatEvent::FREE_CHAT));
    Member& anna = enterPupil("Anna");
    Member& bert = enterPupil("Bert");
    gather({&anna, &bert}, 3);

    const auto meeting = ApplicationFacade::getInstance().retrieveProxy<MeetingProxy>();
    const auto nodeOf = [&](const QString& name) {
        const QList<qint32> nodes = conference().rowIds(RCConst_E::CONFERENCE_OBJ_ROSTER_ID);
        const auto found = std::ranges::find(nodes, name, [&](qint32 node) { return meeting->get_node_name(node); });
        return found == nodes.end() ? 0 : *found;
    };
    ASSERT_EVENTUALLY(nodeOf("Anna") > 0);
    const int annaNode = nodeOf("Anna");
    ApplicationFacade::getInstance().send(notify::PRIVATE_CHAT, {annaNode, "Anna"});
    ASSERT_EQ(chat.addresseeNames(), (QStringList{"Everybody", "Anna"}));

    const int links = hostLine.acceptedCount();
    hostLine.cut();
    ASSERT_EVENTUALLY((Clock::advance(1s), hostLine.acceptedCount() > links && hostLine.openCount() == 1));
    ASSERT_EVENTUALLY((Clock::advance(1s), meeting->is_node_exit(config().nodeID)));
    settle(2s);

    EXPECT_EQ(chat.addresseeNames(), (QStringList{"Everybody", "Anna"}));
    chat.send(RCChatEvent::SEND_MESSAGE, QString("Just for you"));
    anna.tap("chatTab");
    EXPECT_EVENTUALLY(anna.texts("message").contains("Just for you"));
    ASSERT_EVENTUALLY(!chat.msgHistoryArray().isEmpty());
    EXPECT_EQ(chat.msgHistoryArray().size(), 1) << "the line comes back once";
    EXPECT_EQ(chat.msgHistoryArray().last().toNodeID, annaNode);
    EXPECT_EQ(anna.texts("message").count("Just for you"), 1);
    bert.tap("chatTab");
    settle(1s);
    EXPECT_FALSE(bert.texts("message").contains("Just for you")) << "a line for one pupil reached the class";
}

// Anna, in the class as a guest, loses her link without a word and comes back as a new node, while the server still
// lists her lost one. The teacher, talking to her alone, still writes to that node: the line is hers, and she sees it.
TEST_F(People, APrivateLineToAPupilsLostNodeStillReachesHerAfterSheIsBack)
{
    TcpRelay annasLine{servers.conferences().port()};
    Ui ui("desktop");
    auto& host = ui.show<FrameWithChat>();
    host.join(servers, UserType::Host, "Teacher");
    demoClass().setParameter("serverPort", QString::number(annasLine.port()));
    QStringList guest = servers.portal().link(UserType::Attendee, "Anna").split(',');
    guest[3] = "0";
    Member anna(servers, {guest.join(',')});
    anna.arrive();
    demoClass().parameters.pop_back();
    gather({&anna}, 2);
    ASSERT_EVENTUALLY(nodeNamed("Anna") > 0);
    const int lost = nodeNamed("Anna");
    ApplicationFacade::getInstance().send(notify::PRIVATE_CHAT, {lost, "Anna"});

    annasLine.forget();
    const int links = annasLine.acceptedCount();
    anna.advanceClock(65s);
    ASSERT_EVENTUALLY(annasLine.acceptedCount() > links || (anna.advanceClock(5s), false));
    ASSERT_EVENTUALLY(conference().memberCount() == 3) << "her lost node is still listed beside her new one";
    settle(2s);

    host.chat()->send(RCChatEvent::SEND_MESSAGE, QString("Just for you"));
    ASSERT_EVENTUALLY(!host.chat()->msgHistoryArray().isEmpty());
    ASSERT_EQ(host.chat()->msgHistoryArray().last().toNodeID, lost);
    anna.tap("chatTab");
    EXPECT_EVENTUALLY(anna.texts("message").contains("Just for you"));
}

/// A desktop host in this process, whose link goes through a relay, and Anna, both with the whole roster, and Anna's
/// row in the host's list.
class PeopleBehindARelay : public People {
protected:
    void SetUp() override
    {
        gather({&anna}, 2);
        ASSERT_EVENTUALLY(annaNode() > 0 && list.lookOf(annaNode()).nodeId == annaNode());
    }
    int annaNode() { return nodeNamed("Anna"); }
    /// The host, whose link was forgotten while it had the node id `before`, is back with Anna's row at `node`.
    void awaitHostBack(int before, int node)
    {
        ASSERT_EVENTUALLY(config().nodeID != before || (Clock::advance(5s), false));
        ASSERT_EVENTUALLY((Clock::advance(1s), list.lookOf(node).nodeId == node));
        settle(1s);
    }
    /// Anna's own list shows her, and not presenting.
    void expectAnnaNotPresenting()
    {
        anna.tap("userTab");
        EXPECT_EVENTUALLY(anna.has("row:Anna(me)"));
        EXPECT_FALSE(anna.has("row:Anna(me)(presenter)"));
    }

    TcpRelay hostLine{servers.conferences().port()};
    Ui ui{"desktop"};
    FrameWithChat& host = hostBehind(hostLine, ui);
    RCUserList& list = static_cast<RCUserList&>(*host.userlist());
    Member& anna = enterPupil("Anna");
};

// The host makes Anna presenter and switches her microphone on a link that a firewall has forgotten. Both are lost
// with it: back in the class she is no presenter, and her row at the host claims no rights for her either, and shows
// her microphone as it is.
TEST_F(PeopleBehindARelay, APresenterGrantLostOnASilentLinkLeavesTheRowAsTheClassHasIt)
{
    const int node = annaNode();
    const int before = config().nodeID;
    const bool micWasOn = list.lookOf(node).micOn;
    hostLine.forget();
    list.presenterChanged(node, true);
    list.micClicked(node);
    EXPECT_TRUE(list.lookOf(node).rightsLocked);
    EXPECT_NE(list.lookOf(node).micOn, micWasOn);

    ASSERT_NO_FATAL_FAILURE(awaitHostBack(before, node));
    expectAnnaNotPresenting();
    const RowLook row = list.lookOf(node);
    EXPECT_FALSE(row.presenterTicked);
    EXPECT_FALSE(row.rightsLocked);
    EXPECT_FALSE(row.annotateTicked);
    EXPECT_FALSE(row.shareDocTicked);
    EXPECT_EQ(row.micOn, micWasOn) << "her microphone as it is, not as the lost click asked";
}

// The annotate box is a presenter grant too: ticked on a forgotten link, it is lost with it, and back in the class her
// row at the host shows no right that she lacks, so that the next tick grants it and does not take it back.
TEST_F(PeopleBehindARelay, ASingleRightLostOnASilentLinkLeavesNoBoxTicked)
{
    const int node = annaNode();
    const int before = config().nodeID;
    hostLine.forget();
    list.annotateChanged(node, true);
    EXPECT_TRUE(list.lookOf(node).annotateTicked);

    ASSERT_NO_FATAL_FAILURE(awaitHostBack(before, node));
    expectAnnaNotPresenting();
    EXPECT_FALSE(list.lookOf(node).annotateTicked);

    // As a click on the box: it flips what the row shows.
    list.annotateChanged(node, !list.lookOf(node).annotateTicked);
    EXPECT_EVENTUALLY(anna.has("row:Anna(me)(presenter)"));
    EXPECT_EVENTUALLY(list.lookOf(node).rightsLocked);
}

// Anna may annotate and share documents, and either right makes her presenter. The host's link is then forgotten by a
// firewall: back in the class her row at the host still shows her presenting with every right, and the presenter box
// takes them back.
TEST_F(PeopleBehindARelay, SingleRightsThatMadeAPresenterStayShownAfterTheHostsLinkIsLost)
{
    const int node = annaNode();
    list.annotateChanged(node, true);
    list.shareDocChanged(node, true);
    ASSERT_EVENTUALLY(anna.authority() == 3);
    anna.tap("userTab");
    EXPECT_EVENTUALLY(anna.has("row:Anna(me)(presenter)"));
    ASSERT_EVENTUALLY(list.lookOf(node).rightsLocked);

    const int before = config().nodeID;
    hostLine.forget();
    ASSERT_NO_FATAL_FAILURE(awaitHostBack(before, node));
    const RowLook row = list.lookOf(node);
    EXPECT_TRUE(row.presenterTicked);
    EXPECT_TRUE(row.rightsLocked);
    EXPECT_TRUE(row.annotateTicked && row.shareDocTicked);

    list.presenterChanged(node, false);
    EXPECT_EVENTUALLY(anna.authority() == 0);
    EXPECT_EVENTUALLY(anna.has("row:Anna(me)") && !anna.has("row:Anna(me)(presenter)"));
}

// The host takes the presenter role back from Anna while her link is silently dead. The command never reaches her,
// and her computer comes back as a new node still announcing the role: the host's choice holds all the same, and
// she is back as a pupil, at the host and on her own screen.
TEST_F(People, APresenterRoleTakenBackWhileHerLinkIsDeadStaysTakenWhenSheIsBack)
{
    TcpRelay annasLine{servers.conferences().port()};
    Ui ui{"desktop"};
    auto& host = ui.show<FrameWithChat>();
    host.join(servers, UserType::Host, "Teacher");
    auto& list = static_cast<RCUserList&>(*host.userlist());
    demoClass().setParameter("serverPort", QString::number(annasLine.port()));
    Member& anna = enterPupil("Anna");
    demoClass().parameters.pop_back();
    gather({&anna}, 2);
    const int before = nodeNamed("Anna");
    ASSERT_EVENTUALLY(before > 0 && list.lookOf(before).nodeId == before);
    list.presenterChanged(before, true);
    anna.tap("userTab");
    anna.waitFor("row:Anna(me)(presenter)");

    annasLine.setSilent(true);
    list.presenterChanged(before, false);
    const int links = annasLine.acceptedCount();
    anna.advanceClock(65s);
    ASSERT_EVENTUALLY(annasLine.acceptedCount() > links || (anna.advanceClock(5s), false));
    settle(2s);
    annasLine.setSilent(false);
    int now = 0;
    ASSERT_EVENTUALLY(
        (Clock::advance(1s), (now = nodeNamed("Anna")) != before && now > 0 && conference().memberCount() == 2));

    EXPECT_EVENTUALLY(anna.has("row:Anna(me)") && !anna.has("row:Anna(me)(presenter)"));
    EXPECT_EVENTUALLY(list.lookOf(now).nodeId == now && !list.lookOf(now).presenterTicked);
    settle(1s);
    EXPECT_FALSE(anna.has("row:Anna(me)(presenter)"));
    EXPECT_FALSE(list.lookOf(now).presenterTicked);
    EXPECT_EQ(config().presenterID, -1);
}

TEST_F(People, ThePortalGetsEveryLineOnceDespiteAnOutage)
{
    settings().signingSecret = "s3cret";
    Member& host = enterHost();
    Member& anna = enterPupil("Anna");
    gather({&host, &anna}, 2);

    HttpServer& portal = servers.portal().http();
    portal.failNext(ChatArchive::PATH);
    say(anna, "first");
    host.waitFor("message:first");
    host.advanceClock(5min);
    ASSERT_EVENTUALLY(!portal.requests(ChatArchive::PATH).isEmpty());
    EXPECT_TRUE(archived().isEmpty());

    // To the host, the jump of the clock may have looked like a dead link.
    ASSERT_EVENTUALLY((host.advanceClock(1s), host.tap("userTab"), host.count("row") == 2));
    say(host, "second");
    host.waitFor("message:second");
    host.leave();
    EXPECT_EVENTUALLY(archived() == QStringList{"first", "second"});
    EXPECT_EQ(servers.portal().chats().records().first().userName, "Anna");
}

TEST_F(People, ClosingTheApplicationInClassStillSavesTheChat)
{
    {
        Member host(servers, UserType::Host, "Teacher");
        host.arrive();
        say(host, "Homework: page 12");
        host.waitFor("message");
    }
    EXPECT_EVENTUALLY(archived() == QStringList{"Homework: page 12"});
}

TEST_F(People, ARaisedHandShowsAtTheHostAndSortsFirst)
{
    Member& host = enterHost();
    enterPupil("Anna");
    Member& bert = enterPupil("Bert");
    host.tap("userTab");
    ASSERT_EVENTUALLY(host.texts("row") == QStringList{"Teacher(me)(host)", "Anna", "Bert"});

    bert.tap("handUpButton");
    host.waitFor("row:Bert/hand");
    EXPECT_TRUE(bert.property("handUpButton", "selected").toBool());
    EXPECT_EQ(host.texts("row"), (QStringList{"Teacher(me)(host)", "Bert", "Anna"}));

    bert.tap("handUpButton");
    EXPECT_EVENTUALLY(!host.has("hand") && host.texts("row").last() == "Bert");
}

TEST_F(People, AHandThatTheHostLowersIsLoweredOnThePupilsPhoneToo)
{
    Ui ui("desktop");
    auto& host = ui.show<FrameWithChat>();
    host.join(servers, UserType::Host, "Teacher");
    QObject listener;
    std::optional<RCNodeInfoRecordPdu> annasRow;
    ApplicationFacade::getInstance().listen(notify::UPDATE_ROSTER, &listener, [&](const RosterChange& change) {
        if (change.item->name == "Anna")
            annasRow = *change.item;
    });
    const auto raised = [&] { return annasRow && (annasRow->status & NR_HAND_UP) ? annasRow->nodeId : 0; };
    Member& anna = enterPupil("Anna");
    anna.tap("handUpButton");
    ASSERT_EVENTUALLY(raised() != 0);

    ApplicationFacade::getInstance().retrieveProxy<MeetingProxy>()->requests().SendCMDRequest(raised(), NT_HAND_DOWN,
                                                                                              "");
    EXPECT_EVENTUALLY(!anna.property("handUpButton", "selected").toBool());
    EXPECT_EVENTUALLY(raised() == 0);
    anna.tap("handUpButton");
    EXPECT_EVENTUALLY(raised() != 0) << "one tap raises the hand again";
}

TEST_F(People, FlowersGivenToAPhoneTeacherAreCountedOnADesktopPupilsList)
{
    Member& teacher = enterHost();
    TcpRelay annasLine{servers.conferences().port()};
    demoClass().setParameter("serverPort", QString::number(annasLine.port()));
    Ui ui("desktop");
    auto& anna = ui.show<FrameWithChat>();
    anna.join(servers, UserType::Attendee, "Anna");
    demoClass().parameters.pop_back();
    ui.stage().setContent(anna.userlist());
    const auto shown = [&](const QString& label) { return ui.texts("row:Teacher (host)/" + label); };
    ASSERT_EVENTUALLY(ui.has("row:Teacher (host)/giftGroup"));
    EXPECT_EVENTUALLY(shown("flowerLabel") == QStringList{"0"}) << "the teacher's phone tells the class its counts";

    const auto meeting = ApplicationFacade::getInstance().retrieveProxy<MeetingProxy>();
    auto& requests = meeting->requests();
    requests.SendCMDRequest(config().hostID, NT_SEND_FLOWER_Gift, "send.flower");
    requests.SendCMDRequest(config().hostID, NT_SEND_FLOWER_Gift, "send.flower");
    requests.SendCMDRequest(config().hostID, NT_SEND_EGG_Gift, "send.egg");
    EXPECT_EVENTUALLY(shown("flowerLabel") == QStringList{"2"} && shown("eggLabel") == QStringList{"1"});

    const int links = annasLine.acceptedCount();
    annasLine.cut();
    ASSERT_EVENTUALLY((Clock::advance(1s), annasLine.acceptedCount() > links && annasLine.openCount() == 1));
    ASSERT_EVENTUALLY((Clock::advance(1s), meeting->is_node_exit(config().nodeID)));
    ASSERT_EVENTUALLY(ui.has("row:Teacher (host)/giftGroup"));
    EXPECT_EVENTUALLY(shown("flowerLabel") == QStringList{"2"} && shown("eggLabel") == QStringList{"1"})
        << "the counts come back with the link";
    EXPECT_TRUE(teacher.isInClass());
}

// In the class edition every client tells its own counts, and a phone is given flowers there like any other; after
// a break in its link it comes back as a new node, and tells them again.
TEST_F(People, FlowersGivenToAPhonePupilAreCountedOnTheClassEditionsList)
{
    TcpRelay annasLine{servers.conferences().port()};
    demoClass().setParameter("serverPort", QString::number(annasLine.port()));
    Member& anna = enterPupil("Anna");
    demoClass().parameters.pop_back();
    Ui ui("desktop");
    auto& ben = ui.show<FrameWithClassList>();
    ben.join(servers, UserType::Presenter, "Ben");
    ui.stage().setContent(ben.userlist());
    const auto annas = [&](const QString& label) { return ui.texts("row:Anna/" + label); };
    ASSERT_EVENTUALLY(ui.has("row:Anna/flowerLabel"));
    EXPECT_EQ(annas("flowerLabel"), QStringList{"0"});
    const auto annasNode = [&] {
        for (const auto& record : ben.userlist()->users().all())
            if (record->name == "Anna")
                return record->nodeId;
        return 0;
    };
    const int firstNode = annasNode();
    ASSERT_NE(firstNode, 0);

    auto& requests = ApplicationFacade::getInstance().retrieveProxy<MeetingProxy>()->requests();
    requests.SendCMDRequest(firstNode, NT_SEND_FLOWER_Gift, "send.flower");
    requests.SendCMDRequest(firstNode, NT_SEND_FLOWER_Gift, "send.flower");
    EXPECT_EVENTUALLY(annas("flowerLabel") == QStringList{"2"})
        << "the pupil's phone tells the class what it was given";

    const int links = annasLine.acceptedCount();
    annasLine.cut();
    ASSERT_EVENTUALLY((anna.advanceClock(1s), annasLine.acceptedCount() > links && annasLine.openCount() == 1));
    ASSERT_EVENTUALLY(annasNode() != 0 && annasNode() != firstNode);
    EXPECT_EVENTUALLY((anna.advanceClock(1s), annas("flowerLabel") == QStringList{"2"}))
        << "the counts come back with the pupil's link";
    EXPECT_TRUE(anna.isInClass());
}

TEST_F(People, TheHostPromotesDemotesAndRemovesAPupil)
{
    Member& host = enterHost();
    Member& anna = enterPupil("Anna");
    anna.tap("userTab");

    host.openRow("Anna");
    host.tap("setPresenter:" + localized("AuthPresenter"));
    EXPECT_FALSE(host.has("setPresenter"));
    anna.waitFor("row:Anna(me)(presenter)");
    anna.newWhiteboard();
    host.waitFor("RCWhiteBoard");

    host.openRow("Anna(presenter)");
    host.tap("setPresenter:" + localized("DisablePresenter"));
    EXPECT_EVENTUALLY(anna.texts("row") == QStringList{"Teacher(host)", "Anna(me)"});

    EXPECT_EVENTUALLY(!host.has("row:presenter"));
    host.openRow("Anna");
    host.tap("remove");
    anna.waitFor("LiveListView");
    EXPECT_TRUE(anna.shows(localized("KickOutInfo")));
    anna.screenshot("removed-from-class");
    EXPECT_EVENTUALLY(conference().memberCount() == 1 && host.count("row") == 1);
    EXPECT_TRUE(host.shows("(1)", "userTab"));
}

TEST_F(People, APupilWithTheHostKeyTakesOverAndEndsTheClass)
{
    Member& teacher = enterHost();
    Member& anna = enterPupil("Anna");
    say(teacher, "Over to you");
    teacher.waitFor("message");

    anna.becomeHost("Anna");
    EXPECT_EVENTUALLY(anna.texts("row") == QStringList{"Anna(me)(host)", "Teacher"});
    EXPECT_EVENTUALLY(archived() == QStringList{"Over to you"});

    anna.endClass();
    anna.waitFor("LiveListView");
    teacher.waitFor("LiveListView");
}

// What the host's sheet offers on a pupil is the host's to give: once somebody else takes the role, it goes.
TEST_F(People, AHostWhoLosesTheRoleIsOfferedNoMoreOfItsControls)
{
    Member& teacher = enterHost();
    Member& anna = enterPupil("Anna");
    Member& ben = enterPupil("Ben");
    gather({&teacher, &anna, &ben}, 3);
    teacher.openRow("Anna");
    teacher.waitFor("remove");

    ben.becomeHost("Ben");
    EXPECT_EVENTUALLY(teacher.texts("row").contains("Ben(host)"));
    EXPECT_EVENTUALLY(!teacher.has("remove"));
    EXPECT_FALSE(teacher.shows(localized("mobileTipRemoveSuc")));
    EXPECT_TRUE(anna.isInClass());

    // Nor does a pupil again switch the devices of his own that only the host may switch.
    ben.openRow("Ben(me)(host)");
    ben.waitFor("controlVedio");
    teacher.becomeHost("Teacher(me)");
    EXPECT_EVENTUALLY(ben.texts("row").contains("Teacher(host)"));
    EXPECT_EVENTUALLY(!ben.has("controlVedio"));
}

// Anna takes the host role with the key, and her link is lost; meanwhile the teacher takes it back the same way. Her
// phone comes back as a new node still announcing the role, but the teacher's choice holds: she is back as a pupil.
TEST_F(People, AHostReplacedWhileHerLinkIsLostComesBackAsAPupil)
{
    Member& teacher = enterHost();
    TcpRelay annasLine{servers.conferences().port()};
    demoClass().setParameter("serverPort", QString::number(annasLine.port()));
    Member& anna = enterPupil("Anna");
    demoClass().parameters.pop_back();
    gather({&teacher, &anna}, 2);
    teacher.tap("userTab");
    anna.becomeHost("Anna");
    ASSERT_EVENTUALLY(teacher.texts("row") == (QStringList{"Anna(host)", "Teacher(me)"}));

    annasLine.setRefusing(true);
    annasLine.cut();
    ASSERT_EVENTUALLY(conference().memberCount() == 1);
    teacher.becomeHost("Teacher(me)");
    ASSERT_EVENTUALLY(teacher.texts("row") == QStringList{"Teacher(me)(host)"});
    annasLine.setRefusing(false);
    ASSERT_EVENTUALLY(conference().memberCount() == 2 || (anna.advanceClock(5s), false));

    EXPECT_EVENTUALLY(anna.texts("row") == (QStringList{"Teacher(host)", "Anna(me)"}));
    EXPECT_EVENTUALLY(teacher.texts("row") == (QStringList{"Teacher(me)(host)", "Anna"}));
    settle(2s);
    EXPECT_EQ(teacher.texts("row"), (QStringList{"Teacher(me)(host)", "Anna"}));
    EXPECT_EQ(anna.texts("row"), (QStringList{"Teacher(host)", "Anna(me)"}));
}

// The teacher's link is lost and Anna takes the role with the key; then hers is lost too. Both come back at once, each
// still holding the role: one of them must give it up, and only one, or the class has no host or two.
TEST_F(People, TwoHostsWhoseLinksComeBackTogetherLeaveTheClassOneHost)
{
    TcpRelay teachersLine{servers.conferences().port()};
    demoClass().setParameter("serverPort", QString::number(teachersLine.port()));
    Member& teacher = enterHost();
    demoClass().parameters.pop_back();
    TcpRelay annasLine{servers.conferences().port()};
    demoClass().setParameter("serverPort", QString::number(annasLine.port()));
    Member& anna = enterPupil("Anna");
    demoClass().parameters.pop_back();
    Member& ben = enterPupil("Ben");
    gather({&teacher, &anna, &ben}, 3);
    ben.tap("userTab");

    teachersLine.setRefusing(true);
    teachersLine.cut();
    ASSERT_EVENTUALLY(conference().memberCount() == 2);
    anna.becomeHost("Anna(me)");
    ASSERT_EVENTUALLY(ben.texts("row") == (QStringList{"Anna(host)", "Ben(me)"}));
    annasLine.setRefusing(true);
    annasLine.cut();
    ASSERT_EVENTUALLY(conference().memberCount() == 1);
    teachersLine.setRefusing(false);
    annasLine.setRefusing(false);
    ASSERT_EVENTUALLY(conference().memberCount() == 3 || (teacher.advanceClock(5s), anna.advanceClock(5s), false));
    teacher.tap("userTab");
    anna.tap("userTab");
    settle(3s);
    const auto hosts = [](Member& member) { return member.texts("row").filter("(host)").replaceInStrings("(me)", ""); };
    ASSERT_EQ(hosts(ben).size(), 1) << ben.texts("row").join(", ").toStdString();
    EXPECT_EQ(hosts(teacher), hosts(ben));
    EXPECT_EQ(hosts(anna), hosts(ben));
}

// The host's sheet on a pupil acts on that pupil alone: once he has left it goes, so that it neither takes the role
// from the presenter there is for nobody nor reports that done.
TEST_F(People, TheHostsSheetOnAPupilGoesWhenThePupilLeaves)
{
    Member& teacher = enterHost();
    Member& anna = enterPupil("Anna");
    Member& ben = enterPupil("Ben");
    Member& cleo = enterPupil("Cleo");
    gather({&teacher, &anna, &ben, &cleo}, 4);
    teacher.openRow("Anna");
    teacher.tap("setPresenter:" + localized("AuthPresenter"));
    ASSERT_EVENTUALLY(teacher.texts("row").contains("Anna(presenter)"));

    teacher.openRow("Ben");
    teacher.waitFor("setPresenter");
    ben.leave();
    EXPECT_EVENTUALLY(!teacher.has("setPresenter"));
    EXPECT_EVENTUALLY(teacher.texts("row") == (QStringList{"Anna(presenter)", "Teacher(me)(host)", "Cleo"}));

    // The sheet on somebody who is still there stays while another leaves.
    teacher.openRow("Anna(presenter)");
    teacher.waitFor("setPresenter");
    cleo.leave();
    EXPECT_EVENTUALLY(teacher.count("row") == 2);
    EXPECT_TRUE(teacher.has("setPresenter"));
}

// Sharing a picture is the presenter's, so a pupil whose role is taken while choosing one is offered no choice.
TEST_F(People, APresenterWhoLosesTheRoleWhileChoosingAPictureSharesNone)
{
    Member& teacher = enterHost();
    Member& anna = enterPupil("Anna");
    takeBackThePresenterWhileAPictureIsChosen(teacher, anna, {});
    EXPECT_EVENTUALLY(!anna.has("selectImgBtn"));
}

// Nor does a photo that such a pupil goes on to take reach the class.
TEST_F(People, APhotoTakenAfterThePresenterRoleIsGoneIsNotShared)
{
    Member& teacher = enterHost();
    Member& anna = enterPupil("Anna");
    takeBackThePresenterWhileAPictureIsChosen(teacher, anna, "selectCamBtn");
    ASSERT_EVENTUALLY(anna.property("viewfinder/photoPreview", "videoWidth").toInt() > 0);
    anna.tap("shutter");
    settle(2s);
    for (Member* member : {&teacher, &anna})
        EXPECT_EVENTUALLY(member->call("sharingTabs")["tabs"].toArray().isEmpty());
}

// Ending the class is the host's, so a host who loses the role while asked how to leave is asked again as a pupil.
TEST_F(People, AHostWhoLosesTheRoleWhileAskedHowToLeaveIsAskedAgain)
{
    Member& teacher = enterHost();
    Member& ben = enterPupil("Ben");
    gather({&teacher, &ben}, 2);
    teacher.back();
    teacher.waitFor("hosterend");

    ben.becomeHost("Ben");
    EXPECT_EVENTUALLY(teacher.has("studentExit/quit"));
    EXPECT_FALSE(teacher.has("hosterend"));
    teacher.tap("studentExit/quit");
    teacher.waitFor("LiveListView");
    EXPECT_TRUE(ben.isInClass());
}

TEST_F(People, WithTheLinkDownNothingIsLostOrReportedAsDone)
{
    Member& host = enterHost();
    Member& anna = enterPupil("Anna");
    host.openRow("Anna");
    anna.openRow("Anna");
    anna.tap("hostApply");
    servers.conferences().stop();
    ASSERT_EVENTUALLY(!host.has("row") && !anna.has("row"));

    const QString failure = "RCPopupWindow:" + localized("SendFailedNetError");
    host.tap("remove");
    host.waitFor(failure);
    anna.type("passwordInput", Portal::DEMO_HOST_KEY);
    anna.press(Qt::Key_Return);
    anna.waitFor(failure);
    anna.tap("closeBtn");
    anna.advanceClock(2s);
    say(anna, "Still there?");
    anna.waitFor(failure);
    anna.advanceClock(2s);
    anna.tap("handUpButton");
    anna.waitFor(failure);
    EXPECT_FALSE(anna.property("handUpButton", "selected").toBool());

    ASSERT_TRUE(servers.conferences().restart());
    for (Member* member : {&host, &anna})
        member->tap("userTab");
    ASSERT_EVENTUALLY((host.advanceClock(1s), anna.advanceClock(1s), host.count("row") == 2 && anna.count("row") == 2));
    EXPECT_EQ(host.texts("row"), (QStringList{"Teacher(me)(host)", "Anna"}));
    host.tap("chatTab");
    anna.tap("chatTab");
    anna.tap("chatInput");
    anna.press(Qt::Key_Return);
    host.waitFor("message:Still there?");
}

using Look = std::tuple<const char*, const char*>;

class PeopleLook : public People, public testing::WithParamInterface<Look> {};

TEST_P(PeopleLook, EveryPanelFitsTheScreen)
{
    const QString device = std::get<0>(GetParam()), language = std::get<1>(GetParam());
    const QStringList options{"--device=" + device, "--language=" + language};
    Member& host = enterHost(options);
    Member& anna = enterPupil("Anna Lindqvist", options);
    const auto check = [&](Member& member, const QString& path, const char* name) {
        EXPECT_TRUE(member.bounds("workspace").contains(member.bounds(path))) << name;
        member.screenshot(QString("people-%1-%2-%3").arg(device, language, name));
    };
    gather({&host, &anna}, 2);
    check(anna, "placeholder", "1-empty");

    say(host, "Good morning! 今天我们学习三角形。 Please open your books at page twelve.");
    anna.waitFor("message");
    anna.tap("handUpButton");
    say(anna, "老师好 Hello");
    check(anna, "message:Hello", "2-chat");

    host.tap("userTab");
    check(host, "row:Anna/hand", "3-list");
    host.openRow("Anna");
    check(host, "hosterControlArea", "4-operations");
    anna.openRow("Anna");
    check(anna, "hostApply", "5-own-row");
    anna.tap("hostApply");
    anna.type("passwordInput", "wrong");
    anna.press(Qt::Key_Return);
    check(anna, "passwordInput", "6-host-key");
}

INSTANTIATE_TEST_SUITE_P(Devices, PeopleLook,
                         testing::Combine(testing::Values("phone", "pad", "iphone"), testing::Values("en_US", "zh_CN")),
                         [](const auto& look) {
                             return std::string(std::get<0>(look.param)) + std::get<1>(look.param);
                         });

} // namespace
} // namespace mirvala::test
