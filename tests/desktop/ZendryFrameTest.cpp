// The two-person classroom: its arrangement by role, the host's default board, the camera button, the name labels,
// the full screen, the microphone meter and the full-page prompts, in the test's own process over the local servers.
#include "classroom/frame/AppStartupCommand.h"
#include "classroom/frame/HostingPage.h"
#include "classroom/sharing/RCSharingGroupBase.h"
#include "desktop/shell/DesktopShell.h"
#include "desktop/shell/MainFrameFactory.h"
#include "desktop/zendry/RCDocument.h"
#include "desktop/zendry/RCMainFrameWebZendry.h"
#include "desktop/zendry/ZendryGroups.h"
#include "foundation/Config.h"
#include "meeting/proxies/MeetingProxy.h"
#include "runtime/Texts.h"
#include "streaming/MediaDevices.h"
#include "support/LocalServers.h"
#include "support/ui/Items.h"
#include "support/ui/Ui.h"
#include "toolkit/skins/SkinTable.h"

#include <QScreen>

namespace mirvala::test {
namespace {

/// A hosting page that records the frame's calls and can report its full screen.
class RecordingPage : public HostingPage {
public:
    bool available() const override { return true; }
    QVariant call(const QString& function, const QVariantList& = {}) override
    {
        calls << function;
        return {};
    }
    void addCallback(const QString& name, Callback callback) override { callbacks[name] = std::move(callback); }

    QStringList calls;
    QHash<QString, Callback> callbacks;
};

class ZendryFrame : public testing::Test {
protected:
    // The camera button opens nothing on a computer without devices. A test camera stands in for a real one; with no
    // microphone, the meter reads only the levels that a test gives it.
    ZendryFrame()
    {
        MediaDevices::useTestDevices();
        MediaDevices::plugInTestMicrophones(false);
        MediaDevices::rescan();
    }
    ~ZendryFrame() override
    {
        MediaDevices::plugInTestMicrophones(true);
        MediaDevices::useTestDevices(false);
        Clock::setFrozen(false);
        if (frame && !frame->hasLeft())
            frame->send(RCMainFrameEvent::PRE_LOG_OUT);
        facade.clear();
        HostingPage::install(nullptr);
    }

    void launch(const QString& role, bool english = false)
    {
        setTextLocale(english ? "en_US" : "zh_CN");
        DesktopShell::applyLaunch(
            servers.portal().launch(
                {.role = role, .userName = role, .customer = Config::customerZendry, .english = english}),
            false);
        frame = &ui.show<RCMainFrameWebZendry>();
    }
    void enter(const QString& role, bool english = false)
    {
        launch(role, english);
        AppStartupCommand::startup(*frame);
        frame->showLoginView();
        ASSERT_EVENTUALLY(frame->screen() == "classroom");
        const QPointer meeting = facade.retrieveProxy<MeetingProxy>();
        ASSERT_EVENTUALLY(meeting && meeting->is_node_exit(config().nodeID));
    }
    QString text(const QString& path) { return ui.property(path, "text").toString(); }
    PortalClass& demoClass() { return *servers.portal().find(Portal::DEMO_CLASS); }

