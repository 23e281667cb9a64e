// The schools' frame: which customers get it, its arrangement by channel count, and the class clock, in the test's
// own process and between desktop clients of their own over the local servers.
#include "ClassShape.h"
#include "DesktopLesson.h"
#include "classroom/chat/RCChat.h"
#include "classroom/chat/RCChatHistory.h"
#include "classroom/documents/SampleFiles.h"
#include "classroom/frame/AppStartupCommand.h"
#include "classroom/recording/RCRecordProcessHslider.h"
#include "classroom/sharing/RCSharingGroupBase.h"
#include "desktop/shell/DesktopShell.h"
#include "desktop/shell/MainFrameFactory.h"
#include "desktop/webnew/RCMainFrameWebNew.h"
#include "foundation/Config.h"
#include "meeting/proxies/MeetingProxy.h"
#include "meeting/values/Commands.h"
#include "runtime/LocalStore.h"
#include "runtime/Sleep.h"
#include "runtime/Texts.h"
#include "support/Environment.h"
#include "support/LibreOffice.h"
#include "support/LocalServers.h"
#include "support/SlowDisk.h"
#include "support/ui/LessonText.h"
#include "support/ui/Ui.h"
#include "toolkit/Theme.h"
#include "toolkit/skins/SkinPainter.h"
#include "toolkit/skins/SkinTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QPainter>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <thread>

namespace mirvala::test {
namespace {

std::string place(const QRectF& area)
{
    return QString("%1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toStdString();
}

class WebNewFrame : public testing::Test {
protected:
    ~WebNewFrame() override
    {
        Clock::setFrozen(false);
        if (frame && !frame->hasLeft())
            frame->send(RCMainFrameEvent::PRE_LOG_OUT);
        facade.clear();
    }

    void enter(const QString& role, bool english = true, const QString& customer = {}, const QString& userId = {})
    {
        DesktopShell::applyLaunch(
            servers.portal().launch(
                {.role = role, .userName = role, .customer = customer, .english = english, .userId = userId}),
            false);
        frame = &ui.show<RCMainFrameWebNew>();
        left = std::make_unique<Recorder<NoBody>>(*frame, RCMainFrameEvent::PRE_LOG_OUT);
        AppStartupCommand::startup(*frame);
        frame->showLoginView();
        ASSERT_EVENTUALLY(frame->screen() == "classroom");
        const QPointer meeting = facade.retrieveProxy<MeetingProxy>();
        ASSERT_EVENTUALLY(meeting && meeting->is_node_exit(config().nodeID));
    }
    void leave()
    {
        frame->logout();
        forgetTheLeftClass();
    }
    /// A host in Chinese whose class has recordings, pointing at their list, under which the playback bar shows.
    void pointAtTheRecordings()
    {
        enter("host", false);
        ui.skipDeviceGuide();
        ASSERT_EVENTUALLY(ui.has("recordList/row0"));
        ASSERT_EVENTUALLY(frame->recordHslider());
        ui.hover("recordList");
        ui.advanceClock(RCRecordProcessHslider::EFFECT);
    }
    /// The arguments of a client process for a pupil named Eli.
    QStringList eli(const QString& launchFile)
    {
        return {"--launch", writeScratchFile(launchFile, servers.portal().launch(
                                                             {.role = "normal", .userName = "Eli", .english = true}))};
    }
    /// A host of the user's first start, past the device guide, whose class has run for `span`.
    void startTheClassAsItsHost(const QString& userId, std::chrono::seconds span)
    {
        enter("host", true, {}, userId);
        ui.advanceClock(2500ms); // the device guide of a first start
        ui.tap("skipButton");
        ui.tap("timing");
        ui.tap("startClassButton");
        ui.advanceClock(span);
        ASSERT_EQ(frame->timeCount(), span.count());
    }
    /// A host past the device guide of a first start, with a document of three pages on its first page; the class
    /// keeps the document for a second entry.
    void enterWithADocument(bool english, const QString& fileName)
    {
        enter("host", english);
        ui.advanceClock(2500ms); // the device guide of a first start
        if (ui.has("skipButton"))
            ui.tap("skipButton");
        ui.tap("docshare");
        if (ui.has("newFileButton")) {
            ui.willChooseFile(writeScratchFile(fileName, pdfFile(3)));
            ui.tap("newFileButton");
        }
        ASSERT_EVENTUALLY(pageOf(ui) == 1);
    }
    /// Once the frame has left the class, by its own close or another's.
    void forgetTheLeftClass()
    {
        EXPECT_EVENTUALLY(left->size() == 1);
        frame->discard();
        frame = nullptr;
        facade.clear();
    }
    bool shows(const char* control) const { return frame->shows()->value(control).toBool(); }
    QString skin(const char* control) const { return frame->skins()->value(control).toString(); }
    PortalClass& demoClass() { return *servers.portal().find(Portal::DEMO_CLASS); }

    LocalServers servers;
    Ui ui{"desktop"};
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    RCMainFrameWebNew* frame = nullptr;
    std::unique_ptr<Recorder<NoBody>> left;
};

TEST_F(WebNewFrame, EveryCustomerWithoutAFrameOfItsOwnGetsIt)
{
    struct Case {
        const char* customer;
        bool webNew;
    };
    const Case cases[] = {
        {"", true},        {"kestrin", true},  {"quenby", true},     {"tiblo", true},
        {"dalmek", true},  {"pellux", true},   {"someSchool", true}, {"classic", false},
        {"ramsoo", false}, {"oskarel", false}, {"live", false},
    };
    for (const Case& each : cases) {
        config().customer = each.customer;
        std::unique_ptr<RCMainFrameBase> made(createMainframe(nullptr));
        EXPECT_EQ(qobject_cast<RCMainFrameWebNew*>(made.get()) != nullptr, each.webNew) << each.customer;
        EXPECT_NE(qobject_cast<RCMainFrameZivOr*>(made.get()), nullptr) << each.customer;
    }
}

TEST_F(WebNewFrame, ThePanelsFollowTheChannelCountAndTheSharingModules)
{
    struct Case {
        const char* channels;
        bool video;
        bool sharing;
        int left, right, indent;
        QStringList leftColumn, rightColumn;
        int videoHeight;
        const char* videoSkin;
        const char* workspaceSkin;
    };
    const QStringList chat{"chat"}, video{"video"}, users{"userList"}, both{"userList", "chat"};
    const Case cases[] = {
        {"1",
         true,
         true,
         240,
         260,
         240,
         {"video", "userList"},
         chat,
         180,
         "PanelVideoBgSkin",
         "DataSharingDefaultBgSkin"},
        {"1", true, false, 260, 260, 240, users, chat, 180, "PanelVideoBgSkin", "DataSharingVideoBgSkin"},
        {"0", true, true, 260, 260, 260, users, chat, 180, "PanelVideoBgSkin", "DataSharingDefaultBgSkin"},
        {"2", true, true, 260, 240, 260, both, video, 361, "PanelVideoBgSkin2", "DataSharingDefaultBgSkin"},
        {"2", false, true, 260, 240, 260, both, {}, 361, "PanelVideoBgSkin2", "DataSharingDefaultBgSkin"},
        {"3", true, true, 260, 240, 260, both, video, 271, "PanelVideoBgSkin3", "DataSharingDefaultBgSkin"},
        {"5", true, true, 260, 240, 260, both, video, 362, "PanelVideoBgSkin5", "DataSharingDefaultBgSkin"},
        {"5", true, false, 260, 240, 260, both, {}, 362, "PanelVideoBgSkin5", "DataSharingVideoBgSkin5"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(QString("%1 channels, video %2, sharing %3")
                         .arg(each.channels)
                         .arg(each.video)
                         .arg(each.sharing)
                         .toStdString());
        useClassShape(demoClass(), each.channels, each.video, each.sharing);
        enter("host");

        EXPECT_EQ(frame->property("leftPanelWidth").toInt(), each.left);
        EXPECT_EQ(frame->property("rightPanelWidth").toInt(), each.right);
        EXPECT_EQ(frame->property("sharingIndent").toInt(), each.indent);
        EXPECT_EQ(frame->property("leftColumn").toStringList(), each.leftColumn);
        EXPECT_EQ(frame->property("rightColumn").toStringList(), each.rightColumn);
        EXPECT_EQ(frame->property("videoWindowMaxHeight").toInt(), each.videoHeight);
        EXPECT_EQ(frame->property("videoWindowSkin").toString(), QString("webNew/") + each.videoSkin);
        EXPECT_EQ(frame->property("workspaceSkin").toString(), QString("webNew/") + each.workspaceSkin);
        EXPECT_EQ(shows("hideRight"), !each.rightColumn.isEmpty());
        // The panels stand in the window as the frame arranged them.
        EXPECT_NEAR(ui.bounds("panelLeft").width(), each.left, 1);
        EXPECT_NEAR(ui.bounds("titleGroup").height(), 35, 1);
        EXPECT_NEAR(ui.bounds("bottomGroup").height(), 22, 1);
        EXPECT_EQ(ui.bounds("titleGroup").left(), 0);
        if (each.sharing) {
            EXPECT_NEAR(ui.bounds("sharingControlBar").left(), each.indent, 1);
        } else {
            // Without sharing the middle holds the videos from the start, and its ground their places.
            EXPECT_EVENTUALLY(ui.property("viewsDataSharing", "pictureAreas").toList().size() ==
                              (each.channels == QString("5") ? 5 : 1));
        }
        leave();
    }
}

TEST_F(WebNewFrame, ItsComponentsAndSkinsAreTheNewerOnesAndOnlyTheSharingButtonsSpeakTheLanguage)
{
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        setTextLocale(english ? "en_US" : "zh_CN");
        enter("host", english);
        EXPECT_TRUE(frame->property("userListPanel").value<QQuickItem*>()->inherits("mirvala::RCUserListNew"));
        EXPECT_TRUE(frame->property("chatPanel").value<QQuickItem*>()->inherits("mirvala::RCChatNew"));
        EXPECT_TRUE(frame->property("videoGroup").value<QQuickItem*>()->inherits("mirvala::RCVideoGroupWebNew"));
        for (RCSharingGroupBase* group : {frame->docShare(), frame->whiteboard(), frame->screenShare(),
                                          frame->mediaShare(), frame->webpage(), frame->videoShare()})
            EXPECT_TRUE(group->inherits("mirvala::RCSharingGroupWebNew"));

        EXPECT_EQ(skin("docshare"),
                  english ? "webNew/DocShareActionEnglishButtonSkin" : "webNew/DocShareActionButtonSkin");
        EXPECT_EQ(skin("mediashare"),
                  english ? "webNew/MediaShareActionEnglishButtonSkin" : "webNew/MediaShareActionButtonSkin");
        EXPECT_EQ(skin("setting"), "webNew/SettingActionButtonSkin");
        EXPECT_EQ(skin("record"), "webNew/CloudRecordButtonSkin");
        EXPECT_EQ(skin("timing"), "webNew/TimingStartButtonSkin");
        EXPECT_EQ(skin("quiz"), "webNew/QuestionnaireButtonSkin");
        EXPECT_NEAR(ui.bounds("timing").width(), english ? 95 : 80, 1);

        frame->updateUserNum(0);
        EXPECT_EQ(ui.property("memberNum", "text").toString(), localized("User") + "\uFF080\uFF09");
        // The exit is in the title bar, and the more menu holds no exit entry.
        EXPECT_TRUE(ui.has("meetingControlBar/exit"));
        EXPECT_FALSE(ui.has("moreMenu/exit"));
        leave();
    }
}

// The window's minimise and close buttons and the join code are drawn on this frame's light title bar, where a
// white glyph vanishes.
TEST_F(WebNewFrame, TheTitleBarsOwnButtonsStandOutOnItsLightGround)
{
    enter("host");
    for (const char* button : {"desktopControl/minDesktop", "desktopControl/closeDesktop", "logoGroup/qr"}) {
        SCOPED_TRACE(button);
        const QImage picture = ui.grab(button);
        ASSERT_FALSE(picture.isNull());
        int darkest = 255, lightest = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const int lightness = QColor(picture.pixel(x, y)).lightness();
                darkest = std::min(darkest, lightness);
                lightest = std::max(lightest, lightness);
            }
        }
        EXPECT_GT(lightest - darkest, 80);
    }
    // The captions of the title's entries and of the more menu read as enabled, not greyed out.
    const auto darkestOfCaption = [&](const QString& button) {
        const QImage picture = ui.grab(button);
        int darkest = 255;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = picture.width() / 2; x < picture.width(); ++x)
                darkest = std::min(darkest, QColor(picture.pixel(x, y)).lightness());
        }
        return darkest;
    };
    EXPECT_LT(darkestOfCaption("meetingControlBar/setting"), 120);
    EXPECT_LT(darkestOfCaption("meetingControlBar/record"), 120);
    // The class time on the timing button is dimmed no more than the other captions of the bar.
    const auto captionAlpha = [](const QString& skin) {
        for (const QJsonObject& layer : SkinTable::instance().look("webNew/" + skin, "up").layers) {
            if (layer.contains("label"))
                return layer["alpha"].toDouble(1);
        }
        return 0.0;
    };
    for (const char* skin : {"TimingStartButtonSkin", "FinishClassButtonSkin", "CloudRecordButtonSkin"})
        EXPECT_DOUBLE_EQ(captionAlpha(skin), captionAlpha("SettingActionButtonSkin")) << skin;
    ui.tap("more");
    ui.waitFor("moreMenu/classNote");
    EXPECT_LT(darkestOfCaption("moreMenu/classNote"), 120);
    leave();
}

