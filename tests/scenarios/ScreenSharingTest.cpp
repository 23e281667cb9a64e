// A teacher at a desktop, in the test's process, shares the screen of Xvnc with pupils on phones.
#include "classroom/screen/RCScreenSharing.h"
#include "meeting/proxies/MeetingProxy.h"
#include "protocol/RCApe.h"
#include "protocol/RCApeEvent.h"
#include "protocol/RCConference.h"
#include "protocol/pdu/PduCodec.h"
#include "protocol/registry/RowOperators.h"
#include "runtime/Texts.h"
#include "support/TcpRelay.h"
#include "support/XDesktop.h"
#include "support/frame/BareFrame.h"
#include "support/ui/Lesson.h"
#include "support/ui/Ui.h"

namespace mirvala::test {
namespace {

const QSize SIZE(1280, 720);
constexpr int SCREEN_CHANNEL = (20 << 16) + 1;
const QString STREAM = QString("%1_Screen_%2").arg(Portal::DEMO_CLASS).arg(SCREEN_CHANNEL);

/// Another program in the class, which takes the role that it writes into its own roster row and drives the screen
/// channel by itself.
class Rival : public QObject {
public:
    static constexpr int NODE = 77;

    Rival(quint16 port, RCNodeRole_E role)
    {
        m_conference.register_ape(RCConst_E::CONFERENCE_SESSION_ID, &m_roster);
        m_conference.listen(RCApeEvent::E_JOIN_CONFERENCE_SUCCESS, this, [this, role] {
            RCRegistryOperator key;
            key.add_register_key(RCConst_E::CONFERENCE_SESSION_ID, {}, {});
            m_roster._join_session(key);
            writeRole(role);
            m_conference.register_ape(screen.session_id(), &screen);
            screen.start();
        });
        m_conference.connect(LOOPBACK, port, "Rival", NODE, config().confID, 101, role);
    }

    void writeRole(RCNodeRole_E role)
    {
        RCRegistryRosterOperator row(ROT_UPDATE);
        row.add_item(NODE, encodePdu(RCNodeInfoRecordPdu{.nodeId = NODE, .name = "Rival", .role = role}));
        m_roster._update_object(RCPDU_REG_ROSTER_UPDATE_PDU, RCConst_E::CONFERENCE_OBJ_ROSTER_ID, row.pack());
    }

    RCScreenSharingApe screen;

private:
    class RosterWriter : public RCApe {
    public:
        RosterWriter() : RCApe("Rival", RCConst_E::CONFERENCE_SESSION_ID, "name", "tag") {}
        using RCApe::_join_session, RCApe::_update_object;
    };

    RosterWriter m_roster;
    RCConference m_conference; // goes before the entities that it knows
};

class ScreenSharing : public Lesson {
protected:
    void SetUp() override
    {
        servers.startPlugins();
        settings().vncPassword = vncPassword;
        teacher.join(servers, sharerRole, sharerName, [this] { config().mcuServerPort = conferenceLine.port(); });
        teacher.send(RCMainFrameEvent::NEW_SCREENSHARING_PAGE);
        ASSERT_EVENTUALLY(teacher.shown<RCScreenSharing>() && channel());
        screenTab = teacher.currentTabID();
        turnTo(screenTab);
    }

    void turnTo(int tabID)
    {
        teacher.setCurrentTabID(tabID);
        teacher.send(RCSharingGroupEvent::SYNC_TABID, {tabID});
    }

    static std::shared_ptr<RCVideoChannelInfo_T> channel()
    {
        const auto* meeting = ApplicationFacade::getInstance().retrieveProxy<MeetingProxy>();
        return meeting->screensharing_ape()->channelInfo(SCREEN_CHANNEL);
    }

    /// Within what 16 bits, JPEG and scaling lose.
    static bool mirrors(Member& pupil, const XDesktop& desktop)
    {
        if (!pupil.has("remoteScreen") || pupil.bounds("remoteScreen").isEmpty())
            return false;

        // The phone draws its own controls over the top and the bottom edge.
        const auto middleOf = [](const QImage& picture) {
            const QRect middle(0, picture.height() / 4, picture.width(), picture.height() / 2);
            return picture.copy(middle);
        };
        const QImage shown = pupil.grab("remoteScreen");
        const QImage real = desktop.picture().scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return difference(middleOf(shown), middleOf(real), 8) <= 2 * TOLERANCE_16_BIT;
    }

