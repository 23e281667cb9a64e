// The Quobel edition's two frames: which user gets which, their connecting screens and arrangements, the student's
// column, bottom bar, vote card and chat history, and a vote between a teacher's and a student's desktop windows.
#include "ClassShape.h"
#include "VoteCards.h"
#include "classroom/chat/RCChat.h"
#include "classroom/chat/RCChatHistory.h"
#include "classroom/documents/RCDocSharing.h"
#include "classroom/documents/SampleFiles.h"
#include "classroom/frame/AppStartupCommand.h"
#include "classroom/quiz/FrameVotes.h"
#include "classroom/recording/RCRecordProcessHslider.h"
#include "classroom/sharing/RCSharingGroupBase.h"
#include "desktop/quobel/RCMainFrameWebQuobel.h"
#include "desktop/quobel/RCMainFrameWebQuobelStd.h"
#include "desktop/shell/DesktopShell.h"
#include "desktop/shell/MainFrameFactory.h"
#include "foundation/ColorConfig.h"
#include "foundation/Config.h"
#include "meeting/proxies/MeetingProxy.h"
#include "runtime/Texts.h"
#include "support/Environment.h"
#include "support/LocalServers.h"
#include "support/ui/Lesson.h"
#include "support/ui/Ui.h"

#include <QFile>
#include <QUuid>

#include <thread>

namespace mirvala::test {
namespace {

class QuobelFrame : public testing::Test {
protected:
    ~QuobelFrame() override
    {
        Clock::setFrozen(false);
        if (frame && !frame->hasLeft())
            frame->send(RCMainFrameEvent::PRE_LOG_OUT);
        facade.clear();
    }

    void launch(const QString& role, bool english = true)
    {
        DesktopShell::applyLaunch(
            servers.portal().launch(
                {.role = role, .userName = role, .customer = Config::customerQuobel, .english = english}),
            false);
        ColorConfig::setColorStyle();
    }
    /// The frame that the factory makes for this role, in its classroom.
    template <class Frame>
    Frame& enter(const QString& role, bool english = true)
    {
        launch(role, english);
        auto& made = ui.show<Frame>();
        frame = &made;
        AppStartupCommand::startup(made);
        made.showLoginView();
        EXPECT_EVENTUALLY(made.screen() == "classroom");
        const QPointer meeting = facade.retrieveProxy<MeetingProxy>();
        EXPECT_EVENTUALLY(meeting && meeting->is_node_exit(config().nodeID));
        return made;
    }
    RCMainFrameWebQuobelStd& enterStudent(const QString& role = "normal", bool english = true)
    {
        return enter<RCMainFrameWebQuobelStd>(role, english);
    }
    bool shows(const char* control) const { return frame->shows()->value(control).toBool(); }
    QString skin(const char* control) const { return frame->skins()->value(control).toString(); }
    PortalClass& demoClass() { return *servers.portal().find(Portal::DEMO_CLASS); }