// The title offers the phone's way into the class beside the logo, as the classic one does.
TEST_F(WebNewFrame, TheJoinCodeBesideTheLogoOpensUnderThePointer)
{
    enter("normal");
    ui.hover("logoGroup/qr");
    ui.waitFor("qrCodeImg");
    EXPECT_FALSE(frame->property("qrCodeImg").value<QImage>().isNull());
    leave();
}

// The more button of a narrow title shows a tip, but not over its own open menu; the button closes its menu again,
// and the menu, placed for the window as it was, closes when the window changes size.
TEST_F(WebNewFrame, TheMoreMenuClosesByItsButtonAndWithTheWindowsSizeAndKeepsItsTipOffIt)
{
    enter("host");
    ui.stage().resize(1024, 640);
    EXPECT_EVENTUALLY(ui.bounds("titleGroup").width() == 1024);
    // Opened at once, before its tip's delay: the pointer stays on the button.
    ui.tap("meetingControlBar/more");
    ui.waitFor("moreMenu/quiz");
    EXPECT_FALSE(waitUntil([&] { return ui.has("toolTip"); }, 1500ms));
    // The button closes the menu that it opened, and opens it again; the pointer rests between the clicks, so
    // that they make no double click.
    const QPoint onMore = ui.bounds("meetingControlBar/more").center().toPoint();
    for (const bool open : {false, true}) {
        QTest::mouseMove(&ui.stage(), onMore, 600);
        ui.tap("meetingControlBar/more");
        settle(100ms);
        EXPECT_EQ(ui.has("moreMenu/quiz"), open);
    }
    ui.stage().resize(1000, 620);
    EXPECT_EVENTUALLY(!ui.has("moreMenu/quiz"));
    leave();
}

// As every drop-down of the frame: a wheel outside the open more menu or the frame's own menu closes it, as a press
// there does, and the turn that closes it scrolls nothing, so the chat beneath stays where it was.
TEST_F(WebNewFrame, AWheelOutsideAnOpenMenuClosesItAndLeavesTheChatWhereItWas)
{
    enter("host");
    ui.skipDeviceGuide();
    for (int number = 1; number <= 60; ++number)
        frame->chat()->receiveMsgSava(
            {22, "Ann", 0, "", QDateTime({2026, 3, 1}, {9, 0}).addSecs(number), QString("line %1").arg(number)});
    ui.advanceClock(7s);
    ASSERT_EVENTUALLY(ui.shows("line 60"));
    const QString history = "chatContainer/history";

    const double shown = ui.property(history, "contentY").toDouble();
    ASSERT_GT(shown, 0);
    const struct {
        const char* name;
        std::function<void()> open;
        const char* entry;
    } menus[] = {{"more", [&] { ui.tap("meetingControlBar/more"); }, "moreMenu/quiz"},
                 {"frame", [&] { ui.rightClick("shareContentArea"); }, "contextMenuItem"}};
    for (const auto& menu : menus) {
        SCOPED_TRACE(menu.name);
        menu.open();
        ui.waitFor(menu.entry);
        ui.wheel(menu.entry, 3);
        QTest::qWait(300);
        EXPECT_TRUE(ui.has(menu.entry)) << "a turn over the open menu leaves it open";

        ui.wheel(history, 3);
        EXPECT_EVENTUALLY(!ui.has(menu.entry)) << "a wheel outside closes the menu, as a press there does";
        QTest::qWait(300);
        EXPECT_EQ(ui.property(history, "contentY").toDouble(), shown)
            << "the turn that closed the menu scrolls nothing";
    }
    ui.wheel(history, 3);
    EXPECT_EVENTUALLY(ui.property(history, "contentY").toDouble() < shown) << "closed, the menus are no obstacle";
    leave();
}

// The title bar lays its two rows over one another, so a narrow window must not let the class buttons run into the
// sharing buttons; a wide one keeps their captions.
TEST_F(WebNewFrame, InANarrowWindowTheClassButtonsKeepClearOfTheSharingButtons)
{
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        setTextLocale(english ? "en_US" : "zh_CN");
        enter("host", english);
        for (const int width : {1024, 1440, 1024}) {
            SCOPED_TRACE(width);
            ui.stage().resize(width, 640);
            EXPECT_EVENTUALLY(ui.bounds("titleGroup").width() == width);
            settle(50ms);
            EXPECT_LE(ui.bounds("sharingControlBar").right(), ui.bounds("meetingControlBar").left());
            if (width == 1440) {
                EXPECT_EQ(ui.property("meetingControlBar/setting", "text").toString(), localized("Settings"));
            }
        }
        // Too narrow for both rows in full, wide enough for the one sharing button that the swap leaves: the class
        // buttons take their captions again, and the swap back brings the short forms back.
        ui.stage().resize(1200, 640);
        EXPECT_EVENTUALLY(ui.bounds("titleGroup").width() == 1200);
        settle(50ms);
        EXPECT_TRUE(ui.property("meetingControlBar/setting", "text").toString().isEmpty());
        frame->chooseKind("whiteboard");
        frame->moveShareToVideoWindow();
        EXPECT_EVENTUALLY(ui.property("meetingControlBar/setting", "text").toString() == localized("Settings"));
        EXPECT_LE(ui.bounds("sharingControlBar").right(), ui.bounds("meetingControlBar").left());
        frame->moveVideoToVideoWindow();
        EXPECT_EVENTUALLY(ui.property("meetingControlBar/setting", "text").toString().isEmpty());
        settle(50ms);
        EXPECT_LE(ui.bounds("sharingControlBar").right(), ui.bounds("meetingControlBar").left());
        leave();
    }
}

// A window smaller than the frame's columns, on a small or magnified monitor (a netbook at 125%, a full-HD
// monitor at 200%), shows the frame laid out at its least size and scaled into it: the title's rows stay apart, the
// bottom bar stands at the window's foot, and a click lands on the button drawn under it.
TEST_F(WebNewFrame, InAWindowNarrowerThanItsColumnsTheFrameIsScaledIntoIt)
{
    setTextLocale("zh_CN");
    enter("host", false);
    ui.advanceClock(2500ms); // the device guide of a first start
    if (ui.has("skipButton"))
        ui.tap("skipButton");
    for (const QSize window : {QSize(819, 480), QSize(1280, 720), QSize(960, 540)}) {
        SCOPED_TRACE(window.width());
        ui.stage().resize(window);
        const qreal scale = std::min({1.0, window.width() / 1024.0, window.height() / 640.0});
        EXPECT_EVENTUALLY(std::abs(ui.bounds("titleGroup").width() * scale - window.width()) < 0.5);
        settle(50ms);
        EXPECT_LE(ui.bounds("sharingControlBar").right(), ui.bounds("meetingControlBar").left());
        EXPECT_NEAR(ui.bounds("bottomGroup").bottom() * scale, window.height(), 0.5);
    }
    ui.tap("whiteboard");
    EXPECT_EVENTUALLY(frame->selects()->value("whiteboard").toBool());
    leave();
}

// A window smaller than the frame's least size scales it below one, and a rule one unit thick with it. Each rule of
// the fold columns must still show, at every scale and so at every place between pixels.
TEST_F(WebNewFrame, TheFoldColumnsRulesShowInAWindowThatScalesTheFrameDown)
{
    const QColor rule("#DDE2E8");
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        setTextLocale(english ? "en_US" : "zh_CN");
        enter("host", english);
        ui.skipDeviceGuide();
        for (int width = 560; width <= 760; width += 25) {
            SCOPED_TRACE(width);
            const QImage shown = ui.shownScaledDown(width);
            for (const QString column : {"leftFoldColumn", "rightFoldColumn"})
                for (const QString name : {column + "/stripRule", column + "/edgeRule"}) {
                    SCOPED_TRACE(name.toStdString());
                    if (!ui.property(name, "visible").toBool()) {
                        EXPECT_EQ(column, "rightFoldColumn") << "the left column shows both its rules";
                        continue;
                    }
                    const QRectF box = ui.inWindow(name);
                    // Down the middle of the rule across its width, or along it in its middle.
                    const bool across = box.width() > box.height();
                    bool drawn = false;
                    for (int at = int(across ? box.top() : box.left()); at <= int(across ? box.bottom() : box.right());
                         ++at)
                        drawn = drawn || shown.pixelColor(across ? int(box.center().x()) : at,
                                                          across ? at : int(box.center().y())) == rule;
                    EXPECT_TRUE(drawn) << "rule at " << box.x() << "," << box.y();
                }
        }
        leave();
    }
}

// The rule under the strip of the new-file button, over the empty documents, must show as well in such a window.
TEST_F(WebNewFrame, TheNewFileStripsRuleShowsInAWindowThatScalesTheFrameDown)
{
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        setTextLocale(english ? "en_US" : "zh_CN");
        enter("host", english);
        ui.skipDeviceGuide();
        ui.tap("docshare");
        ui.waitFor("newFileStrip/newFileRule");
        for (int width = 560; width <= 1024; width += width < 760 ? 8 : 264) {
            SCOPED_TRACE(width);
            const QImage shown = ui.shownScaledDown(width);
            const QRectF box = ui.inWindow("newFileStrip/newFileRule");
            for (const qreal along : {0.25, 0.75}) {
                bool drawn = false;
                for (int y = int(box.top()); y < box.bottom(); ++y)
                    drawn = drawn || shown.pixelColor(int(box.left() + along * box.width()), y) == Theme::line();
                EXPECT_TRUE(drawn) << "rule at " << box.y() << " seen at " << along;
            }
        }
        leave();
    }
}

TEST_F(WebNewFrame, OneEditionKeepsItsSharingButtonsAndMenuInTheBottomBar)
{
    enter("host", true, Config::customerQuenby);
    EXPECT_FALSE(ui.has("sharingControlBar/docshare"));
    EXPECT_TRUE(ui.has("bottomSharingControlBar/docshare"));
    EXPECT_TRUE(ui.has("quenbyBottom/more"));
    EXPECT_TRUE(ui.has("quenbyBottom/setting"));
    EXPECT_FALSE(ui.has("meetingControlBar/exit"));
    EXPECT_FALSE(ui.has("meetingControlBar/setting"));
    EXPECT_NEAR(ui.bounds("bottomGroup").height(), 40, 1);
    EXPECT_TRUE(ui.has("timing"));

    // The menu of the bottom bar opens upwards, inside the window, and its entries work.
    ui.advanceClock(2500ms); // the device guide of a first start
    if (ui.has("skipButton"))
        ui.tap("skipButton");
    ui.tap("quenbyBottom/more");
    ASSERT_EVENTUALLY(ui.has("moreMenu/about"));
    EXPECT_LE(ui.bounds("moreMenu").bottom(), ui.bounds("bottomGroup").top());
    EXPECT_GE(ui.bounds("moreMenu").top(), 0);
    EXPECT_LE(ui.bounds("moreMenu").right(), ui.bounds("bottomGroup").right());
    ui.tap("moreMenu/about");
    ui.waitFor("RCAbout");
    ui.tap("RCAbout/closeButton");
}

TEST_F(WebNewFrame, ALongClassNameInTheTitleLeavesTheButtonsBesideItUncovered)
{
    const QString longName = "三角形的面积与周长：全等、相似与勾股定理的综合练习（第二单元复习课）";
    demoClass().name = longName;
    servers.conferences().conference(Portal::DEMO_CLASS).name = longName;
    enter("host", false, Config::customerQuenby);
    ASSERT_EVENTUALLY(ui.property("className", "text").toString() == longName);
    settle(50ms);
    EXPECT_FALSE(ui.property("className", "truncated").toBool()) << "a wide window shows the whole name";
    ui.stage().resize(QSize(1024, 640));
    settle(50ms);
    const QRectF name = ui.bounds("className");
    EXPECT_GE(name.left(), ui.bounds("logoGroup").right());
    EXPECT_LE(name.right(), ui.bounds("meetingControlBar").left());
    EXPECT_NEAR(name.center().x(), ui.bounds("titleGroup").center().x(), 1);
    EXPECT_TRUE(ui.property("className", "truncated").toBool());
}

