// The class and one-to-one editions' frames: their arrangement, volume callouts, floating chat, stopwatch and clock,
// in the test's own process over the local servers.
#include "ClassShape.h"
#include "VoteCards.h"
#include "classroom/chat/RCChat.h"
#include "classroom/chat/RCChatEvent.h"
#include "classroom/devices/RCMediaMicSetting.h"
#include "classroom/devices/RCMediaSetting.h"
#include "classroom/devices/RCMediaSettingGuide.h"
#include "classroom/devices/RCMediaSpeakerSetting.h"
#include "classroom/dialogs/callouts/RCCalloutToggleButton.h"
#include "classroom/frame/AppStartupCommand.h"
#include "classroom/media/music/RCBackgroundMusic.h"
#include "classroom/participants/RCUserList.h"
#include "classroom/quiz/FrameVotes.h"
#include "classroom/recording/RCRecordProcessHslider.h"
#include "classroom/video/RCVideoGroupBase.h"
#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/video/groups/RCVideoGroupZivOr.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "classroom/web/RCBrowserBase.h"
#include "desktop/oskarel/RCMainFrameWebClass.h"
#include "desktop/ramsoo/RCMainFrameWebP2P.h"
#include "desktop/shell/DesktopShell.h"
#include "desktop/shell/MainFrameFactory.h"
#include "foundation/Config.h"
#include "foundation/LogUploader.h"
#include "meeting/proxies/MeetingProxy.h"
#include "runtime/LocalStore.h"
#include "runtime/Sleep.h"
#include "runtime/Texts.h"
#include "streaming/MediaDevices.h"
#include "streaming/SoundMixer.h"
#include "support/Environment.h"
#include "support/LocalServers.h"
#include "support/ui/Ui.h"

namespace mirvala::test {
namespace {

class SidePanelFrames : public testing::Test {
protected:
    /// A ramsoo pupil mutes the speaker and the microphone from their callouts, opens the settings, still open when
    /// this returns, and drags the speaker's volume to `to` of its slider: the volume chosen.
    double aVolumeChosenDuringACalloutsMute(double to)
    {
        enter<RCMainFrameWebP2P>("normal", "ramsoo", false);
        RCMediaSettings& media = mediaSettings();
        media.speakerVolume = 40;
        media.micGain = 70;
        for (const char* button : {"speakerCalloutButton", "micCalloutButton"}) {
            ui.hover(button);
            ui.tap(button);
        }
        EXPECT_TRUE(frame->speakerCalloutButton()->selected() && frame->micCalloutButton()->selected());
        ui.tap("setting");
        ui.drag("volumeSlider", {{0.02, 0.5}, {0.3, 0.5}, {to, 0.5}});
        return media.speakerVolume;
    }

    ~SidePanelFrames() override
    {
        Clock::setFrozen(false);
        if (frame && !frame->hasLeft())
            frame->send(RCMainFrameEvent::PRE_LOG_OUT);
        facade.clear();
        SoundMixer::instance().setVolume(1);
        if (m_usesTestDevices) {
            mediaSettings() = {};
            MediaDevices::useTestDevices(false);
        }
    }

    template <class Frame>
    Frame& enter(const QString& role, const char* customer, bool english = true, const QString& userId = {})
    {
        auto& shown = arrive<Frame>(role, customer, english, userId);
        // The device guide of a first start comes two seconds after the classroom, over everything.
        ui.advanceClock(2500ms);
        if (waitUntil([&] { return ui.has("skipButton"); }, 3000ms))
            ui.tap("skipButton");
        return shown;
    }
    /// In the classroom, with the device guide of a first start still to come.
    template <class Frame>
    Frame& arrive(const QString& role, const char* customer, bool english = true, const QString& userId = {})
    {
        DesktopShell::applyLaunch(
            servers.portal().launch(
                {.role = role, .userName = role, .customer = customer, .english = english, .userId = userId}),
            false);
        auto& shown = ui.show<Frame>();
        frame = &shown;
        AppStartupCommand::startup(*frame);
        frame->showLoginView();
        EXPECT_EVENTUALLY(frame->screen() == "classroom");
        const QPointer meeting = facade.retrieveProxy<MeetingProxy>();
        EXPECT_EVENTUALLY(meeting && meeting->is_node_exit(config().nodeID));
        return shown;
    }
    /// The class edition's frame or the one-to-one edition's, as the customer names.
    void enterEdition(const QString& role, const char* customer)
    {
        if (customer == std::string_view("oskarel"))
            enter<RCMainFrameWebClass>(role, customer);
        else
            enter<RCMainFrameWebP2P>(role, customer);
    }
    /// Leaves the class and takes the frame away, so that the next edition can be entered in the same test.
    void leave()
    {
        frame->logout();
        frame->discard();
        frame = nullptr;
        facade.clear();
    }
    /// The test devices in place of the machine's own, and the media settings fresh, until the test ends.
    RCMediaSettings& withTestDevices()
    {
        m_usesTestDevices = true;
        MediaDevices::useTestDevices();
        return mediaSettings() = {};
    }
    bool shows(const char* control) const { return frame->shows()->value(control).toBool(); }
    bool selected(const char* control) const { return frame->selects()->value(control).toBool(); }
    QString skin(const char* control) const { return frame->skins()->value(control).toString(); }
    PortalClass& demoClass() { return *servers.portal().find(Portal::DEMO_CLASS); }
    /// Opens the speaker's callout and changes the window's size under it: it stays open, above its button.
    void expectSpeakerCalloutFollowsItsButton()
    {
        ui.hover("speakerCalloutButton");
        ui.advanceClock(600ms);
        ASSERT_TRUE(frame->speakerCalloutButton()->isDropDownOpen());
        for (const QSize size : {QSize(1100, 700), QSize(1440, 900), QSize(1024, 640), QSize(1300, 800)}) {
            ui.resizeWindow(size);
            ASSERT_EVENTUALLY(ui.bounds("bottomGroup").bottom() == size.height());
            ui.advanceClock(100ms);
            EXPECT_TRUE(frame->speakerCalloutButton()->isDropDownOpen()) << size.width();
            const QRectF button = ui.bounds("speakerCalloutButton");
            const QRectF callout = ui.bounds("callout");
            EXPECT_NEAR(callout.bottom(), button.top(), 1) << size.width();
            EXPECT_NEAR(callout.center().x(), button.center().x(), 1) << size.width();
        }
    }