    LocalServers servers;
    Ui ui{"desktop"};
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    RCMainFrameWebNew* frame = nullptr;
};

TEST_F(QuobelFrame, TheRoleAtLaunchChoosesTheFrame)
{
    const std::pair<const char*, bool> cases[] = {
        {"host", true}, {"presenter", true}, {"assistant", false}, {"normal", false}, {"invisible", false}};
    for (const auto& [role, teacher] : cases) {
        launch(role);
        std::unique_ptr<RCMainFrameBase> made(createMainframe(nullptr));
        EXPECT_EQ(qobject_cast<RCMainFrameWebQuobel*>(made.get()) != nullptr, teacher) << role;
        EXPECT_EQ(qobject_cast<RCMainFrameWebQuobelStd*>(made.get()) != nullptr, !teacher) << role;
    }
}

TEST_F(QuobelFrame, EachConnectingScreenShowsTheLoadingBarOnItsOwnGround)
{
    for (const char* role : {"host", "normal"}) {
        SCOPED_TRACE(role);
        launch(role);
        RCMainFrameWebNew* connecting = config().isHost()
                                            ? static_cast<RCMainFrameWebNew*>(&ui.show<RCMainFrameWebQuobel>())
                                            : &ui.show<RCMainFrameWebQuobelStd>();
        // A key that the launch did not verify, and a wrong one typed: the screen stops under the bar.
        config().passwordVerified = false;
        config().hostKey = config().userKey = "right";
        config().userPasswordEnter = "wrong";
        Recorder<NoBody> login(*connecting, RCMainFrameEvent::LOG_IN);
        connecting->showConnectingServerView();
        EXPECT_EQ(connecting->screen(), "connecting");
        EXPECT_EQ(connecting->skins()->value("application").toString(), config().isHost()
                                                                            ? "quobel/ApplicationLoadingQuobelTchSkin"
                                                                            : "quobel/ApplicationLoadingQuobelStdSkin");
        ASSERT_NE(connecting->joinClassLoading(), nullptr);
        EXPECT_TRUE(connecting->joinClassLoading()->filling());
        EXPECT_EQ(ui.texts("connectServerStatusHint"), QStringList{localized("EnterHostPasswordAgain")});
        EXPECT_LT(ui.bounds("loadingSlot").bottom(), ui.bounds("connectServerStatusHint").top());
        EXPECT_FALSE(ui.has("connectingServerLogo"));
        EXPECT_TRUE(login.empty());
        EXPECT_EVENTUALLY(!connecting->joinClassLoading()->filling());
        ui.screenshot(QString("quobel-connecting-") + role);

        // Each new connecting screen makes a new bar.
        const QPointer first = connecting->joinClassLoading();
        config().userPasswordEnter = "right";
        connecting->showConnectingServerView();
        EXPECT_EVENTUALLY(!first);
        EXPECT_EVENTUALLY(login.size() == 1);
        connecting->discard();
    }
}

TEST_F(QuobelFrame, TheTeacherKeepsTheNewerLayoutUnderATallerTitleWithTheClassNumberAndNoBottomBar)
{
    for (const char* channels : {"1", "2"}) {
        SCOPED_TRACE(channels);
        useClassShape(demoClass(), channels, true, true);
        auto& teacher = enter<RCMainFrameWebQuobel>("host");
        EXPECT_EQ(skin("application"), "quobel/ApplicationBgQuobelSkin");
        EXPECT_EQ(skin("titleBg"), "webNew/ApplicationTitleBgSkin");
        EXPECT_NEAR(ui.bounds("titleGroup").height(), 40, 1);
        EXPECT_FALSE(ui.has("bottomGroup"));
        EXPECT_FALSE(ui.has("classLogo"));
        EXPECT_FALSE(ui.has("qr"));
        EXPECT_EQ(ui.texts("meetingIDLabel"), QStringList{localized("MeetingID") + Portal::DEMO_CLASS});
        EXPECT_NEAR(ui.bounds("sharingControlBar").left(), QString(channels) == "1" ? 240 : 260, 1);
        EXPECT_TRUE(ui.has("panelLeft"));
        EXPECT_TRUE(ui.has("meetingControlBar/polling"));
        EXPECT_EQ(config().authority, 255);
        teacher.logout();
        teacher.discard();
        frame = nullptr;
        facade.clear();
    }
}

TEST_F(QuobelFrame, TheStudentColumnIsFixedAndHoldsWhatTheSharingModulesLeaveIt)
{
    struct Case {
        bool sharing;
        QStringList column;
        const char* workspaceSkin;
    };
    const Case cases[] = {
        {true, {"video", "chat"}, "live/DataSharingDefaultBgSkin"},
        {false, {"chat"}, "quobel/DataSharingVideoBgSkin"},
    };
    for (const char* channels : {"1", "3"}) {
        for (const Case& each : cases) {
            SCOPED_TRACE(QString("%1 channels, sharing %2").arg(channels).arg(each.sharing).toStdString());
            useClassShape(demoClass(), channels, true, each.sharing);
            auto& student = enterStudent("assistant");
            EXPECT_NE(config().authority, 255) << "an assistant keeps its rights in this frame";
            EXPECT_EQ(student.property("rightColumn").toStringList(), each.column);
            EXPECT_EQ(student.property("rightPanelWidth").toInt(), 240);
            EXPECT_EQ(student.property("leftPanelWidth").toInt(), 260);
            EXPECT_EQ(student.property("workspaceSkin").toString(), each.workspaceSkin);
            EXPECT_EQ(skin("application"), "quobel/ApplicationBgQuobelSkin");
            EXPECT_NEAR(ui.bounds("panelRight").width(), 240, 1);
            EXPECT_NEAR(ui.bounds("panelRight").right(), ui.bounds("middleGroup").right(), 1);
            EXPECT_NEAR(ui.bounds("bottomGroup").height(), 40, 1);
            EXPECT_NEAR(ui.bounds("bottomBox").height(), 24, 1);
            for (const char* absent : {"titleGroup", "panelLeft", "sharingControlBar", "userListView/handup"})
                EXPECT_FALSE(ui.has(absent) && ui.property(absent, "visible").toBool()) << absent;
            if (each.sharing) {
                EXPECT_EQ(student.property("videoWindowSkin").toString(), "quobel/PanelVideoBgSkin");
                EXPECT_NEAR(ui.bounds("videoWindow").height(), 180, 1);
            }
            EXPECT_EQ(skin("setting"), "quobel/SettingActionButtonSkin");
            EXPECT_EQ(skin("more"), "quobel/MoreCalloutButtonSkin");
            EXPECT_EQ(skin("hideRight"), "quobel/HideRightToggleButtonSkin");
            EXPECT_TRUE(ui.has("bottomBox/meetingControlBar/setting"));
            EXPECT_TRUE(ui.has("bottomBox/meetingControlBar/more"));
            EXPECT_FALSE(ui.has("bottomBox/meetingControlBar/polling"));
            student.logout();
            student.discard();
            frame = nullptr;
            facade.clear();
        }
    }
}

// Playing a recording, the student's column holds the video, the chat and under it the key points: each gets a
// readable share of the column, and the bar holds the vote and more buttons in place of the settings.
// A window smaller than the frame's least size scales it below one, and the strip's one-unit rules with it: the rule
// under the strip and the one between it and the column must still show, at every scale and so at every place between
// pixels, in both languages.
TEST_F(QuobelFrame, TheStripsRulesShowInAWindowThatScalesTheFrameDown)
{
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        auto& student = enterStudent("normal", english);
        const QColor rule = student.edition("cutOffRuleColor");
        for (int width = 560; width <= 1024; width += width < 760 ? 8 : 264) {
            SCOPED_TRACE(width);
            const QImage shown = ui.shownScaledDown(width);
            for (const QString name : {"rightStrip/stripRule", "rightStrip/edgeRule"}) {
                SCOPED_TRACE(name.toStdString());
                const QRectF box = ui.inWindow(name);
                // Across the rule at a few places along it, within its pixels and not the next: the chat's border
                // lies beside the edge rule.
                const bool across = box.width() > box.height();
                for (const qreal along : {0.1, 0.5, 0.9}) {
                    bool drawn = false;
                    const qreal from = across ? box.top() : box.left(), to = across ? box.bottom() : box.right();
                    for (int at = int(from); at < to; ++at)
                        drawn = drawn || shown.pixelColor(across ? int(box.left() + along * box.width()) : at,
                                                          across ? at : int(box.top() + along * box.height())) == rule;
                    EXPECT_TRUE(drawn) << "rule at " << box.x() << "," << box.y() << " seen at " << along;
                }
            }
        }
        student.logout();
        student.discard();
        frame = nullptr;
        facade.clear();
    }
}

TEST_F(QuobelFrame, TheRecordPlayersColumnGivesTheKeyPointsRoomUnderTheChat)
{
    DesktopShell::applyLaunch(servers.portal().launch({.userName = "Viewer",
                                                       .customer = Config::customerQuobel,
                                                       .english = true,
                                                       .streamNameOfRecord = "100001_983041_2026-12-29-5-4-55"}),
                              true);
    ColorConfig::setColorStyle();
    auto& player = ui.show<RCMainFrameWebQuobelStd>();
    frame = &player;
    AppStartupCommand::startup(player);
    player.showLoginView();
    ui.waitFor("panelRight/recordListView");
    EXPECT_EQ(player.property("rightColumn").toStringList(), (QStringList{"video", "chat", "recordList"}));
    const QRectF column = ui.bounds("panelRight");
    const QRectF chat = ui.bounds("panelRight/chatView");
    const QRectF points = ui.bounds("panelRight/recordListView");
    EXPECT_GE(points.height(), 150);
    EXPECT_GE(chat.height(), 150);
    EXPECT_NEAR(points.top(), chat.bottom(), 1);
    EXPECT_NEAR(points.bottom(), column.bottom(), 1);
    EXPECT_FALSE(ui.has("bottomBox/meetingControlBar/setting"));
    EXPECT_TRUE(ui.has("bottomBox/meetingControlBar/more"));

    // The playback bar, which every movement of the mouse brings, leaves the bottom bar's more button free to click.
    config().isShowProcessHslider = 1;
    player.popUpRecordHslider();
    ASSERT_TRUE(player.recordHslider());
    ui.hover("middleGroup");
    ASSERT_TRUE(player.recordHslider()->isVisible());
    const QRectF bar = ui.bounds("RCRecordProcessHslider");
    EXPECT_EQ(bar.width(), ui.bounds("bottomBox").width());
    EXPECT_LE(bar.bottom(), ui.bounds("bottomBox").top() + 1);
    ui.tap("bottomBox/meetingControlBar/more");
    EXPECT_TRUE(ui.has("moreMenu"));
    ui.screenshot("quobel-student-record-player");
}

TEST_F(QuobelFrame, TheStudentBottomBarCountsUsersAndNamesTheClass)
{
    for (const bool english : {false, true}) {
        setTextLocale(english ? "en_US" : "zh_CN");
        auto& student = enterStudent("normal", english);
        for (const int count : {0, 7, 1234}) {
            student.updateUserNum(count);
            EXPECT_EQ(ui.texts("userNumLabel"), QStringList{localized("UserNum") + "\uFF1A" + QString::number(count)});
        }
        EXPECT_EQ(ui.texts("bottomBox/meetingIDLabel"), QStringList{localized("MeetingID") + Portal::DEMO_CLASS});
        EXPECT_NEAR(ui.bounds("bottomBox/meetingIDLabel").right(), ui.bounds("bottomBox").right() - 10, 1);
        EXPECT_NEAR(ui.bounds("meetingControlBar").left(), 12, 1);
        // The more menu opens above the bar, with the newer frame's entries.
        ui.tap("bottomBox/meetingControlBar/more");
        ASSERT_TRUE(ui.has("moreMenu/about"));
        EXPECT_LT(ui.bounds("moreMenu").bottom(), ui.bounds("bottomBox").top());
        ui.screenshot(english ? "quobel-student-more-en" : "quobel-student-more-zh");
        ui.tap("bottomBox/meetingControlBar/more");
        ui.screenshot(english ? "quobel-student-en" : "quobel-student-zh");
        student.logout();
        student.discard();
        frame = nullptr;
        facade.clear();
    }
}

// The ended class keeps its classroom behind the prompt; a menu that the pupil had open over it would stand over the
// ended screen, and its entries would still open notes or help for a class that is over.
TEST_F(QuobelFrame, TheEndOfTheClassTakesAwayTheMoreMenuThatThePupilHadOpen)
{
    Member teacher(servers, UserType::Host, "Teacher");
    teacher.arrive();
    enterStudent();
    ui.skipDeviceGuide();
    ui.tap("bottomBox/meetingControlBar/more");
    ASSERT_TRUE(ui.has("moreMenu/classNote"));

    teacher.endClass();
    ASSERT_EVENTUALLY(frame->hasLeft());
    ui.advanceClock(1s);
    EXPECT_FALSE(ui.has("moreMenu/classNote"));
}

TEST_F(QuobelFrame, ADoubleClickFoldsOnlyTheColumnAndNotWhileTheVideoFillsTheSharingArea)
{
    auto& student = enterStudent();
    ui.doubleTap("viewsDataSharing");
    EXPECT_TRUE(student.property("rightFolding").toBool());
    EXPECT_TRUE(student.selects()->value("hideRight").toBool());
    ui.advanceClock(400ms);
    EXPECT_TRUE(student.property("rightFolded").toBool());
    ui.doubleTap("viewsDataSharing");
    EXPECT_FALSE(student.property("rightFolding").toBool());
    EXPECT_FALSE(student.property("rightFolded").toBool());
    // The toggle on the strip does the same.
    ui.tap("rightStrip/hideRight");
    EXPECT_TRUE(student.property("rightFolding").toBool());
    ui.tap("rightStrip/hideRight");
    EXPECT_FALSE(student.property("rightFolding").toBool());

    // With the video in the sharing area a double click changes nothing; back in its window it is at most 190 high.
    student.moveShareToVideoWindow();
    ASSERT_TRUE(student.property("swapped").toBool());
    EXPECT_EQ(student.property("workspaceSkin").toString(), "quobel/DataSharingVideoBgSkin");
    ui.doubleTap("viewsDataSharing");
    EXPECT_FALSE(student.property("rightFolding").toBool());
    student.moveVideoToVideoWindow();
    EXPECT_EQ(student.property("videoWindowMaxHeight").toInt(), 190);
    EXPECT_EQ(student.property("videoWindowSkin").toString(), "quobel/PanelVideoBgSkin");
    EXPECT_EQ(student.property("workspaceSkin").toString(), "live/DataSharingDefaultBgSkin");
}

// The other frames keep their columns while the document's hand tool is held; a pupil's column folds all the same.
TEST_F(QuobelFrame, APupilHoldingTheHandToolFoldsHerColumnWithADoubleClick)
{
    // A pupil given rights presents in the frame she came in with.
    auto& student = enterStudent("presenter");
    ui.advanceClock(2500ms); // the device guide of a first start
    if (ui.has("skipButton"))
        ui.tap("skipButton");
    student.chooseKind("docshare");
    ui.willChooseFile(writeScratchFile("lesson.pdf", pdfFile(3)));
    ui.tap("newFileButton");
    ASSERT_EVENTUALLY(ui.has("page1"));
    // Every click in the area counts, on its tool bars too: let none be the first half of a double click.
    ui.advanceClock(300ms);
    ui.tap("documentGroup/drag_button");
    ASSERT_TRUE(config().isFitMode);
    ui.advanceClock(300ms);

    ui.doubleTap("page1");
    EXPECT_TRUE(student.property("rightFolding").toBool());
    ui.advanceClock(400ms);
    EXPECT_TRUE(student.property("rightFolded").toBool());
    ui.doubleTap("viewsDataSharing", {0.02, 0.6});
    EXPECT_FALSE(student.property("rightFolding").toBool() || student.property("rightFolded").toBool());
}

TEST_F(QuobelFrame, EveryVoteBringsACardAcrossTheSharingAreaToHostsToo)
{
    auto& student = enterStudent();
    RCVoteQuestionPdu question = letterCard();
    student.showVoteNew(question);
    ASSERT_NE(student.votes().voteStudent(), nullptr);
    const QPointer first = student.votes().voteStudent();
    ui.advanceClock(1100ms);
    EXPECT_NEAR(ui.bounds("RCVoteStudent").width(), student.width() - 240, 1);
    EXPECT_NEAR(ui.bounds("RCVoteStudent").left(), 0, 1);
    EXPECT_NEAR(ui.bounds("RCVoteStudent").bottom(), student.height() - 20, 1);
    // A second vote before the first is answered takes the first one's card away; the same vote written again adds
    // none.
    RCVoteQuestionPdu second = question;
    second.optionNumber = 3;
    student.showVoteNew(second);
    EXPECT_NE(student.votes().voteStudent(), first.data());
    student.showVoteNew(second);
    ui.advanceClock(1100ms);
    EXPECT_FALSE(first && first->isOpen());
    EXPECT_EQ(ui.count("RCVoteStudent"), 1);

    // A pupil promoted here keeps this frame and its card, and neither times the class nor sends the count.
    Recorder<QString> sent(student, RCMainFrameEvent::UPDATE_CLASS_TIME);
    config().userRole = "host";
    student.updateLayout();
    ui.advanceClock(3s);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(shows("timing"));
    question.optionNumber = 2;
    student.showVoteNew(question);
    EXPECT_FALSE(student.votes().voteOnStage()) << "no host's result popup here";
    ui.advanceClock(1100ms);
    EXPECT_EQ(ui.count("RCVoteStudent"), 1);
}

TEST_F(QuobelFrame, TheChatHistorySlidesInFromTheRightEdgeOverTheColumn)
{
    auto& student = enterStudent();
    student.chat()->chatHistoryClickHandler();
    RCChatHistory* history = student.chatHistory();
    ASSERT_NE(history, nullptr);
    ui.advanceClock(1100ms);
    EXPECT_NEAR(ui.bounds("RCChatHistory").width(), 240, 1);
    EXPECT_NEAR(ui.bounds("RCChatHistory").left(), student.width() - 240, 1);
    // As high as the chat less 120, but ending above the chat's own row of controls.
    EXPECT_LE(ui.bounds("RCChatHistory").height(), student.chat()->height() - 120 + 1);
    EXPECT_NEAR(ui.bounds("RCChatHistory").bottom(), ui.bounds("chatContainer/inputPanel").top(), 1);
    // A second opening replaces the first.
    const QPointer first = history;
    student.chat()->chatHistoryClickHandler();
    EXPECT_EVENTUALLY(!first);
    ui.advanceClock(1100ms);
    EXPECT_EQ(ui.count("RCChatHistory"), 1);
}

TEST_F(QuobelFrame, TheClassChoosesOneCurrentKindForTheStudent)
{
    auto& student = enterStudent();
    RCSharingBase* board = student.createDocshare();
    board->setTabID(4242);
    student.whiteboard()->addItem(board, "Board");
    RCSharingBase* pages = student.createDocshare();
    pages->setTabID(77);
    student.docShare()->addItem(pages, "Pages");
    student.setCurrentTabID(4242);
    student.setCurrentTabID(77);
    EXPECT_EQ(student.currentKind(), "docshare");
    EXPECT_EQ(student.currentTabID(), 77);
    EXPECT_FALSE(student.selects()->value("whiteboard").toBool());
    EXPECT_TRUE(student.selects()->value("docshare").toBool());
    EXPECT_TRUE(ui.has("shareContentArea/documentGroup"));
}

// A teacher's and a student's desktop windows of one class: different frames, and a vote answered on the card.
class QuobelClass : public Lesson {
protected:
    Client& desktop(const QString& role, const QString& name)
    {
        const QString file = scratchPath(QUuid::createUuid().toString(QUuid::Id128) + ".json");
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(servers.portal().launch(
            {.role = role, .userName = name, .customer = Config::customerQuobel, .english = true}));
        out.close();
        m_desktops.push_back(std::make_unique<Client>(servers, QStringList{"--launch", file}));
        Client& client = *m_desktops.back();
        client.waitFor("middleGroup");
        client.advanceClock(2s);
        for (int wait = 0; wait < 40 && !client.has("mediaSettingGuide/skipButton"); ++wait)
            std::this_thread::sleep_for(50ms);
        if (client.has("mediaSettingGuide/skipButton"))
            client.tap("mediaSettingGuide/skipButton");
        return client;
    }

private:
    std::vector<std::unique_ptr<Client>> m_desktops;
};

TEST_F(QuobelClass, TheTeacherPublishesAVoteTheStudentAnswersOnTheCardAndTheTeacherSeesTheTally)
{
    setTextLocale("en_US");
    Client& teacher = desktop("host", "Teacher");
    Client& student = desktop("normal", "Dora");
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    EXPECT_TRUE(teacher.has("titleGroup/meetingIDLabel"));
    EXPECT_FALSE(teacher.has("bottomBox"));
    EXPECT_FALSE(student.has("titleGroup"));
    EXPECT_TRUE(student.has("bottomBox/meetingControlBar"));
    EXPECT_EVENTUALLY(student.texts("userNumLabel") == QStringList{"Participants\uFF1A2"});

    teacher.tap("meetingControlBar/polling");
    teacher.waitFor("RCVote/card0");
    teacher.advanceClock(1s);
    teacher.hover("RCVote/card0");
    teacher.tap("RCVote/card0/publishButton");
    student.waitFor("RCVoteStudent/choice1");
    student.advanceClock(1s);
    student.screenshot("quobel-student-vote");
    student.tap("RCVoteStudent/choice1");
    student.tap("RCVoteStudent/submitButton");
    EXPECT_EVENTUALLY(!student.has("RCVoteStudent"));
    EXPECT_EVENTUALLY((teacher.advanceClock(1s), teacher.shows("Total: 1 answered")));
    EXPECT_EQ(teacher.texts("RCVote/resultRow1/percentage"), QStringList{"100%"});
    teacher.screenshot("quobel-teacher-tally");
}

} // namespace
} // namespace mirvala::test