TEST_F(WebNewFrame, TheHostsClockGoesOnlyWhenTheClassRunsAndIsSentEverySecondInAnyState)
{
    enter("host");
    config().startClassNotify = "https://school.example/started";
    Recorder<QString> sent(*frame, RCMainFrameEvent::UPDATE_CLASS_TIME);
    Recorder<NoBody> started(*frame, RCMainFrameEvent::START_CLASS);
    Recorder<NoBody> paused(*frame, RCMainFrameEvent::PAUSE_CLASS);
    EXPECT_TRUE(shows("timing"));
    EXPECT_FALSE(shows("clockGroup"));

    // Waiting: the count is 0 and is sent all the same.
    ui.advanceClock(1s);
    ui.advanceClock(1s);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent.back(), "0");
    EXPECT_EQ(ui.property("timing", "text").toString(), "00:00:00");
    // The device guide of a live class came up meanwhile.
    ASSERT_EVENTUALLY(ui.has("skipButton"));
    ui.tap("skipButton");

    // The drop-down opens under the title bar and closes again on a second click, keeping its state.
    ui.tap("timing");
    ASSERT_TRUE(frame->classControlShown());
    EXPECT_NEAR(ui.bounds("classControl").top(), 35, 1);
    EXPECT_FALSE(ui.property("paussClassButton", "enabled").toBool());
    // It stays open while the window changes size, under the button that has moved.
    const qreal underTheButton = ui.bounds("classControl").left() - ui.bounds("timing").left();
    ui.stage().resize(ui.stage().width() - 200, ui.stage().height());
    EXPECT_EVENTUALLY(std::abs(ui.bounds("classControl").left() - ui.bounds("timing").left() - underTheButton) < 1);
    ASSERT_TRUE(frame->classControlShown());
    ui.tap("timing");
    EXPECT_FALSE(frame->classControlShown());
    ui.tap("timing");
    ui.tap("startClassButton");
    EXPECT_FALSE(frame->classControlShown());
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(skin("timing"), "webNew/FinishClassButtonSkin");
    EXPECT_EQ(ui.openedLinks(), QStringList{"https://school.example/started"});

    // The clock also runs in real time here, so a step may bring a second more.
    ui.advanceClock(12s);
    EXPECT_GE(frame->timeCount(), 12);
    EXPECT_LE(frame->timeCount(), 14);
    EXPECT_EQ(ui.property("timing", "text").toString(), RCMainFrameZivOr::changeToTime(frame->timeCount()));
    EXPECT_EQ(RCMainFrameZivOr::changeToTime(3723), "01:02:03");

    // Pause: the count freezes at once, and is still sent.
    ui.tap("timing");
    ui.tap("paussClassButton");
    EXPECT_EQ(paused.size(), 1u);
    EXPECT_EQ(ui.property("timing", "text").toString(), localized("MainFrameClassPausing"));
    const int frozen = frame->timeCount();
    const size_t before = sent.size();
    for (int i = 0; i < 3; ++i)
        ui.advanceClock(1s);
    EXPECT_EQ(frame->timeCount(), frozen);
    EXPECT_GE(sent.size(), before + 3);
    EXPECT_EQ(sent.back(), QString::number(frozen));

    // Continue opens the notice page and the camera again.
    ui.tap("timing");
    ui.tap("paussClassButton");
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(ui.openedLinks().size(), 2);
    ui.advanceClock(1s);
    EXPECT_GT(frame->timeCount(), frozen);

    // Losing the role stops the count and the sync, closes the drop-down and shows the clock.
    ui.tap("timing");
    config().userRole = "normal";
    frame->updateLayout();
    EXPECT_FALSE(frame->classControlShown());
    EXPECT_TRUE(shows("clockGroup"));
    EXPECT_FALSE(shows("timing"));
    const size_t afterStepDown = sent.size();
    const int kept = frame->timeCount();
    ui.advanceClock(3s);
    EXPECT_EQ(sent.size(), afterStepDown);
    EXPECT_EQ(frame->timeCount(), kept);
}

// A teacher who shuts the laptop at the break and opens it a quarter of an hour later finds the class clock a quarter
// of an hour on: the class went on meanwhile. A sleep during a pause is not counted, nor one before the class began.
TEST_F(WebNewFrame, TheHostsClockCountsTheTimeTheComputerSleptWhileTheClassRan)
{
    enter("host");
    ASSERT_EVENTUALLY(ui.has("skipButton"));
    ui.tap("skipButton");
    Sleep::pass(20min);
    ui.tap("timing");
    ui.tap("startClassButton");
    ui.advanceClock(10s);
    const int before = frame->timeCount();
    ASSERT_LT(before, 60);

    Sleep::pass(15min);
    ui.advanceClock(1s);
    EXPECT_GE(frame->timeCount(), before + 15 * 60 + 1);
    EXPECT_LE(frame->timeCount(), before + 15 * 60 + 3);
    EXPECT_EQ(ui.property("timing", "text").toString(), RCMainFrameZivOr::changeToTime(frame->timeCount()));

    ui.tap("timing");
    ui.tap("paussClassButton");
    const int paused = frame->timeCount();
    Sleep::pass(30min);
    ui.advanceClock(1s);
    ui.tap("timing");
    ui.tap("paussClassButton");
    ui.advanceClock(1s);
    EXPECT_GE(frame->timeCount(), paused + 1);
    EXPECT_LE(frame->timeCount(), paused + 3);
}

// A host who hands the role over while the class runs, and gets it back, finds the class as it stands: still, and
// to be continued. A drop-down that went on offering only the pause left the class standing for good, with every
// pupil told that it was paused.
TEST_F(WebNewFrame, AHostWhoGetsTheRoleBackInARunningClassIsOfferedTheContinue)
{
    enter("host");
    Recorder<NoBody> started(*frame, RCMainFrameEvent::START_CLASS);
    Recorder<NoBody> paused(*frame, RCMainFrameEvent::PAUSE_CLASS);
    ASSERT_EVENTUALLY(ui.has("skipButton"));
    ui.tap("skipButton");
    ui.tap("timing");
    ui.tap("startClassButton");
    ui.advanceClock(3s);

    config().userRole = "normal";
    frame->updateLayout();
    frame->updateClassTime("40");
    config().userRole = "host";
    frame->updateLayout();
    ui.advanceClock(2s);
    EXPECT_EQ(frame->timeCount(), 40);

    ui.tap("timing");
    EXPECT_FALSE(ui.property("startClassButton", "enabled").toBool());
    EXPECT_TRUE(ui.property("closeClassButton", "enabled").toBool());
    EXPECT_EQ(ui.property("paussClassButton", "text").toString(), localized("MainFrameContinueClass"));
    ui.tap("paussClassButton");
    EXPECT_EQ(started.size(), 2u);
    EXPECT_TRUE(paused.empty());
    ui.advanceClock(1s);
    EXPECT_GT(frame->timeCount(), 40);
    // And the pause is on offer again.
    ui.tap("timing");
    EXPECT_EQ(ui.property("paussClassButton", "text").toString(), localized("MainFramePauseClass"));
}

TEST_F(WebNewFrame, RepeatedLayoutUpdatesKeepTheSyncGoing)
{
    enter("host");
    Recorder<QString> sent(*frame, RCMainFrameEvent::UPDATE_CLASS_TIME);
    // Own roster changes that come faster than once a second must not hold the count back.
    for (int i = 0; i < 10; ++i) {
        ui.advanceClock(400ms);
        frame->updateLayout();
    }
    EXPECT_GE(sent.size(), 3u);
}

// The host's recordings are asked for when the layout makes it host; its own microphone going on and off asks again
// for nothing.
TEST_F(WebNewFrame, TheHostsOwnRowChangesDoNotAskForTheRecordingsAgain)
{
    servers.portal().recordings() << PortalRecording{Portal::DEMO_CLASS, "Triangles", "earlier.xml",
                                                     "2026-03-01 09:30:00"};
    enter("host");
    const QString path = "/qz/meeting/findMeetingDescById.do";
    const auto asked = [&] { return servers.portal().http().requests(path).size(); };
    ASSERT_EVENTUALLY(asked() > 0);
    ASSERT_EVENTUALLY(ui.has("skipButton"));
    ui.tap("skipButton");
    ui.advanceClock(500ms);
    const qsizetype before = asked();
    EXPECT_LE(before, 2) << "one for the panels, one for the role";
    // Each change is given time for a request of its own: asks are held back a second and the last one wins.
    for (const bool open : {true, false, true}) {
        ui.tap("row:host/mic");
        EXPECT_EVENTUALLY(ui.property("row:host/mic", "selected").toBool() == open);
        ui.advanceClock(1200ms);
    }
    EXPECT_EQ(asked(), before);
    EXPECT_TRUE(ui.has("recordList/row0"));
}

// A lost link empties the host's list of recordings, and the next join fills it again.
TEST_F(WebNewFrame, TheRecordingsGoWithTheLinkAndComeBackWithIt)
{
    servers.portal().recordings() << PortalRecording{Portal::DEMO_CLASS, "Triangles", "earlier.xml",
                                                     "2026-03-01 09:30:00"}
                                  << PortalRecording{Portal::DEMO_CLASS, "Triangles", "later.xml",
                                                     "2026-03-02 09:30:00"};
    enter("host");
    ASSERT_EVENTUALLY(ui.has("recordList/row1"));
    servers.conferences().stop();
    EXPECT_EVENTUALLY(!ui.has("recordList/row0"));
    ASSERT_TRUE(servers.conferences().restart());
    EXPECT_EVENTUALLY(ui.has("recordList/row1") || (ui.advanceClock(5s), false));
}

// The newest of many recordings is the list's last row: it scrolls up out from under the playback bar, which every
// movement of the mouse brings, and takes a click there.
TEST_F(WebNewFrame, TheLastOfManyRecordingsCanBeChosenAboveThePlaybackBar)
{
    for (int day = 1; day <= 20; ++day) {
        servers.portal().recordings() << PortalRecording{Portal::DEMO_CLASS, QString("Lesson %1").arg(day),
                                                         QString("lesson%1.xml").arg(day),
                                                         QString("2026-03-%1 09:30:00").arg(day, 2, 10, QChar('0'))};
    }
    ASSERT_NO_FATAL_FAILURE(pointAtTheRecordings());
    ASSERT_TRUE(frame->recordHslider()->isVisible());
    for (int turn = 0; turn < 3; ++turn) {
        ui.drag("recordList/rows", {{0.5, 0.8}, {0.5, 0.5}, {0.5, 0.1}});
        ui.advanceClock(1s);
    }
    ASSERT_TRUE(ui.has("recordList/row19"));
    EXPECT_LE(ui.bounds("recordList/row19").bottom(), ui.bounds("RCRecordProcessHslider").top() + 1)
        << place(ui.bounds("recordList/row19")) << " under " << place(ui.bounds("RCRecordProcessHslider"));
    ui.tap("recordList/row19");
    EXPECT_EQ(ui.property("recordList", "currentIndex").toInt(), 19);
}

// The playback bar stands at the foot of the column that lists the recordings: folding the column takes the bar
// along, so that it hangs over nothing of the shared content, and unfolding brings it back in its place.
TEST_F(WebNewFrame, ThePlaybackBarFoldsAwayWithItsColumn)
{
    servers.portal().recordings() << PortalRecording{Portal::DEMO_CLASS, "Triangles", "earlier.xml",
                                                     "2026-03-01 09:30:00"};
    ASSERT_NO_FATAL_FAILURE(pointAtTheRecordings());
    const QRectF column = ui.bounds("panelRight");
    ASSERT_EQ(ui.bounds("RCRecordProcessHslider").left(), column.left());

    for (const bool folded : {true, false}) {
        ui.tap("hideRight");
        ui.advanceClock(400ms);
        ui.hover("viewsDataSharing");
        ui.advanceClock(RCRecordProcessHslider::EFFECT);
        const RCRecordProcessHslider* bar = frame->recordHslider();
        ASSERT_TRUE(bar);
        const QRectF shown = bar->isVisible() ? bar->mapRectToScene(bar->boundingRect()) : QRectF();
        if (folded) {
            EXPECT_TRUE(shown.isEmpty()) << place(shown);
        } else {
            EXPECT_EQ(shown.left(), column.left()) << place(shown);
            EXPECT_EQ(shown.width(), column.width()) << place(shown);
        }
    }
}

// Each of the playback bar's buttons shows the pointing hand, as every other button of the frame does.
TEST_F(WebNewFrame, ThePlaybackBarsButtonsShowThePointingHand)
{
    servers.portal().recordings() << PortalRecording{Portal::DEMO_CLASS, "Triangles", "earlier.xml",
                                                     "2026-03-01 09:30:00"};
    ASSERT_NO_FATAL_FAILURE(pointAtTheRecordings());
    for (const char* button : {"playBut", "resetBut"}) {
        ui.hover(QString("RCRecordProcessHslider/") + button);
        EXPECT_EQ(ui.stage().cursor().shape(), Qt::PointingHandCursor) << button;
    }
}

TEST_F(WebNewFrame, AClosedClassIsConfirmedFirstAndAnnouncedBeforeTheHostLeaves)
{
    enter("host");
    Recorder<NoBody> closed(*frame, RCMainFrameEvent::CLOSE_CLASS);
    ui.tap("timing");
    ui.tap("startClassButton");
    ui.tap("timing");
    ui.tap("closeClassButton");
    EXPECT_FALSE(frame->classControlShown());
    ASSERT_EVENTUALLY(ui.has("continueButton"));
    // Back: nothing changes, and the drop-down keeps its state.
    ui.tap("cancelButton");
    EXPECT_EQ(closed.size(), 0u);
    EXPECT_EQ(left->size(), 0u);
    ui.tap("timing");
    EXPECT_TRUE(ui.property("paussClassButton", "enabled").toBool());
    ui.tap("closeClassButton");
    ui.tap("continueButton");
    EXPECT_EQ(closed.size(), 1u);
    EXPECT_EVENTUALLY(left->size() == 1);
}

// The host has the class's drop-down open when he is put out, here because he came in again on another computer: it
// goes with the class, and offers no start, pause or end of a class that is over.
TEST_F(WebNewFrame, TheHostsClassDropDownGoesWithTheClass)
{
    enter("host");
    ui.tap("timing");
    ASSERT_TRUE(frame->classControlShown());
    frame->logoutClickEventHandler();
    ASSERT_EVENTUALLY(left->size() == 1);
    ui.advanceClock(1s);
    EXPECT_FALSE(frame->classControlShown());
    EXPECT_FALSE(ui.has("startClassButton"));
}

// A pupil who is told that the host has paused the class when the host closes it: the notice goes with the class at
// once, and does not stand over the class-over notice until the silence of the clock would take it away.
TEST_F(WebNewFrame, ThePauseNoticeGoesWithTheClass)
{
    enter("normal");
    for (int beat = 0; beat < 5; ++beat) {
        frame->updateClassTime("754");
        ui.advanceClock(1s);
    }
    ASSERT_TRUE(frame->pausingPromptShown());
    frame->classClosed();
    ASSERT_EVENTUALLY(left->size() == 1);
    ui.advanceClock(1s);
    EXPECT_FALSE(frame->pausingPromptShown());
    EXPECT_FALSE(ui.has("classPausingPrompt") && ui.property("classPausingPrompt", "visible").toBool());
}