    LocalServers servers;
    Ui ui{"desktop"};
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    RCMainFrameSidePanel* frame = nullptr;
    bool m_usesTestDevices = false;
};

TEST_F(SidePanelFrames, TheFactoryGivesEachEditionItsFrame)
{
    for (const char* customer : {Config::customerClass, Config::customerRAMSOO}) {
        config().customer = customer;
        std::unique_ptr<RCMainFrameBase> made(createMainframe(nullptr));
        const bool isClass = customer == std::string_view(Config::customerClass);
        EXPECT_EQ(qobject_cast<RCMainFrameWebClass*>(made.get()) != nullptr, isClass) << customer;
        EXPECT_EQ(qobject_cast<RCMainFrameWebP2P*>(made.get()) != nullptr, !isClass) << customer;
    }
}

// Both frames: no left column and one place for the video group whatever the modules. Without sharing modules a
// swap from the host cannot apply: it changes nothing and is not tried again.
TEST_F(SidePanelFrames, TheVideoGroupHasOnePlaceBesideTheSharingArea)
{
    struct Case {
        const char* customer;
        bool sharing;
        int right, title;
    };
    for (const Case& each : {Case{"oskarel", true, 240, 42}, Case{"oskarel", false, 240, 42},
                             Case{"ramsoo", true, 194, 35}, Case{"ramsoo", false, 194, 35}}) {
        SCOPED_TRACE(QString("%1, sharing %2").arg(each.customer).arg(each.sharing).toStdString());
        useClassShape(demoClass(), "3", true, each.sharing);
        if (each.customer == std::string_view("oskarel"))
            enter<RCMainFrameWebClass>("host", each.customer);
        else
            enter<RCMainFrameWebP2P>("host", each.customer);

        EXPECT_EQ(frame->property("leftPanelWidth").toInt(), 0);
        EXPECT_FALSE(ui.has("panelLeft"));
        EXPECT_NEAR(ui.bounds("panelRight").width(), each.right, 1);
        EXPECT_NEAR(ui.bounds("videoWindow").height(), 270, 1);
        EXPECT_NEAR(ui.bounds("bottomGroup").height(), 33, 1);
        EXPECT_NEAR(ui.bounds("titleGroup").height(), each.title, 1);
        const QRectF window = ui.bounds("videoWindow");
        EXPECT_TRUE(window.contains(ui.bounds(frame->video()->objectName()).center()));
        const QString videoTitle = skin("videoTitle");

        frame->moveShareToVideoWindow();
        ui.advanceClock(2s);
        EXPECT_EQ(frame->property("swapped").toBool(), each.sharing);
        EXPECT_EQ(ui.bounds("videoWindow"), window);
        EXPECT_EQ(window.contains(ui.bounds(frame->video()->objectName()).center()), !each.sharing);
        frame->moveVideoToVideoWindow();
        EXPECT_TRUE(window.contains(ui.bounds(frame->video()->objectName()).center()));
        // The video's title looks again as before the swap, and not like another edition's, whose caption would
        // stand beside the label.
        EXPECT_EQ(skin("videoTitle"), videoTitle);

        // Double-clicks on the sharing area fold nothing, and the chat's badge stays.
        for (int i = 0; i < 4; ++i)
            frame->toggleDataShareGroupMax();
        ui.advanceClock(1s);
        EXPECT_FALSE(selected("hideRight"));
        EXPECT_TRUE(ui.has("chatMsgPop"));

        leave();
    }
}

// However many channels the class has, every camera that is on shows whole in the video window, and none lies over
// another: the one-to-one edition's second box holds up to four small cameras.
TEST_F(SidePanelFrames, EveryCameraOfTheClassShowsWholeInTheVideoWindow)
{
    for (const char* customer : {"oskarel", "ramsoo"}) {
        for (const char* channels : {"2", "3", "5"}) {
            SCOPED_TRACE(QString("%1, %2 channels").arg(customer, channels).toStdString());
            useClassShape(demoClass(), channels, true, true);
            enterEdition("host", customer);
            auto* group = qobject_cast<RCVideoGroupZivOr*>(frame->video());
            ASSERT_TRUE(group);
            ASSERT_EVENTUALLY(int(group->streams().size()) >= QString(channels).toInt());

            const QRectF window = ui.bounds("videoWindow");
            std::vector<int> placed;
            for (const auto& [channelID, cell] : group->streams()) {
                if (int(placed.size()) == QString(channels).toInt())
                    break;
                const int index = int(placed.size());
                group->receiveVideo(channelID, {.nodeID = 2000 + index, .userName = QString("Pupil %1").arg(index)},
                                    true);
                placed.push_back(channelID);
            }
            ui.advanceClock(100ms);
            QList<QRectF> shownAt;
            for (const int channelID : placed) {
                RCVideoWndCell* cell = group->cell(channelID);
                const QRectF shown = cell->mapRectToScene(QRectF(0, 0, cell->width(), cell->height()));
                EXPECT_TRUE(cell->isVisible() && window.adjusted(-1, -1, 1, 1).contains(shown))
                    << cell->userName().toStdString() << " lies at " << shown.y() << "-" << shown.bottom()
                    << ", the window at " << window.y() << "-" << window.bottom();
                for (const QRectF& other : shownAt)
                    EXPECT_FALSE(shown.adjusted(1, 1, -1, -1).intersects(other))
                        << cell->userName().toStdString() << " lies over another camera at " << other.x() << ","
                        << other.y();
                shownAt << shown;
            }

            leave();
        }
    }
}

// The video window wears one ground whatever the class's channels, in every language. Behind the group of a class of
// three it draws one placeholder on each of the group's places, centred on it, and none elsewhere.
TEST_F(SidePanelFrames, TheVideoWindowDrawsAPlaceholderOnEachPlaceOfTheGroup)
{
    struct Case {
        const char* channels;
        bool english;
    };
    for (const Case& each : {Case{"2", false}, Case{"3", true}, Case{"3", false}, Case{"5", false}, Case{"5", true}}) {
        SCOPED_TRACE(QString("%1 channels, english %2").arg(each.channels).arg(each.english).toStdString());
        useClassShape(demoClass(), each.channels, true, true);
        enter<RCMainFrameWebClass>("host", "oskarel", each.english);
        auto* group = qobject_cast<RCVideoGroupZivOr*>(frame->video());
        ASSERT_TRUE(group);
        ui.advanceClock(100ms);
        EXPECT_EQ(skin("videoWindow"), "oskarel/PanelVideoBgSkin3");
        if (QString(each.channels) != "3") {
            leave();
            continue;
        }

        const QPointF groupAt = ui.bounds(group->objectName()).topLeft();
        QList<QRectF> places;
        for (const QVariant& place : group->places())
            places << place.toRectF().translated(groupAt);
        const QPointF windowAt = ui.bounds("videoWindow").topLeft();
        QList<QRectF> drawn;
        for (const QVariant& each : ui.property("videoWindow", "pictureAreas").toList()) {
            const QVariantList area = each.toList();
            drawn << QRectF(area.value(0).toDouble(), area.value(1).toDouble(), area.value(2).toDouble(),
                            area.value(3).toDouble())
                         .translated(windowAt);
        }
        ASSERT_EQ(places.size(), QString(each.channels).toInt());
        EXPECT_EQ(drawn.size(), places.size());
        for (const QRectF& place : places) {
            const auto onIt = std::ranges::count_if(drawn, [&](const QRectF& picture) {
                const QPointF off = picture.center() - place.center();
                return place.contains(picture) && std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
            });
            EXPECT_EQ(onIt, 1) << "the place at " << place.x() << "," << place.y() << " " << place.width() << "x"
                               << place.height();
        }

        leave();
    }
}

TEST_F(SidePanelFrames, TheClassEditionShowsTheHostsControlsByRoleAndItsLooksInEveryLanguage)
{
    struct Case {
        const char* role;
        bool english;
        bool host;
        bool shares;
    };
    for (const Case& each : {Case{"host", false, true, true}, Case{"host", true, true, true},
                             Case{"normal", true, false, false}, Case{"presenter", true, false, true}}) {
        SCOPED_TRACE(QString("%1, english %2").arg(each.role).arg(each.english).toStdString());
        auto& web = enter<RCMainFrameWebClass>(each.role, "oskarel", each.english);
        // A host sees the record button even where the class hides recording from the classic frame.
        EXPECT_EQ(shows("timing"), each.host);
        EXPECT_EQ(shows("record"), each.host);
        EXPECT_EQ(shows("backgroundMusicClass"), each.host);
        EXPECT_EQ(shows("invite"), each.host);
        EXPECT_EQ(shows("polling"), each.host);
        EXPECT_TRUE(shows("feedback") && shows("about") && shows("setting") && shows("chatMsgPop"));
        EXPECT_EQ(ui.has("timing"), each.host);
        if (each.host) {
            EXPECT_EQ(ui.property("timing", "text").toString(), localized("MainFrameStartClass"));
            EXPECT_NEAR(ui.bounds("timing").width(), each.english ? 110 : 95, 1);
        }
        EXPECT_EQ(skin("docshare"), "oskarel/DocShareActionButtonSkin");
        EXPECT_EQ(skin("mediashare"), "oskarel/VideoShareActionButtonSkin");
        EXPECT_EQ(skin("polling"), each.english ? "oskarel/PollingEnglishButtonSkin" : "oskarel/PollingButtonSkin");
        EXPECT_EQ(skin("help"), "oskarel/HelpButtonSkin");
        // The sharing buttons, web page last but media, stand in the title for those who may share, and for nobody
        // else: a pupil's press on the web page showed him an empty page of his own.
        for (const char* kind : {"docshare", "whiteboard", "screenshare", "webpage", "mediashare"})
            EXPECT_EQ(ui.has("sharingControlBar/" + QString(kind)), each.shares) << kind;
        if (each.host) {
            const qreal webpage = ui.bounds("sharingControlBar/webpage").left();
            EXPECT_LT(ui.bounds("sharingControlBar/screenshare").left(), webpage);
            EXPECT_GT(ui.bounds("sharingControlBar/mediashare").left(), webpage);
        }
        // The class edition's pages open in the system's browser, and only web addresses do.
        const qsizetype opened = ui.openedLinks().size();
        std::unique_ptr<RCBrowserBase> browser(web.createBrowser());
        browser->setSource("https://school.example/page");
        browser->setSource("file:///etc/passwd");
        EXPECT_EQ(ui.openedLinks().mid(opened), QStringList{"https://school.example/page"});

        web.updateUserNum(3);
        EXPECT_EQ(ui.property("userListTitleTitle", "text").toString(), localized("UserTitle") + "\uFF083\uFF09");

        leave();
    }
}

TEST_F(SidePanelFrames, AHostWhoLosesTheRoleLosesTheMusicList)
{
    auto& web = enter<RCMainFrameWebClass>("host", "oskarel");
    ui.tap("backgroundMusicClass");
    EXPECT_TRUE(web.backgroundMusicListShown());
    EXPECT_TRUE(web.backgroundMusicList().isOpen());
    config().userRole = "normal";
    web.updateLayout();
    EXPECT_FALSE(web.backgroundMusicListShown());
    EXPECT_FALSE(web.backgroundMusicList().isOpen());
    EXPECT_FALSE(shows("backgroundMusicClass"));
}

// The music list stands just above the bottom bar at its button, also after the window changes size under it, and
// in a window narrower than the frame, which shows it scaled down.
TEST_F(SidePanelFrames, TheMusicListStaysAboveItsButtonThroughResizes)
{
    auto& web = enter<RCMainFrameWebClass>("host", "oskarel");
    ui.resizeWindow({1920, 1080});
    ASSERT_EVENTUALLY(ui.bounds("bottomGroup").bottom() == 1080);
    ui.tap("backgroundMusicClass");
    ASSERT_TRUE(web.backgroundMusicList().isOpen());
    for (const QSize size : {QSize(1920, 1080), QSize(1024, 640), QSize(900, 563), QSize(1440, 900), QSize(900, 563)}) {
        ui.resizeWindow(size);
        const qreal logicalHeight = size.height() / std::min(1.0, size.width() / 1024.0);
        ASSERT_EVENTUALLY(std::abs(ui.bounds("bottomGroup").bottom() - logicalHeight) < 1);
        ui.advanceClock(100ms);
        for (const char* opening : {"kept open", "opened again"}) {
            const QRectF list = ui.bounds(web.backgroundMusicList().objectName());
            EXPECT_NEAR(list.bottom(), logicalHeight - 35, 1) << size.width() << ", " << opening;
            EXPECT_NEAR(list.left(), ui.bounds("backgroundMusicClass").left(), 1) << size.width() << ", " << opening;
            ui.tap("backgroundMusicClass");
            ASSERT_FALSE(web.backgroundMusicList().isOpen());
            ui.tap("backgroundMusicClass");
            ASSERT_TRUE(web.backgroundMusicList().isOpen());
            ui.advanceClock(100ms);
        }
    }
}

// A window lower than the frame's columns need, as a 1280 by 720 monitor at 125% or a full-HD one at 200% leaves once
// the title bar and the system's panel have taken their share, shows the frame laid out at its least height and
// scaled into it: beneath the cameras, the host's participant list keeps room for the class's rows. Laid out at the
// window's own height, it kept only its title.
TEST_F(SidePanelFrames, InAWindowLowerThanItsColumnsTheParticipantListKeepsItsRows)
{
    enter<RCMainFrameWebClass>("host", "oskarel");
    for (const QSize size : {QSize(1024, 510), QSize(1366, 546), QSize(960, 500)}) {
        SCOPED_TRACE(size.width());
        ui.resizeWindow(size);
        ASSERT_EVENTUALLY(std::abs(ui.bounds("bottomGroup").bottom() * ui.stage().screenScale() - size.height()) < 0.5);
        ui.advanceClock(100ms);
        const QRectF list = ui.bounds("dg");
        EXPECT_GE(list.height(), 100);
        EXPECT_TRUE(list.contains(ui.bounds("dg/row:host"))) << ui.tree().toStdString();
    }
}

TEST_F(SidePanelFrames, AHostWhoLeavesTakesTheMusicListOffTheEmptiedWindow)
{
    auto& web = enter<RCMainFrameWebClass>("host", "oskarel");
    ui.tap("backgroundMusicClass");
    ASSERT_TRUE(web.backgroundMusicList().isOpen());
    ui.tap("exit");
    ui.waitFor("RCLogOutAlertWindowHost");
    ui.tap("RCLogOutAlertWindowHost/exitButton");
    ASSERT_EVENTUALLY(frame->hasLeft());
    EXPECT_FALSE(web.backgroundMusicList().isOpen()) << "its add button would ask a class that is over for music";
    EXPECT_FALSE(web.backgroundMusicListShown());
}

// A class that the host ends takes the pupil's floating chat and volume slider with it: left open, they would stand
// over the ended screen and take text for a class that is over.
TEST_F(SidePanelFrames, TheEndOfTheClassTakesTheFloatingChatAndSliderAway)
{
    auto& web = enter<RCMainFrameWebClass>("normal", "oskarel");
    ui.tap("chatMsgPop");
    ui.advanceClock(600ms);
    ASSERT_TRUE(web.chatPopWindow()->isOpen());
    ui.hover("speakerCalloutButton");
    ui.advanceClock(600ms);
    ASSERT_TRUE(web.speakerCalloutButton()->isDropDownOpen());

    web.logout(); // what the host's end of the class does at the pupil
    ASSERT_EVENTUALLY(frame->hasLeft());
    EXPECT_FALSE(web.chatPopWindow()->isOpen());
    EXPECT_FALSE(web.speakerCalloutButton()->isDropDownOpen());
    EXPECT_FALSE(ui.has("speakerCalloutSlider"));
    EXPECT_FALSE(ui.has("chatMsgPop"));
}

// A click runs each handler once: a stopwatch wired twice would stop again at once.
TEST_F(SidePanelFrames, TheClassStopwatchPausesAndResumesAndStaysOnTheHostsScreen)
{
    auto& web = enter<RCMainFrameWebClass>("host", "oskarel");
    Recorder<QString> sent(web, RCMainFrameEvent::UPDATE_CLASS_TIME);
    ui.tap("timing");
    EXPECT_TRUE(selected("timing"));
    EXPECT_EQ(skin("timing"), "oskarel/TimingResumeButtonSkin");
    ui.advanceClock(1s);
    EXPECT_EQ(ui.property("timing", "text").toString(), "00:00:01");
    ui.advanceClock(2s);
    ui.tap("timing");
    EXPECT_FALSE(selected("timing"));
    const QString frozen = ui.property("timing", "text").toString();
    ui.advanceClock(3s);
    EXPECT_EQ(ui.property("timing", "text").toString(), frozen);
    ui.tap("timing");
    ui.advanceClock(1s);
    EXPECT_EQ(web.timeCount(), frozen.section(':', 2).toInt() + 1);
    EXPECT_EQ(sent.size(), 0u);

    // The class's record setting does not hide the host's record button here.
    config().recordVisible = false;
    web.updateLayout();
    EXPECT_TRUE(shows("record"));

    web.prepareForQuit();
    EXPECT_FALSE(web.timingRuns());
}

// The chat lies in a window that is mostly shut: a refusal told there shows on the badge.
TEST_F(SidePanelFrames, ARefusedRecordingIsToldOnTheBadge)
{
    enter<RCMainFrameWebClass>("host", "oskarel");
    ASSERT_FALSE(frame->video()->isPublished());
    EXPECT_FALSE(ui.has("messageLabel"));
    ui.tap("record");
    EXPECT_FALSE(selected("record"));
    EXPECT_EQ(ui.property("messageLabel", "text").toString(), "1");
    ui.tap("chatMsgPop");
    ui.advanceClock(600ms);
    EXPECT_TRUE(ui.shows(localized("OpenYourDeviceForRecording"), "chatPopWindow"));
}

// The more menu opens at its button, right-aligned in the one-to-one title and centred in the class edition's,
// and stays inside the window in both languages.
TEST_F(SidePanelFrames, TheMoreMenuOpensAtItsButton)
{
    struct Case {
        const char* customer;
        bool english;
    };
    for (const Case& each : {Case{"ramsoo", false}, Case{"ramsoo", true}, Case{"oskarel", false}}) {
        SCOPED_TRACE(QString("%1, english %2").arg(each.customer).arg(each.english).toStdString());
        const bool oneToOne = each.customer == std::string_view("ramsoo");
        if (oneToOne)
            enter<RCMainFrameWebP2P>("host", each.customer, each.english);
        else
            enter<RCMainFrameWebClass>("host", each.customer, each.english);
        ui.tap("more");
        ui.advanceClock(600ms);
        ASSERT_TRUE(ui.has("moreMenu/about"));
        const QRectF window = ui.bounds(frame->objectName());
        for (const char* entry : {"moreMenu", "moreMenu/feedback", "moreMenu/about"}) {
            const QRectF shown = ui.bounds(entry);
            EXPECT_GT(shown.width(), 40) << entry;
            EXPECT_GE(shown.left(), window.left()) << entry;
            EXPECT_LE(shown.right(), window.right() + 0.5) << entry;
        }
        // No tip of the button covers the open menu's first entry.
        EXPECT_FALSE(waitUntil([&] { return ui.has("toolTip"); }, 1500ms));
        const QRectF menu = ui.bounds("moreMenu");
        const QRectF button = ui.bounds("more");
        if (oneToOne)
            EXPECT_NEAR(menu.right(), button.right(), 1);
        else
            EXPECT_NEAR(menu.center().x(), button.center().x(), 1);

        leave();
    }
}

// The host's recordings are listed nowhere in these classrooms: no playback bar offers to replay one as live.
TEST_F(SidePanelFrames, ALiveClassHasNoPlaybackBar)
{
    for (const char* customer : {"oskarel", "ramsoo"}) {
        SCOPED_TRACE(customer);
        enterEdition("host", customer);
        // The bar waits for the recordings' data, which the flag announces.
        frame->showRecordHslider();
        config().isShowProcessHslider = 1;
        ui.advanceClock(3s);
        EXPECT_EQ(frame->recordHslider(), nullptr);
        EXPECT_FALSE(ui.has("RCRecordProcessHslider"));

        leave();
    }
}

// The title names the class beside its icon; a recording played back belongs to no class and shows neither.
TEST_F(SidePanelFrames, TheTitleShowsTheClassIconOnlyWithTheClassName)
{
    for (const char* customer : {"oskarel", "ramsoo"}) {
        SCOPED_TRACE(customer);
        enterEdition("normal", customer);
        ASSERT_EVENTUALLY(!config().confName.isEmpty());
        EXPECT_TRUE(ui.shows(config().confName, "classNameGroup"));
        config().confName.clear();
        emit frame->arranged();
        EXPECT_FALSE(ui.has("classNameGroup"));

        leave();
    }
}

// A recording's playback bar leaves the bottom bar and its volume buttons uncovered, also after a resize.
TEST_F(SidePanelFrames, ThePlaybackBarStandsOnTheBottomBar)
{
    enter<RCMainFrameWebP2P>("normal", "ramsoo");
    config().isShowProcessHslider = 1;
    frame->popUpRecordHslider();
    ASSERT_TRUE(frame->recordHslider());
    for (const QSize size : {QSize(1440, 900), QSize(1024, 700)}) {
        ui.resizeWindow(size);
        frame->recordHslider()->showEffect();
        ui.advanceClock(1s);
        const QRectF bar = ui.bounds(frame->recordHslider()->objectName());
        const QRectF bottom = ui.bounds("bottomGroup");
        EXPECT_GT(bar.height(), 0) << size.width();
        EXPECT_NEAR(bar.bottom(), bottom.top(), 1) << size.width();
    }
}

// Selected means muted; unmuting gives back the volume that there was before, not a fixed one.
TEST_F(SidePanelFrames, TheVolumeCalloutsOpenOneAtATimeAndMuteForReal)
{
    enter<RCMainFrameWebClass>("host", "oskarel");
    RCMediaSettings& media = mediaSettings();
    media.speakerVolume = 40;
    ui.hover("speakerCalloutButton");
    ui.advanceClock(600ms); // the callout fades in
    ASSERT_TRUE(frame->speakerCalloutButton()->isDropDownOpen());
    EXPECT_EQ(frame->speakerCalloutSlider()->value(), 40);
    // The button's tip stands beside it and leaves the slider above it uncovered.
    ASSERT_TRUE(waitUntil([&] { return ui.has("toolTip"); }, 3000ms));
    EXPECT_FALSE(ui.bounds("toolTip").intersects(ui.bounds("callout")));
    EXPECT_GT(ui.bounds("toolTip").left(), ui.bounds("speakerCalloutButton").right());
    EXPECT_TRUE(ui.has("speakerCalloutSlider/vSlider"));
    ui.hover("micCalloutButton");
    EXPECT_FALSE(frame->speakerCalloutButton()->isDropDownOpen());
    EXPECT_TRUE(frame->micCalloutButton()->isDropDownOpen());
    EXPECT_EQ(frame->micCalloutSlider()->value(), media.micGain);

    // The settings dialog may have changed the volume meanwhile: the next slider shows it.
    media.speakerVolume = 55;
    ui.hover("speakerCalloutButton");
    EXPECT_EQ(frame->speakerCalloutSlider()->value(), 55);
    frame->speakerCalloutSlider()->userMoved(35);
    EXPECT_DOUBLE_EQ(SoundMixer::instance().volume(), 0.35);

    ui.tap("speakerCalloutButton");
    EXPECT_TRUE(frame->speakerCalloutButton()->selected());
    EXPECT_TRUE(frame->speakerCalloutButton()->isDropDownOpen());
    EXPECT_DOUBLE_EQ(SoundMixer::instance().volume(), 0);
    EXPECT_EQ(frame->speakerCalloutSlider()->value(), 0);
    EXPECT_FALSE(frame->speakerCalloutSlider()->isEnabled());
    EXPECT_EQ(frame->speakerCalloutButton()->toolTip(), localized("UnmuteSelfSpeaker"));
    // A new slider keeps the muted one's state.
    ui.hover("micCalloutButton");
    ui.hover("speakerCalloutButton");
    EXPECT_FALSE(frame->speakerCalloutSlider()->isEnabled());
    frame->speakerCalloutSlider()->userMoved(80);
    EXPECT_DOUBLE_EQ(SoundMixer::instance().volume(), 0);

    ui.tap("speakerCalloutButton");
    EXPECT_FALSE(frame->speakerCalloutButton()->selected());
    EXPECT_EQ(frame->speakerCalloutSlider()->value(), 35);
    EXPECT_TRUE(frame->speakerCalloutSlider()->isEnabled());
    EXPECT_DOUBLE_EQ(SoundMixer::instance().volume(), 0.35);
    EXPECT_EQ(frame->speakerCalloutButton()->toolTip(), localized("MuteSelfSpeaker"));

    media.micGain = 70;
    ui.hover("micCalloutButton");
    ui.tap("micCalloutButton");
    EXPECT_EQ(media.micGain, 0);
    ui.tap("micCalloutButton");
    EXPECT_EQ(media.micGain, 70);

    // A press elsewhere in the classroom puts the slider away; the next hover brings the kept callout back.
    ui.tap("viewsDataSharing");
    EXPECT_FALSE(frame->micCalloutButton()->isDropDownOpen());
    EXPECT_FALSE(ui.has("micCalloutSlider"));
    ui.hover("micCalloutButton");
    EXPECT_TRUE(frame->micCalloutButton()->isDropDownOpen());
    EXPECT_EVENTUALLY(ui.has("micCalloutSlider")) << ui.tree().toStdString();
}

// A microphone muted from its callout while the user picks another in the settings: the gain that is stored is the
// one from before the mute, so that the next start is not silent under an unmuted button.
TEST_F(SidePanelFrames, AMuteIsNotStoredAsTheMicrophonesGain)
{
    RCMediaSettings& media = withTestDevices();
    enter<RCMainFrameWebClass>("host", "oskarel");
    media.micGain = 70;
    ui.hover("micCalloutButton");
    ui.tap("micCalloutButton");
    ASSERT_EQ(media.micGain, 0);

    ui.tap("setting");
    ui.tap("micButton");
    ui.tap("micList");
    ui.tap("micList_list/entry#" + QString::number(1 - frame->settings().micBox().selectedIndex()));
    EXPECT_EQ(media.action, RCMediaSettings::SET_MICROPHONE);
    const LocalStore stored(*config().userID);
    EXPECT_EQ(stored.text("micName"), media.microphone->name());
    EXPECT_EQ(stored.number("micGain"), 70);
    EXPECT_EQ(media.microphone->gain(), 0) << "the class still does not hear the muted microphone";

    // A gain the user sets while muted is the one kept.
    frame->settings().micBox().micGainHSliderChangeHandler(40);
    frame->settings().micBox().micGainHSliderReleased();
    EXPECT_EQ(LocalStore(*config().userID).number("micGain"), 40);
    frame->settings().close();
}

// A speaker muted, from its callout or from the frame's own toggle, when the first start's device guide comes and is
// taken to its end: the volume stored is the one from before the mute, so that the next start is not silent.
TEST_F(SidePanelFrames, AMuteIsNotStoredAsTheSpeakersVolumeWhenTheGuideEnds)
{
    struct Road {
        const char* name;
        std::function<void(RCMainFrameSidePanel&)> mute;
    };
    const Road roads[] = {{"callout",
                           [this](RCMainFrameSidePanel&) {
                               ui.hover("speakerCalloutButton");
                               ui.tap("speakerCalloutButton");
                           }},
                          {"toggle", [](RCMainFrameSidePanel& shown) { shown.toggleSpeaker(); }}};
    int user = 8100;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        RCMediaSettings& media = withTestDevices();
        arrive<RCMainFrameWebClass>("host", "oskarel", true, QString::number(++user));
        ASSERT_TRUE(media.showSetGuide);
        media.speakerVolume = 70;
        road.mute(*frame);
        ASSERT_EQ(media.speakerVolume, 0);

        ui.advanceClock(2500ms);
        ASSERT_EVENTUALLY(frame->settingGuide() && frame->settingGuide()->isOpen());
        RCMediaSettingGuide& guide = *frame->settingGuide();
        for (int step = 1; step <= 3; ++step) {
            ASSERT_TRUE(waitUntil([&] {
                ui.advanceClock(200ms);
                return guide.ableButtonEnabled();
            })) << step;
            ui.tap("ableButton");
        }
        ASSERT_FALSE(guide.isOpen());
        EXPECT_EQ(LocalStore(*config().userID).number("speakerVolume"), 70);
        EXPECT_DOUBLE_EQ(SoundMixer::instance().volume(), 0) << "the speaker stays muted";
        leave();
    }
}

// A volume or gain chosen in the settings during a callout's mute ends it: the button and the slider stop saying muted,
// and the next click mutes the newer choice.
TEST_F(SidePanelFrames, AVolumeChosenInTheSettingsDuringACalloutsMuteEndsTheMute)
{
    const double chosen = aVolumeChosenDuringACalloutsMute(0.5);
    ASSERT_GT(chosen, 30);
    frame->settings().close();
    EXPECT_FALSE(frame->speakerCalloutButton()->selected());
    EXPECT_EQ(frame->speakerCalloutButton()->toolTip(), localized("MuteSelfSpeaker"));
    EXPECT_TRUE(frame->micCalloutButton()->selected()) << "the microphone's gain was not touched";
    ui.hover("speakerCalloutButton");
    EXPECT_EQ(frame->speakerCalloutSlider()->value(), chosen);
    EXPECT_TRUE(frame->speakerCalloutSlider()->isEnabled());
    ui.tap("speakerCalloutButton");
    EXPECT_DOUBLE_EQ(SoundMixer::instance().volume(), 0);
    ui.tap("speakerCalloutButton");
    EXPECT_DOUBLE_EQ(SoundMixer::instance().volume(), chosen / 100);

    ui.tap("setting");
    frame->settings().micBox().micGainHSliderChangeHandler(30);
    frame->settings().close();
    EXPECT_FALSE(frame->micCalloutButton()->selected());
    ui.hover("micCalloutButton");
    EXPECT_EQ(frame->micCalloutSlider()->value(), 30);
    EXPECT_TRUE(frame->micCalloutSlider()->isEnabled());
}

// The settings stay open beside the class while the callouts change the volume and the gain: the pages show what is
// in force, in both side-panel editions, so that the speaker test is not run against a volume that no longer holds.
TEST_F(SidePanelFrames, OpenSettingsFollowTheCalloutsVolumeAndGain)
{
    for (const char* customer : {"oskarel", "ramsoo"}) {
        SCOPED_TRACE(customer);
        enterEdition("host", customer);
        RCMediaSettings& media = mediaSettings();
        media.speakerVolume = 40;
        media.micGain = 70;
        ui.tap("setting");
        RCMediaSetting& settings = frame->settings();
        ASSERT_TRUE(settings.isOpen());
        ASSERT_EQ(settings.speakerBox().volume(), 40);

        ui.hover("speakerCalloutButton");
        frame->speakerCalloutSlider()->userMoved(25);
        EXPECT_EQ(settings.speakerBox().volume(), 25);
        EXPECT_EQ(ui.property("volumeValue", "text").toString(), "25%");
        ui.tap("speakerCalloutButton");
        EXPECT_EQ(settings.speakerBox().volume(), 0);
        EXPECT_EQ(ui.property("volumeSlider", "value").toInt(), 0);
        ui.tap("speakerCalloutButton");
        EXPECT_EQ(settings.speakerBox().volume(), 25);

        ui.tap("micButton");
        ui.hover("micCalloutButton");
        frame->micCalloutSlider()->userMoved(55);
        EXPECT_EQ(settings.micBox().gain(), 55);
        ui.tap("micCalloutButton");
        EXPECT_EQ(settings.micBox().gain(), 0);
        ui.tap("micCalloutButton");
        EXPECT_EQ(settings.micBox().gain(), 55);
        settings.close();
        leave();
    }
}

// The same with the callouts: a press beside the settings, still open, mutes the level chosen there during the mute.
TEST_F(SidePanelFrames, ACalloutPressedBesideOpenSettingsMutesTheLevelChosenThere)
{
    const double chosen = aVolumeChosenDuringACalloutsMute(0.7);
    RCMediaSettings& media = mediaSettings();
    ASSERT_GT(chosen, 45);
    frame->settings().micBox().micGainHSliderChangeHandler(30);

    ui.hover("speakerCalloutButton");
    ui.tap("speakerCalloutButton");
    EXPECT_TRUE(frame->speakerCalloutButton()->selected());
    EXPECT_DOUBLE_EQ(SoundMixer::instance().volume(), 0);
    ui.tap("speakerCalloutButton");
    EXPECT_FALSE(frame->speakerCalloutButton()->selected());
    EXPECT_EQ(frame->speakerCalloutSlider()->value(), chosen);
    EXPECT_DOUBLE_EQ(SoundMixer::instance().volume(), chosen / 100);

    ui.hover("micCalloutButton");
    ui.tap("micCalloutButton");
    EXPECT_TRUE(frame->micCalloutButton()->selected());
    EXPECT_EQ(media.micGain, 0);
    ui.tap("micCalloutButton");
    EXPECT_EQ(media.micGain, 30);
    EXPECT_EQ(frame->micCalloutButton()->toolTip(), localized("MuteSelfMic"));
    EXPECT_TRUE(frame->settings().isOpen());
}

// A mute or an unmute from the callout while the microphone is closed holds when the host opens it: a muted pupil is
// not heard, and one who unmuted is.
TEST_F(SidePanelFrames, AMuteChosenWhileTheMicrophoneIsClosedHoldsWhenItOpens)
{
    RCMediaSettings& media = withTestDevices();
    enter<RCMainFrameWebClass>("host", "oskarel");
    media.micIndex = 0; // as a start that restored the stored microphone
    media.getAdvancedMicrophone();
    const auto sendsMicrophone = [&] {
        for (const auto& [channel, cell] : frame->video()->streams()) {
            if (cell->isPublished() && cell->publisher().publishesAudio())
                return true;
        }
        return false;
    };
    const auto openMicrophone = [&](bool open) {
        facade.send(open ? notify::OPEN_MIC : notify::CLOSE_MIC, config().nodeID);
        ASSERT_EVENTUALLY(sendsMicrophone() == open);
    };

    const auto toggleMute = [&](bool muted) {
        ui.hover("micCalloutButton");
        ui.tap("micCalloutButton");
        ASSERT_EQ(frame->micCalloutButton()->selected(), muted);
    };

    // Muted while closed.
    toggleMute(true);
    openMicrophone(true);
    EXPECT_EQ(media.microphone->gain(), 0) << "the muted pupil is not heard";

    // Muted while sent, unmuted while closed.
    toggleMute(false);
    toggleMute(true);
    ASSERT_EQ(media.microphone->gain(), 0);
    openMicrophone(false);
    toggleMute(false);
    openMicrophone(true);
    EXPECT_EQ(media.microphone->gain(), 50) << "the pupil who unmuted is heard";
}

// An open volume callout stays above its button when the window changes size under it.
TEST_F(SidePanelFrames, AnOpenVolumeCalloutFollowsItsButtonThroughResizes)
{
    enter<RCMainFrameWebP2P>("host", "ramsoo");
    ui.resizeWindow({1440, 900});
    expectSpeakerCalloutFollowsItsButton();
}

TEST_F(SidePanelFrames, AnOskarelPupilsVolumeCalloutFollowsItsButtonThroughResizes)
{
    enter<RCMainFrameWebClass>("normal", "oskarel");
    ui.resizeWindow({1024, 640});
    expectSpeakerCalloutFollowsItsButton();
}

// A pupil's answering bar spans the sharing area and stands above the bottom bar, whose volume buttons it leaves
// uncovered, also after the window changes size.
TEST_F(SidePanelFrames, APupilsAnsweringBarStandsAboveTheBottomBar)
{
    for (const char* customer : {"oskarel", "ramsoo"}) {
        SCOPED_TRACE(customer);
        enterEdition("normal", customer);
        frame->showVoteNew(letterCard());
        ASSERT_NE(frame->votes().voteStudent(), nullptr);
        ui.advanceClock(1100ms);
        for (const QSize size : {QSize(1440, 900), QSize(1024, 640)}) {
            ui.resizeWindow(size);
            ASSERT_EVENTUALLY(ui.bounds("bottomGroup").bottom() == size.height());
            ui.advanceClock(100ms);
            const QRectF bar = ui.bounds("RCVoteStudent");
            const QRectF bottom = ui.bounds("bottomGroup");
            EXPECT_NEAR(bar.bottom(), bottom.top() - 20, 1) << size.width();
            EXPECT_NEAR(bar.left(), 0, 1) << size.width();
            EXPECT_NEAR(bar.width(), size.width() - ui.bounds("panelRight").width(), 1) << size.width();
            EXPECT_LT(bar.bottom(), ui.bounds("speakerCalloutButton").top()) << size.width();
        }

        leave();
    }
}

// Every entry of a row's menu in the class edition says what it does, the private chat too, in either language.
TEST_F(SidePanelFrames, EveryEntryOfTheClassRowsMenuIsCaptioned)
{
    for (const bool english : {false, true}) {
        setTextLocale(english ? "en_US" : "zh_CN");
        enter<RCMainFrameWebClass>("host", "oskarel", english);
        auto* list = qobject_cast<RCUserList*>(frame->userlist());
        ASSERT_NE(list, nullptr);
        list->updateUser(
            {.item = std::make_shared<RCNodeInfoRecordPdu>(RCNodeInfoRecordPdu{.nodeId = 501, .name = "Ann"})});
        ui.advanceClock(1s);
        ui.tap("row:Ann/authority");
        for (const auto& [entry, key] :
             {std::pair{"setHost", "AuthHostClass"}, {"kickOut", "KickOut"}, {"chat", "userListPrivateChat"}})
            EXPECT_TRUE(ui.shows(localized(key), entry)) << "english " << english << " " << entry;
        ui.screenshot(english ? "class-row-menu-en" : "class-row-menu");
        leave();
    }
}

// The chat badge floats over the foot of the participant list: the list lets its last row scroll out from under it, so
// that the teacher reaches every pupil's microphone and menu, in a small window too.
TEST_F(SidePanelFrames, TheLastParticipantRowScrollsOutFromUnderTheChatBadge)
{
    enter<RCMainFrameWebClass>("host", "oskarel");
    auto* list = qobject_cast<RCUserList*>(frame->userlist());
    ASSERT_NE(list, nullptr);
    for (int number = 1; number <= 30; ++number)
        list->updateUser({.item = std::make_shared<RCNodeInfoRecordPdu>(
                              RCNodeInfoRecordPdu{.nodeId = 500 + number, .name = QString("Pupil %1").arg(number)})});
    for (const QSize size : {QSize(1024, 640), QSize(1366, 768)}) {
        ui.resizeWindow(size);
        ASSERT_EVENTUALLY(ui.bounds("bottomGroup").bottom() == size.height());
        ui.advanceClock(100ms);
        ui.wheel("dg", -60);
        ASSERT_EVENTUALLY(ui.property("dg", "atYEnd").toBool() && !ui.property("dg", "moving").toBool());
        const QRectF badge = ui.bounds("chatMsgPop");
        for (const char* button : {"mic", "authority"})
            EXPECT_FALSE(ui.bounds(QString("row:Pupil 30/") + button).intersects(badge))
                << button << " " << size.width();
    }
}

// The badge counts what came while the window was shut; the window stays inside the frame through resizes.
TEST_F(SidePanelFrames, TheFloatingChatCountsUnreadMessagesAndStaysOnScreen)
{
    enter<RCMainFrameWebClass>("normal", "oskarel");
    ui.resizeWindow({1280, 800});
    EXPECT_TRUE(ui.has("chatMsgPop"));
    EXPECT_FALSE(ui.has("messageLabel"));
    for (int i = 0; i < 3; ++i)
        frame->chatMessageReceived();
    EXPECT_EQ(ui.property("messageLabel", "text").toString(), "3");
    const QRectF frameBounds = ui.bounds(frame->objectName());
    const QRectF badge = ui.bounds("chatMsgPop");
    EXPECT_NEAR(badge.right(), frameBounds.right(), 1);
    EXPECT_NEAR(badge.bottom(), frameBounds.bottom() - 50, 1);
    EXPECT_NEAR(ui.bounds("messageLabel").left(), badge.left() + 35, 1);
    // A longer count widens the label to the left: it stays on the badge, which ends at the frame's edge.
    for (int i = 3; i < 1000; ++i)
        frame->chatMessageReceived();
    ui.advanceClock(100ms);
    EXPECT_EQ(ui.property("messageLabel", "text").toString(), "1000");
    EXPECT_GT(ui.bounds("messageLabel").width(), 22);
    EXPECT_LE(ui.bounds("messageLabel").right(), badge.right() + 0.5);
    EXPECT_GE(ui.bounds("messageLabel").top(), badge.top() - 0.5);

    // A drag moves the badge, and the release is still a click that opens the chat.
    ui.drag("chatMsgPop", {{0.5, 0.5}, {-1, -1}});
    EXPECT_TRUE(frame->chatPopOpen());
    ui.advanceClock(600ms);
    EXPECT_FALSE(ui.has("chatMsgPop"));
    EXPECT_TRUE(ui.has("chatPopWindow/chatPopContent"));
    EXPECT_NEAR(ui.bounds("chatPopWindow").width(), 300, 1);
    EXPECT_TRUE(frameBounds.contains(ui.bounds("chatPopWindow")));
    frame->chatMessageReceived();

    for (const QSize size : {QSize(700, 500), QSize(1500, 950), QSize(500, 420)}) {
        ui.resizeWindow(size);
        const QRectF now = ui.bounds(frame->objectName());
        const QRectF window = ui.bounds("chatPopWindow");
        EXPECT_GE(window.left(), now.left() - 1) << size.width();
        EXPECT_LE(window.right(), now.right() + 1) << size.width();
        EXPECT_GE(window.top(), now.top() - 1) << size.width();
        EXPECT_LE(window.bottom(), now.bottom() + 1) << size.width();
    }

    ui.tap("chatPopWindow/closeButton");
    EXPECT_FALSE(frame->chatPopOpen());
    EXPECT_TRUE(ui.has("chatMsgPop"));
    EXPECT_FALSE(ui.has("messageLabel"));
    const QRectF now = ui.bounds(frame->objectName());
    EXPECT_NEAR(ui.bounds("chatMsgPop").right(), now.right(), 1);

    // A quick drag, whose pointer runs ahead of the badge between moves, still ends in a click; in a window that
    // shows the classroom scaled down the badge keeps under the pointer.
    for (const QSize size : {QSize(1280, 800), QSize(700, 500)}) {
        ui.resizeWindow(size);
        ui.advanceClock(100ms);
        ASSERT_TRUE(ui.has("chatMsgPop")) << size.width();
        ui.drag("chatMsgPop", {{0.5, 0.5}, {-5, -2}});
        EXPECT_TRUE(frame->chatPopOpen()) << size.width();
        if (frame->chatPopOpen())
            ui.tap("chatPopWindow/closeButton");
    }
}

// A badge dragged past the frame's edge could be neither seen nor pressed again, and with it the chat, until the
// window changed size.
TEST_F(SidePanelFrames, TheChatBadgeStaysInsideTheFrameWhereverItIsDragged)
{
    enter<RCMainFrameWebClass>("normal", "oskarel");
    const QRectF frameBounds = ui.bounds(frame->objectName());
    // Takes the badge at a point of its own and lets it go with the pointer at a point of the window.
    const auto dragBadge = [&](QPointF grab, QPointF to) {
        const QRectF badge = ui.bounds("chatMsgPop");
        ui.drag("chatMsgPop",
                {grab, {(to.x() - badge.left()) / badge.width(), (to.y() - badge.top()) / badge.height()}});
        if (frame->chatPopOpen())
            ui.tap("chatPopWindow/closeButton");
        ui.advanceClock(100ms);
    };
    const struct {
        QPointF grab;
        QPointF to;
    } drags[] = {
        {{0.02, 0.02}, frameBounds.bottomRight() - QPointF(1, 1)},
        {{0.98, 0.98}, frameBounds.topLeft() + QPointF(1, 1)},
        {{0.02, 0.98}, frameBounds.topRight() + QPointF(-1, 1)},
    };
    for (const auto& drag : drags) {
        dragBadge(drag.grab, drag.to);
        ASSERT_TRUE(ui.has("chatMsgPop"));
        const QRectF badge = ui.bounds("chatMsgPop");
        EXPECT_TRUE(frameBounds.contains(badge))
            << drag.to.x() << "," << drag.to.y() << ": " << badge.x() << "," << badge.y();
    }
    // Where there is room, the badge follows the pointer.
    const QRectF before = ui.bounds("chatMsgPop");
    dragBadge({0.5, 0.5}, before.center() + QPointF(-200, 80));
    EXPECT_NEAR(ui.bounds("chatMsgPop").left(), before.left() - 200, 1);
    EXPECT_NEAR(ui.bounds("chatMsgPop").top(), before.top() + 80, 1);
}

// The floating chat comes to the front when it opens, above what is open already; it stayed there, above the dialogs
// and questions opened after it, and covered the very buttons that answer them.
TEST_F(SidePanelFrames, WhatOpensAfterTheFloatingChatLiesAboveIt)
{
    for (const char* customer : {"oskarel", "ramsoo"}) {
        SCOPED_TRACE(customer);
        enterEdition("host", customer);
        ui.resizeWindow({1024, 640});
        ui.advanceClock(100ms);
        ui.tap("chatMsgPop");
        ui.advanceClock(600ms);
        ASSERT_TRUE(ui.has("chatPopWindow/chatPopContent"));
        // Dragged by its title into the middle of the frame, where questions open.
        ui.drag("chatPopWindow/titleBar", {{0.5, 0.5}, {-0.6, 0.5}, {-1.1, -4}});
        const QRectF chat = ui.bounds("chatPopWindow");

        ui.tap("exit");
        ui.waitFor("RCLogOutAlertWindowHost");
        ui.advanceClock(600ms);
        ASSERT_TRUE(chat.contains(ui.bounds("RCLogOutAlertWindowHost/exitButton").center()))
            << "the chat is not where the question's button is";
        ui.tap("RCLogOutAlertWindowHost/exitButton");
        EXPECT_EVENTUALLY(frame->hasLeft()) << "the press went to the chat above the question";
        leave();
    }
}

TEST_F(SidePanelFrames, TheFloatingChatTakesTheKeysWhenItOpens)
{
    enter<RCMainFrameWebClass>("host", "oskarel");
    // The host was typing a page's address, then opens the chat and writes straight away.
    ui.tap("sharingControlBar/webpage");
    ui.type("address", "school.example");
    ui.tap("chatMsgPop");
    ui.advanceClock(600ms);
    ui.typeText("hello");
    EXPECT_EQ(ui.property("address", "text").toString(), "school.example");
    ui.press(Qt::Key_Return);
    EXPECT_EVENTUALLY(ui.shows("hello", "chatPopWindow")) << "the line was not sent";
    EXPECT_EQ(ui.property("chatPopWindow/chatInput", "text").toString(), "");
    EXPECT_EQ(ui.property("address", "text").toString(), "school.example");
}

// The local servers answer only while the test waits, as a slow server would: every click below comes before the tab.
TEST_F(SidePanelFrames, ADoubleClickOnASharingKindAsksTheClassForOneTab)
{
    enter<RCMainFrameWebClass>("host", "oskarel");
    for (const char* kind : {"webpage", "whiteboard"}) {
        SCOPED_TRACE(kind);
        RCSharingGroupBase* group = kind == std::string_view("webpage") ? frame->webpage() : frame->whiteboard();
        const qsizetype before = group->items().size();
        ui.doubleTap(QString("sharingControlBar/") + kind);
        ui.tap(QString("sharingControlBar/") + kind);
        ASSERT_EVENTUALLY(group->num() == 1);
        settle(500ms);
        // A second web tab would have taken the pupils to an empty page that the teacher can neither see nor close.
        EXPECT_EQ(group->items().size(), before + 1);
    }
}

// Pause stands where start was: the second click of a double click would stop the clock that the first started.
TEST_F(SidePanelFrames, ADoubleClickOnTheStopwatchStartsItInBothEditions)
{
    for (const char* customer : {"oskarel", "ramsoo"}) {
        SCOPED_TRACE(customer);
        enterEdition("host", customer);
        ui.doubleTap("timing");
        EXPECT_TRUE(frame->timingRuns());
        ui.advanceClock(2s);
        EXPECT_EQ(frame->timeCount(), 2);
        ui.tap("timing");
        EXPECT_FALSE(frame->timingRuns());

        leave();
    }
}

// The laptop shut while the stopwatch runs: the class went on, and so does the count. Shut while it is paused: the
// class stood still, and so does the count when it goes on.
TEST_F(SidePanelFrames, TheStopwatchCountsASleepWhileItRunsAndNotWhileItIsPaused)
{
    for (const char* customer : {"oskarel", "ramsoo"}) {
        SCOPED_TRACE(customer);
        enterEdition("host", customer);
        ui.tap("timing");
        ui.advanceClock(2s);
        Sleep::pass(10min);
        ui.advanceClock(1s);
        EXPECT_EQ(frame->timeCount(), 10 * 60 + 3);

        ui.tap("timing");
        Sleep::pass(20min);
        ui.advanceClock(1s);
        ui.tap("timing");
        ui.advanceClock(1s);
        EXPECT_EQ(frame->timeCount(), 10 * 60 + 4);

        leave();
    }
}

TEST_F(SidePanelFrames, TheOneToOneHostSendsItsStopwatchAndOthersFollowIt)
{
    auto& p2p = enter<RCMainFrameWebP2P>("host", "ramsoo", false);
    Recorder<QString> sent(p2p, RCMainFrameEvent::UPDATE_CLASS_TIME);
    EXPECT_TRUE(shows("timing") && shows("newDocument") && shows("record"));
    EXPECT_FALSE(shows("clockGroup"));
    EXPECT_FALSE(shows("polling") || shows("help"));
    EXPECT_TRUE(shows("quiz"));
    EXPECT_EQ(skin("timing"), "P2P/TimingStartButtonSkin");
    EXPECT_EQ(frame->chat()->mode(), RCChatEvent::FREE_MODE);
    ui.advanceClock(1s);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "0");