    qsizetype keyFrameCount() { return servers.media().messages("onKeyFrame").size(); }

    /// The sharing that the button asked for reaches the pupil as the user's own, with no notice, and its second tap
    /// ends it.
    void expectTheSharingToReachThePupilAndEnd(const QString& button, Member& pupil, const XDesktop& desktop)
    {
        if (button == "sharingButton")
            ASSERT_EVENTUALLY(mirrors(pupil, desktop));
        else
            ASSERT_EVENTUALLY(pupil.has("fastVideo") && pupil.property("fastVideo", "videoWidth").toInt() > 0);
        EXPECT_EQ(channel()->owner, config().nodeID);
        EXPECT_TRUE(ui.property(button, "selected").toBool());
        EXPECT_FALSE(ui.has("sharingNotice"));

        ui.tap(button);
        ASSERT_EVENTUALLY(channel()->status == CGS_RELEASED && !pupil.has("remoteScreen") && !pupil.has("fastVideo"));
    }

    UserType sharerRole = UserType::Host;
    QString sharerName = "Teacher";
    /// What the teacher's client answers the desktop's challenge with.
    QString vncPassword = XDesktop::PASSWORD;
    /// The teacher's link to the conference.
    TcpRelay conferenceLine{servers.conferences().port()};
    Ui ui{"desktop"};
    BareFrame& teacher = ui.show<BareFrame>();
    int screenTab = 0;
};

class ScreenSharingWithAWrongPassword : public ScreenSharing {
protected:
    ScreenSharingWithAWrongPassword() { vncPassword = "pupil123"; }
};

TEST_F(ScreenSharing, APhoneFollowsTheDesktopThroughEveryInterruption)
{
    XDesktop desktop(SIZE, XDesktop::Password);
    desktop.draw(slide(SIZE, 1));
    Member& anna = enterPupil("Anna");
    ui.tap("sharingButton");
    ASSERT_EVENTUALLY(mirrors(anna, desktop));
    EXPECT_FALSE(anna.has("sharingButton"));

    desktop.draw(slide(SIZE, 2));
    ASSERT_EVENTUALLY(mirrors(anna, desktop));
    anna.screenshot("screen-phone");

    teacher.send(RCMainFrameEvent::NEW_WHITEBOARD_PAGE);
    ASSERT_EVENTUALLY(!anna.has("remoteScreen") && servers.media().playerCount(STREAM) == 1);
    desktop.draw(slide(SIZE, 3));
    turnTo(screenTab);
    ASSERT_EVENTUALLY(mirrors(anna, desktop)) << "after the tab was hidden";

    servers.media().stop();
    desktop.draw(slide(SIZE, 4));
    settle(1500ms); // long enough for attempts that fail
    ASSERT_TRUE(servers.media().listen(servers.media().port()));
    ASSERT_EVENTUALLY(mirrors(anna, desktop)) << "after the media server's restart";

    desktop.resize({1600, 1200});
    desktop.draw(slide({1600, 1200}, 5));
    ASSERT_EVENTUALLY(mirrors(anna, desktop)) << "after the resize";

    anna.tap("switchScreen");
    anna.finishEffects();
    anna.screenshot("screen-phone-turned");

    ui.tap("sharingButton");
    EXPECT_EVENTUALLY(!anna.has("remoteScreen") && !servers.media().isPublished(STREAM));
    EXPECT_EVENTUALLY(servers.media().playerCount(STREAM) == 0);
}

TEST_F(ScreenSharing, TheSharerIsToldWhenHisScreenNoLongerReachesTheClass)
{
    Member& anna = enterPupil("Anna");
    {
        XDesktop desktop(SIZE, XDesktop::Password);
        desktop.draw(slide(SIZE, 1));
        ui.tap("sharingButton");
        ASSERT_EVENTUALLY(mirrors(anna, desktop));
        EXPECT_FALSE(ui.has("sharingNotice"));
    }

    // The client keeps trying, so the button still offers to stop; but the teacher must know that nobody sees him.
    ASSERT_EVENTUALLY(ui.shows(localized("ScreenShareUnreachable"), "sharingNotice"));
    EXPECT_TRUE(ui.property("sharingButton", "selected").toBool());
    ui.screenshot("screen-unreachable");

    ui.tap("sharingButton");
    EXPECT_EVENTUALLY(!ui.has("sharingNotice") && !anna.has("remoteScreen"));
}

// The server gives the channel of a node whose link is lost back to the class; the teacher comes back as a new node
// and shares on, without a click, as nobody stopped the sharing.
TEST_F(ScreenSharing, TheSharingGoesOnWhenTheSharersConferenceLinkComesBack)
{
    XDesktop desktop(SIZE);
    desktop.draw(slide(SIZE, 1));
    Member& anna = enterPupil("Anna");
    ui.tap("sharingButton");
    ASSERT_EVENTUALLY(mirrors(anna, desktop));

    const int before = config().nodeID;
    conferenceLine.setRefusing(true);
    conferenceLine.cut();
    ASSERT_EVENTUALLY(conference().memberCount() == 1);
    EXPECT_EVENTUALLY(!anna.has("remoteScreen"));
    conferenceLine.setRefusing(false);
    ASSERT_EVENTUALLY(conference().memberCount() == 2 || (Clock::advance(5s), false));
    EXPECT_NE(config().nodeID, before);

    desktop.draw(slide(SIZE, 2));
    ASSERT_EVENTUALLY(mirrors(anna, desktop)) << "after the teacher's new join";
    EXPECT_EQ(channel()->owner, config().nodeID);
    EXPECT_TRUE(ui.property("sharingButton", "selected").toBool());
    EXPECT_FALSE(ui.has("sharingNotice"));

    // Stopped by the teacher, it stays stopped.
    ui.tap("sharingButton");
    EXPECT_EVENTUALLY(!anna.has("remoteScreen") && channel()->status == CGS_RELEASED);
}

// The plug-in's fast sharing goes on too once the sharer's link is back, and stays his to end.
TEST_F(ScreenSharing, TheFastSharingGoesOnWhenTheSharersConferenceLinkComesBack)
{
    Member& anna = enterPupil("Anna");
    ui.tap("fastSharingButton");
    ASSERT_EVENTUALLY(anna.has("fastVideo") && anna.property("fastVideo", "videoWidth").toInt() > 0);

    const int before = config().nodeID;
    conferenceLine.setRefusing(true);
    conferenceLine.cut();
    ASSERT_EVENTUALLY(conference().memberCount() == 1);
    EXPECT_EVENTUALLY(!anna.has("fastVideo"));
    conferenceLine.setRefusing(false);
    ASSERT_EVENTUALLY(conference().memberCount() == 2 || (Clock::advance(5s), false));
    EXPECT_NE(config().nodeID, before);

    ASSERT_EVENTUALLY(anna.has("fastVideo") && anna.property("fastVideo", "videoWidth").toInt() > 0)
        << "after the teacher's new join";
    EXPECT_EQ(channel()->owner, config().nodeID);
    EXPECT_TRUE(ui.property("fastSharingButton", "selected").toBool());
    const QString stream = channel()->data.url.value_or("").section('/', -1);
    EXPECT_TRUE(servers.media().isPublished(stream));

    // Stopped by the teacher, it stays stopped.
    ui.tap("fastSharingButton");
    EXPECT_EVENTUALLY(!anna.has("fastVideo") && channel()->status == CGS_RELEASED);
    EXPECT_EVENTUALLY(!servers.media().isPublished(stream));
}

class PresenterSharing : public ScreenSharing {
protected:
    PresenterSharing()
    {
        sharerRole = UserType::Presenter;
        sharerName = "Paul";
    }
};

// The host gives the presenter's role to a pupil while the presenter's link is lost. The presenter comes back as a
// pupil: his screen stays away from the class, and the new presenter keeps the role.
TEST_F(PresenterSharing, APresenterReplacedWhileHisLinkIsLostComesBackAsAPupilAndSharesNoMore)
{
    XDesktop desktop(SIZE);
    desktop.draw(slide(SIZE, 1));
    Member& host = enterHost();
    Member& anna = enterPupil("Anna");
    ui.tap("sharingButton");
    ASSERT_EVENTUALLY(mirrors(anna, desktop));

    conferenceLine.setRefusing(true);
    conferenceLine.cut();
    ASSERT_EVENTUALLY(conference().memberCount() == 2);
    host.openRow("Anna");
    host.tap("setPresenter:" + localized("AuthPresenter"));
    anna.tap("userTab");
    anna.waitFor("row:Anna(me)(presenter)");
    conferenceLine.setRefusing(false);
    ASSERT_EVENTUALLY(conference().memberCount() == 3 || (Clock::advance(5s), false));
    ASSERT_EVENTUALLY(host.has("row:Paul"));

    EXPECT_EVENTUALLY(!config().isPresenter() && !ui.has("sharingButton"));
    ASSERT_EVENTUALLY(channel() && channel()->status == CGS_RELEASED);
    EXPECT_FALSE(teacher.shown<RCScreenSharing>()->sharingNormally());
    EXPECT_FALSE(servers.media().isPublished(STREAM));
    EXPECT_EQ(host.texts("row"), (QStringList{"Anna(presenter)", "Teacher(me)(host)", "Paul"}));
    EXPECT_TRUE(anna.has("row:Anna(me)(presenter)"));
}

// A click while the link is lost cannot reach the server: the sharing that it asked for starts once the link is back.
TEST_F(ScreenSharing, ASharingAskedForWhileTheLinkIsLostStartsWhenItComesBack)
{
    XDesktop desktop(SIZE);
    desktop.draw(slide(SIZE, 1));
    Member& anna = enterPupil("Anna");
    for (const QString button : {"sharingButton", "fastSharingButton"}) {
        SCOPED_TRACE(button.toStdString());
        conferenceLine.setRefusing(true);
        conferenceLine.cut();
        ASSERT_EVENTUALLY(conference().memberCount() == 1);
        ui.tap(button);
        ASSERT_EVENTUALLY(ui.property(button, "selected").toBool());

        conferenceLine.setRefusing(false);
        ASSERT_EVENTUALLY(conference().memberCount() == 2 || (Clock::advance(5s), false));
        ASSERT_NO_FATAL_FAILURE(expectTheSharingToReachThePupilAndEnd(button, anna, desktop));
    }
}

// A link that a firewall has forgotten still looks open until its silence gives it away: a click meanwhile goes out
// and is lost, and the sharing that it asked for starts once the link is back, as for a click on a link known lost.
TEST_F(ScreenSharing, ASharingAskedForOnALinkThatIsLostUnnoticedStartsWhenItComesBack)
{
    XDesktop desktop(SIZE);
    desktop.draw(slide(SIZE, 1));
    Member& anna = enterPupil("Anna");
    for (const QString button : {"sharingButton", "fastSharingButton"}) {
        SCOPED_TRACE(button.toStdString());
        const int before = config().nodeID;
        conferenceLine.forget();
        ui.tap(button);
        ASSERT_EVENTUALLY(ui.property(button, "selected").toBool());

        ASSERT_EVENTUALLY(config().nodeID != before || (Clock::advance(5s), false));
        ASSERT_NO_FATAL_FAILURE(expectTheSharingToReachThePupilAndEnd(button, anna, desktop));
    }
}

// The host takes the role from a presenter who shares, and later gives it back: the screen leaves the class at once,
// and the presenter can share it again.
TEST_F(PresenterSharing, APresenterWhoLosesTheRoleWhileSharingCanShareAgainOnceItIsBack)
{
    XDesktop desktop(SIZE);
    desktop.draw(slide(SIZE, 1));
    Member& host = enterHost();
    Member& anna = enterPupil("Anna");
    ui.tap("sharingButton");
    ASSERT_EVENTUALLY(mirrors(anna, desktop));
    host.openRow("Paul(presenter)");
    host.tap("setPresenter:" + localized("DisablePresenter"));
    ASSERT_EVENTUALLY(!config().isPresenter() && !ui.has("sharingButton"));
    ASSERT_EVENTUALLY(channel()->status == CGS_RELEASED && !anna.has("remoteScreen"));
    EXPECT_FALSE(servers.media().isPublished(STREAM));
    host.openRow("Paul");
    host.tap("setPresenter:" + localized("AuthPresenter"));
    ASSERT_EVENTUALLY(config().isPresenter());
    turnTo(screenTab);
    ASSERT_EVENTUALLY(ui.has("sharingButton"));
    EXPECT_FALSE(ui.property("sharingButton", "selected").toBool());
    ui.tap("sharingButton");
    desktop.draw(slide(SIZE, 2));
    ASSERT_EVENTUALLY(mirrors(anna, desktop));
}

TEST_F(ScreenSharingWithAWrongPassword, TheSharerIsToldThatHisScreenRefusesThePassword)
{
    XDesktop desktop(SIZE, XDesktop::Password);
    Member& anna = enterPupil("Anna");
    ui.tap("sharingButton");
    ASSERT_EVENTUALLY(ui.shows(localized("ScreenShareRefused"), "sharingNotice"));
    EXPECT_EQ(channel()->status, CGS_PENDING);
    EXPECT_FALSE(anna.has("remoteScreen"));
}

TEST_F(ScreenSharing, FiveJoinersCauseOneKeyFrame)
{
    XDesktop desktop(SIZE);
    desktop.draw(slide(SIZE, 1));
    ui.tap("sharingButton");
    ASSERT_EVENTUALLY(keyFrameCount() == 1);

    // However slowly the phones start, for the teacher they all join within a moment.
    Clock::setFrozen(true);
    Recorder requests(ApplicationFacade::getInstance(), notify::SCRSHARING);
    QList<Member*> pupils;
    for (const char* name : {"Anna", "Ben", "Cleo", "Dan", "Eva"})
        pupils << &enterPupil(name);
    ASSERT_EVENTUALLY(requests.size() >= 5 && servers.media().playerCount(STREAM) == 6);
    EXPECT_EQ(keyFrameCount(), 1);

    Clock::advance(3s);
    for (Member* pupil : pupils)
        EXPECT_EVENTUALLY(mirrors(*pupil, desktop));
    Clock::advance(6s);
    settle(200ms);
    EXPECT_EQ(keyFrameCount(), 2);
    Clock::setFrozen(false);
}

TEST_F(ScreenSharing, ASecondSharerIsRefused)
{
    Rival rival(servers.ports().conference, NR_SLAVE);
    RCScreenSharingApe& rivalsScreen = rival.screen;
    ASSERT_EVENTUALLY(rivalsScreen.channelInfo(SCREEN_CHANNEL));
    rivalsScreen.grab_channel();
    ASSERT_EVENTUALLY(channel()->owner == Rival::NODE);

    auto& panel = *teacher.shown<RCScreenSharing>();
    Recorder starts(panel, RCScreenSharingEvent::SS_START);
    ui.tap("sharingButton");
    ASSERT_EVENTUALLY(starts.size() == 1);
    EXPECT_EQ(channel()->status, CGS_PENDING);
    EXPECT_EVENTUALLY(ui.shows(localized("ScreenShareTaken"), "sharingNotice"));

    rivalsScreen.open_channel(SCREEN_CHANNEL, {.width = 800, .height = 600});
    ASSERT_EVENTUALLY(ui.has("ScreenViewer") && servers.media().playerCount(STREAM) == 1);
    EXPECT_FALSE(ui.has("sharingButton"));
    EXPECT_FALSE(servers.media().isPublished(STREAM));

    rivalsScreen.release_channel(SCREEN_CHANNEL);
    EXPECT_EVENTUALLY(ui.has("sharingButton") && ui.has("fastSharingButton"));
}

// A pupil's program that skips the rule of the sharing buttons takes the free channel and opens it, either way: nobody
// plays what it shows, and the teacher who wants to share is told that the channel is taken.
TEST_F(ScreenSharing, AChannelOpenedByAPupilsProgramShowsTheClassNothing)
{
    Member& anna = enterPupil("Anna");
    Rival rival(servers.ports().conference, NR_NORMAL);
    ASSERT_EVENTUALLY(rival.screen.channelInfo(SCREEN_CHANNEL));
    rival.screen.grab_channel();
    ASSERT_EVENTUALLY(channel()->owner == Rival::NODE);

    const RCVideoChannelData_T normal{.width = 800, .height = 600};
    const RCVideoChannelData_T fast{.width = 800,
                                    .height = 600,
                                    .url = servers.media().url() + "/rival_screen",
                                    .type = RCScreenSharing::FAST_SCREEN_SHARING};
    for (const RCVideoChannelData_T& stream : {normal, fast}) {
        SCOPED_TRACE(stream.type);
        const int connections = servers.media().connectionCount();
        rival.screen.open_channel(SCREEN_CHANNEL, stream);
        ASSERT_EVENTUALLY(channel()->status == CGS_OPENNED && channel()->data.type == stream.type);
        settle(500ms);
        EXPECT_FALSE(ui.has("ScreenViewer") || ui.has("fastVideo"));
        EXPECT_FALSE(anna.has("remoteScreen") || anna.has("fastVideo"));
        EXPECT_EQ(servers.media().playerCount(STREAM), 0);
        EXPECT_EQ(servers.media().connectionCount(), connections);
    }

    ui.tap("sharingButton");
    EXPECT_EVENTUALLY(ui.shows(localized("ScreenShareTaken"), "sharingNotice"));
}

// The roster and the screen channel come by different tables: a channel that opens before its owner's role reaches a
// member is shown once the role is there, and no longer once the role has gone, as it would be to one who comes in
// then.
TEST_F(ScreenSharing, AnOpenedScreenIsShownWhileTheRosterGivesItsOwnerTheRole)
{
    enterPupil("Anna");
    Rival rival(servers.ports().conference, NR_NORMAL);
    ASSERT_EVENTUALLY(rival.screen.channelInfo(SCREEN_CHANNEL));
    rival.screen.grab_channel();
    ASSERT_EVENTUALLY(channel()->owner == Rival::NODE);
    rival.screen.open_channel(SCREEN_CHANNEL, {.width = 800, .height = 600});
    ASSERT_EVENTUALLY(channel()->status == CGS_OPENNED);
    settle(300ms);
    ASSERT_EQ(servers.media().playerCount(STREAM), 0);

    rival.writeRole(NR_SLAVE);
    EXPECT_EVENTUALLY(ui.has("ScreenViewer") && servers.media().playerCount(STREAM) == 2);
    EXPECT_FALSE(ui.has("sharingButton"));

    rival.writeRole(NR_ASSISTANT);
    EXPECT_EVENTUALLY(!ui.has("ScreenViewer") && servers.media().playerCount(STREAM) == 0);
    EXPECT_TRUE(ui.has("sharingButton"));
}

TEST_F(ScreenSharing, AnOldPluginPromptsAndClosingTheTabFreesTheChannel)
{
    servers.capturePlugin().version = 11;
    ui.tap("sharingButton");
    ASSERT_EVENTUALLY(teacher.plugInPrompts == 1);

    servers.capturePlugin().version = 12;
    ui.tap("sharingButton");
    ASSERT_EVENTUALLY(servers.media().connectionCount() == 1);
    teacher.send(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, {screenTab, SharingComType::screen});
    ASSERT_EVENTUALLY(channel()->status == CGS_RELEASED && servers.media().connectionCount() == 0);

    teacher.send(RCMainFrameEvent::NEW_SCREENSHARING_PAGE);
    EXPECT_EVENTUALLY(ui.has("sharingButton"));
}

TEST_F(ScreenSharing, FastSharingIsLetterboxedAndEndsAtLogout)
{
    Member& anna = enterPupil("Anna");
    ui.tap("fastSharingButton");
    anna.waitFor("fastVideo");
    ASSERT_EVENTUALLY(anna.property("fastVideo", "videoWidth").toInt() > 0);
    anna.screenshot("screen-phone-fast");
    EXPECT_FALSE(anna.has("fullScreenButton"));

    const QRectF video = anna.bounds("fastVideo");
    const QRectF panel = anna.bounds("RCScreenSharing");
    ASSERT_FALSE(QSize(channel()->data.width, channel()->data.height).isEmpty());
    // The capture's pictures keep their own shape, whatever the monitor's that the channel tells.
    const QSizeF pictures(anna.property("fastVideo", "videoWidth").toInt(),
                          anna.property("fastVideo", "videoHeight").toInt());
    EXPECT_EQ(video.size().toSize(), pictures.scaled(panel.size(), Qt::KeepAspectRatio).toSize());
    EXPECT_EQ(video.center().toPoint(), panel.center().toPoint());

    const QString stream = channel()->data.url.value_or("").section('/', -1);
    EXPECT_TRUE(servers.media().isPublished(stream));
    teacher.logout();
    EXPECT_EVENTUALLY(!servers.media().isPublished(stream) && !anna.has("fastVideo"));
    EXPECT_EVENTUALLY(servers.media().playerCount(stream) == 0);
}

} // namespace
} // namespace mirvala::test