// A pupil whose client sends the clock or the close as the host would: the other pupils obey neither.
TEST_F(WebNewFrame, OnlyTheHostIsObeyedOnTheClockAndTheClose)
{
    Client other(servers, eli("other-pupil.json"));
    other.waitFor("middleGroup");
    enter("normal");
    HostedConference& conference = servers.conferences().conference(Portal::DEMO_CLASS);
    ASSERT_EVENTUALLY(conference.memberCount() == 2);

    MeetingProxy* meeting = facade.retrieveProxy<MeetingProxy>();
    meeting->requests().SendCMDRequest(0, NT_CLASS_TIME_SYNC, "500");
    meeting->requests().SendCMDRequest(0, NT_CLOSE_CLASS, "");
    // A chat line after them shows that they have had their time to arrive.
    ui.type("chatContainer/chatInput", "after the commands");
    ui.tap("chatContainer/send");
    EXPECT_EVENTUALLY(other.shows("after the commands"));
    EXPECT_EQ(other.property("classTimeLabel", "text").toString(), localized("MainFrameClassWaitStart"));
    EXPECT_FALSE(other.askedToQuit());
    EXPECT_EQ(conference.memberCount(), 2);
}

TEST_F(WebNewFrame, APupilReadsThreeRepeatsAsAPause)
{
    enter("normal");
    EXPECT_TRUE(shows("clockGroup"));
    EXPECT_FALSE(shows("timing"));
    EXPECT_EQ(ui.property("classTimeLabel", "text").toString(), localized("MainFrameClassWaitStart"));
    struct Step {
        const char* received;
        const char* shown;
        bool pausing;
    };
    const Step steps[] = {
        // Before the start the host sends 0, which never counts as a repeat.
        {"0", "00:00:00", false},       {"0", "00:00:00", false},      {"0", "00:00:00", false},
        {"0", "00:00:00", false},       {"754", "00:12:34", false},    {"754", "00:12:34", false},
        {"754", "00:12:34", false},     {"754", "00:12:34", true},     {"754", "00:12:34", true},
        {"755", "00:12:35", false},     {"755", "00:12:35", false},    {"756", "00:12:36", false},
        {"360000", "100:00:00", false}, {"twelve", "00:00:00", false}, {"12.9", "00:00:12", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.received);
        frame->updateClassTime(step.received);
        EXPECT_EQ(ui.property("classTimeLabel", "text").toString(), step.shown);
        EXPECT_EQ(frame->pausingPromptShown(), step.pausing);
        EXPECT_EQ(ui.has("classPausingPrompt") && ui.property("classPausingPrompt", "visible").toBool(), step.pausing);
    }
}

// A paused host goes on sending the same count every second. When the counts stop (the host left, or handed the class
// to one whose frame keeps no class clock), nobody holds the class paused any longer.
TEST_F(WebNewFrame, APauseEndsWhenNobodySendsTheClassTimeAnyLonger)
{
    enter("normal");
    const auto beats = [&](int count) {
        for (int beat = 0; beat < count; ++beat) {
            frame->updateClassTime("754");
            ui.advanceClock(1s);
        }
    };
    beats(12);
    EXPECT_TRUE(frame->pausingPromptShown());
    ui.advanceClock(3s);
    EXPECT_TRUE(frame->pausingPromptShown());
    ui.advanceClock(2s);
    EXPECT_FALSE(frame->pausingPromptShown());
    EXPECT_FALSE(ui.has("classPausingPrompt") && ui.property("classPausingPrompt", "visible").toBool());
    EXPECT_EQ(ui.property("classTimeLabel", "text").toString(), "00:12:34");
    // A host who holds the pause again is read afresh, from three repeats.
    beats(2);
    EXPECT_FALSE(frame->pausingPromptShown());
    beats(1);
    EXPECT_TRUE(frame->pausingPromptShown());

    // While this client's own link is down no count can come: the notice stays until the link is back and still
    // nobody counts.
    frame->offline({});
    ui.advanceClock(20s);
    EXPECT_TRUE(frame->pausingPromptShown());
    frame->online();
    ui.advanceClock(4s);
    EXPECT_TRUE(frame->pausingPromptShown());
    beats(3);
    ui.advanceClock(3s);
    EXPECT_TRUE(frame->pausingPromptShown());
    ui.advanceClock(2s);
    EXPECT_FALSE(frame->pausingPromptShown());
}

// A pupil who is asked to set up her devices during a pause sees both the guide and the notice, whichever came first,
// and the notice goes back to the middle when the guide is done. A window too low for the notice above or below the
// guide (a full-HD monitor at 200%) puts it at an edge, over no more than the guide's margin.
TEST_F(WebNewFrame, ThePausingNoticeStandsClearOfTheDeviceGuide)
{
    struct Case {
        bool english, noticeFirst;
        QSize window;
    };
    const Case cases[] = {{true, true, {}},   {true, false, {}},          {false, true, {}},
                          {false, false, {}}, {false, true, {1024, 576}}, {true, false, {1024, 576}}};
    for (const auto& [english, noticeFirst, window] : cases) {
        SCOPED_TRACE(QString("%1, %2 first, %3 high")
                         .arg(english ? "English" : "Chinese", noticeFirst ? "notice" : "guide")
                         .arg(window.height())
                         .toStdString());
        setTextLocale(english ? "en_US" : "zh_CN");
        if (window.isValid())
            ui.stage().resize(window);
        enter("normal", english);
        const auto pause = [&] {
            for (const char* count : {"754", "754", "754", "754"})
                frame->updateClassTime(count);
            ASSERT_TRUE(frame->pausingPromptShown());
        };
        if (noticeFirst)
            pause();
        ASSERT_EVENTUALLY(ui.has("skipButton"));
        if (!noticeFirst)
            pause();
        const QRectF guide = ui.bounds("mediaSettingGuide");
        QRectF notice = ui.bounds("classPausingPrompt");
        if (window.isValid()) {
            EXPECT_LE(notice.intersected(guide).height(), 10)
                << "notice " << place(notice) << ", guide " << place(guide);
            EXPECT_LE(notice.bottom(), ui.bounds(frame->objectName()).bottom());
        } else {
            EXPECT_FALSE(notice.intersects(guide)) << "notice " << place(notice) << ", guide " << place(guide);
        }
        EXPECT_NEAR(notice.center().x(), guide.center().x(), 1);
        EXPECT_GE(notice.top(), 0);

        ui.tap("skipButton");
        EXPECT_EVENTUALLY(!ui.has("skipButton"));
        notice = ui.bounds("classPausingPrompt");
        // Both on the logical screen, which a low window shows scaled.
        const QRectF whole = ui.bounds(frame->objectName());
        EXPECT_NEAR(notice.center().y(), whole.center().y(), 1) << place(notice);
        leave();
    }
}

// A pupil who is asked whether to hand in her answers while the class stands still reads the question: the notice that
// the pause brings stays beneath it, and shows again once she has answered.
TEST_F(WebNewFrame, ThePausingNoticeLeavesAQuestionBeingAnsweredReadable)
{
    enter("normal");
    RCVotingPollRecordPdu quiz{.title = "Week 3split*Testsplit*"};
    quiz.questions.append({.index = 0, .type = 0, .title = "Which is prime?", .options = {"4", "7"}});
    frame->showVotingPoll(quiz);
    ui.tap("QuizMaker/commitButton");
    ui.waitFor("QuizAlertWindow/promptLabel");
    for (const char* count : {"754", "754", "754", "754"})
        frame->updateClassTime(count);
    ASSERT_TRUE(frame->pausingPromptShown());

    const auto* alert = frame->findChild<QQuickItem*>("QuizAlertWindow");
    const auto* question = alert ? alert->findChild<QQuickItem*>("promptLabel") : nullptr;
    ASSERT_TRUE(question);
    QQuickItem* layer = ui.stage().popupLayer();
    const QPointF middle = layer->mapFromItem(question, question->boundingRect().center());
    const QQuickItem* over = layer->childAt(middle.x(), middle.y());
    ASSERT_TRUE(over);
    EXPECT_EQ(over->objectName(), "QuizAlertWindow")
        << "the question lies beneath " << over->objectName().toStdString();

    ui.tap("QuizAlertWindow/cancelButton");
    EXPECT_EVENTUALLY(!ui.has("QuizAlertWindow"));
    EXPECT_TRUE(ui.property("classPausingPrompt", "visible").toBool());
}

// The host's bar that replays a recording as live stands on the bottom bar, beside or over the column that holds the
// video, and leaves the class number showing.
TEST_F(WebNewFrame, TheHostsReplayBarLeavesTheClassNumberShowing)
{
    for (const char* channels : {"1", "5"}) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(QString("%1 channels, %2").arg(channels, english ? "English" : "Chinese").toStdString());
            useClassShape(demoClass(), channels, true, true);
            setTextLocale(english ? "en_US" : "zh_CN");
            enter("host", english);
            ASSERT_EVENTUALLY(ui.has("skipButton"));
            ui.tap("skipButton");
            frame->showRecordHslider();
            config().isShowProcessHslider = 1;
            ui.advanceClock(3s);
            RCRecordProcessHslider* replay = frame->recordHslider();
            ASSERT_TRUE(replay);
            // It slides in at the first movement of the mouse.
            ui.hover("copyRightLabel");
            ui.advanceClock(1s);
            EXPECT_TRUE(replay->isVisible());
            const QRectF bar = replay->mapRectToScene(replay->boundingRect());
            const QRectF bottom = ui.bounds("bottomGroup");
            EXPECT_NEAR(bar.bottom(), bottom.top(), 1) << "bar " << place(bar) << ", bottom bar " << place(bottom);
            EXPECT_NEAR(replay->fixedY(), bar.top(), 1);
            EXPECT_FALSE(bar.intersects(ui.bounds("meetingIDLabel")));
            leave();
        }
    }
}

// A pupil who held the class paused for a while as its host, and handed it back: the repeats are counted afresh, so
// that the new host's first count, which may repeat the time by chance, is not read as a pause.
TEST_F(WebNewFrame, APupilWhoWasHostForAWhileCountsRepeatsAfresh)
{
    enter("normal");
    for (int repeat = 0; repeat < 6; ++repeat)
        frame->updateClassTime("754");
    ASSERT_TRUE(frame->pausingPromptShown());
    config().userRole = "host";
    frame->updateLayout();
    ui.advanceClock(2s);
    config().userRole = "normal";
    frame->updateLayout();
    for (const bool pausing : {false, false, true}) {
        frame->updateClassTime("754");
        EXPECT_EQ(frame->pausingPromptShown(), pausing);
    }
}

TEST_F(WebNewFrame, APupilWhoBecomesHostSendsTheCountItLastReceivedAndStartsFromIt)
{
    enter("normal");
    frame->updateClassTime("754");
    frame->updateClassTime("754");
    frame->updateClassTime("754");
    frame->updateClassTime("754");
    ASSERT_TRUE(frame->pausingPromptShown());

    Recorder<QString> sent(*frame, RCMainFrameEvent::UPDATE_CLASS_TIME);
    config().userRole = "host";
    frame->updateLayout();
    EXPECT_FALSE(frame->pausingPromptShown());
    EXPECT_TRUE(shows("timing"));
    EXPECT_FALSE(shows("clockGroup"));
    ui.advanceClock(1s);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "754");
    // Its own drop-down begins in the waiting state, and the count goes on from there once it starts.
    ASSERT_EVENTUALLY(ui.has("skipButton"));
    ui.tap("skipButton");
    ui.tap("timing");
    EXPECT_TRUE(ui.property("startClassButton", "enabled").toBool());
    ui.tap("startClassButton");
    ui.advanceClock(1s);
    EXPECT_GT(frame->timeCount(), 754);
}

TEST_F(WebNewFrame, TheSwapDressesBothPlacesAndGivesAPupilTheGroupsTitleBack)
{
    for (const char* role : {"host", "normal"}) {
        SCOPED_TRACE(role);
        demoClass().parameters.clear();
        demoClass().setParameter("maxVideoChannels", "3");
        enter(role);
        frame->chooseKind("whiteboard");
        frame->moveShareToVideoWindow();
        ASSERT_TRUE(frame->property("swapped").toBool());
        EXPECT_EQ(skin("videoTitle"), "webNew/SharingTitleBgSkin");
        EXPECT_EQ(frame->property("videoWindowSkin").toString(), "webNew/DataSharingDefaultBgInVideoAreaSkin");
        EXPECT_EQ(frame->property("workspaceSkin").toString(), "webNew/DataSharingVideoBgSkin3");
        EXPECT_TRUE(ui.property("workspaceTitle", "visible").toBool());
        EXPECT_TRUE(shows("video"));

        frame->moveVideoToVideoWindow();
        ASSERT_FALSE(frame->property("swapped").toBool());
        EXPECT_EQ(skin("videoTitle"), "webNew/VideoTitleBgSkin");
        EXPECT_EQ(frame->property("videoWindowSkin").toString(), "webNew/PanelVideoBgSkin3");
        EXPECT_EQ(frame->property("videoWindowMaxHeight").toInt(), 271);
        EXPECT_EQ(frame->property("workspaceSkin").toString(), "webNew/DataSharingDefaultBgSkin");
        // Whatever the role, the returning kind is selected and its group shows its title bar again.
        EXPECT_TRUE(frame->selects()->value("whiteboard").toBool());
        EXPECT_TRUE(frame->whiteboard()->property("titleBarShown").toBool());
        leave();
    }
}