    ui.tap("timing");
    EXPECT_EQ(skin("timing"), "P2P/TimingResumeButtonSkin");
    ui.advanceClock(2s);
    EXPECT_EQ(p2p.timeCount(), 2);
    // A paused stopwatch freezes everybody's clock: the count that goes out repeats.
    ui.tap("timing");
    ui.advanceClock(2s);
    EXPECT_EQ(sent.back(), "2");
    EXPECT_EQ(sent[sent.size() - 2], "2");

    // Every click asks for a document of its own, and the class is told which tab shows.
    Recorder<DocumentChoice> asked(p2p, RCMainFrameEvent::OPEN_DOCUMENT);
    ui.tap("newDocument");
    ui.tap("newDocument");
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(frame->property("shownGroup").value<QQuickItem*>(), frame->docShare());

    // Losing the role stops the stopwatch and shows the clock.
    config().userRole = "normal";
    p2p.updateLayout();
    EXPECT_FALSE(p2p.timingRuns());
    EXPECT_TRUE(shows("clockGroup"));
    EXPECT_FALSE(shows("timing") || shows("newDocument") || shows("record"));
    const size_t before = sent.size();
    ui.advanceClock(2s);
    EXPECT_EQ(sent.size(), before);

    p2p.updateClassTime("forty");
    EXPECT_EQ(ui.property("classTimeLabel", "text").toString(), "00:00:00");
    EXPECT_EQ(p2p.timeCount(), 0);
    p2p.updateClassTime("42");
    EXPECT_EQ(ui.property("classTimeLabel", "text").toString(), "00:00:42");
    // Becoming host again: the count received goes on from where it is, and is sent at once.
    config().userRole = "host";
    p2p.updateLayout();
    EXPECT_TRUE(p2p.sendsClassTime());
    EXPECT_EQ(ui.property("timing", "text").toString(), "00:00:42");
    ui.tap("timing");
    ui.advanceClock(2s);
    EXPECT_EQ(p2p.timeCount(), 44);
    EXPECT_GE(sent.back().toInt(), 43);