    LocalServers servers;
    Ui ui{"desktop"};
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    RCMainFrameWebZendry* frame = nullptr;
};

TEST_F(ZendryFrame, TheFactoryMakesItForTheEditionOnly)
{
    for (const auto& [customer, zendry] :
         {std::pair("zendry", true), std::pair("", false), std::pair("quobel", false)}) {
        config().customer = customer;
        std::unique_ptr<RCMainFrameBase> made(createMainframe(nullptr));
        EXPECT_EQ(qobject_cast<RCMainFrameWebZendry*>(made.get()) != nullptr, zendry) << customer;
    }
}

TEST_F(ZendryFrame, TheRowsStandAsLaidOutAndTheRoleChoosesTheLooks)
{
    struct Case {
        const char* role;
        bool tools, meter, controls;
        const char* myBackground;
        const char* otherBackground;
    };
    // An observer's lower box holds the teacher's picture and name, so it wears the teacher's look too.
    const Case cases[] = {
        {"host", true, true, true, "zendry/TeacherVideoBgSkin", "zendry/StudentVideoBgSkin"},
        {"normal", false, true, true, "zendry/StudentVideoBgSkin", "zendry/TeacherVideoBgSkin"},
        {"invisible", false, false, false, "zendry/TeacherVideoBgSkin", "zendry/StudentVideoBgSkin"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.role);
        enter(each.role);
        EXPECT_NEAR(ui.bounds("titleGroup").height(), 40, 1);
        EXPECT_NEAR(ui.bounds("middleGroup").height(), 485, 1);
        EXPECT_NEAR(ui.bounds("bottomGroup").height(), 22, 1);
        EXPECT_NEAR(ui.bounds("videoColumn").width(), 320, 1);
        EXPECT_NEAR(ui.bounds("panelRight").width(), 230, 1);
        // Tool column, sharing area, video column, chat column, from left to right.
        EXPECT_LT(ui.bounds("viewsDataSharing").right(), ui.bounds("videoColumn").left() + 1);
        EXPECT_LT(ui.bounds("videoColumn").right(), ui.bounds("panelRight").left());
        EXPECT_EQ(ui.has("panelLeft"), !config().isInvisible());
        EXPECT_EQ(ui.has("docButton"), each.tools);
        EXPECT_EQ(ui.has("cleanButton"), each.tools);
        EXPECT_EQ(ui.has("micLevel"), each.meter);
        EXPECT_EQ(ui.has("openCamMic"), each.controls);
        EXPECT_EQ(ui.has("setVideoButton"), each.controls);
        EXPECT_EQ(ui.property("myVideoBordercontainer", "skin").toString(), each.myBackground);
        EXPECT_EQ(ui.property("otherVideoBordercontainer", "skin").toString(), each.otherBackground);
        EXPECT_TRUE(ui.bounds("otherVideoBordercontainer").bottom() <= ui.bounds("myVideoBordercontainer").top());
        if (each.controls) { // the control bar would cut the own name
            EXPECT_LE(ui.bounds("myNameLabel").bottom(), ui.bounds("videoControlGroup").top() + 0.5);
        }
        // None of the classic controls is placed.
        for (const char* control : {"docshare", "whiteboard", "exit", "more", "userList", "handup"})
            EXPECT_FALSE(ui.has(control)) << control;
        EXPECT_FALSE(ui.has("callHelpLable"));
        EXPECT_TRUE(frame->property("classLogo").value<QImage>().isNull()) << "no class logo is loaded";
        EXPECT_NE(frame->chat(), nullptr);
        EXPECT_TRUE(frame->whiteboard()->inherits("mirvala::RCSharingGroupWebZendry"));
        EXPECT_TRUE(frame->video()->inherits("mirvala::RCVideoGroupWebZendry"));
        frame->send(RCMainFrameEvent::PRE_LOG_OUT);
        frame->discard();
        frame = nullptr;
        facade.clear();
    }
}

TEST_F(ZendryFrame, TwoSecondsInTheHostHasABoardAndTheCleanButtonErasesTheShownOne)
{
    enter("host");
    EXPECT_EQ(frame->whiteboard()->num(), 0);
    ui.advanceClock(1900ms);
    EXPECT_FALSE(frame->selects()->value("whiteboard").toBool());
    ui.advanceClock(200ms);
    EXPECT_TRUE(frame->selects()->value("whiteboard").toBool());
    ASSERT_EVENTUALLY(frame->whiteboard()->num() == 1);
    EXPECT_EQ(frame->property("shownGroup").value<QQuickItem*>(), frame->whiteboard());

    Recorder<ToolChoice> tools(*frame, RCMainFrameEvent::ACTIVATE_TOOL);
    ui.tap("cleanButton");
    ASSERT_EQ(tools.size(), 1);
    EXPECT_EQ(tools.at(0).ActiveTool, ToolChoice::CLEAR_WHITEBOARD);
    EXPECT_EQ(tools.at(0).tabId.toInt(), frame->currentTabID());
    EXPECT_NE(frame->currentTabID(), 0);
    EXPECT_TRUE(frame->annotationState());
}

// A host who leaves within the two seconds: the board is not asked for on the ended window.
TEST_F(ZendryFrame, AHostWhoLeavesWithinTheTwoSecondsAsksForNoBoard)
{
    enter("host");
    Recorder<NoBody> boards(*frame, RCMainFrameEvent::NEW_WHITEBOARD_PAGE);
    frame->logout();
    ASSERT_EVENTUALLY(frame->hasLeft());
    ui.advanceClock(2100ms);
    EXPECT_EQ(boards.size(), 0u);
    EXPECT_FALSE(frame->selects()->value("whiteboard").toBool());
}

TEST_F(ZendryFrame, AKindSharedWithinTheTwoSecondsKeepsTheBoardAway)
{
    enter("host");
    frame->chooseKind("screenshare");
    ui.advanceClock(2100ms);
    EXPECT_FALSE(frame->selects()->value("whiteboard").toBool());
    EXPECT_EQ(frame->whiteboard()->num(), 0);

    Recorder<ToolChoice> tools(*frame, RCMainFrameEvent::ACTIVATE_TOOL);
    frame->onCleanButtonClick();
    ASSERT_EQ(tools.size(), 1);
    EXPECT_EQ(tools.at(0).ActiveTool, ToolChoice::CLEAR_DOCUMENT) << "nothing is erased on a screen";
}

TEST_F(ZendryFrame, TheCameraButtonOpensBothDevicesAndFollowsWhatTheClassConfirms)
{
    enter("normal");
    Recorder<NoBody> opened(*frame, RCMainFrameEvent::OPEN_MIC_CAM_ZENDRY);
    Recorder<NoBody> closed(*frame, RCMainFrameEvent::CLOSE_MIC_CAM_ZENDRY);
    EXPECT_EQ(text("openCamMic"), localized("ZendryOpenCam"));
    ui.tap("openCamMic");
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(frame->micLevel()->isRunning());
    // From now on the buttons show only while the pointer is over the video column.
    EXPECT_FALSE(ui.has("openCamMic"));
    ui.hover("chatContainer");
    ui.hover("videoColumn");
    EXPECT_EVENTUALLY(ui.has("openCamMic"));
    EXPECT_EQ(text("openCamMic"), localized("ZendryCloseCam"));
    ui.hover("chatContainer");
    EXPECT_EVENTUALLY(!ui.has("openCamMic"));

    // The host closes the devices, the camera first: while the microphone is on the button still offers to close;
    // then the button and the meter follow.
    frame->selfCameraClosed();
    EXPECT_TRUE(frame->isCamOpen());
    EXPECT_TRUE(frame->micLevel()->isRunning());
    frame->selfMicClosed();
    EXPECT_FALSE(frame->isCamOpen());
    EXPECT_FALSE(frame->micLevel()->isRunning());
    EXPECT_TRUE(ui.has("openCamMic"));
    EXPECT_EQ(text("openCamMic"), localized("ZendryOpenCam"));
    EXPECT_EQ(closed.size(), 0) << "nothing is asked of the class for a close it has made itself";

    frame->selfCameraOpened();
    EXPECT_TRUE(frame->isCamOpen());
    ui.hover("chatContainer");
    ui.hover("videoColumn");
    ui.tap("openCamMic");
    EXPECT_EQ(closed.size(), 1);
    EXPECT_FALSE(frame->micLevel()->isRunning());
    EXPECT_EQ(frame->micLevel()->shownLevel(), 0);
}

// The press itself hides the buttons under the pointer; the next move of the mouse over the column, without leaving
// it, brings them back, so that the camera just opened can be closed again from where the pointer is.
TEST_F(ZendryFrame, TheButtonsComeBackAsTheMouseMovesOnOverTheColumn)
{
    enter("host");
    ui.hover("openCamMic");
    ui.tap("openCamMic");
    ASSERT_TRUE(frame->isCamOpen());
    settle(200ms);
    EXPECT_FALSE(ui.has("openCamMic")) << "hidden at once, while the pointer rests where it pressed";
    ui.hover("videoColumn", {0.5, 0.4});
    EXPECT_EVENTUALLY(ui.has("openCamMic"));
    EXPECT_EQ(text("openCamMic"), localized("ZendryCloseCam"));
    ui.hover("chatContainer");
    EXPECT_EVENTUALLY(!ui.has("openCamMic"));
}

// A computer without a camera says so at the press. With no microphone either, nothing can open: the button goes on
// offering to open and asks nothing of the class, where it used to offer to close what had never opened. With a
// microphone the user is heard, and the button offers to close that.
TEST_F(ZendryFrame, TheCameraButtonSaysThatNoCameraWasFoundAndOffersToCloseOnlyWhatOpened)
{
    enter("normal", true);
    const std::shared_ptr<void> plugBack(nullptr, [](void*) { MediaDevices::plugInTestCameras(true); });
    Recorder<NoBody> opened(*frame, RCMainFrameEvent::OPEN_MIC_CAM_ZENDRY);
    for (const bool microphone : {false, true}) {
        SCOPED_TRACE(microphone ? "a microphone alone" : "no device");
        MediaDevices::plugInTestCameras(false);
        MediaDevices::plugInTestMicrophones(microphone);
        MediaDevices::rescan();
        ui.tap("openCamMic");
        EXPECT_EVENTUALLY(ui.shows(localized("MediaSettingCameraReasonNone")));
        ui.tap("Alert/ok");
        EXPECT_EQ(opened.size(), microphone ? 1u : 0u);
        EXPECT_EQ(frame->isCamOpen(), microphone);
        EXPECT_EQ(frame->micLevel()->isRunning(), microphone);
    }
}

// A host may close the microphone alone. The camera stays on, and so does the button's offer to close, but a closed
// microphone has no level: the meter lights nothing and counts no silence until the microphone is opened again.
TEST_F(ZendryFrame, TheMeterLightsNothingWhileTheHostKeepsTheMicrophoneClosed)
{
    enter("normal");
    ui.tap("openCamMic");
    frame->selfCameraOpened();
    RCMicLevelLine& meter = *frame->micLevel();
    config().micLevelChainTable.add({config().nodeID, 0});
    ui.advanceClock(200ms);
    config().micLevelChainTable.add({config().nodeID, 90});
    ui.advanceClock(200ms);
    ASSERT_EQ(meter.shownLevel(), 5);
    ASSERT_EQ(meter.noVoiceTime(), 0);

    config().micLevelChainTable.add({config().nodeID, 90}); // taken before the microphone went
    frame->selfMicClosed();
    ui.advanceClock(2s);
    EXPECT_TRUE(frame->isCamOpen());
    EXPECT_EQ(meter.shownLevel(), 0);

    frame->selfMicOpened();
    for (const int level : {90, 0, 0})
        config().micLevelChainTable.add({config().nodeID, level});
    ui.advanceClock(800ms);
    EXPECT_TRUE(meter.isRunning());
    EXPECT_EQ(meter.shownLevel(), 0);
    // The test camera's stream, which carries no sound, may add a silent level of its own.
    EXPECT_GE(meter.noVoiceTime(), 2) << "the silence counts again once the microphone is back";
}

// The meter reads the user's level five times a second while the devices are open. Leaving closes them with the
// class, which tells the frame nothing of it: the meter stops with the class all the same, and a reminder that the
// user is not heard goes with it.
TEST_F(ZendryFrame, TheMicrophoneMeterAndItsReminderStopWithTheClass)
{
    enter("normal");
    ui.tap("openCamMic");
    frame->selfCameraOpened();
    ASSERT_TRUE(frame->micLevel()->isRunning());
    for (int sample = 0; sample < 50; ++sample) {
        config().micLevelChainTable.add({config().nodeID, 0});
        ui.advanceClock(200ms);
    }
    ASSERT_TRUE(ui.has("noVoicePrompt"));
    frame->logout();
    ASSERT_EVENTUALLY(frame->hasLeft());
    ui.advanceClock(1s);
    EXPECT_FALSE(frame->micLevel()->isRunning());
    EXPECT_FALSE(ui.has("noVoicePrompt")) << "the devices of a class that is over";
}

// A touch screen has no pointer to come over the video column: once the camera is on, a finger's tap on the column
// brings the two buttons, so that the camera can be closed again, and another tap on the column takes them away.
TEST_F(ZendryFrame, AFingerBringsTheCameraButtonsBackOverTheVideoColumn)
{
    enter("normal");
    Recorder<NoBody> closed(*frame, RCMainFrameEvent::CLOSE_MIC_CAM_ZENDRY);
    ui.tap("openCamMic", {0.5, 0.5}, Pointer::Finger);
    ASSERT_TRUE(frame->isCamOpen());
    EXPECT_FALSE(ui.has("openCamMic"));
    ui.tap("videoColumn", {0.5, 0.3}, Pointer::Finger);
    ASSERT_EVENTUALLY(ui.has("openCamMic"));
    EXPECT_TRUE(ui.has("setVideoButton"));
    ui.tap("videoColumn", {0.5, 0.3}, Pointer::Finger);
    EXPECT_EVENTUALLY(!ui.has("openCamMic"));
    EXPECT_EQ(closed.size(), 0);

    ui.tap("videoColumn", {0.5, 0.3}, Pointer::Finger);
    ASSERT_EVENTUALLY(ui.has("openCamMic"));
    ui.tap("openCamMic", {0.5, 0.5}, Pointer::Finger);
    EXPECT_EQ(closed.size(), 1);
    EXPECT_FALSE(frame->isCamOpen());
    EXPECT_TRUE(ui.has("openCamMic")) << "with the camera off the buttons stay";
}

TEST_F(ZendryFrame, TenSecondsOfSilenceBringTheNoVoicePromptToTheSharingAreasCorner)
{
    const auto silence = [&](int samples) {
        for (int each = 0; each < samples; ++each) {
            config().micLevelChainTable.add({config().nodeID, 0});
            ui.advanceClock(200ms);
        }
    };
    // Its two links stand apart in either language.
    enter("normal", true);
    ui.tap("openCamMic");
    silence(50);
    ASSERT_TRUE(ui.has("noVoicePrompt"));
    EXPECT_LT(ui.bounds("noVoicePrompt/setButton").right(), ui.bounds("noVoicePrompt/noPromptButton").left());
    frame->send(RCMainFrameEvent::PRE_LOG_OUT);
    frame->discard();
    facade.clear();

    enter("normal");
    ui.tap("openCamMic");
    silence(49);
    EXPECT_FALSE(ui.has("noVoicePrompt"));
    silence(1);
    ASSERT_TRUE(ui.has("noVoicePrompt"));
    EXPECT_LT(ui.bounds("noVoicePrompt/setButton").right(), ui.bounds("noVoicePrompt/noPromptButton").left());
    const QRectF prompt = ui.bounds("noVoicePrompt");
    const QRectF area = ui.bounds("viewsDataSharing");
    EXPECT_NEAR(prompt.right(), area.right(), 1);
    EXPECT_NEAR(prompt.bottom(), area.bottom(), 1);
    EXPECT_EQ(prompt.size(), QSizeF(182, 60));

    // The close icon only closes it; the reminder link stops the prompt for the rest of the class.
    ui.tap("noVoicePrompt/closeButton");
    EXPECT_FALSE(ui.has("noVoicePrompt"));
    silence(50);
    ASSERT_TRUE(ui.has("noVoicePrompt"));
    ui.tap("noVoicePrompt/noPromptButton");
    EXPECT_FALSE(ui.has("noVoicePrompt"));
    silence(50);
    EXPECT_FALSE(ui.has("noVoicePrompt"));
}

// The window changes size under a shown prompt: it keeps to the sharing area's corner, neither over the videos nor
// beyond the window's edge.
TEST_F(ZendryFrame, TheNoVoicePromptKeepsToTheCornerWhenTheWindowChangesSize)
{
    enter("normal", true);
    ui.tap("openCamMic");
    for (int each = 0; each < 50; ++each) {
        config().micLevelChainTable.add({config().nodeID, 0});
        ui.advanceClock(200ms);
    }
    ASSERT_TRUE(ui.has("noVoicePrompt"));
    const auto atTheCorner = [&] {
        const QRectF prompt = ui.bounds("noVoicePrompt");
        const QRectF area = ui.bounds("viewsDataSharing");
        return std::abs(prompt.right() - area.right()) < 1 && std::abs(prompt.bottom() - area.bottom()) < 1;
    };
    for (const QSize size : {QSize(1024, 640), QSize(1440, 900)}) {
        SCOPED_TRACE(size.width());
        ui.stage().resize(size);
        EXPECT_EVENTUALLY(ui.bounds("titleGroup").width() == size.width() - 40);
        EXPECT_TRUE(atTheCorner());
    }
}

TEST_F(ZendryFrame, TheClassesPreparedFilesComeFromTheLaunchAndPageByFive)
{
    enter("host", true);
    ASSERT_EVENTUALLY(frame->documentControlView() && frame->documentControlView()->systemFiles().size() == 6);
    EXPECT_EQ(frame->documentControlView()->systemFiles().last().docUploadDate, "2026-12-25 09:00:00");
    EXPECT_GT(frame->documentControlView()->systemFiles().first().docSize, 0);
    ui.tap("docButton");
    ui.advanceClock(RCDocument::FADE_IN);
    ui.tap("systemFilesTab");
    EXPECT_EQ(ui.count("documentItem"), 5);
    EXPECT_TRUE(ui.has("documentItem/docName:Triangles.pdf"));
    ui.tap("nextPage");
    EXPECT_EQ(ui.count("documentItem"), 1);
    EXPECT_TRUE(ui.has("documentItem/docName:Review.pdf"));
    ui.tap("documentItem/openButton");
    EXPECT_FALSE(ui.has("documentPicker"));
    EXPECT_TRUE(frame->selects()->value("docshare").toBool());
    EXPECT_FALSE(frame->selects()->value("whiteboard").toBool());
    EXPECT_EQ(frame->property("workspaceSkin").toString(), "zendry/DocSharingBgSkin");
    EXPECT_EVENTUALLY(ui.has("pageBar"));
}

// Over an open document the prompt stands at the corner above the page bar, whose fold toggle at its right end stays
// within reach, in both languages; a bar folded away to the left leaves the corner to it.
TEST_F(ZendryFrame, TheNoVoicePromptLeavesTheDocumentsPageBarUncovered)
{
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "en_US" : "zh_CN");
        enter("host", english);
        ASSERT_EVENTUALLY(frame->documentControlView() && !frame->documentControlView()->systemFiles().isEmpty());
        ui.tap("docButton");
        ui.advanceClock(RCDocument::FADE_IN);
        ui.tap("systemFilesTab");
        ui.tap("documentItem/openButton");
        ASSERT_EVENTUALLY(ui.has("pageBar/pageVisibleButton"));
        ui.tap("openCamMic");
        for (int each = 0; each < 50; ++each) {
            config().micLevelChainTable.add({config().nodeID, 0});
            ui.advanceClock(200ms);
        }
        ASSERT_TRUE(ui.has("noVoicePrompt"));
        const QRectF area = ui.bounds("viewsDataSharing");
        EXPECT_EVENTUALLY(ui.bounds("noVoicePrompt").bottom() <= ui.bounds("pageBar").top() + 0.5);
        EXPECT_FALSE(ui.bounds("noVoicePrompt").intersects(ui.bounds("pageBar/pageVisibleButton")));
        EXPECT_NEAR(ui.bounds("noVoicePrompt").right(), area.right(), 1);