// The history slides in from the frame's edge beside the chat, at the chat's side; a second opening replaces the first.
TEST_F(WebNewFrame, TheChatHistorySlidesInBesideTheChatAndASecondReplacesTheFirst)
{
    const auto histories = [&] {
        QList<RCChatHistory*> found;
        for (QQuickItem* each : ui.stage().popupLayer()->childItems())
            if (auto* history = qobject_cast<RCChatHistory*>(each); history && history->isVisible())
                found << history;
        return found;
    };
    struct Case {
        const char* channels;
        bool fromTheRight;
    };
    for (const Case& each : {Case{"1", true}, Case{"3", false}}) {
        SCOPED_TRACE(each.channels);
        demoClass().parameters.clear();
        demoClass().setParameter("maxVideoChannels", each.channels);
        enter("host");
        ui.tap("chatContainer/chatHistory");
        ASSERT_EVENTUALLY(histories().size() == 1);
        RCChatHistory* history = histories().first();
        const qreal end = each.fromTheRight ? frame->width() - history->width() : 0;
        settle(300ms);
        const qreal sliding = history->x();
        EXPECT_TRUE(each.fromTheRight ? sliding > end : sliding < end) << sliding;
        ASSERT_EVENTUALLY(history->x() == end);
        const QRectF chat = ui.bounds("chatContainer");
        EXPECT_EQ(history->y(), chat.y() - frame->property("toolBarHeight").toInt() + 65);
        if (!each.fromTheRight) {
            EXPECT_EQ(history->width(), frame->property("rightPanelWidth").toInt());
        }

        // It ends above the chat's row with the history button, which opens another in its place.
        EXPECT_EQ(history->y() + history->height(), ui.bounds("chatContainer/inputPanel").top());
        const QPointer first = history;
        ui.tap("chatContainer/chatHistory");
        settle();
        EXPECT_FALSE(first);
        EXPECT_EQ(histories().size(), 1);
        leave();
    }
}

// The class's parameters come after the frame and its chat are made: a pupil in a class with gifts may send the host
// a flower from the chat, and the host has no such button.
TEST_F(WebNewFrame, APupilsChatOffersAFlowerWhenTheClassHasGifts)
{
    enter("normal");
    ASSERT_TRUE(config().enableGift);
    Recorder flowers(*frame->chat(), RCChatEvent::SEND_FLOWER);
    ui.skipDeviceGuide();
    ui.tap("chatContainer/flowerGift");
    EXPECT_EVENTUALLY(flowers.size() == 1);
    leave();

    enter("host");
    EXPECT_FALSE(ui.has("chatContainer/flowerGift"));
    leave();
}

// Every skin the frame puts on its controls is a row of the table, and a speaker's row steps through the levels.
TEST_F(WebNewFrame, ItsSkinsAreAllInTheTableAndTheMicrophoneStepsThroughSevenLevels)
{
    enter("host");
    const QStringList known = SkinTable::instance().names();
    for (const QString& control : frame->skins()->keys()) {
        const QString name = frame->skins()->value(control).toString();
        if (name.startsWith("webNew/")) {
            EXPECT_TRUE(known.contains(name)) << name.toStdString();
        }
    }
    for (const char* name : {"webNew/FinishClassButtonSkin", "webNew/PanelVideoBgSkin2", "webNew/PanelVideoBgSkin3",
                             "webNew/DataSharingVideoBgSkin5", "webNew/DataSharingDefaultBgInVideoAreaSkin",
                             "webNew/SharingTitleBgSkin", "webNew/UserListItemCamera"})
        EXPECT_TRUE(known.contains(name)) << name;

    const std::pair<int, int> levels[] = {{0, 1},  {1, 2},  {19, 2}, {20, 3}, {35, 4},
                                          {50, 5}, {65, 6}, {80, 7}, {-5, 1}};
    for (const auto& [level, step] : levels) {
        config().micLevelChainTable.add({config().nodeID, level});
        ui.advanceClock(200ms);
        EXPECT_EQ(ui.property("mic", "step").toInt(), step) << level;
        EXPECT_EQ(ui.property("mic", "set").toString(), "webNew");
        EXPECT_TRUE(known.contains(QString("webNew/UserListItemMicLevel%1").arg(step)));
    }
}

// An open microphone's bar grows with the level, and a silent one shows none; closed, every level looks alike. So in
// the newer frame's list and in the side-panel editions' one.
TEST(WebNewSkins, TheMicrophoneBarGrowsWithTheLevelAndASilentOneShowsNone)
{
    const SkinTable& table = SkinTable::instance();
    for (const char* set : {"webNew", "P2P"}) {
        SCOPED_TRACE(set);
        const auto bar = [&](int step, const char* state) -> std::optional<double> {
            for (const QJsonObject& layer :
                 table.look(QString("%1/UserListItemMicLevel%2").arg(set).arg(step), state).layers) {
                if (layer.contains("rect"))
                    return layer["size"].toArray().at(1).toDouble();
            }
            return std::nullopt;
        };
        for (const char* state : {"upAndSelected", "overAndSelected", "downAndSelected", "disabledAndSelected"}) {
            SCOPED_TRACE(state);
            EXPECT_FALSE(bar(1, state).has_value());
            double last = 0;
            for (int step = 2; step <= 7; ++step) {
                ASSERT_TRUE(bar(step, state).has_value()) << step;
                EXPECT_GT(*bar(step, state), last) << step;
                last = *bar(step, state);
            }
        }
        for (int step = 1; step <= 7; ++step)
            EXPECT_FALSE(bar(step, "up").has_value()) << step;
    }
}

// The states that the frame never reaches still look as their tables say.
TEST(WebNewSkins, TheDisabledLooksDimWhatTheirTablesSay)
{
    struct Case {
        const char* skin;
        const char* state;
        double skinAlpha;
        bool picture;
    };
    const Case cases[] = {
        // A sharing button keeps its selected picture fully drawn in every selected state.
        {"DocShareActionButtonSkin", "disabledAndSelected", 1, true},
        {"MediaShareActionEnglishButtonSkin", "disabledAndSelected", 1, true},
        {"WhiteboardActionButtonSkin", "disabled", 0.5, true},
        // A disabled menu entry shows no picture and is dimmed whole; the selected local recording is not.
        {"AboutButtonSkin", "disabled", 0.5, false},
        {"QuestionnaireButtonSkin", "disabled", 0.5, false},
        {"LocalRecordButtonSkin", "disabled", 0.5, false},
        {"LocalRecordButtonSkin", "disabledAndSelected", 1, true},
        {"HelpButtonSkin", "up", 1, true},
    };
    const SkinTable& table = SkinTable::instance();
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.skin) + " " + each.state);
        const SkinLook look = table.look(QString("webNew/") + each.skin, each.state);
        EXPECT_DOUBLE_EQ(look.skin["alpha"].toDouble(1), each.skinAlpha);
        const bool picture =
            std::ranges::any_of(look.layers, [](const QJsonObject& l) { return l.contains("picture"); });
        EXPECT_EQ(picture, each.picture);
        for (const QJsonObject& layer : look.layers) {
            if (layer.contains("picture") && each.skinAlpha == 1) {
                EXPECT_DOUBLE_EQ(layer["alpha"].toDouble(1), 1);
            }
        }
    }
}

// What the pointer and a press change on the panels' small buttons and on the sharing buttons, drawn as the frame draws
// them: a state that should look like another draws the same pixels, and one that should differ does not.
TEST(WebNewSkins, ThePointerAndAPressChangeWhatTheirTablesSayAndNothingElse)
{
    struct Case {
        const char* skin;
        const char* state;
        const char* other;
        bool alike;
    };
    const Case cases[] = {
        // A sharing button looks the same under the pointer and pressed, and selected whatever the pointer does.
        {"DocShareActionButtonSkin", "up", "over", false},
        {"DocShareActionButtonSkin", "over", "down", true},
        {"DocShareActionButtonSkin", "upAndSelected", "overAndSelected", true},
        {"WhiteboardActionEnglishButtonSkin", "upAndSelected", "downAndSelected", true},
        {"MediaShareActionButtonSkin", "upAndSelected", "disabledAndSelected", true},
        // Invitation and help answer the pointer only; the switch answers a press only.
        {"InviteButtonSkin", "up", "over", false},
        {"InviteButtonSkin", "up", "down", true},
        {"SeekHelpButtonSkin", "up", "down", true},
        {"SwitchWorkspaceHostActionButtonSkin", "up", "over", true},
        {"SwitchWorkspaceHostActionButtonSkin", "up", "down", false},
        // The open speaker stays as it is under the pointer; the muted one does not. Off, it has its own picture.
        {"SpeakerIconButtonSkin", "up", "over", true},
        {"SpeakerIconButtonSkin", "up", "down", true},
        {"SpeakerIconButtonSkin", "upAndSelected", "overAndSelected", false},
        {"SpeakerIconButtonSkin", "up", "disabled", false},
        // Off but selected, the search and speaker toggles still draw their selected picture whole.
        {"SpeakerIconButtonSkin", "upAndSelected", "disabledAndSelected", true},
        {"SearchButtonSkin", "upAndSelected", "disabledAndSelected", true},
        {"SearchButtonSkin", "up", "over", false},
        // The hand-up toggle answers the pointer whether the hand is up or down, and looks the same pressed.
        {"HandUpActionButtonSkin", "up", "over", false},
        {"HandUpActionButtonSkin", "over", "down", true},
        {"HandUpActionButtonSkin", "upAndSelected", "overAndSelected", false},
        // The chat history's page buttons stay as they are under the pointer; off, they fade.
        {"ChatHistoryBackPageButton", "up", "over", true},
        {"ChatHistoryNextPageButton", "up", "down", true},
        {"ChatHistoryNextPageButton", "up", "disabled", false},
        // The timing button off keeps its outline and fades only its pictures; off and selected it is drawn as under
        // the
        // pointer, and the cloud recording as when idle.
        {"TimingStartButtonSkin", "up", "disabled", false},
        {"TimingStartButtonSkin", "overAndSelected", "disabledAndSelected", true},
        {"FinishClassButtonSkin", "overAndSelected", "disabledAndSelected", true},
        {"CloudRecordButtonSkin", "upAndSelected", "disabledAndSelected", true},
        // The chat's history button answers the pointer only; its send button looks the same under it and pressed.
        {"ChatHistoryButtonSkin", "up", "over", false},
        {"ChatHistoryButtonSkin", "up", "down", true},
        {"ChatSendButtonSkin", "up", "over", false},
        {"ChatSendButtonSkin", "over", "down", true},
        {"ChatSendButtonSkin", "up", "disabled", true},
        // The vote editor's buttons: a light grey plate under the pointer and pressed, half faded when off; the cross
        // of an option answers the pointer only.
        {"shared/VoteAddOptionButtonSkin", "up", "over", false},
        {"shared/VoteAddOptionButtonSkin", "over", "down", true},
        {"shared/VoteAddOptionButtonSkin", "up", "disabled", false},
        {"shared/VoteDeleteButtonSkin", "up", "over", false},
        {"shared/VoteDeleteButtonSkin", "up", "down", true},
    };
    const SkinTable& table = SkinTable::instance();
    const auto drawn = [&](const QString& name, const QString& state) {
        const SkinPainter skin(table.look(name, state), {"Label", 12, Theme::text()});
        const QSizeF size = skin.implicitSize().isEmpty() ? QSizeF(64, 32) : skin.implicitSize();
        QImage image(size.toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setOpacity(skin.alpha());
        skin.paint(painter, {{}, size});
        return image;
    };
    for (const Case& each : cases) {
        const QString name = QString(each.skin).contains('/') ? QString(each.skin) : QString("webNew/") + each.skin;
        EXPECT_EQ(drawn(name, each.state) == drawn(name, each.other), each.alike)
            << each.skin << " " << each.state << " / " << each.other;
    }
    // A page button that is off must not pass for one that leads somewhere: its darkest ink is far lighter.
    const auto darkest = [](const QImage& image) {
        int value = 255;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                value = std::min(value, qGray(image.pixel(x, y)));
        }
        return value;
    };
    for (const char* page : {"webNew/ChatHistoryBackPageButton", "webNew/ChatHistoryNextPageButton"})
        EXPECT_GT(darkest(drawn(page, "disabled")), darkest(drawn(page, "up")) + 50) << page;
    for (const char* state : {"over", "down"})
        EXPECT_EQ(drawn("shared/VoteAddOptionButtonSkin", state).pixelColor(4, 18), QColor(0xEEEEEE)) << state;
    const QImage timing = drawn("webNew/TimingStartButtonSkin", "up");
    EXPECT_NE(timing.pixel(40, 0), qRgb(255, 255, 255)) << "the outline along the top";
    EXPECT_EQ(drawn("webNew/TimingStartButtonSkin", "disabled").pixel(40, 0), timing.pixel(40, 0));
}

// A host whose process ended goes on from the time the class had reached, paused, and a closed class starts at nought.
TEST_F(WebNewFrame, AHostWhoComesBackKeepsTheClassTimeUntilTheClassIsClosed)
{
    startTheClassAsItsHost("7300", 5s);
    leave();

    enter("host", true, {}, "7300");
    EXPECT_EQ(frame->timeCount(), 5);
    EXPECT_EQ(ui.texts("timing"), QStringList{"00:00:05"});
    Recorder<QString> sent(*frame, RCMainFrameEvent::UPDATE_CLASS_TIME);
    ui.advanceClock(2500ms);
    EXPECT_EQ(frame->timeCount(), 5) << "paused until the host continues";
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "5");
    if (ui.has("skipButton"))
        ui.tap("skipButton");
    ui.tap("timing");
    ui.tap("startClassButton");
    ui.advanceClock(1s);
    EXPECT_EQ(frame->timeCount(), 6);
    ui.tap("timing");
    ui.tap("closeClassButton");
    ui.tap("continueButton");
    forgetTheLeftClass();

    enter("host", true, {}, "7300");
    EXPECT_EQ(frame->timeCount(), 0);
}