    p2p.updateUserNum(2);
    EXPECT_EQ(ui.property("userListTitleTitle", "text").toString(), localized("User") + "\uFF082\uFF09");

    p2p.prepareForQuit();
    EXPECT_FALSE(p2p.sendsClassTime());
    EXPECT_FALSE(p2p.timingRuns());
}

// A host whose process ended goes on from the time the class had reached, paused, instead of sending the pupil a
// clock at nought; a closed class starts at nought.
TEST_F(SidePanelFrames, AOneToOneHostWhoComesBackKeepsTheClassTimeUntilTheClassIsClosed)
{
    const auto hostLeaves = [this](const char* button) {
        ui.tap("exit");
        ui.waitFor("RCLogOutAlertWindowHost");
        ui.tap(button);
        ASSERT_EVENTUALLY(frame->hasLeft());
        frame->discard();
        frame = nullptr;
        facade.clear();
    };
    auto* p2p = &enter<RCMainFrameWebP2P>("host", "ramsoo", true, "7301");
    ui.tap("timing");
    ui.advanceClock(3s);
    ASSERT_EQ(p2p->timeCount(), 3);
    hostLeaves("RCLogOutAlertWindowHost/exitButton");

    p2p = &enter<RCMainFrameWebP2P>("host", "ramsoo", true, "7301");
    Recorder<QString> sent(*p2p, RCMainFrameEvent::UPDATE_CLASS_TIME);
    EXPECT_EQ(p2p->timeCount(), 3);
    EXPECT_EQ(ui.property("timing", "text").toString(), "00:00:03");
    ui.advanceClock(2s);
    EXPECT_EQ(p2p->timeCount(), 3) << "paused until the host resumes";
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "3");
    ui.tap("timing");
    ui.advanceClock(1s);
    EXPECT_EQ(p2p->timeCount(), 4);
    hostLeaves("closeClassButton");

    p2p = &enter<RCMainFrameWebP2P>("host", "ramsoo", true, "7301");
    EXPECT_EQ(p2p->timeCount(), 0);
    EXPECT_EQ(ui.property("timing", "text").toString(), "00:00:00");

    // The class's own clock is forgotten however it is closed: here from the class edition, which keeps none.
    ui.tap("timing");
    ui.advanceClock(2s);
    ASSERT_EQ(p2p->timeCount(), 2);
    hostLeaves("RCLogOutAlertWindowHost/exitButton");
    enter<RCMainFrameWebClass>("host", "oskarel", true, "7301");
    hostLeaves("closeClassButton");
    p2p = &enter<RCMainFrameWebP2P>("host", "ramsoo", true, "7301");
    EXPECT_EQ(p2p->timeCount(), 0);
}