        ui.tap("pageBar/pageVisibleButton");
        EXPECT_EVENTUALLY((ui.advanceClock(100ms), ui.bounds("pageBar").width() < 100));
        EXPECT_EVENTUALLY(std::abs(ui.bounds("noVoicePrompt").bottom() - area.bottom()) < 1);
        EXPECT_FALSE(ui.bounds("noVoicePrompt").intersects(ui.bounds("pageBar")));

        frame->send(RCMainFrameEvent::PRE_LOG_OUT);
        frame->discard();
        frame = nullptr;
        facade.clear();
    }
}

// A file's name is its uploader's own text: the hint of a cut one draws what was written, never markup.
TEST_F(ZendryFrame, TheHintOfACutFileNameShowsItAsWritten)
{
    launch("host", true);
    ASSERT_TRUE(config().docListPrepare && !config().docListPrepare->isEmpty());
    const QString written = "<b>Angles</b> &amp; the rest of a long name.pdf";
    config().docListPrepare->first().docName = written;
    AppStartupCommand::startup(*frame);
    frame->showLoginView();
    ASSERT_EVENTUALLY(frame->documentControlView() && !frame->documentControlView()->systemFiles().isEmpty());
    ui.tap("docButton");
    ui.advanceClock(RCDocument::FADE_IN);
    ui.tap("systemFilesTab");
    const QString path = "documentItem/docName:rest of a long";
    ASSERT_TRUE(ui.has(path));
    ASSERT_TRUE(ui.property(path, "truncated").toBool());
    ui.hover(path);
    ui.advanceClock(100ms);

    EXPECT_EVENTUALLY(tipMismatch(written).isEmpty()) << qPrintable(tipMismatch(written));
}

