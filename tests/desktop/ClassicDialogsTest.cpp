// The classic frame's dialogs in a real class: leaving, ending the class, taking the host role and the plug-in offer.
#include "classroom/dialogs/FrameDialogs.h"
#include "classroom/dialogs/prompts/ClassPrompts.h"
#include "classroom/dialogs/prompts/LeavePrompts.h"
#include "classroom/dialogs/windows/AboutFeedback.h"
#include "classroom/dialogs/windows/RCGrabHost.h"
#include "classroom/frame/AppStartupCommand.h"
#include "desktop/classic/RCMainFrameZivOr.h"
#include "desktop/shell/DesktopShell.h"
#include "desktop/shell/MainFrameFactory.h"
#include "devserver/conference/HostedConference.h"
#include "devserver/http/HttpServer.h"
#include "foundation/Config.h"
#include "foundation/Settings.h"
#include "meeting/facade/Notifications.h"
#include "meeting/proxies/MeetingProxy.h"
#include "runtime/Texts.h"
#include "support/Environment.h"
#include "support/LocalServers.h"
#include "support/ui/Lesson.h"
#include "support/ui/Ui.h"

#include <QFile>

namespace mirvala::test {
namespace {

class ClassicDialogs : public testing::Test {
protected:
    ~ClassicDialogs() override
    {
        if (frame && !frame->hasLeft())
            frame->send(RCMainFrameEvent::PRE_LOG_OUT);
        facade.clear();
    }

    void enter(const DesktopLaunch& launch)
    {
        DesktopLaunch classic = launch;
        classic.customer = CLASSIC_FRAME;
        DesktopShell::applyLaunch(servers.portal().launch(classic), false);
        config().language = Config::LANGUAGE_EN;
        setTextLocale("en_US");
        frame = &ui.show<RCMainFrameZivOr>();
        AppStartupCommand::startup(*frame);
        frame->showLoginView();
        ASSERT_EVENTUALLY(frame->screen() == "classroom");
        const QPointer meeting = facade.retrieveProxy<MeetingProxy>();
        ASSERT_EVENTUALLY(meeting && meeting->is_node_exit(config().nodeID));
        if (launch.role == "host")
            ui.skipDeviceGuide();
    }
    /// The more menu's exit entry.
    void exit()
    {
        ui.tap("more");
        ui.tap("exit");
    }
    HostedConference& conference() { return servers.conferences().conference(Portal::DEMO_CLASS); }
    void becomeHostAndComeBack(bool byPassword);
    bool hasKeys(const QString& path) { return ui.property(path, "activeFocus").toBool(); }
    /// Presses Tab until the control has the keys, as often as the window has controls at most.
    void tabTo(const QString& path)
    {
        for (int presses = 0; presses < 80 && !hasKeys(path); ++presses)
            ui.press(Qt::Key_Tab);
        ASSERT_TRUE(hasKeys(path)) << qPrintable(path);
    }

    /// The teacher enters with a phone pupil already in the class and her row in his list.
    void enterAsHostWith(Member& pupil, const QString& name)
    {
        pupil.arrive();
        enter({.role = "host", .userName = "Teacher"});
        ASSERT_EVENTUALLY(ui.has("row:" + name));
    }
    /// The teacher makes a participant host from her row's menu.
    void makeHost(const QString& name)
    {
        ui.tap("row:" + name + "/authority");
        ui.tap("setHost");
    }