// Two teachers of a class share the classroom's computer: the first leaves without closing the class, the second
// closes it. The class is over for both, so the first one's next entry begins at nought, not at her old count.
TEST_F(WebNewFrame, AClassClosedByAnotherHostOnThisComputerKeepsNoTimeOfTheFirst)
{
    startTheClassAsItsHost("7307", 5s);
    leave();

    startTheClassAsItsHost("7308", 3s);
    ui.tap("timing");
    ui.tap("closeClassButton");
    ui.tap("continueButton");
    forgetTheLeftClass();

    enter("host", true, {}, "7307");
    EXPECT_EQ(frame->timeCount(), 0);
    EXPECT_EQ(ui.texts("timing"), QStringList{"00:00:00"});
}

// A recording host closes the class, then waits for the portal to hear of the recording's end: the seconds that pass
// meanwhile belong to a class that is closed, and the next entry into it begins at nought.
TEST_F(WebNewFrame, AClassClosedWhileItsRecordingIsReportedLeavesNoTimeKept)
{
    for (const bool paused : {false, true}) {
        const QString userId = paused ? "7306" : "7305";
        startTheClassAsItsHost(userId, 5s);
        if (paused) {
            ui.tap("timing");
            ui.tap("paussClassButton");
        }
        config().enableRecord = true;
        ui.tap("timing");
        ui.tap("closeClassButton");
        ui.tap("continueButton");
        ui.advanceClock(1500ms);
        forgetTheLeftClass();

        enter("host", true, {}, userId);
        EXPECT_EQ(frame->timeCount(), 0) << "paused: " << paused;
        leave();
    }
}

// Gifts are counted by the program they are given to. One started again in the class goes on from the counts that
// it had told the class, so that the next flower does not show the class a count begun again; another user's program
// takes nothing of them.
TEST_F(WebNewFrame, AHostWhoComesBackKeepsTheGiftsGivenBefore)
{
    const auto toldOwnCounts = [this](const Recorder<GiftStatus>& told, int flowers, int eggs) {
        return std::any_of(told.begin(), told.end(), [&](const GiftStatus& gifts) {
            return gifts.nodeID == config().nodeID && gifts.flowers == flowers && gifts.eggs == eggs;
        });
    };
    enter("host", true, {}, "7320");
    Recorder<GiftStatus> told(facade, notify::UPDATE_LOCAL_GIFT_STATUS);
    config().selfFlowerGiftNum = 2;
    config().selfEggGiftNum = 1;
    ui.advanceClock(1s);
    ASSERT_EVENTUALLY(toldOwnCounts(told, 2, 1));
    leave();

    enter("host", true, {}, "7320");
    Recorder<GiftStatus> toldAgain(facade, notify::UPDATE_LOCAL_GIFT_STATUS);
    EXPECT_EVENTUALLY(config().selfFlowerGiftNum == 2 && config().selfEggGiftNum == 1);
    ui.advanceClock(1s);
    EXPECT_EVENTUALLY(toldOwnCounts(toldAgain, 2, 1)) << "under the new node";
    leave();

    enter("host", true, {}, "7321");
    for (int i = 0; i < 2; ++i)
        ui.advanceClock(1s);
    EXPECT_EQ(std::pair(config().selfFlowerGiftNum, config().selfEggGiftNum), std::pair(0, 0));
}

// The class's one gift row keeps only the counts of its last writer. A user whose program starts again after another
// has told the class his own goes on from the counts that he told, not from nought.
TEST_F(WebNewFrame, OneWhoComesBackAfterAnotherToldHisGiftsKeepsHisOwn)
{
    const auto tellCounts = [this](const char* userId, int flowers, int eggs) {
        enter("host", true, {}, userId);
        Recorder<GiftStatus> told(facade, notify::UPDATE_LOCAL_GIFT_STATUS);
        config().selfFlowerGiftNum = flowers;
        config().selfEggGiftNum = eggs;
        ui.advanceClock(1s);
        ASSERT_EVENTUALLY(std::any_of(told.begin(), told.end(), [&](const GiftStatus& gifts) {
            return gifts.nodeID == config().nodeID && gifts.flowers == flowers && gifts.eggs == eggs;
        }));
        leave();
    };
    tellCounts("7330", 3, 2);
    tellCounts("7331", 1, 0);

    enter("host", true, {}, "7330");
    EXPECT_EVENTUALLY(config().selfFlowerGiftNum == 3 && config().selfEggGiftNum == 2);
    leave();

    // Those told in an earlier lesson of the class stay with it.
    tellCounts("7332", 4, 1);
    tellCounts("7331", 1, 0);
    const QString key = QString(Portal::DEMO_CLASS) + "/7332";
    LocalStore writers("giftWriters");
    QJsonObject earlier = writers.object(key);
    earlier["lesson"] = "2026-12-20 09:00";
    writers.set(key, earlier);
    ASSERT_TRUE(writers.save());
    enter("host", true, {}, "7332");
    for (int i = 0; i < 2; ++i)
        ui.advanceClock(1s);
    EXPECT_EQ(std::pair(config().selfFlowerGiftNum, config().selfEggGiftNum), std::pair(0, 0));
    leave();

    // A class whose lessons have no time, as a phone enters one by a link, could be at its next lesson.
    demoClass().beginTime.clear();
    tellCounts("7333", 5, 0);
    tellCounts("7331", 1, 0);
    enter("host", true, {}, "7333");
    for (int i = 0; i < 2; ++i)
        ui.advanceClock(1s);
    EXPECT_EQ(config().selfFlowerGiftNum, 0) << "in a class without the lesson's time";
}

// The program keeps which node last told the class this user's counts, for each class it was given gifts in. A class
// whose counts were told a day ago goes once others are told; one kept by an earlier build without its moment stays.
TEST_F(WebNewFrame, AClassWhoseGiftsWereToldLongAgoLeavesTheStore)
{
    const QString earlierBuild = QString(Portal::DEMO_CLASS) + "/7329";
    const QString longAgo = QString(Portal::DEMO_CLASS) + "/7322";
    const QString now = QString(Portal::DEMO_CLASS) + "/7323";
    LocalStore earlier("giftWriters");
    earlier.set(earlierBuild, QJsonObject{{"node", 5}, {"lesson", "x"}});
    ASSERT_TRUE(earlier.save());
    const auto giveAFlower = [this](const char* userId) {
        enter("host", true, {}, userId);
        config().selfFlowerGiftNum = 1;
        ui.advanceClock(1s);
        ASSERT_EVENTUALLY(LocalStore("giftWriters").contains(QString(Portal::DEMO_CLASS) + '/' + userId));
        leave();
    };

    giveAFlower("7322");
    Clock::stall(25h);
    giveAFlower("7323");
    const LocalStore writers("giftWriters");
    EXPECT_FALSE(writers.contains(longAgo));
    EXPECT_TRUE(writers.contains(now));
    EXPECT_TRUE(writers.contains(earlierBuild));
}

// A host who left without closing the class and comes back within the hour goes on from its time; one who comes back
// later is at the next lesson of the class, which starts at nought instead of at a pause of the last one.
TEST_F(WebNewFrame, TheTimeOfAClassLeftWithoutClosingItLastsAnHour)
{
    struct Case {
        const char* userId;
        std::chrono::minutes away;
        int count;
    };
    for (const Case& each : {Case{"7302", 59min, 4}, Case{"7303", 61min, 0}}) {
        SCOPED_TRACE(each.away.count());
        startTheClassAsItsHost(each.userId, 4s);
        leave();
        Clock::stall(each.away);

        enter("host", true, {}, each.userId);
        EXPECT_EQ(frame->timeCount(), each.count);
        leave();
    }

    // A count that an earlier build kept without its moment is taken however long ago it was kept.
    LocalStore earlier("classClocks");
    earlier.set(QString(Portal::DEMO_CLASS) + "/7305", 6);
    ASSERT_TRUE(earlier.save());
    Clock::stall(3h);
    enter("host", true, {}, "7305");
    EXPECT_EQ(frame->timeCount(), 6);
}

// A school computer whose clock battery died comes back years behind: the time kept of a lesson left running on the
// day before is then ahead of the computer's clock, and is as far from now as a lesson years old. A time service that
// sets a fast clock back a few minutes leaves the lesson's time in force.
TEST_F(WebNewFrame, ATimeKeptAheadOfAClockSetBackIsTakenOnlyWithinItsHour)
{
    struct Case {
        const char* userId;
        Millis setBack;
        int count;
    };
    for (const Case& each : {Case{"7307", 24h * 365 * 3, 0}, Case{"7308", 2h, 0}, Case{"7309", 3min, 4}}) {
        SCOPED_TRACE(each.userId);
        startTheClassAsItsHost(each.userId, 4s);
        leave();
        Clock::stepCalendar(-each.setBack);

        enter("host", true, {}, each.userId);
        const int count = frame->timeCount();
        leave();
        Clock::stepCalendar(each.setBack);
        EXPECT_EQ(count, each.count);
    }
}

// The kept times are written every second of a class. One that is past its hour is never taken again and goes with
// the next write, else every class ever left running would stay in the file and be written with it; a time still
// within its hour, and one that an earlier build kept without its moment, stay.
TEST_F(WebNewFrame, ATimeKeptPastItsHourLeavesTheFileAtTheNextWrite)
{
    const double now = double(Clock::epochMillis());
    LocalStore earlier("classClocks");
    const auto keep = [&](const QString& clock, std::optional<double> keptAt) {
        earlier.set(clock, 9);
        earlier.set(clock + "/lesson", "2026-12-30 09:00");
        if (keptAt)
            earlier.set(clock + "/keptAt", *keptAt);
    };
    keep("200001/7310", now - 2 * 3600e3);
    keep("200002/7310", now - 10 * 60e3);
    keep("200003/7310", std::nullopt);
    ASSERT_TRUE(earlier.save());

    startTheClassAsItsHost("7311", 2s);
    const LocalStore clocks("classClocks");
    for (const char* key : {"200001/7310", "200001/7310/lesson", "200001/7310/keptAt"})
        EXPECT_FALSE(clocks.contains(key)) << key;
    for (const char* key : {"200002/7310", "200002/7310/lesson", "200002/7310/keptAt", "200003/7310",
                            "200003/7310/lesson", "100001/7311", "100001/7311/keptAt"})
        EXPECT_TRUE(clocks.contains(key)) << key;
    EXPECT_EQ(clocks.number("100001/7311"), 2);
    leave();
}