// A teacher who comes back finds the file that was open shown by the class; the others stay in the picker.
TEST_F(ZendryFrame, AClassFileShownAlreadyLeavesTheOthersInThePicker)
{
    launch("host");
    ASSERT_TRUE(config().docListPrepare && config().docListPrepare->size() == 6);
    config().docListLoaded << config().docListPrepare->first().absoluteDocURL;
    AppStartupCommand::startup(*frame);
    frame->showLoginView();
    ASSERT_EVENTUALLY(frame->screen() == "classroom");
    ASSERT_EVENTUALLY(frame->documentControlView() && frame->documentControlView()->systemFiles().size() == 5);
    EXPECT_EQ(frame->documentControlView()->systemFiles().first().docName, "Angles.pdf");
    ui.advanceClock(2000ms);
    EXPECT_EQ(frame->documentControlView()->systemFiles().size(), 5);
}

TEST_F(ZendryFrame, ANameLabelIsClearedOnlyWhenItsOwnMemberLeaves)
{
    launch("normal");
    const int own = config().nodeID = 7;
    config().hostID = 1;
    EXPECT_EQ(frame->property("myName").toString(), localized("ZendryNotInClass"));
    frame->setUserNameLabel(own, "Dora", true);
    frame->setUserNameLabel(1, "Teacher", false);
    frame->setUserNameLabel(3, "Anna", true);
    EXPECT_EQ(frame->property("myName").toString(), "Dora");
    EXPECT_EQ(frame->property("otherName").toString(), "Anna") << "the last one reported";
    EXPECT_TRUE(frame->property("otherNameShown").toBool());

    frame->cleanUserNameLabel(1);
    EXPECT_EQ(frame->property("otherName").toString(), "Anna") << "someone else left";
    frame->cleanUserNameLabel(3);
    EXPECT_EQ(frame->property("otherName").toString(), "");
    frame->cleanUserNameLabel(own);
    EXPECT_EQ(frame->property("myName").toString(), "");
    EXPECT_TRUE(frame->property("myNameShown").toBool()) << "the visibility stays";
}