// A one-to-one host who stopped the clock for a long break stayed in the class: the time kept is not an hour old when
// the program ends, and the next start goes on from it.
TEST_F(SidePanelFrames, AOneToOneHostWhoStoppedTheClockForALongBreakKeepsTheClassTime)
{
    auto* p2p = &enter<RCMainFrameWebP2P>("host", "ramsoo", true, "7302");
    ui.tap("timing");
    ui.advanceClock(3s);
    ui.tap("timing");
    Clock::stall(90min);
    ui.advanceClock(1s);
    ASSERT_EQ(p2p->timeCount(), 3);
    ui.tap("exit");
    ui.waitFor("RCLogOutAlertWindowHost");
    ui.tap("RCLogOutAlertWindowHost/exitButton");
    ASSERT_EVENTUALLY(frame->hasLeft());
    frame->discard();
    frame = nullptr;
    facade.clear();
    Clock::stall(5min);

    p2p = &enter<RCMainFrameWebP2P>("host", "ramsoo", true, "7302");
    EXPECT_EQ(p2p->timeCount(), 3);
}

// The one-to-one frame, with the call that silences its arrival sound in reach.
class ChimingFrame : public RCMainFrameWebP2P {
public:
    using RCMainFrameBase::playUserComINSound;
};

TEST_F(SidePanelFrames, TheArrivalChimeRestartsAndNeverOverlaps)
{
    auto& p2p = enter<ChimingFrame>("host", "ramsoo");
    ASSERT_NE(p2p.userComeINSound(), nullptr);
    ASSERT_EVENTUALLY(p2p.userComeINSound()->loaded());
    const Millis length = p2p.userComeINSound()->length();
    EXPECT_GT(length, 300ms);
    EXPECT_LT(length, 3000ms);
    p2p.userComeINAlert();
    EXPECT_TRUE(p2p.userComeINSound()->playing());
    ui.advanceClock(length / 2);
    p2p.userComeINAlert();
    ui.advanceClock(length * 3 / 4);
    EXPECT_TRUE(p2p.userComeINSound()->playing());
    ui.advanceClock(length);
    EXPECT_FALSE(p2p.userComeINSound()->playing());

    // Asked to, it falls silent at once, and silence starts nothing.
    p2p.userComeINAlert();
    ui.advanceClock(length / 4);
    p2p.playUserComINSound(false);
    EXPECT_FALSE(p2p.userComeINSound()->playing());
    p2p.playUserComINSound(false);
    EXPECT_FALSE(p2p.userComeINSound()->playing());

    const QString log = LogUploader::instance().pendingText();
    for (const char* line : {"loaduserComeINAlertSound", "userComeINSoundCompleteHandler: ",
                             "playUserComINSound, play:true", "playUserComINSound, play:false"})
        EXPECT_TRUE(log.contains(line)) << line;
}