// The kept time is written at every second of a class, and a slow or busy disk takes a second or more for one file.
// The window does not wait for it: a host who comes back while it is still on its way finds the latest time, and the
// latest time is the one that reaches the disk.
TEST_F(WebNewFrame, TheClassTimeIsKeptWithoutTheWindowWaitingForASlowDisk)
{
    SlowDisk disk("classClocks.json");
    const QString clock = QString(Portal::DEMO_CLASS) + "/7312";

    startTheClassAsItsHost("7312", 3s);
    leave();
    EXPECT_EQ(disk.writtenByTheWindow(), 0);

    enter("host", true, {}, "7312");
    EXPECT_EQ(frame->timeCount(), 3);
    leave();
    EXPECT_EQ(disk.writtenByTheWindow(), 0);

    disk.free();
    QFile file(LocalStore::folder() + "/classClocks.json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(file.readAll())[clock].toDouble(), 3);
}

// A long break is no lesson left behind: a host who paused the class and stayed in it for more than an hour, and whose
// program then ended, goes on from the time the class had reached.
TEST_F(WebNewFrame, AHostWhoPausedForALongBreakKeepsTheClassTime)
{
    startTheClassAsItsHost("7306", 4s);
    ui.tap("timing");
    ui.tap("paussClassButton");
    Clock::stall(90min);
    ui.advanceClock(1s);
    leave();
    Clock::stall(5min);

    enter("host", true, {}, "7306");
    EXPECT_EQ(frame->timeCount(), 4);
    leave();
}

// A host who left a lesson running without closing it teaches the class's next lesson: that one begins at nought, not
// at the time kept from the last, which every pupil would read as a pause.
TEST_F(WebNewFrame, TheNextLessonOfAClassItsHostLeftRunningBeginsAtNought)
{
    startTheClassAsItsHost("7304", 5s);
    leave();

    demoClass().beginTime = Clock::now().addDays(7).toString("yyyy-MM-dd HH:00");
    enter("host", true, {}, "7304");
    EXPECT_EQ(frame->timeCount(), 0);
    EXPECT_EQ(ui.texts("timing"), QStringList{"00:00:00"});
}

// The host hands the role on and the new host closes the class: the time kept here is of a class that is over, and the
// next lesson of that class must not begin at it, read by every pupil as a pause.
TEST_F(WebNewFrame, AClassThatAnotherHostClosesLeavesNoTimeKeptHere)
{
    startTheClassAsItsHost("7301", 5s);

    Client other(servers, eli("next-host.json"));
    other.waitFor("middleGroup");
    other.waitFor("skipButton");
    other.tap("skipButton");
    ASSERT_EVENTUALLY(ui.has("row:Eli/authority"));
    ui.tap("row:Eli/authority");
    ui.tap("setHost");
    other.waitFor("timing");
    other.tap("timing");
    other.tap("startClassButton");
    other.tap("timing");
    other.tap("closeClassButton");
    other.tap("continueButton");
    forgetTheLeftClass();

    enter("host", true, {}, "7301");
    EXPECT_EQ(frame->timeCount(), 0);
    EXPECT_EQ(ui.texts("timing"), QStringList{"00:00:00"});
}

// A double click on the board still folds both columns, in either frame.
TEST_F(WebNewFrame, ADoubleClickOnTheBoardOfEitherFrameFoldsTheColumns)
{
    for (const char* customer : {"", CLASSIC_FRAME}) {
        SCOPED_TRACE(customer[0] ? customer : "webNew");
        DesktopShell::applyLaunch(
            servers.portal().launch({.role = "host", .userName = "host", .customer = customer, .english = true}),
            false);
        RCMainFrameZivOr* shown = customer[0] ? &ui.show<RCMainFrameZivOr>() : &ui.show<RCMainFrameWebNew>();
        AppStartupCommand::startup(*shown);
        shown->showLoginView();
        ASSERT_EVENTUALLY(shown->screen() == "classroom");
        ui.advanceClock(2500ms); // the device guide of a first start
        if (ui.has("skipButton"))
            ui.tap("skipButton");
        ui.tap("whiteboard");
        ui.advanceClock(300ms);
        ui.doubleTap("canvas", {0.8, 0.8});
        ui.advanceClock(300ms);
        EXPECT_EVENTUALLY(shown->property("leftFolded").toBool() && shown->property("rightFolded").toBool());
        ui.doubleTap("canvas", {0.8, 0.8});
        EXPECT_EVENTUALLY(!shown->property("leftFolded").toBool() && !shown->property("rightFolded").toBool());

        shown->logout();
        EXPECT_EVENTUALLY(shown->hasLeft());
        shown->discard();
        facade.clear();
    }
}

// The document's tools, the board's among them, name themselves in the tips that the rest of the frame shows, in
// either language, just below the tool.
TEST_F(WebNewFrame, TheDocumentsToolsShowTheFramesOwnTips)
{
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        setTextLocale(english ? "en_US" : "zh_CN");
        enterWithADocument(english, "Triangles.pdf");
        for (const char* tool : {"selection_button", "delete_button", "nextPage", "fitWidth"}) {
            SCOPED_TRACE(tool);
            const QString path = QString("documentGroup/") + tool;
            ui.hover(path);
            ui.advanceClock(800ms);
            ASSERT_EVENTUALLY(ui.texts("toolTip") == QStringList{ui.property(path, "description").toString()});
            const QRectF tip = ui.bounds("toolTip");
            EXPECT_GT(tip.top(), ui.bounds(path).bottom());
            EXPECT_NEAR(tip.center().x(), ui.bounds(path).center().x(), 12);
            const QImage look = ui.grab();
            const QColor ground = look.pixelColor(tip.center().x(), tip.top() - 2);
            EXPECT_LT(ground.lightness(), 80) << qPrintable(ground.name() + ", where the frame's tips are dark");
            if (std::string_view(tool) == "fitWidth")
                ui.screenshot(QString("webnew-document-tool-tip-%1").arg(english ? "en" : "zh"));
        }
        leave();
    }
}

// The participant rows and the chat's buttons give theirs in the same look, and a tip goes with the pointer.
TEST_F(WebNewFrame, TheRowsAndTheChatShowTheFramesOwnTips)
{
    enter("host", false);
    ui.skipDeviceGuide();
    for (const char* path : {"row:host/camera", "row:host/mic", "chatHistory"}) {
        SCOPED_TRACE(path);
        const QString description = ui.property(path, "description").toString();
        ASSERT_FALSE(description.isEmpty());
        ui.hover(path);
        ASSERT_EVENTUALLY(ui.texts("toolTip") == QStringList{description});
        const QRectF tip = ui.bounds("toolTip");
        EXPECT_GT(tip.top(), ui.bounds(path).bottom());
        EXPECT_LT(ui.grab().pixelColor(tip.center().x(), tip.top() - 2).lightness(), 80);
        ui.hover("shareContentArea", {0.5, 0.5});
        EXPECT_EVENTUALLY(!ui.has("toolTip"));
    }
}

// A click on a button opens what it names, often under the pointer: its tip goes, rather than stand over the window
// that opened, and comes back when the pointer does.
TEST_F(WebNewFrame, AClickedButtonsTipMakesWayForWhatItOpens)
{
    ui.resizeWindow({1024, 640});
    enter("host", false);
    ui.skipDeviceGuide();
    ui.hover("polling");
    ASSERT_EVENTUALLY(ui.texts("toolTip") == QStringList{localized("Polling")});
    ui.hover("memberNum");
    EXPECT_EVENTUALLY(!ui.has("toolTip"));
    // Clicked at once, before its tip has come.
    ui.hover("polling");
    ui.tap("polling");
    ui.waitFor("RCVote");
    settle(800ms);
    EXPECT_FALSE(ui.has("toolTip"));
    ui.screenshot("webnew-vote-opened-under-its-button");

    ui.hover("memberNum");
    ui.hover("polling");
    EXPECT_EVENTUALLY(ui.has("toolTip"));
}

// Moved into the narrow video window, the empty document group still says all of what to do, in either language.
TEST_F(WebNewFrame, TheEmptyDocumentTipStaysWholeInTheVideoWindow)
{
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        setTextLocale(english ? "en_US" : "zh_CN");
        enter("host", english);
        ui.advanceClock(2500ms); // the device guide of a first start
        if (ui.has("skipButton"))
            ui.tap("skipButton");
        ui.tap("docshare");
        ui.tap("switchWorkspace");
        ASSERT_EVENTUALLY(ui.has("videoWindow/documentGroup/noSharingTip"));
        const QRectF window = ui.bounds("videoWindow");
        const QRectF tip = ui.bounds("videoWindow/documentGroup/noSharingTip");
        EXPECT_GE(tip.left(), window.left());
        EXPECT_LE(tip.right(), window.right());
        EXPECT_GT(ui.property("videoWindow/documentGroup/noSharingTip", "lineCount").toInt(), 1);
        EXPECT_FALSE(ui.property("videoWindow/documentGroup/noSharingTip", "truncated").toBool());
        ui.screenshot(QString("webnew-empty-document-in-video-window-%1").arg(english ? "en" : "zh"));
        ui.tap("switchWorkspace");
        ASSERT_EVENTUALLY(!ui.has("videoWindow/documentGroup") && ui.has("documentGroup/noSharingTip"));
        EXPECT_EQ(ui.property("documentGroup/noSharingTip", "lineCount").toInt(), 1) << "the workspace has room";
    }
}

// In a class of one channel the empty state shrinks for the small video window; its picture still shows whole there,
// and back in the workspace it is as large as before.
TEST_F(WebNewFrame, TheShrunkEmptyDocumentPictureStaysWholeInTheOneChannelVideoWindow)
{
    demoClass().setParameter("maxVideoChannels", "1");
    enter("host", false);
    ui.skipDeviceGuide();
    ui.tap("docshare");
    const double large = ui.bounds("documentGroup/noSharingPicture").width();
    ui.tap("switchWorkspace");
    ASSERT_EVENTUALLY(ui.has("videoWindow/documentGroup/noSharingPicture"));
    const QRectF window = ui.bounds("videoWindow");
    const QRectF picture = ui.bounds("videoWindow/documentGroup/noSharingPicture");
    EXPECT_EQ(picture.width(), 120);
    EXPECT_GE(picture.left(), window.left());
    EXPECT_LE(picture.right(), window.right());
    EXPECT_NEAR(picture.center().x(), window.center().x(), 1);
    ui.screenshot("webnew-empty-document-in-one-channel-video-window");
    ui.tap("switchWorkspace");
    ASSERT_EVENTUALLY(!ui.has("videoWindow/documentGroup") && ui.has("documentGroup/noSharingPicture"));
    EXPECT_EQ(ui.bounds("documentGroup/noSharingPicture").width(), large);
}

TEST_F(WebNewFrame, TheDocumentThatReplacesTheEmptyStateGetsTheRoomItLeaves)
{
    enter("host");
    ui.advanceClock(2500ms); // the device guide of a first start
    if (ui.has("skipButton"))
        ui.tap("skipButton");
    ui.tap("docshare");
    ASSERT_TRUE(ui.has("documentGroup/noSharing"));
    ui.willChooseFile(writeScratchFile("Triangles.pdf", LibreOffice().convert("t.fodt", lessonText(1), "pdf")));
    ui.tap("newFileButton");
    ASSERT_EVENTUALLY(pageOf(ui) == 1);
    const QRectF group = ui.bounds("documentGroup");
    const QRectF content = ui.bounds("documentGroup/content");
    EXPECT_EQ(content.top(), ui.bounds("documentGroup/titleBar").bottom());
    EXPECT_EQ(content.bottom(), group.bottom());
    EXPECT_LT(ui.bounds("page1").top(), group.center().y()) << "the page shows";
}

// At the smallest window the document's tools, page and zoom controls lie apart, in either language, and the tools
// that the row has no room for come into sight under the wheel.
TEST_F(WebNewFrame, TheDocumentToolBarKeepsItsControlsApartAtTheSmallestWindow)
{
    const QStringList tools{"new_open_button",  "new_save_button",  "switch_doc_button",
                            "selection_button", "brush_collection", "rect_collection",
                            "text_button",      "delete_button",    "drag_button"};
    const QStringList group{"syncWithHost", "prevPage",  "pageList",  "nextPage",
                            "scaleUp",      "scaleDown", "fitHeight", "fitWidth"};
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "en" : "zh");
        ui.resizeWindow({1024, 640});
        enterWithADocument(english, "lesson-plan-for-week-one.pdf");
        ui.advanceClock(300ms);

        // What of each shown control is in sight: the tools' row may cut its buttons at its edge.
        const QString strip = "documentGroup/paletteStrip";
        const auto inSight = [&](const QString& name) {
            const QString path = "documentGroup/" + name;
            if (!ui.has(path) || ui.property(path, "opacity").toDouble() == 0)
                return QRectF();
            const QRectF bounds = ui.bounds(path);
            return tools.contains(name) && ui.has(strip) ? bounds.intersected(ui.bounds(strip)) : bounds;
        };
        QMap<QString, QRectF> shown;
        for (const QString& name : tools + group) {
            if (const QRectF part = inSight(name); part.width() > 0)
                shown.insert(name, part);
        }
        EXPECT_TRUE(shown.contains("fitWidth") && shown.contains("nextPage") && shown.contains("selection_button"));
        for (auto one = shown.cbegin(); one != shown.cend(); ++one) {
            EXPECT_GE(one->left(), ui.bounds("documentGroup").left()) << qPrintable(one.key());
            EXPECT_LE(one->right(), ui.bounds("documentGroup").right()) << qPrintable(one.key());
            for (auto other = std::next(one); other != shown.cend(); ++other)
                EXPECT_FALSE(one->intersected(*other).width() > 0.5)
                    << qPrintable(one.key() + " lies over " + other.key());
        }
        ui.screenshot(QString("webnew-document-tools-1024-%1").arg(english ? "en" : "zh"));

        // Every tool is there to be had.
        const double handWidth = ui.bounds("documentGroup/drag_button").width();
        EXPECT_TRUE(ui.has("documentGroup/moreToolsRight") && !ui.has("documentGroup/moreToolsLeft"));
        ui.wheel(strip, -8);
        EXPECT_TRUE(!ui.has("documentGroup/moreToolsRight") && ui.has("documentGroup/moreToolsLeft"));
        EXPECT_DOUBLE_EQ(inSight("drag_button").width(), handWidth) << "the wheel brings the hand into sight";
        ui.tap("documentGroup/drag_button");
        EXPECT_TRUE(ui.property("documentGroup/drag_button", "selected").toBool());
        ui.wheel(strip, 8);
        EXPECT_DOUBLE_EQ(inSight("new_open_button").width(), ui.bounds("documentGroup/new_open_button").width());
        leave();
        ui.resizeWindow({1440, 900});
    }
}

// ---- Between real clients ----

class WebNewClass : public DesktopLesson {
protected:
    Client& desktop(const QString& role, const QString& name, bool english = true)
    {
        Client& client = launchDesktop({.role = role, .userName = name, .english = english},
                                       {"--test-devices", english ? "--language=en_US" : "--language=zh_CN"});
        client.waitFor("middleGroup");
        // A live class shows the device guide shortly after the classroom opens.
        client.waitFor("skipButton");
        client.tap("skipButton");
        return client;
    }
    QString clock(Client& client) { return client.property("classTimeLabel", "text").toString(); }
    static bool selected(Client& client, const QString& control)
    {
        return client.property(control, "selected").toBool();
    }
    /// A client on its way out may be too busy to answer for a moment.
    static bool hasLeft(Client& client)
    {
        try {
            return client.hasEnded() || client.askedToQuit();
        } catch (const std::exception&) {
            return client.hasEnded();
        }
    }
};