TEST_F(ZendryFrame, AnObserversOwnLabelShowsTheTeacher)
{
    launch("invisible");
    config().nodeID = 9;
    config().hostID = 1;
    frame->setUserNameLabel(1, "Teacher", true);
    frame->setUserNameLabel(4, "Dora", true);
    EXPECT_EQ(frame->property("myName").toString(), "Teacher");
    EXPECT_EQ(frame->property("otherName").toString(), "Dora");
}

TEST_F(ZendryFrame, TheToggleAsksThePageAndTheReportsSetIt)
{
    RecordingPage page;
    HostingPage::install(&page);
    enter("host");
    ASSERT_TRUE(page.callbacks.contains("h5_fullscreenState"));
    EXPECT_TRUE(page.calls.contains("isZendry"));

    ui.tap("fullScreenButton");
    EXPECT_EQ(page.calls.last(), "h5_FullSCreen");
    ui.tap("fullScreenButton");
    EXPECT_EQ(page.calls.last(), "h5_exitFullScreen");
    EXPECT_FALSE(ui.property("fullScreenButton", "selected").toBool());
    // The first report selects it, the second deselects it, whatever the toggle showed.
    page.callbacks["h5_fullscreenState"]({});
    EXPECT_TRUE(ui.property("fullScreenButton", "selected").toBool());
    page.callbacks["h5_fullscreenState"]({});
    EXPECT_FALSE(ui.property("fullScreenButton", "selected").toBool());
}