// A touch screen has no pointer to rest on the button: a finger's first tap opens the slider, with the sound still
// on, the finger moves it, and the next tap mutes as a click does.
TEST_F(SidePanelFrames, AFingerReachesTheVolumeSliders)
{
    enter<RCMainFrameWebClass>("host", "oskarel");
    RCMediaSettings& media = mediaSettings();
    media.speakerVolume = 40;
    media.micGain = 70;
    for (RCCalloutToggleButton* button : {frame->speakerCalloutButton(), frame->micCalloutButton()}) {
        const QString name = button->objectName();
        const bool speaker = button == frame->speakerCalloutButton();
        const QString slider = speaker ? "speakerCalloutSlider/vSlider" : "micCalloutSlider/vSlider";
        const auto level = [&] { return speaker ? media.speakerVolume : media.micGain; };
        ui.tap(name, {0.5, 0.5}, Pointer::Finger);
        ui.advanceClock(600ms); // the callout fades in
        ASSERT_TRUE(button->isDropDownOpen()) << name.toStdString();
        EXPECT_FALSE(button->selected()) << name.toStdString();
        ASSERT_TRUE(ui.has(slider));
        ui.drag(slider, {{0.5, 0.5}, {0.5, 0.2}, {0.5, 0.05}}, Pointer::Finger);
        EXPECT_GT(level(), 90) << name.toStdString();
        ui.tap(name, {0.5, 0.5}, Pointer::Finger);
        EXPECT_TRUE(button->selected()) << name.toStdString();
        EXPECT_EQ(level(), 0) << name.toStdString();
        ui.tap(name, {0.5, 0.5}, Pointer::Finger);
        EXPECT_FALSE(button->selected()) << name.toStdString();
        EXPECT_GT(level(), 90) << name.toStdString();
    }
}