TEST_F(WebNewClass, TheHostStartsPausesContinuesAndClosesAndThePupilsFollow)
{
    setTextLocale("en_US");
    Client& host = desktop("host", "Teacher");
    Client& pupil = desktop("normal", "Dora");
    Member& phone = enterPupil("Pia");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);

    // Before the start the pupil's clock leaves its waiting text for the host's 0, and no pause is read into it.
    EXPECT_EVENTUALLY(clock(pupil) == "00:00:00");
    EXPECT_FALSE(pupil.has("classPausingPrompt"));
    // An English launch gives the English sharing buttons.
    for (const char* kind : {"docshare", "whiteboard", "screenshare", "mediashare"})
        EXPECT_TRUE(host.property(kind, "skin").toString().endsWith("EnglishButtonSkin")) << kind;

    host.tap("timing");
    EXPECT_FALSE(host.property("paussClassButton", "enabled").toBool());
    host.tap("startClassButton");
    EXPECT_EQ(host.property("timing", "skin").toString(), "webNew/FinishClassButtonSkin");
    host.tap("timing");
    EXPECT_FALSE(host.property("startClassButton", "enabled").toBool());
    EXPECT_TRUE(host.property("paussClassButton", "enabled").toBool());
    host.tap("timing");
    EXPECT_EVENTUALLY(clock(pupil) >= "00:00:02") << clock(pupil).toStdString();
    EXPECT_FALSE(pupil.has("classPausingPrompt"));
    // The start opened the teacher's camera, for the pupils to see.
    EXPECT_EVENTUALLY(selected(pupil, "row:Teacher/camera"));

    // The pause closes the camera, the microphone and the cloud recording.
    host.tap("row:Teacher/mic");
    EXPECT_EVENTUALLY(selected(pupil, "row:Teacher/mic"));
    // The pupil's row shows the teacher's tone on the newer meter.
    EXPECT_EVENTUALLY(pupil.property("row:Teacher/mic", "step").toInt() > 1);
    EXPECT_EQ(pupil.property("row:Teacher/mic", "set").toString(), "webNew");
    host.tap("record");
    EXPECT_EVENTUALLY(selected(host, "record"));
    host.tap("timing");
    host.tap("paussClassButton");
    EXPECT_EQ(host.property("timing", "text").toString(), localized("MainFrameClassPausing"));
    EXPECT_EVENTUALLY(!selected(pupil, "row:Teacher/camera"));
    EXPECT_EVENTUALLY(!selected(pupil, "row:Teacher/mic"));
    EXPECT_FALSE(selected(host, "record"));
    EXPECT_EVENTUALLY(pupil.has("classPausingPrompt"));
    // While paused the pupil keeps the last time.
    const QString stopped = clock(pupil);
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(clock(pupil), stopped);

    host.tap("timing");
    host.tap("paussClassButton");
    EXPECT_EVENTUALLY(!pupil.has("classPausingPrompt"));
    EXPECT_EVENTUALLY(selected(pupil, "row:Teacher/camera"));

    host.tap("timing");
    host.tap("closeClassButton");
    host.tap("continueButton");
    EXPECT_EVENTUALLY(hasLeft(host));
    EXPECT_EVENTUALLY(hasLeft(pupil));
    phone.waitFor("LiveListView");
    EXPECT_EVENTUALLY(conference().memberCount() == 0);
}

// The host role moves in the middle of the class: the class control goes with it and the count is not lost.
TEST_F(WebNewClass, TheClassControlAndItsCountMoveWithTheHostRole)
{
    setTextLocale("en_US");
    Client& host = desktop("host", "Teacher");
    Client& pupil = desktop("normal", "Dora");
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    EXPECT_TRUE(host.has("timing"));
    EXPECT_FALSE(pupil.has("timing"));

    host.tap("timing");
    host.tap("startClassButton");
    EXPECT_EVENTUALLY(clock(pupil) >= "00:00:03") << clock(pupil).toStdString();

    ASSERT_EVENTUALLY(host.has("row:Dora"));
    const QRectF sharingBar = host.bounds("sharingControlBar");
    host.tap("row:Dora/authority");
    host.tap("setHost");
    EXPECT_EVENTUALLY(pupil.has("timing"));
    EXPECT_EVENTUALLY(!host.has("timing"));
    EXPECT_TRUE(host.has("clockTimeLabelGroup"));
    EXPECT_FALSE(pupil.has("clockTimeLabelGroup"));
    // The old host's sharing buttons go, and their bar keeps its place and height: a bar that moved in the frame in
    // which its buttons went left their pictures on the screen, dead to clicks, until the window was drawn anew.
    for (const char* kind : {"docshare", "whiteboard", "screenshare", "mediashare"})
        EXPECT_FALSE(host.has(kind)) << kind;
    const QRectF emptied = host.bounds("sharingControlBar");
    EXPECT_EQ(emptied.topLeft(), sharingBar.topLeft()) << place(emptied);
    EXPECT_EQ(emptied.height(), sharingBar.height()) << place(emptied);

    // The new host sends on the count it last had: the old one's clock keeps it instead of falling back to nought.
    EXPECT_EVENTUALLY(clock(host) == pupil.property("timing", "text").toString());
    const QString kept = clock(host);
    EXPECT_TRUE(kept >= "00:00:03") << kept.toStdString();
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(clock(host), kept);

    // It counts on once the new host starts in her own drop-down.
    pupil.tap("timing");
    pupil.tap("startClassButton");
    EXPECT_EVENTUALLY(clock(host) > kept) << clock(host).toStdString();
    host.screenshot("webnew-class-host-moved");

    // The role comes back to the teacher, whose count had stood still: his drop-down offers to go on, and going on
    // moves the pupil's clock again.
    ASSERT_EVENTUALLY(pupil.has("row:Teacher"));
    pupil.tap("row:Teacher/authority");
    pupil.tap("setHost");
    EXPECT_EVENTUALLY(host.has("timing"));
    EXPECT_EVENTUALLY(clock(pupil) == host.property("timing", "text").toString());
    const QString handedBack = clock(pupil);
    host.tap("timing");
    EXPECT_EQ(host.property("paussClassButton", "text").toString(), localized("MainFrameContinueClass"));
    host.tap("paussClassButton");
    EXPECT_EVENTUALLY(clock(pupil) > handedBack) << clock(pupil).toStdString();
}

// A speaker on the microphone whose loudness steps, picked in the settings: the others' row of him passes all seven
// levels of its meter, and the drawn skin is the level's.
TEST_F(WebNewClass, ASpeakersRowStepsThroughTheSevenLevelsForTheOthers)
{
    setTextLocale("en_US");
    Client& host = desktop("host", "Teacher");
    Client& pupil = desktop("normal", "Dora");
    ASSERT_EVENTUALLY(pupil.has("row:Teacher/mic"));
    host.tap("row:Teacher/mic");
    EXPECT_EVENTUALLY(selected(pupil, "row:Teacher/mic"));
    host.tap("setting");
    host.tap("micButton");
    host.tap("micList");
    host.tap("micList_list/entry#2");
    host.back();

    const QString mic = "row:Teacher/mic";
    // A level counts as soon as the row shows it; its picture only when no step came during the grab, which in a slow
    // build may take most of a level's time.
    QSet<int> steps;
    QMap<int, QImage> seen;
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (seen.size() < 7 && std::chrono::steady_clock::now() < until) {
        const int step = pupil.property(mic, "step").toInt();
        steps.insert(step);
        if (!seen.contains(step)) {
            const QImage look = pupil.grab(mic);
            if (pupil.property(mic, "step").toInt() == step)
                seen.insert(step, look);
        }
        std::this_thread::sleep_for(40ms);
    }
    QList<int> levels = steps.values();
    std::ranges::sort(levels);
    EXPECT_EQ(levels, QList<int>({1, 2, 3, 4, 5, 6, 7}));

    // The levels side by side, four times as large.
    QImage strip(7 * 96, 96, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    for (auto level = seen.cbegin(); level != seen.cend(); ++level)
        painter.drawImage(QRect((level.key() - 1) * 96 + 4, 4, 88, 88), level.value());
    painter.end();
    strip.save(sourcePath("build/screenshots/webnew-mic-levels.png"));
}

// The grounds behind the video group draw a place for every channel, and each video lies on one: in the side
// column and, after the host's swap, in the middle, at two window sizes.
class WebNewPlaces : public WebNewClass, public testing::WithParamInterface<int> {
protected:
    /// Where the panel's ground draws its pictures, on the screen.
    static QList<QRectF> places(Client& client, const QString& panel)
    {
        const QPointF at = client.bounds(panel).topLeft();
        QList<QRectF> all;
        for (const QVariant& each : client.property(panel, "pictureAreas").toList()) {
            const QVariantList area = each.toList();
            all << QRectF(area.value(0).toDouble(), area.value(1).toDouble(), area.value(2).toDouble(),
                          area.value(3).toDouble())
                       .translated(at);
        }
        return all;
    }
    static QString describe(const QRectF& area)
    {
        return QString("%1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
    }
    /// Every video of the group shown in the panel lies exactly on one of the ground's places, and the places fit it.
    static bool linedUp(Client& client, const QString& panel, const QString& group, int channels, std::string& why)
    {
        const QList<QRectF> grounds = places(client, panel);
        const QRectF room = client.bounds(panel);
        QStringList seen;
        for (const QRectF& place : grounds)
            seen << describe(place);
        why = "places " + seen.join("; ").toStdString();
        if (grounds.size() != channels)
            return false;
        for (const QRectF& place : grounds) {
            if (!room.adjusted(-1, -1, 1, 1).contains(place))
                return false;
        }
        QList<QRectF> videos{client.bounds(group + "/presenterVideo/cell")};
        for (int index = 0; index < channels - 1; ++index)
            videos << client.bounds(group + "/attendeeVideo/cell#" + QString::number(index));
        const auto near = [](const QRectF& one, const QRectF& other) {
            return std::abs(one.left() - other.left()) < 0.5 && std::abs(one.top() - other.top()) < 0.5 &&
                   std::abs(one.width() - other.width()) < 0.5 && std::abs(one.height() - other.height()) < 0.5;
        };
        QStringList cells;
        for (const QRectF& video : videos)
            cells << describe(video);
        why += ", videos " + cells.join("; ").toStdString();
        return std::ranges::all_of(videos, [&](const QRectF& video) {
            return std::ranges::count_if(grounds, [&](const QRectF& place) { return near(place, video); }) == 1;
        });
    }
};

TEST_P(WebNewPlaces, EveryVideoLiesOnAPlaceOfItsGroundAlsoAfterASwap)
{
    const int channels = GetParam();
    const bool english = channels % 2 == 0;
    setTextLocale(english ? "en_US" : "zh_CN");
    demoClass().setParameter("maxVideoChannels", QString::number(channels));
    Client& host = desktop("host", "Teacher", english);
    QStringList people{"Teacher"};
    Client* pupil = &host;
    if (channels > 1) {
        pupil = &desktop("normal", "Dora", english);
        people << "Dora";
    }
    for (const QString& name : QStringList{"Pia", "Pit", "Pam"}.mid(0, std::max(0, channels - 2))) {
        enterPupil(name);
        people << name;
    }
    EXPECT_EVENTUALLY(conference().memberCount() == people.size());
    const QString window = "videoWindowContent";
    const QString middle = "workspaceVideo";
    // Before any camera opens, the grounds show their empty places.
    host.tap("whiteboard");
    pupil->waitFor("shareContentArea/RCWhiteBoard");
    EXPECT_EVENTUALLY(places(*pupil, "videoWindow").size() == channels);
    pupil->screenshot(QString("webnew-places-%1-side-empty").arg(channels));
    host.tap("switchWorkspace");
    ASSERT_EVENTUALLY(pupil->has(middle + "/presenterVideo"));
    EXPECT_EVENTUALLY(places(*pupil, "viewsDataSharing").size() == channels);
    pupil->screenshot(QString("webnew-places-%1-middle-empty").arg(channels));
    host.tap("switchWorkspace");
    ASSERT_EVENTUALLY(pupil->has(window + "/presenterVideo"));

    int cameras = 0;
    for (const QString& name : people) {
        ASSERT_EVENTUALLY(host.has("row:" + name + "/camera")) << qPrintable(name);
        host.tap("row:" + name + "/camera");
        ++cameras;
        ASSERT_EVENTUALLY(pupil->count(window + "/presenterVideo/cell") == 1 &&
                          pupil->count(window + "/attendeeVideo/cell") == cameras - 1)
            << cameras;
    }
    std::string why;
    EXPECT_EVENTUALLY(linedUp(*pupil, "videoWindow", window, channels, why)) << why;
    pupil->screenshot(QString("webnew-places-%1-side").arg(channels));

    host.tap("switchWorkspace");
    ASSERT_EVENTUALLY(pupil->count(middle + "/presenterVideo/cell") == 1 &&
                      pupil->count(middle + "/attendeeVideo/cell") == channels - 1);
    EXPECT_EVENTUALLY(linedUp(*pupil, "viewsDataSharing", middle, channels, why)) << why;
    pupil->screenshot(QString("webnew-places-%1-middle").arg(channels));
    for (const QSize size : {QSize(1024, 640), QSize(1440, 900)}) {
        pupil->resizeWindow(size);
        EXPECT_EVENTUALLY(linedUp(*pupil, "viewsDataSharing", middle, channels, why)) << why << " " << size.width();
        pupil->screenshot(QString("webnew-places-%1-middle-%2").arg(channels).arg(size.width()));
    }

    host.tap("switchWorkspace");
    ASSERT_EVENTUALLY(pupil->count(window + "/presenterVideo/cell") == 1);
    EXPECT_EVENTUALLY(linedUp(*pupil, "videoWindow", window, channels, why)) << why;
    EXPECT_TRUE(places(*pupil, "viewsDataSharing").isEmpty()) << "the shared content's ground has no places";
}

INSTANTIATE_TEST_SUITE_P(Channels, WebNewPlaces, testing::Values(1, 2, 3, 5));

} // namespace
} // namespace mirvala::test