// The frame's rows keep their heights, so a window lower than they need, as a 1280 by 720 monitor at 125% leaves once
// the title bar and the system's panel have taken their share, shows the frame laid out at its least height and
// scaled into it: the full-screen toggle above the rows and the chat's send button below them stay in the window and
// take their clicks. Laid out at the window's own height, the toggle lay above the window's top edge.
TEST_F(ZendryFrame, InAWindowLowerThanItsRowsTheToggleAndTheSendButtonStayInSight)
{
    enter("host", true);
    Stage& stage = ui.stage();
    for (const QSize size : {QSize(1024, 510), QSize(1280, 540)}) {
        SCOPED_TRACE(size.width());
        stage.resize(size);
        const QQuickItem& area = *stage.screenArea();
        ASSERT_EVENTUALLY(std::abs(area.width() * stage.screenScale() - size.width()) < 0.5 &&
                          std::abs(area.height() * stage.screenScale() - size.height()) < 0.5);
        settle(50ms);
        const QRectF shown(QPointF(), QSizeF(size) / stage.screenScale());
        for (const char* control : {"fullScreenButton", "middleGroup", "send"})
            EXPECT_TRUE(shown.contains(ui.bounds(control))) << control << "\n" << ui.tree().toStdString();
    }
    ui.tap("fullScreenButton");
    EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowFullScreen);
    ui.tap("fullScreenButton");
    EXPECT_EVENTUALLY(stage.windowState() != Qt::WindowFullScreen);
}