// Keys alone reach the volume sliders: Tab to a button opens its slider, up and down move it, and Space mutes.
TEST_F(SidePanelFrames, TheKeysReachTheVolumeSliders)
{
    enter<RCMainFrameWebClass>("host", "oskarel");
    RCMediaSettings& media = mediaSettings();
    media.speakerVolume = 40;
    media.micGain = 70;
    const auto hasKeys = [](RCCalloutToggleButton* button) {
        return button->window() && button->isAncestorOf(button->window()->activeFocusItem());
    };
    for (RCCalloutToggleButton* button : {frame->speakerCalloutButton(), frame->micCalloutButton()}) {
        const std::string name = button->objectName().toStdString();
        const bool speaker = button == frame->speakerCalloutButton();
        const auto level = [&] { return speaker ? media.speakerVolume : media.micGain; };
        const double before = level();
        for (int tabs = 0; tabs < 200 && !hasKeys(button); ++tabs)
            ui.press(Qt::Key_Tab);
        ASSERT_TRUE(hasKeys(button)) << name;
        ui.advanceClock(600ms); // the callout fades in
        EXPECT_TRUE(button->isDropDownOpen()) << name;
        ui.press(Qt::Key_Up);
        ui.press(Qt::Key_Up);
        EXPECT_EQ(level(), before + 20) << name;
        ui.press(Qt::Key_Down);
        EXPECT_EQ(level(), before + 10) << name;
        ui.press(Qt::Key_Space);
        EXPECT_TRUE(button->selected()) << name;
        EXPECT_EQ(level(), 0) << name;
        ui.press(Qt::Key_Up);
        EXPECT_EQ(level(), 0) << name << ": a muted slider stays at 0";
        ui.press(Qt::Key_Space);
        EXPECT_FALSE(button->selected()) << name;
        EXPECT_EQ(level(), before + 10) << name;
    }
}
} // namespace
} // namespace mirvala::test