    LocalServers servers;
    Ui ui{"desktop"};
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    RCMainFrameZivOr* frame = nullptr;
};

TEST_F(ClassicDialogs, TheHostLeavesTheClassRunningOrEndsItForEverybody)
{
    for (const bool endsClass : {false, true}) {
        Member anna(servers, UserType::Attendee, "Anna");
        anna.arrive();
        enter({.role = "host", .userName = "Teacher"});
        ASSERT_EVENTUALLY(conference().memberCount() == 2);
        EXPECT_TRUE(config().hostURL.endsWith("&userRole=host&password=teach"));

        exit();
        ui.waitFor("RCLogOutAlertWindowHost");
        ui.tap("RCLogOutAlertWindowHost/closeButton");
        EXPECT_FALSE(ui.has("RCLogOutAlertWindowHost"));
        exit();
        ui.waitFor("RCLogOutAlertWindowHost");
        ui.tap(endsClass ? "closeClassButton" : "RCLogOutAlertWindowHost/exitButton");
        ASSERT_EVENTUALLY(frame->hasLeft());
        EXPECT_FALSE(ui.has("RCLogOutAlertWindowHost"));
        if (endsClass) {
            EXPECT_EVENTUALLY(!anna.isInClass());
        } else {
            EXPECT_EVENTUALLY(conference().memberCount() == 1);
            anna.advanceClock(2s);
            EXPECT_TRUE(anna.isInClass()) << "leaving only keeps the class for the others";
        }
        facade.clear();
        frame = nullptr;
    }
}

TEST_F(ClassicDialogs, AHostWhoseLinkIsDownIsToldTheClassCannotEndAndStays)
{
    Member anna(servers, UserType::Attendee, "Anna");
    anna.arrive();
    enter({.role = "host", .userName = "Teacher"});
    ASSERT_EVENTUALLY(conference().memberCount() == 2);

    servers.conferences().stop();
    ASSERT_EVENTUALLY(config().offline);
    exit();
    ui.tap("closeClassButton");
    EXPECT_EVENTUALLY(ui.shows(localized("SendFailedNetError"), "Alert"));
    ui.advanceClock(2s);
    EXPECT_FALSE(frame->hasLeft());
    ui.tap("Alert/ok");

    // Back, the same choice ends the class for everybody.
    ASSERT_TRUE(servers.conferences().restart());
    EXPECT_EVENTUALLY(conference().memberCount() == 2 || (ui.advanceClock(5s), anna.advanceClock(5s), false));
    exit();
    ui.tap("closeClassButton");
    EXPECT_EVENTUALLY(frame->hasLeft());
    EXPECT_EVENTUALLY(!anna.isInClass());
}

// The class-over prompt cannot be put away nor called up again: a press that cannot end the class leaves it standing.
TEST_F(ClassicDialogs, TheClassOverPromptOfAHostWhoseLinkIsDownStaysToEndTheClassOnceItIsBack)
{
    Member anna(servers, UserType::Attendee, "Anna");
    anna.arrive();
    enter({.role = "host", .userName = "Teacher"});
    ASSERT_EVENTUALLY(conference().memberCount() == 2);
    frame->dialogs().showClassPrompt(true, false);
    ui.waitFor("classOverButton");
    ui.advanceClock(1s);

    servers.conferences().stop();
    ASSERT_EVENTUALLY(config().offline);
    ui.tap("classOverButton");
    EXPECT_EVENTUALLY(ui.shows(localized("SendFailedNetError"), "Alert"));
    ui.tap("Alert/ok");
    ui.advanceClock(1s);
    EXPECT_FALSE(frame->hasLeft());
    EXPECT_TRUE(ui.has("classOverButton"));

    ASSERT_TRUE(servers.conferences().restart());
    EXPECT_EVENTUALLY(conference().memberCount() == 2 || (ui.advanceClock(5s), anna.advanceClock(5s), false));
    ui.tap("classOverButton");
    EXPECT_EVENTUALLY(frame->hasLeft());
    EXPECT_EVENTUALLY(!anna.isInClass());
}

// A mode chosen while the link is down reaches nobody: the host is told, and the settings keep the modes the class
// has, instead of showing a free chat that the pupils do not have.
TEST_F(ClassicDialogs, AHostWhoseLinkIsDownIsToldTheClassModesCannotChange)
{
    Member anna(servers, UserType::Attendee, "Anna");
    anna.arrive();
    enter({.role = "host", .userName = "Teacher"});
    ASSERT_EVENTUALLY(conference().memberCount() == 2);
    ui.tap("setting");
    ui.tap("mediaSetting/classModeButton");
    ui.waitFor("mediaSetting/classModeSetting/chatModeList");
    const QVariant classMode = ui.property("classModeSetting/modeList", "currentIndex");
    ASSERT_EQ(ui.property("classModeSetting/chatModeList", "currentIndex"), 0);

    servers.conferences().stop();
    ASSERT_EVENTUALLY(config().offline);
    ui.tap("classModeSetting/chatModeList");
    ui.tap("entry:" + localized("MediaSettingChatModeFree"));
    EXPECT_EVENTUALLY(ui.shows(localized("SendFailedNetError"), "Alert"));
    EXPECT_EQ(ui.property("classModeSetting/chatModeList", "currentIndex"), 0);
    EXPECT_EQ(config().chatMode, 0);
    ui.tap("Alert/ok");
    ui.tap("classModeSetting/modeList");
    ui.tap("entry:" + localized("FreeChatMode"));
    EXPECT_EVENTUALLY(ui.shows(localized("SendFailedNetError"), "Alert"));
    EXPECT_EQ(ui.property("classModeSetting/modeList", "currentIndex"), classMode);
    ui.tap("Alert/ok");

    // Back, the same choice is made for the class.
    ASSERT_TRUE(servers.conferences().restart());
    EXPECT_EVENTUALLY(conference().memberCount() == 2 || (ui.advanceClock(5s), anna.advanceClock(5s), false));
    ui.tap("classModeSetting/chatModeList");
    ui.tap("entry:" + localized("MediaSettingChatModeFree"));
    ui.advanceClock(1s);
    EXPECT_FALSE(ui.has("Alert"));
    EXPECT_EQ(config().chatMode, 1);
}

TEST_F(ClassicDialogs, TheClassOverPromptRisesAtTheCornerAndOnlyItsButtonEndsTheClass)
{
    enter({.role = "host", .userName = "Teacher"});
    Recorder<NoBody> closings(*frame, RCMainFrameEvent::CLOSE_CLASS);
    frame->dialogs().showClassPrompt(true, false);
    ui.waitFor("RCClassPrompt");
    ui.advanceClock(1s);
    const QRectF prompt = ui.bounds("RCClassPrompt");
    const QRectF whole = ui.bounds("RCMainFrameZivOr");
    EXPECT_EQ(std::pair(prompt.right(), prompt.bottom()), std::pair(whole.right() - 5, whole.bottom() - 20));
    // It stands in the corner however the window is made larger or smaller while it is up.
    for (const QSize size : {QSize(1600, 1000), QSize(1100, 700)}) {
        ui.resizeWindow(size);
        ui.advanceClock(100ms);
        const QRectF moved = ui.bounds("RCClassPrompt");
        const QRectF frameNow = ui.bounds("RCMainFrameZivOr");
        EXPECT_EQ(std::pair(moved.right(), moved.bottom()), std::pair(frameNow.right() - 5, frameNow.bottom() - 20))
            << size.width() << "x" << size.height();
    }
    EXPECT_FALSE(ui.has("RCClassPrompt/closeButton")) << "the host cannot dismiss it";
    // Twice the countdown that takes the ten-minute prompt away. Nothing is read from the server during a jump of the
    // clock, so a jump of a minute would pass the link's keep-alive limit, and the button would then be pressed while
    // the client reconnects, which cannot end a class.
    ui.advanceClock(2 * std::chrono::seconds(RCClassPrompt::COUNTDOWN_SECONDS));
    EXPECT_FALSE(frame->hasLeft());
    ui.tap("classOverButton");
    EXPECT_EQ(closings.size(), 1);
    EXPECT_EVENTUALLY(frame->hasLeft());
}

TEST_F(ClassicDialogs, APupilStaysOrLeavesAndThenSeesTheWayBack)
{
    enter({.role = "normal", .userName = "Anna", .backUrl = "https://school.example/timetable"});
    EXPECT_EQ(config().hostURL, "") << "only the host's invitation offers the host's link";
    EXPECT_TRUE(config().normalURL.endsWith("&userRole=normal&password="));
    exit();
    ui.waitFor("RCLogOutAlertWindow");
    ui.tap("continueButton");
    EXPECT_FALSE(ui.has("RCLogOutAlertWindow"));
    EXPECT_FALSE(frame->hasLeft());

    exit();
    ui.waitFor("RCLogOutAlertWindow");
    ui.tap("RCLogOutAlertWindow/exitButton");
    ASSERT_EVENTUALLY(frame->hasLeft());
    ui.waitFor("RCClassOverConfirm");
    EXPECT_TRUE(ui.shows(localized("classPromptOver"), "RCClassOverConfirm"));
    ui.screenshot("desktop-class-over");
    Recorder<NoBody> closing(*frame, RCMainFrameEvent::CLOSE_DESKTOP);
    ui.tap("RCClassOverConfirm/confirmButton");
    EXPECT_EQ(ui.openedLinks(), QStringList{"https://school.example/timetable"});
    EXPECT_EQ(closing.size(), 1);
}

// The class has gone from the window; a notice put away by its close box leaves nothing there, so the window goes with
// it, without taking the way back.
TEST_F(ClassicDialogs, TheClassOverNoticePutAwayTakesTheEmptyWindowWithIt)
{
    enter({.role = "normal", .userName = "Anna", .backUrl = "https://school.example/timetable"});
    exit();
    ui.tap("RCLogOutAlertWindow/exitButton");
    ASSERT_EVENTUALLY(frame->hasLeft());
    ui.waitFor("RCClassOverConfirm");
    Recorder<NoBody> closing(*frame, RCMainFrameEvent::CLOSE_DESKTOP);
    ui.tap("RCClassOverConfirm/closeButton");
    EXPECT_TRUE(closing.empty()) << "the notice fades first";
    ui.advanceClock(1s);
    EXPECT_FALSE(ui.has("RCClassOverConfirm"));
    EXPECT_EQ(closing.size(), 1);
    EXPECT_TRUE(ui.openedLinks().isEmpty());
}

// A recording that never comes keeps its wait indicator turning; the user who gives up and leaves is not left with it
// over the way back.
TEST_F(ClassicDialogs, TheWaitIndicatorGoesWithTheClass)
{
    enter({.role = "normal", .userName = "Anna", .backUrl = "https://school.example/timetable"});
    facade.send(notify::LOADING_SHOW, LoadingNotice{.text = "Loading", .size = 50, .width = 5});
    ui.waitFor("dynamicLoading");
    exit();
    ui.tap("RCLogOutAlertWindow/exitButton");
    ASSERT_EVENTUALLY(frame->hasLeft());
    ui.waitFor("RCClassOverConfirm");
    ui.advanceClock(1s);
    EXPECT_FALSE(ui.has("dynamicLoading"));
    // Nothing of the class shows it again.
    facade.send(notify::LOADING_SHOW, LoadingNotice{.text = "Loading", .size = 50, .width = 5});
    EXPECT_FALSE(ui.has("dynamicLoading"));
}

TEST_F(ClassicDialogs, TheHostsEndOfTheClassTakesAwayThePupilsQuestionWhetherToLeave)
{
    Member teacher(servers, UserType::Host, "Teacher");
    teacher.arrive();
    enter({.role = "normal", .userName = "Anna", .backUrl = "https://school.example/timetable"});
    ASSERT_EVENTUALLY(conference().memberCount() == 2);
    exit();
    ui.waitFor("RCLogOutAlertWindow");

    teacher.endClass();
    ASSERT_EVENTUALLY(frame->hasLeft());
    ui.waitFor("RCClassOverConfirm");
    ui.advanceClock(1s);
    EXPECT_FALSE(ui.has("RCLogOutAlertWindow")) << "the class it asks about is over";
    ui.tap("RCClassOverConfirm/closeButton");
    ui.advanceClock(1s);
    EXPECT_FALSE(ui.has("RCClassOverConfirm") || ui.has("RCLogOutAlertWindow"));
}

TEST_F(ClassicDialogs, TheSettingsThatAPupilHadOpenCloseWithTheClass)
{
    Member teacher(servers, UserType::Host, "Teacher");
    teacher.arrive();
    enter({.role = "normal", .userName = "Anna"});
    ASSERT_EVENTUALLY(conference().memberCount() == 2);
    ui.skipDeviceGuide();
    ui.tap("setting");
    ui.waitFor("mediaSetting/cameraButton");

    teacher.endClass();
    ASSERT_EVENTUALLY(frame->hasLeft());
    ui.advanceClock(1s);
    EXPECT_FALSE(ui.has("mediaSetting/cameraButton")) << "the devices it sets belong to the class that is over";
}

// The invitation and help stand beside the class, and a host may still have them open when he leaves it: they go with
// it, and the host's link is not left on the screen of a class that is over.
TEST_F(ClassicDialogs, TheDialogsLeftOpenBesideTheClassGoWhenTheHostLeaves)
{
    enter({.role = "host", .userName = "Teacher", .backUrl = "https://school.example/timetable"});
    ui.tap("invite");
    ui.waitFor("RCInviting");
    ui.tap("seekHelp");
    ui.waitFor("RCSeekHelp");
    exit();
    ui.tap("RCLogOutAlertWindowHost/exitButton");
    ASSERT_EVENTUALLY(frame->hasLeft());
    ui.waitFor("RCClassOverConfirm");
    EXPECT_FALSE(ui.has("RCInviting")) << "the links of a class that is over";
    EXPECT_FALSE(ui.has("RCSeekHelp"));
}

// A recording teacher asked whether closing his camera may end the recording leaves without an answer, by the menu or
// because he came in again on another computer: the question goes with the class, whose recording is over anyway.
TEST_F(ClassicDialogs, TheQuestionAboutTheRecordingGoesWithTheClass)
{
    for (const bool putOut : {false, true}) {
        enter({.role = "host", .userName = "Teacher", .backUrl = "https://school.example/timetable"});
        facade.send(notify::CLOSE_CAMERA_ONRECORDING);
        ui.waitFor("RCStopRecordPrompt/continueButton");
        if (putOut) {
            frame->logoutClickEventHandler();
        } else {
            exit();
            ui.tap("RCLogOutAlertWindowHost/exitButton");
        }
        ASSERT_EVENTUALLY(frame->hasLeft());
        ui.waitFor("RCClassOverConfirm");
        ui.advanceClock(1s);
        EXPECT_FALSE(ui.has("RCStopRecordPrompt")) << (putOut ? "put out" : "left");
        facade.clear();
        frame = nullptr;
    }
}

// A presenter choosing how to share a video when the host ends the class: the choice goes with the class, and no
// file dialog can follow it.
TEST_F(ClassicDialogs, APresentersChoiceOfUploadGoesWhenTheHostEndsTheClass)
{
    Member teacher(servers, UserType::Host, "Teacher");
    teacher.arrive();
    enter({.role = "presenter", .userName = "Pia", .backUrl = "https://school.example/timetable"});
    ASSERT_EVENTUALLY(conference().memberCount() == 2);
    ui.skipDeviceGuide();
    ui.tap("mediashare");
    ui.waitFor("RCChoseUploadStyle");
    teacher.endClass();
    ASSERT_EVENTUALLY(frame->hasLeft());
    ui.waitFor("RCClassOverConfirm");
    ui.advanceClock(1s);
    EXPECT_FALSE(ui.has("RCChoseUploadStyle")) << "a choice for a class that is over";
}

// A presenter offered the plug-in when the host ends the class: the offer has no close button, and left standing
// it would ask for a download for a class that is over.
TEST_F(ClassicDialogs, APresentersPlugInOfferGoesWhenTheHostEndsTheClass)
{
    Member teacher(servers, UserType::Host, "Teacher");
    teacher.arrive();
    enter({.role = "presenter", .userName = "Pia", .backUrl = "https://school.example/timetable"});
    ASSERT_EVENTUALLY(conference().memberCount() == 2);
    ui.skipDeviceGuide();
    Recorder cancelled(facade, notify::CANCEL_PLUG_IN_DOWNLOAD);
    facade.send(notify::PLUG_IN_DOWNLOAD, "screen");
    ui.waitFor("RCPlugInDownLoadWindow");
    teacher.endClass();
    ASSERT_EVENTUALLY(frame->hasLeft());
    ui.waitFor("RCClassOverConfirm");
    ui.advanceClock(1s);
    EXPECT_FALSE(ui.has("RCPlugInDownLoadWindow")) << "a download for a class that is over";
    ui.tap("RCClassOverConfirm/closeButton");
    ui.advanceClock(1s);
    EXPECT_FALSE(ui.has("RCPlugInDownLoadWindow"));
    EXPECT_TRUE(cancelled.empty()) << "nothing is left to cancel";
    EXPECT_TRUE(ui.openedLinks().isEmpty());
}

// The host is asked how to leave, and told that the class time is up, when a pupil takes the host role: he is asked
// and told again as an attendee, can no longer end the class for everybody, and his invitation goes.
TEST_F(ClassicDialogs, AHostWhoLosesTheRoleWhileAskedHowToLeaveIsAskedAgain)
{
    Member anna(servers, UserType::Attendee, "Anna");
    anna.arrive();
    enter({.role = "host", .userName = "Teacher"});
    ASSERT_EVENTUALLY(conference().memberCount() == 2);
    ui.tap("invite");
    ui.waitFor("RCInviting");
    frame->dialogs().showClassPrompt(true, false);
    ui.waitFor("RCClassPrompt/classOverButton");
    exit();
    ui.waitFor("RCLogOutAlertWindowHost/closeClassButton");

    anna.becomeHost("Anna");
    ASSERT_EVENTUALLY(!config().isHost());
    EXPECT_EVENTUALLY(ui.has("RCLogOutAlertWindow/exitButton"));
    EXPECT_FALSE(ui.has("RCLogOutAlertWindowHost")) << "a former host could end the class for everybody";
    ui.advanceClock(2s);
    EXPECT_TRUE(ui.has("RCClassPrompt"));
    EXPECT_FALSE(ui.has("RCClassPrompt/classOverButton")) << "the notice that time is up ends the class no more";
    EXPECT_FALSE(ui.has("RCInviting")) << "the host's invitation";
    ui.tap("RCLogOutAlertWindow/exitButton");
    ASSERT_EVENTUALLY(frame->hasLeft());
    anna.advanceClock(2s);
    EXPECT_TRUE(anna.isInClass());
}

// The host is asking himself whether to put a pupil out when another pupil takes the host role with its password: the
// question goes with the role, and the pupil stays.
TEST_F(ClassicDialogs, AHostWhoLosesTheRoleWhileAskedWhetherToRemoveAPupilRemovesNobody)
{
    Member anna(servers, UserType::Attendee, "Anna");
    Member bo(servers, UserType::Attendee, "Bo");
    anna.arrive();
    bo.arrive();
    enter({.role = "host", .userName = "Teacher"});
    ASSERT_EVENTUALLY(conference().memberCount() == 3);
    ASSERT_EVENTUALLY(ui.has("row:Bo"));
    ui.tap("row:Bo/authority");
    ui.tap("kickOut");
    ui.waitFor("Alert/ok");

    anna.becomeHost("Anna");
    ASSERT_EVENTUALLY(!config().isHost());
    EXPECT_EVENTUALLY(!ui.has("Alert")) << "a former host could still put a pupil out";
    if (ui.has("Alert/ok"))
        ui.tap("Alert/ok");
    ui.advanceClock(2s);
    EXPECT_TRUE(bo.isInClass());
    EXPECT_EQ(conference().memberCount(), 3);
}

// A phone pupil halfway through typing the host key is made host by the teacher: the application goes.
TEST_F(ClassicDialogs, APhonePupilMadeHostWhileTypingTheHostKeyIsAskedForItNoMore)
{
    Member anna(servers, UserType::Attendee, "Anna");
    enterAsHostWith(anna, "Anna");
    anna.openRow("Anna");
    anna.tap("hostApply");
    anna.type("passwordInput", "tea");

    makeHost("Anna");
    ASSERT_EVENTUALLY(!config().isHost());
    EXPECT_EVENTUALLY(anna.has("row:Anna(me)(host)"));
    EXPECT_EVENTUALLY(!anna.has("RCPopupApplyHostWindow")) << "the new host is asked to apply for the role";
}

// A phone pupil has her own row's sheet open, with its offer to apply for the host role, when the teacher makes her
// host: the offer goes.
TEST_F(ClassicDialogs, APhonePupilMadeHostWithHerOwnRowOpenIsOfferedTheRoleNoMore)
{
    Member anna(servers, UserType::Attendee, "Anna");
    enterAsHostWith(anna, "Anna");
    anna.openRow("Anna");
    anna.waitFor("hostApply");

    makeHost("Anna");
    ASSERT_EVENTUALLY(anna.has("row:Anna(me)(host)"));
    EXPECT_EVENTUALLY(!anna.has("hostApply")) << "the new host is offered to apply for the role";
}

TEST_F(ClassicDialogs, TheWindowsCloseButtonAsksFirst)
{
    enter({.role = "normal", .userName = "Anna"});
    Recorder<NoBody> closing(*frame, RCMainFrameEvent::CLOSE_DESKTOP);
    ui.tap("closeDesktop");
    ui.waitFor("RCLogoutConform");
    ui.tap("RCLogoutConform/cancelButton");
    EXPECT_TRUE(closing.empty());
    ui.tap("closeDesktop");
    ui.waitFor("RCLogoutConform");
    ui.tap("conformButton");
    EXPECT_EQ(closing.size(), 1);
}

// Closed before the device guide opens, the window asks at once; the guide then opens over the question.
TEST_F(ClassicDialogs, ClosingAgainBringsTheQuestionAboveTheGuideThatOpenedOverIt)
{
    enter({.role = "normal", .userName = "Anna"});
    Recorder<NoBody> closing(*frame, RCMainFrameEvent::CLOSE_DESKTOP);
    frame->closeWindow();
    ui.waitFor("RCLogoutConform");
    ui.advanceClock(2500ms);
    ui.waitFor("mediaSettingGuide/skipButton");

    frame->closeWindow();
    ui.tap("RCLogoutConform/conformButton");
    EXPECT_EQ(closing.size(), 1) << "the tap reached the question, not the guide";
}

TEST_F(ClassicDialogs, APupilWithTheRightPasswordBecomesHostAndTheHostStepsDown)
{
    Member teacher(servers, UserType::Host, "Teacher");
    teacher.arrive();
    enter({.role = "normal", .userName = "Bea"});
    EXPECT_FALSE(config().hostKey) << "an attendee's launch carries no host key";

    facade.send(notify::GRAB_HOST);
    ui.waitFor("RCGrabHost");
    ui.type("passwordInput", "guess");
    ui.press(Qt::Key_Return);
    EXPECT_EVENTUALLY(ui.property("passwordInput", "text").toString().isEmpty());
    EXPECT_TRUE(ui.has("RCGrabHost"));
    EXPECT_FALSE(config().isHost());

    ui.type("passwordInput", Portal::DEMO_HOST_KEY);
    ui.tap("RCGrabHost/conformButton");
    EXPECT_EVENTUALLY(config().isHost());
    EXPECT_FALSE(ui.has("RCGrabHost"));
    teacher.tap("userTab");
    EXPECT_EVENTUALLY(teacher.texts("row") == (QStringList{"Bea(host)", "Teacher(me)"}));
}

// A portal may write its verdict as a JSON truth value rather than as text.
TEST_F(ClassicDialogs, AHostPasswordThePortalAcceptsAsTrueHandsTheClassOver)
{
    Member teacher(servers, UserType::Host, "Teacher");
    teacher.arrive();
    enter({.role = "normal", .userName = "Bea"});
    const QString path = HostPasswordCheck::PATH;

    facade.send(notify::GRAB_HOST);
    ui.waitFor("RCGrabHost");
    servers.portal().http().answerNext(path, HttpReply::json(R"({"flag":false})"));
    ui.type("passwordInput", "guess");
    ui.press(Qt::Key_Return);
    EXPECT_EVENTUALLY(ui.property("passwordInput", "text").toString().isEmpty());
    EXPECT_TRUE(ui.has("RCGrabHost"));

    servers.portal().http().answerNext(path, HttpReply::json(R"({"flag":true})"));
    ui.type("passwordInput", Portal::DEMO_HOST_KEY);
    ui.tap("RCGrabHost/conformButton");
    EXPECT_EVENTUALLY(config().isHost());
    EXPECT_FALSE(ui.has("RCGrabHost"));
    EXPECT_EQ(servers.portal().http().requests(path).size(), 2);
}

// The portal may still answer while the class's own link is down; the role cannot reach the class then.
TEST_F(ClassicDialogs, AnAcceptedHostPasswordWithTheClassOutOfReachKeepsTheDialogForAnotherTry)
{
    Member teacher(servers, UserType::Host, "Teacher");
    teacher.arrive();
    enter({.role = "normal", .userName = "Bea"});
    ui.skipDeviceGuide();

    facade.send(notify::GRAB_HOST);
    ui.waitFor("RCGrabHost");
    servers.conferences().stop();
    ASSERT_EVENTUALLY(config().offline);
    ui.type("passwordInput", Portal::DEMO_HOST_KEY);
    ui.press(Qt::Key_Return);
    EXPECT_EVENTUALLY(ui.shows(localized("SendFailedNetError"), "RCGrabHost"));
    EXPECT_EQ(ui.property("passwordInput", "text").toString(), Portal::DEMO_HOST_KEY);
    EXPECT_FALSE(config().isHost());

    // Back in the class, the same password hands it over.
    ASSERT_TRUE(servers.conferences().restart());
    ASSERT_EVENTUALLY((!config().offline && conference().memberCount() == 2) ||
                      (ui.advanceClock(5s), teacher.advanceClock(5s), false));
    teacher.tap("userTab");
    ASSERT_EVENTUALLY(teacher.texts("row").size() == 2);
    ui.tap("RCGrabHost/conformButton");
    EXPECT_EVENTUALLY(config().isHost());
    EXPECT_FALSE(ui.has("RCGrabHost"));
    EXPECT_EVENTUALLY(teacher.texts("row") == (QStringList{"Bea(host)", "Teacher(me)"}));
}

// A pupil who becomes host was never given the host key. Coming back after a lost link, she joins as host, and her
// invitation must not offer a host link with an empty password, which the portal refuses.
void ClassicDialogs::becomeHostAndComeBack(bool byPassword)
{
    const QString file = scratchPath("teacher.json");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(servers.portal().launch({.role = "host", .userName = "Teacher", .customer = CLASSIC_FRAME}));
    out.close();
    Client teacher(servers, {"--launch", file, "--test-devices"});
    teacher.waitFor("middleGroup");
    teacher.skipDeviceGuide();
    enter({.role = "normal", .userName = "Bea"});
    ui.skipDeviceGuide();
    ASSERT_EVENTUALLY(teacher.has("row:Bea"));
    if (byPassword) {
        facade.send(notify::GRAB_HOST);
        ui.type("passwordInput", Portal::DEMO_HOST_KEY);
        ui.tap("RCGrabHost/conformButton");
    } else {
        teacher.tap("row:Bea/authority");
        teacher.tap("setHost");
    }
    ASSERT_EVENTUALLY(config().isHost());
    EXPECT_EQ(config().hostURL, "");

    servers.conferences().stop();
    ASSERT_EVENTUALLY(config().offline);
    ASSERT_TRUE(servers.conferences().restart());
    ASSERT_EVENTUALLY((!config().offline && conference().memberCount() == 2) ||
                      (ui.advanceClock(5s), teacher.advanceClock(5s), false));
    ASSERT_TRUE(config().isHost()) << "she comes back as host";
    EXPECT_EQ(config().hostURL, "") << "a link that the portal refuses";
    EXPECT_TRUE(config().normalURL.endsWith("&userRole=normal&password="));
}

TEST_F(ClassicDialogs, APupilMadeHostOffersNoHostLinkWithoutTheKeyAlsoAfterALostLink)
{
    becomeHostAndComeBack(false);
}

TEST_F(ClassicDialogs, APupilWhoTookTheHostRoleOffersNoHostLinkWithoutTheKeyAlsoAfterALostLink)
{
    becomeHostAndComeBack(true);
}

TEST_F(ClassicDialogs, TheFramesButtonsOpenFeedbackInvitationNotesAndHelp)
{
    settings().feedbackMail = "staff@school.example";
    settings().messenger = "https://im.example/";
    settings().messengerSite = "Mirvala";
    enter({.role = "host", .userName = "Teacher"});
    config().qqNumber = {"10001"};

    ui.tap("more");
    ui.tap("moreMenu/feedback");
    ui.type("contactArea", "teacher@school.example");
    ui.tap("commitButton");
    const QString mail = "/qz/meeting/sendFeedbackMail.do";
    ASSERT_EVENTUALLY(servers.portal().http().requests(mail).size() == 1);
    const QString content = servers.portal().http().requests(mail)[0].field("meeting.feedbackContent");
    EXPECT_TRUE(content.startsWith("会议号:100001,用户名:Teacher,")) << qPrintable(content);
    EXPECT_TRUE(content.endsWith(",联系方式：teacher@school.example")) << qPrintable(content);

    ui.advanceClock(500ms);
    ui.tap("more");
    ui.tap("moreMenu/about");
    ui.waitFor("RCAbout");
    EXPECT_TRUE(ui.shows(localized("publishVersion") + config().publishVersion, "RCAbout"));
    ui.tap("RCAbout/closeButton");

    ui.tap("invite");
    ui.waitFor("RCInviting");
    EXPECT_TRUE(ui.property("RCInviting/hostRow/address", "text").toString().endsWith("password=teach"));
    ui.tap("RCInviting/closeButton");

    ui.tap("seekHelp");
    ui.tap("qqButton1");
    EXPECT_EQ(ui.openedLinks().value(0), "https://im.example/Message/?uin=10001&websiteName=Mirvala&Menu=yes");
    ui.tap("RCSeekHelp/closeButton");

    ui.tap("classNote");
    ui.waitFor("RCClassNote");
    EXPECT_EQ(ui.bounds("RCClassNote").size(), frame->size()) << "the notes fill the frame";
    // They go on filling it when the window changes size while they are open.
    for (const QSize window : {QSize(1100, 700), QSize(1440, 900)}) {
        ui.stage().resize(window);
        ASSERT_EVENTUALLY(frame->size() == QSizeF(window));
        EXPECT_EQ(ui.bounds("RCClassNote"), QRectF(QPointF(), frame->size())) << window.width();
    }
}

// A class that names a messenger number and no telephone, on a computer whose settings name no messenger page (as a
// default install does): the help would hold only buttons that open nothing, so the frame offers none.
TEST_F(ClassicDialogs, TheHelpButtonIsLeftOutWhereNothingInItWouldReachTheSupportStaff)
{
    settings().messenger.clear();
    servers.portal().find(Portal::DEMO_CLASS)->setParameter("mobileSupport", "");
    enter({.role = "normal", .userName = "Pupil"});
    ASSERT_EQ(config().qqNumber, QStringList{"10000"});
    ASSERT_TRUE(config().phoneNumber.isEmpty());
    EXPECT_TRUE(ui.has("search")) << "the chat title bar is shown";
    EXPECT_FALSE(ui.has("seekHelp"));
}

// A remark that cannot reach the service is not lost as if it had been sent: the user is told, and finds it again.
TEST_F(ClassicDialogs, FeedbackThatCannotBeSentIsSaidSoAndKeptForAnotherTry)
{
    const QString mail = "/qz/meeting/sendFeedbackMail.do";
    enter({.role = "host", .userName = "Teacher"});
    // The user is told why: a school that set up no address to receive feedback is no matter of the connection.
    const struct {
        std::function<void()> start;
        const char* said;
    } outages[] = {
        {[] { config().feedbackAddress.clear(); }, "SendFailedNoAddress"},
        {[&] {
             config().feedbackAddress = "staff@school.example";
             servers.portal().http().stop();
         },
         "SendFailedNetError"},
    };
    for (const auto& outage : outages) {
        SCOPED_TRACE(outage.said);
        outage.start();
        ui.tap("more");
        ui.tap("moreMenu/feedback");
        // The second time round the fields still hold what came back.
        if (ui.property("inputArea", "text").toString().isEmpty()) {
            ui.type("inputArea", "The sound drops");
            ui.type("contactArea", "teacher@school.example");
        }
        ui.tap("commitButton");
        ASSERT_EVENTUALLY(ui.shows(localized(outage.said), "Alert"));
        ui.tap("Alert/ok");
        ASSERT_EVENTUALLY(!ui.has("Alert"));
        ui.tap("more");
        ui.tap("moreMenu/feedback");
        EXPECT_EQ(ui.property("inputArea", "text").toString(), "The sound drops");
        EXPECT_EQ(ui.property("contactArea", "text").toString(), "teacher@school.example");
        ui.tap("RCFeedback/closeButton");
    }
    EXPECT_TRUE(servers.portal().http().requests(mail).isEmpty());

    // With the portal back the same remark goes, once, and the fields empty.
    ASSERT_TRUE(servers.portal().http().listen(servers.portal().http().port()));
    ui.tap("more");
    ui.tap("moreMenu/feedback");
    ui.tap("commitButton");
    ASSERT_EVENTUALLY(servers.portal().http().requests(mail).size() == 1);
    EXPECT_TRUE(servers.portal()
                    .http()
                    .requests(mail)[0]
                    .field("meeting.feedbackContent")
                    .endsWith("The sound drops,联系方式：teacher@school.example"));
    ui.advanceClock(500ms);
    EXPECT_FALSE(ui.has("Alert"));
    EXPECT_TRUE(frame->feedback().property("remark").toString().isEmpty());
}

// The portal may answer long after the popup has gone: the user is still told while in class, and nobody is once the
// class is left.
TEST_F(ClassicDialogs, AFeedbackAnswerThatComesLateIsToldOnlyWhileTheClassLasts)
{
    const QString mail = "/qz/meeting/sendFeedbackMail.do";
    QList<HttpServer::Respond> waiting;
    servers.portal().http().routeDeferred(
        mail, [&](const HttpRequest&, const HttpServer::Respond& respond) { waiting << respond; });
    enter({.role = "host", .userName = "Teacher", .backUrl = "https://school.example/timetable"});
    config().feedbackAddress = "staff@school.example";
    const auto sendRemark = [&] {
        ui.tap("more");
        ui.tap("moreMenu/feedback");
        if (ui.property("inputArea", "text").toString().isEmpty())
            ui.type("inputArea", "The sound drops");
        ui.tap("commitButton");
        ui.advanceClock(1s);
        EXPECT_FALSE(ui.has("RCFeedback"));
    };

    sendRemark();
    ASSERT_EVENTUALLY(waiting.size() == 1);
    waiting.takeFirst()({500});
    ASSERT_EVENTUALLY(ui.shows(localized("SendFailedNetError"), "Alert"));
    EXPECT_EQ(frame->feedback().property("remark").toString(), "The sound drops");
    ui.tap("Alert/ok");
    ASSERT_EVENTUALLY(!ui.has("Alert"));

    sendRemark();
    ASSERT_EVENTUALLY(waiting.size() == 1);
    exit();
    ui.tap("RCLogOutAlertWindowHost/exitButton");
    ASSERT_EVENTUALLY(frame->hasLeft());
    ui.waitFor("RCClassOverConfirm");
    waiting.takeFirst()({500});
    settle(200ms);
    ui.advanceClock(1s);
    EXPECT_FALSE(ui.has("Alert"));
    EXPECT_TRUE(ui.has("RCClassOverConfirm"));
}

TEST_F(ClassicDialogs, ThePlugInOfferEndsOnlyTheAttemptThatAsked)
{
    enter({.role = "host", .userName = "Teacher"});
    Recorder cancelled(facade, notify::CANCEL_PLUG_IN_DOWNLOAD);
    facade.send(notify::PLUG_IN_DOWNLOAD, "12");
    ui.waitFor("RCPlugInDownLoadWindow");
    ui.tap("cancelButton");
    EXPECT_EQ(cancelled, std::vector<QString>{"12"});
    EXPECT_FALSE(ui.has("RCPlugInDownLoadWindow"));
}

// With the keyboard alone: Space on the more button opens its menu with the keys in it, Tab goes round its entries
// and Escape closes it; the keys come back to the button, also from a dialog that an entry opened.
TEST_F(ClassicDialogs, TheKeyboardGoesIntoTheMoreMenuAndBackToItsButton)
{
    enter({.role = "host", .userName = "Teacher"});
    tabTo("more");
    ui.press(Qt::Key_Space);
    ASSERT_TRUE(ui.has("moreMenu/about"));
    QStringList reached;
    for (int presses = 0; presses < 6; ++presses) {
        ui.press(Qt::Key_Tab);
        for (const char* entry : {"quiz", "polling", "help", "feedback", "about", "exit"})
            if (hasKeys(QString("moreMenu/") + entry))
                reached << entry;
    }
    EXPECT_EQ(reached, QStringList({"quiz", "polling", "help", "feedback", "about", "exit"}));
    ui.press(Qt::Key_Escape);
    EXPECT_FALSE(ui.has("moreMenu/about"));
    EXPECT_TRUE(hasKeys("more"));
    EXPECT_TRUE(ui.property("more", "visualFocus").toBool()) << "it shows that it has them";

    ui.press(Qt::Key_Space);
    tabTo("moreMenu/about");
    ui.press(Qt::Key_Space);
    ui.waitFor("RCAbout");
    EXPECT_FALSE(ui.has("moreMenu/about"));
    EXPECT_TRUE(hasKeys("RCAbout/closeButton"));
    ui.press(Qt::Key_Space);
    EXPECT_FALSE(ui.has("RCAbout"));
    EXPECT_TRUE(hasKeys("more"));
    EXPECT_TRUE(ui.property("more", "visualFocus").toBool());
}

// A dialog that the user opens has the keys, and Escape does what its close button does: the host's question about
// leaving and the question whether to close the window stay questions, and a line half written in the chat is still
// there, with the keys, when the dialog goes.
TEST_F(ClassicDialogs, EscapeClosesADialogAsItsCloseButtonWould)
{
    enter({.role = "host", .userName = "Teacher"});
    struct Case {
        const char* opener;
        const char* dialog;
    };
    const QStringList inTheMenu{"exit", "about", "feedback", "quiz", "polling"};
    Recorder<NoBody> closing(*frame, RCMainFrameEvent::CLOSE_DESKTOP);
    for (const Case& each :
         {Case{"exit", "RCLogOutAlertWindowHost"}, Case{"closeDesktop", "RCLogoutConform"}, Case{"about", "RCAbout"},
          Case{"feedback", "RCFeedback"}, Case{"quiz", "QuizMaker"}, Case{"polling", "RCVote"},
          Case{"invite", "RCInviting"}, Case{"setting", "mediaSetting"}, Case{"seekHelp", "RCSeekHelp"}}) {
        ui.type("chatInput", "Half a line");
        if (inTheMenu.contains(each.opener))
            ui.tap("more");
        ui.tap(each.opener);
        ui.waitFor(each.dialog);
        ui.press(Qt::Key_Escape);
        EXPECT_FALSE(ui.has(each.dialog)) << each.dialog;
        EXPECT_FALSE(frame->hasLeft()) << each.dialog;
        EXPECT_EQ(ui.property("chatInput", "text").toString(), "Half a line") << each.dialog;
        EXPECT_TRUE(hasKeys("chatInput")) << each.dialog;
    }
    EXPECT_TRUE(closing.empty()) << "Escape never closes the window";
}

// A list opened in a dialog is what Escape puts away first, with the pointer or with the keys in it: the dialog
// stays, and only the next Escape closes it.
TEST_F(ClassicDialogs, EscapeClosesAListOpenInADialogBeforeTheDialog)
{
    enter({.role = "host", .userName = "Teacher"});
    struct Case {
        const char* opener;
        const char* dialog;
        const char* page;
        const char* list;
    };
    for (const Case& each :
         {Case{"setting", "mediaSetting", "micButton", "micList"}, Case{"polling", "RCVote", nullptr, "timeLimit"}}) {
        if (QString(each.opener) == "polling")
            ui.tap("more");
        ui.tap(each.opener);
        ui.waitFor(each.dialog);
        if (each.page)
            ui.tap(each.page);
        const QString field = QString(each.dialog) + "/" + each.list;
        ui.tap(field + "_open");
        ASSERT_TRUE(ui.property(field, "open").toBool()) << each.list;
        ui.press(Qt::Key_Escape);
        ASSERT_TRUE(ui.has(each.dialog)) << each.dialog << " went with the list";
        EXPECT_FALSE(ui.property(field, "open").toBool()) << each.list;

        tabTo(field + "_open");
        ui.press(Qt::Key_Space);
        ASSERT_TRUE(ui.property(field, "open").toBool()) << each.list;
        ui.press(Qt::Key_Escape);
        ASSERT_TRUE(ui.has(each.dialog)) << each.dialog << " went with the list";
        EXPECT_FALSE(ui.property(field, "open").toBool()) << each.list;
        ui.press(Qt::Key_Escape);
        EXPECT_FALSE(ui.has(each.dialog)) << each.dialog;
    }
}

} // namespace
} // namespace mirvala::test