// Without a page the window itself goes full screen, and a window that the teacher had maximised is maximised again
// when the toggle ends it.
TEST_F(ZendryFrame, WithoutAPageTheToggleTakesTheWindowFullScreenAndBackAsItWas)
{
    enter("host", true);
    Stage& stage = ui.stage();
    stage.showMaximized();
    ASSERT_EVENTUALLY(stage.windowState() == Qt::WindowMaximized);
    const QRect maximised = stage.geometry();

    ui.tap("fullScreenButton");
    EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowFullScreen);
    EXPECT_EQ(stage.geometry(), stage.screen()->geometry());
    EXPECT_TRUE(ui.property("fullScreenButton", "selected").toBool());
    ui.tap("fullScreenButton");
    EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowMaximized);
    EXPECT_EQ(stage.geometry(), maximised);
    EXPECT_FALSE(ui.property("fullScreenButton", "selected").toBool());
}

// A full screen that the system starts (a window manager's key) selects the toggle, so that one press ends it.
TEST_F(ZendryFrame, WithoutAPageAFullScreenStartedByTheSystemSelectsTheToggle)
{
    enter("host", true);
    Stage& stage = ui.stage();
    stage.showFullScreen();
    ASSERT_EVENTUALLY(stage.windowState() == Qt::WindowFullScreen);
    EXPECT_TRUE(ui.property("fullScreenButton", "selected").toBool());
    ui.tap("fullScreenButton");
    EXPECT_EVENTUALLY(stage.windowState() != Qt::WindowFullScreen);
    EXPECT_FALSE(ui.property("fullScreenButton", "selected").toBool());
}

TEST_F(ZendryFrame, EachRefusalShowsItsPageAndNoConferenceIsJoined)
{
    struct Case {
        const char* prompt;
        bool recordPlayer;
        QString stream;
        qint64 beginInHours, endedHoursAgo;
        const char* headline;
    };
    const Case cases[] = {
        {"classTimePrompt", false, "", 49, -50, "ZendryClassIsNotStart"},
        {"classTimePrompt", true, "stream1", 49, -50, "ZendryClassIsNotStart"},
        {"recordInexistencePrompt", true, "", -2, 0, "ZendryNobody"},
        {"recordTranscodingPrompt", true, "stream1", -2, 0, "ZendryRecordTranscoding"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.prompt);
        const QDateTime now = Clock::now();
        demoClass().beginTime = now.addSecs(each.beginInHours * 3600).toString("yyyy-MM-dd HH:mm:ss");
        demoClass().setParameter("endTime", now.addSecs(-each.endedHoursAgo * 3600).toString("yyyy-MM-dd HH:mm:ss"));
        launch("host", true);
        config().clientType = each.recordPlayer ? Config::CT_RECORDPLAYER : Config::CT_LIVEEDUCATION;
        config().streamNameOfRecord = each.stream;
        AppStartupCommand::startup(*frame);
        frame->showLoginView();
        ASSERT_EVENTUALLY(frame->screen() == "prompt");
        EXPECT_TRUE(ui.has(each.prompt));
        EXPECT_TRUE(ui.shows(localized(each.headline)));
        EXPECT_TRUE(ui.shows(localized("ZendryOrg") + "ZENDRY"));
        EXPECT_FALSE(ui.has("joinClassLoading"));
        ui.advanceClock(3s);
        EXPECT_EQ(servers.conferences().conference(Portal::DEMO_CLASS).memberCount(), 0);
        EXPECT_EQ(frame->screen(), "prompt");
        frame->discard();
        frame = nullptr;
        facade.clear();
        demoClass().parameters.clear();
    }
}

// The classroom lists no recordings to replay as live: a host whose class has a recording gets no playback bar, whose
// buttons would play nothing, in the window's corner.
TEST_F(ZendryFrame, AHostsLiveClassHasNoPlaybackBar)
{
    enter("host", true);
    frame->showRecordHslider();
    config().isShowProcessHslider = 1;
    ui.advanceClock(3s);
    EXPECT_EQ(frame->recordHslider(), nullptr);
    EXPECT_FALSE(ui.has("RCRecordProcessHslider"));
}

TEST_F(ZendryFrame, EverySkinItWearsIsInTheTable)
{
    enter("host");
    const QStringList known = SkinTable::instance().names();
    for (const QString& name :
         {frame->skins()->value("application").toString(), frame->property("workspaceSkin").toString()})
        EXPECT_TRUE(known.contains(name)) << name.toStdString();
    for (const char* path : {"fullScreenButton", "docButton", "cleanButton", "openCamMic", "myVideoBordercontainer",
                             "otherVideoBordercontainer"})
        EXPECT_TRUE(known.contains(ui.property(path, "skin").toString())) << path;
}

} // namespace
} // namespace mirvala::test
