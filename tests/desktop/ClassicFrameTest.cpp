// The classic desktop frame in the test's own process, on the local servers: login, arrangement, roles and leaving.
#include "ClassShape.h"
#include "VoteCards.h"
#include "classroom/devices/RCMediaMicSetting.h"
#include "classroom/devices/RCMediaSetting.h"
#include "classroom/devices/RCMediaSpeakerSetting.h"
#include "classroom/documents/RCDocSharing.h"
#include "classroom/frame/AppStartupCommand.h"
#include "classroom/media/music/RCBackgroundMusic.h"
#include "classroom/quiz/FrameVotes.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "classroom/whiteboard/RCWhiteBoard.h"
#include "desktop/classic/RCMainFrameZivOr.h"
#include "desktop/shell/DesktopShell.h"
#include "desktop/shell/MainFrameFactory.h"
#include "devserver/http/HttpServer.h"
#include "devserver/portal/MeetingDesk.h"
#include "foundation/Config.h"
#include "foundation/Log.h"
#include "meeting/proxies/MeetingProxy.h"
#include "runtime/Sleep.h"
#include "runtime/Texts.h"
#include "streaming/MediaDevices.h"
#include "streaming/SoundMixer.h"
#include "streaming/TestSignals.h"
#include "support/Environment.h"
#include "support/LocalServers.h"
#include "support/MediaPeers.h"
#include "support/TcpRelay.h"
#include "support/ui/Items.h"
#include "support/ui/Lesson.h"
#include "support/ui/Ui.h"
#include "toolkit/skins/Skin.h"

#include <QTest>
#include <ZXing/ReadBarcode.h>

#include <span>

namespace mirvala::test {
namespace {

class ClassicFrame : public testing::Test {
protected:
    /// With the speaker and the microphone muted from the frame's toggles, the user opens the settings, still open
    /// when this returns, and drags the speaker's volume to `to` of its slider: the volume chosen.
    double aVolumeChosenDuringAMute(double to)
    {
        RCMediaSettings& media = mediaSettings();
        media.speakerVolume = 40;
        media.micGain = 70;
        ui.tap("speaker");
        frame->toggleMicrophoneMute();
        EXPECT_TRUE(frame->selects()->value("speaker").toBool() && frame->selects()->value("mic").toBool());
        ui.tap("setting");
        ui.drag("volumeSlider", {{0.02, 0.5}, {0.3, 0.5}, {to, 0.5}});
        return media.speakerVolume;
    }

    ~ClassicFrame() override
    {
        if (frame && !frame->hasLeft())
            frame->send(RCMainFrameEvent::PRE_LOG_OUT);
        facade.clear();
    }

    /// Opens the frame on the login of a launch, as the desktop shell does.
    void open(DesktopLaunch launch)
    {
        launch.customer = CLASSIC_FRAME;
        DesktopShell::applyLaunch(servers.portal().launch(launch), false);
        config().language = Config::LANGUAGE_EN;
        frame = &ui.show<RCMainFrameZivOr>();
        left = std::make_unique<Recorder<NoBody>>(*frame, RCMainFrameEvent::PRE_LOG_OUT);
        AppStartupCommand::startup(*frame);
        frame->showLoginView();
    }
    void enter(const QString& role, const std::function<void()>& adjust = {})
    {
        open({.role = role, .userName = role});
        if (adjust)
            adjust();
        ASSERT_EVENTUALLY(frame->screen() == "classroom");
        const QPointer meeting = facade.retrieveProxy<MeetingProxy>();
        ASSERT_EVENTUALLY(meeting && meeting->is_node_exit(config().nodeID));
    }
    bool shows(const char* control) const { return frame->shows()->value(control).toBool(); }
    PortalClass& demoClass() { return *servers.portal().find(Portal::DEMO_CLASS); }
    /// The portal tells the time now and a class that ends `left` from now.
    void classEndsIn(std::chrono::seconds left)
    {
        const QDateTime now = QDateTime::currentDateTime();
        demoClass().setParameter("serverTime", now.toString("yyyy-MM-dd HH:mm:ss"));
        demoClass().setParameter("endTime", now.addSecs(left.count()).toString("yyyy-MM-dd HH:mm:ss"));
    }

    LocalServers servers;
    Ui ui{"desktop"};
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    RCMainFrameZivOr* frame = nullptr;
    std::unique_ptr<Recorder<NoBody>> left;
};

TEST_F(ClassicFrame, TheLoginAsksForTheRoomPasswordAndJoinsWithTheRightOne)
{
    setTextLocale("en_US");
    open({.role = "host", .userName = "Teacher", .passwordVerified = false});
    ASSERT_EQ(frame->screen(), "login");
    ui.type("passwordInput", "wrong");
    ui.tap("conformButton");
    EXPECT_EVENTUALLY(ui.shows(localized("EnterHostPasswordAgain")));
    EXPECT_EQ(ui.property("passwordInput", "text").toString(), "");
    EXPECT_EQ(frame->screen(), "login");

    ui.tap("cancelButton");
    EXPECT_FALSE(ui.shows(localized("EnterHostPasswordAgain")));
    ui.type("passwordInput", "teach");
    ui.press(Qt::Key_Return);
    ASSERT_EVENTUALLY(frame->screen() == "classroom");
    EXPECT_EQ(config().userPasswordEnter, "teach");
}

TEST_F(ClassicFrame, ThePasswordIsCheckedByRole)
{
    struct Case {
        const char* role;
        QString keyOfRole;
        QString typed;
        bool accepted;
    };
    const Case cases[] = {
        {"host", "teach", "teach", true},   {"host", "teach", "", false},        {"presenter", "", "anything", true},
        {"assistant", "a1", "a1", true},    {"assistant", "a1", "teach", false}, {"normal", "", "", true},
        {"normal", "1234", "12345", false}, {"invisible", "", "", false},
    };
    open({.role = "normal", .userName = "Pupil", .passwordVerified = false});
    for (const Case& each : cases) {
        Config& c = config();
        c.userRole = each.role;
        const QString role(each.role);
        const auto keyOf = [&](const char* owner) { return role == owner ? each.keyOfRole : QString("other"); };
        c.hostKey = keyOf("host");
        c.presenterKey = keyOf("presenter");
        c.assistantKey = keyOf("assistant");
        c.userKey = role == "normal" || role == "invisible" ? each.keyOfRole : "other";
        EXPECT_EQ(frame->verifyPassword(each.typed), each.accepted)
            << each.role << " typed " << each.typed.toStdString();
        c.passwordVerified = true;
        EXPECT_TRUE(frame->verifyPassword(each.typed));
        c.passwordVerified = false;
    }
}

TEST_F(ClassicFrame, AVerifiedLaunchGoesStraightInUnlessItsNameIsTooLong)
{
    open({.role = "normal", .userName = QString(101, 'x')});
    EXPECT_EQ(frame->screen(), "login");
    EXPECT_EQ(ui.property("nameInput", "text").toString(), "");
    EXPECT_FALSE(ui.has("passwordInput"));

    ui.type("nameInput", QString(100, 'y'));
    ui.tap("conformButton");
    ASSERT_EVENTUALLY(frame->screen() == "classroom");
    EXPECT_EQ(config().userName, QString(100, 'y'));
}

// Blanks would put a pupil in everybody's list without a name, whether they came with the launch or were typed.
TEST_F(ClassicFrame, ANameOfBlanksIsAskedForAgainAndAPaddedOneIsKeptAsTyped)
{
    open({.role = "normal", .userName = "   "});
    EXPECT_EQ(frame->screen(), "login");
    EXPECT_EQ(ui.property("nameInput", "text").toString(), "");

    ui.type("nameInput", "    ");
    ui.tap("conformButton");
    EXPECT_EQ(frame->screen(), "login");
    EXPECT_EQ(ui.property("nameInput", "text").toString(), "");

    ui.type("nameInput", " Li Lei ");
    ui.tap("conformButton");
    ASSERT_EVENTUALLY(frame->screen() == "classroom");
    EXPECT_EQ(config().userName, " Li Lei ");
}

TEST_F(ClassicFrame, ALoginThatAsksForThePasswordOffersNoNameOfBlanks)
{
    open({.role = "normal", .userName = "   ", .passwordVerified = false});
    EXPECT_EQ(frame->screen(), "login");
    EXPECT_EQ(ui.property("nameInput", "text").toString(), "");
}

TEST_F(ClassicFrame, TheColumnsFollowTheChannelCountAndTheSharingModules)
{
    struct Case {
        const char* channels;
        bool video;
        bool sharing;
        int left, right;
        QStringList leftColumn, rightColumn;
        int videoHeight;
    };
    const QStringList chat{"chat"}, video{"video"}, users{"userList"};
    const Case cases[] = {
        {"1", true, true, 255, 260, {"video", "userList"}, chat, 190},
        {"1", true, false, 260, 260, users, chat, 190},
        {"0", true, true, 260, 260, users, chat, 190},
        {"2", true, true, 260, 250, {"userList", "chat"}, video, 410},
        {"3", true, true, 260, 250, {"userList", "chat"}, video, 320},
        {"5", true, true, 260, 250, {"userList", "chat"}, video, 410},
        {"5", false, true, 260, 250, {"userList", "chat"}, {}, 410},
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
        EXPECT_EQ(frame->property("leftColumn").toStringList(), each.leftColumn);
        EXPECT_EQ(frame->property("rightColumn").toStringList(), each.rightColumn);
        EXPECT_EQ(frame->property("videoWindowMaxHeight").toInt(), each.videoHeight);
        EXPECT_EQ(frame->property("noneSharing").toBool(), !each.sharing);
        EXPECT_EQ(shows("hideRight"), !each.rightColumn.isEmpty());
        EXPECT_EQ(shows("switchWorkspace"), each.sharing);
        EXPECT_EQ(shows("docshare"), each.sharing);

        frame->logout();
        EXPECT_EVENTUALLY(left->size() == 1);
        frame->discard();
        frame = nullptr;
        facade.clear();
    }
}

TEST_F(ClassicFrame, EachRoleSeesItsOwnControls)
{
    struct Case {
        const char* role;
        bool sharing, localRecord, record, invite, hand, vote;
    };
    const Case cases[] = {
        {"host", true, true, true, true, false, true},           {"presenter", true, true, false, false, true, false},
        {"assistant", false, false, false, false, true, false},  {"normal", false, false, false, false, true, false},
        {"invisible", false, false, false, false, false, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.role);
        enter(each.role);
        for (const char* kind : {"docshare", "whiteboard", "screenshare", "mediashare"})
            EXPECT_EQ(shows(kind), each.sharing) << kind;
        EXPECT_EQ(shows("localRecord"), each.localRecord);
        EXPECT_EQ(shows("record"), each.record);
        EXPECT_EQ(shows("invite"), each.invite);
        EXPECT_EQ(shows("handup"), each.hand);
        EXPECT_EQ(shows("polling"), each.vote);
        EXPECT_EQ(shows("quiz"), each.vote);
        EXPECT_TRUE(shows("classNote") && shows("setting") && shows("more") && shows("exit"));
        EXPECT_TRUE(shows("minDesktop") && shows("closeDesktop"));

        // Losing a role re-lays the frame at once.
        if (QString(each.role) != "normal") {
            config().userRole = "normal";
            frame->updateLayout();
            EXPECT_FALSE(shows("docshare") || shows("record") || shows("invite") || shows("polling"));
            EXPECT_TRUE(shows("handup"));
        }
        frame->logout();
        EXPECT_EVENTUALLY(left->size() == 1);
        frame->discard();
        frame = nullptr;
        facade.clear();
    }
}

// A swap hides the shown group's title bar, with a pupil's page, zoom and save buttons; the way back brings it back to
// every role, as it was.
TEST_F(ClassicFrame, TheSharingTitleBarComesBackAfterASwapWhateverTheRole)
{
    for (const char* role : {"host", "normal"}) {
        SCOPED_TRACE(role);
        enter(role);
        frame->chooseKind("whiteboard");
        const QQuickItem* board = frame->whiteboard();
        ASSERT_TRUE(board->property("titleBarShown").toBool());
        frame->moveShareToVideoWindow();
        ASSERT_TRUE(frame->property("swapped").toBool());
        EXPECT_FALSE(board->property("titleBarShown").toBool());
        frame->moveVideoToVideoWindow();
        ASSERT_FALSE(frame->property("swapped").toBool());
        EXPECT_TRUE(board->property("titleBarShown").toBool());
        EXPECT_TRUE(board->property("titleBarTakesRoom").toBool());

        frame->logout();
        EXPECT_EVENTUALLY(left->size() == 1);
        frame->discard();
        frame = nullptr;
        facade.clear();
        left->clear();
    }
}

// A kind that the class turns to while the video fills the middle comes without its title bar too, and the kind it
// replaced gets its bar back, so that each has its list of tabs and its tools once the swap ends.
TEST_F(ClassicFrame, AKindTurnedToDuringASwapShowsItsTitleBarOnlyAfterIt)
{
    enter("host");
    frame->chooseKind("whiteboard");
    ASSERT_EVENTUALLY(frame->whiteboard()->num() == 1);
    const int board = frame->whiteboard()->currentAppearID();
    RCSharingBase* document = frame->createDocshare();
    document->setTabID(4343);
    frame->docShare()->addItem(document, "Lesson");
    const QQuickItem* boards = frame->whiteboard();
    const QQuickItem* documents = frame->docShare();

    frame->moveShareToVideoWindow();
    ASSERT_TRUE(frame->property("swapped").toBool());
    frame->setCurrentTabID(4343);
    ASSERT_EQ(frame->currentKind(), "docshare");
    EXPECT_FALSE(documents->property("titleBarShown").toBool());

    frame->moveVideoToVideoWindow();
    ASSERT_FALSE(frame->property("swapped").toBool());
    EXPECT_TRUE(documents->property("titleBarShown").toBool());
    frame->setCurrentTabID(board);
    ASSERT_EQ(frame->currentKind(), "whiteboard");
    EXPECT_TRUE(boards->property("titleBarShown").toBool());
    EXPECT_TRUE(boards->property("titleBarTakesRoom").toBool());
}

// One edition has no recording or invitation controls at all; a host's re-layout does not bring them back.
TEST_F(ClassicFrame, TheTibloEditionShowsNoRecordOrInviteButtonEvenToItsHost)
{
    enter("host", [] { config().customer = Config::customerTiblo; });
    ASSERT_TRUE(config().supportLocalRecord);
    for (int layout = 0; layout < 2; ++layout) {
        EXPECT_FALSE(shows("localRecord"));
        EXPECT_FALSE(shows("record"));
        EXPECT_FALSE(shows("invite"));
        EXPECT_TRUE(shows("polling"));
        frame->updateLayout();
    }
}

// This classroom lists no recordings to replay as live: a host's live class gets no playback bar with nothing to play.
TEST_F(ClassicFrame, ALiveClassHasNoPlaybackBar)
{
    enter("host");
    frame->showRecordHslider();
    config().isShowProcessHslider = 1;
    ui.advanceClock(3s);
    EXPECT_EQ(frame->recordHslider(), nullptr);
    EXPECT_FALSE(ui.has("RCRecordProcessHslider"));
}

TEST_F(ClassicFrame, ABackgroundMusicButtonGoesToThePresenterOrElseToTheHost)
{
    enter("host");
    frame->setBackGroundMusicButtonLayout(false);
    EXPECT_TRUE(shows("backgroundMusic"));
    frame->setBackGroundMusicButtonLayout(true);
    EXPECT_FALSE(shows("backgroundMusic"));
    config().userRole = "presenter";
    frame->setBackGroundMusicButtonLayout(true);
    EXPECT_TRUE(shows("backgroundMusic"));
    config().userRole = "assistant";
    frame->setBackGroundMusicButtonLayout(false);
    EXPECT_FALSE(shows("backgroundMusic"));
}

TEST_F(ClassicFrame, TheSpeakerComesBackAtTheVolumeItHadAndTheHandFollowsTheHost)
{
    enter("normal");
    mediaSettings().speakerVolume = 40;
    ui.tap("speaker");
    EXPECT_EQ(mediaSettings().speakerVolume, 0);
    EXPECT_EQ(mediaSettings().action, RCMediaSettings::SET_SPEAKER_VOLUME);
    ui.tap("speaker");
    EXPECT_EQ(mediaSettings().speakerVolume, 40);

    Recorder<NoBody> raised(*frame, RCMainFrameEvent::HAND_UP);
    ui.tap("handup");
    EXPECT_EQ(raised.size(), 1u);
    EXPECT_FALSE(frame->selects()->value("handup").toBool());
    frame->showHandDown();
    EXPECT_TRUE(frame->selects()->value("handup").toBool());
    EXPECT_EQ(raised.size(), 1u);

    frame->updateUserNum(12);
    EXPECT_EQ(frame->property("memberNum").toString(), "\uFF0812\uFF09");
}

// The sound that the settings bring back during a mute is the user's newer choice: the toggles stop saying muted, and
// the next click mutes it rather than bringing back the volume from before.
TEST_F(ClassicFrame, AVolumeChosenInTheSettingsDuringAMuteEndsTheMute)
{
    enter("normal");
    RCMediaSettings& media = mediaSettings();
    const auto muted = [&](const char* control) { return frame->selects()->value(control).toBool(); };
    const double chosen = aVolumeChosenDuringAMute(0.5);
    ASSERT_GT(chosen, 30);
    EXPECT_DOUBLE_EQ(SoundMixer::instance().volume(), chosen / 100);
    EXPECT_TRUE(muted("speaker")) << "nothing changes under the open settings";
    frame->settings().close();
    EXPECT_FALSE(muted("speaker"));
    EXPECT_TRUE(muted("mic")) << "the microphone's gain was not touched";

    ui.tap("speaker");
    EXPECT_EQ(media.speakerVolume, 0);
    ui.tap("speaker");
    EXPECT_EQ(media.speakerVolume, chosen);

    // The same for the microphone's gain; a settings visit that changes nothing keeps the mute.
    frame->settingButtonClickEventHandler();
    frame->settings().close();
    EXPECT_TRUE(muted("mic"));
    frame->settingButtonClickEventHandler();
    frame->settings().micBox().micGainHSliderChangeHandler(30);
    frame->settings().close();
    EXPECT_FALSE(muted("mic"));
    EXPECT_EQ(frame->tips()->value("mic").toString(), localized("MuteSelfMic"));
    frame->toggleMicrophoneMute();
    frame->toggleMicrophoneMute();
    EXPECT_EQ(media.micGain, 30);
}

// The settings are left open after a volume was chosen there during a mute: the next press of the toggle mutes that
// choice, and the volume from before the mute never comes back over it.
TEST_F(ClassicFrame, ATogglePressedBesideOpenSettingsMutesTheVolumeChosenThere)
{
    enter("normal");
    ui.skipDeviceGuide();
    RCMediaSettings& media = mediaSettings();
    const auto muted = [&](const char* control) { return frame->selects()->value(control).toBool(); };
    const double chosen = aVolumeChosenDuringAMute(0.7);
    RCMediaSetting& settings = frame->settings();
    ASSERT_GT(chosen, 45);

    ui.tap("speaker");
    EXPECT_TRUE(muted("speaker"));
    EXPECT_EQ(media.speakerVolume, 0);
    EXPECT_EQ(settings.speakerBox().volume(), 0);
    ui.tap("speaker");
    EXPECT_FALSE(muted("speaker"));
    EXPECT_EQ(media.speakerVolume, chosen);
    EXPECT_DOUBLE_EQ(SoundMixer::instance().volume(), chosen / 100);

    settings.micBox().micGainHSliderChangeHandler(30);
    frame->toggleMicrophoneMute();
    EXPECT_TRUE(muted("mic"));
    EXPECT_EQ(media.micGain, 0);
    frame->toggleMicrophoneMute();
    EXPECT_FALSE(muted("mic"));
    EXPECT_EQ(media.micGain, 30);
    EXPECT_TRUE(settings.isOpen());
}

// The settings stay open beside the frame. A mute or an unmute made meanwhile shows on their pages at once: a page
// that still said 40 % would have the user test a speaker that plays nothing.
TEST_F(ClassicFrame, OpenSettingsShowTheVolumeAndGainThatAMuteGives)
{
    enter("normal");
    ui.skipDeviceGuide();
    RCMediaSettings& media = mediaSettings();
    media.speakerVolume = 40;
    media.micGain = 70;
    ui.tap("setting");
    RCMediaSetting& settings = frame->settings();
    ASSERT_EQ(settings.speakerBox().volume(), 40);

    ui.tap("speaker");
    EXPECT_EQ(settings.speakerBox().volume(), 0);
    EXPECT_EQ(ui.property("volumeValue", "text").toString(), "0%");
    EXPECT_EQ(ui.property("volumeSlider", "value").toInt(), 0);
    ui.tap("speaker");
    EXPECT_EQ(settings.speakerBox().volume(), 40);

    ui.tap("micButton");
    ASSERT_EQ(settings.micBox().gain(), 70);
    frame->toggleMicrophoneMute();
    EXPECT_EQ(settings.micBox().gain(), 0);
    frame->toggleMicrophoneMute();
    EXPECT_EQ(settings.micBox().gain(), 70);
}

// The settings open again on the tab chosen last. The keys they take must not light another tab as well, nor stay on
// one that a click has left: a tab with the keys looks just like the chosen one.
TEST_F(ClassicFrame, OnlyTheChosenSettingsTabLooksChosenWhenTheSettingsOpenAgain)
{
    enter("host");
    ui.skipDeviceGuide();
    const QStringList tabs{"speakerButton", "micButton", "cameraButton", "classModeButton"};
    const auto lookChosen = [&] {
        QStringList lit;
        for (const QString& tab : tabs) {
            QQuickItem* button = findItems(tab).value(0);
            const auto* skin = button ? button->findChild<Skin*>() : nullptr;
            if (skin && (skin->property("hovered").toBool() || skin->property("selected").toBool()))
                lit << tab;
        }
        return lit;
    };
    const auto openSettings = [&] {
        ui.tap("setting");
        ui.advanceClock(1s); // the fade-in
        ui.waitFor("speakerButton");
        ui.hover("tabContent"); // the pointer rests on the page, away from the tabs
    };

    openSettings();
    ui.tap("cameraButton");
    ui.hover("tabContent");
    EXPECT_EQ(lookChosen(), QStringList{"cameraButton"});
    frame->settings().close();

    openSettings();
    EXPECT_EQ(frame->settings().selectedTab(), RCMediaSetting::Camera);
    EXPECT_EQ(lookChosen(), QStringList{"cameraButton"});
    ui.tap("micButton");
    ui.hover("tabContent");
    EXPECT_EQ(lookChosen(), QStringList{"micButton"});
    ui.press(Qt::Key_Escape);
    EXPECT_EVENTUALLY(!frame->settings().isOpen()) << "the keys are still the settings' own";
}

TEST_F(ClassicFrame, TheRecordingConflictPromptAnswersOnlyItsLatestQuestion)
{
    enter("host");
    Recorder<NoBody> cameraCloses(*frame, RCMainFrameEvent::CLOSE_CAMERA_RECORD);
    Recorder<NoBody> bothClose(*frame, RCMainFrameEvent::CLOSE_CAMERAMIC_RECORD);
    Recorder<NoBody> micResets(*frame, RCMainFrameEvent::RESET_MIC);
    Recorder<NoBody> cameraResets(*frame, RCMainFrameEvent::RESET_CAMERA);

    frame->showCloseCameraPrompt("close.camera.on.recording");
    frame->showCloseCameraPrompt("close.mic.on.recording");
    EXPECT_EVENTUALLY(ui.count("cancelButton") == 1);
    ui.tap("cancelButton");
    EXPECT_EQ(micResets.size(), 1u);
    EXPECT_TRUE(cameraResets.empty());

    frame->showCloseCameraPrompt("close.camera.on.recording");
    ui.tap("continueButton");
    EXPECT_EQ(cameraCloses.size(), 1u);

    frame->showCloseCameraPrompt("close.record.on.recording", 4);
    ui.tap("continueButton");
    EXPECT_EQ(bothClose.size(), 1u);
    EXPECT_EQ(cameraCloses.size(), 1u);

    for (const int kind : {1, 2, 3}) {
        frame->showCloseCameraPrompt("close.record.on.recording", kind);
        ui.waitFor("cancelButton");
        EXPECT_FALSE(ui.has("continueButton")) << kind;
    }
    ui.tap("closeButton");
    EXPECT_EVENTUALLY(!ui.has("cancelButton"));
    EXPECT_EQ(micResets.size() + cameraResets.size(), 1u);
}

// A phone reads the code off the screen. The code has a pixel a module and is shown several times larger: smoothed,
// the edge of every module went grey.
TEST_F(ClassicFrame, TheQrCodeBesideTheLogoLeadsAPhoneIntoThisClass)
{
    enter("normal");
    ui.hover("qr");
    ui.waitFor("qrCodeImg");
    const QImage shown = ui.grab("qrCodeImg").convertToFormat(QImage::Format_Grayscale8);
    ASSERT_GT(shown.width(), 2 * frame->property("qrCodeImg").value<QImage>().width());
    int grey = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (const uchar level : std::span(shown.constScanLine(y), shown.width()))
            grey += level > 16 && level < 240;
    EXPECT_EQ(grey, 0) << "of " << shown.width() * shown.height() << " pixels";
    const ZXing::Result read = ZXing::ReadBarcode(
        {shown.constBits(), shown.width(), shown.height(), ZXing::ImageFormat::Lum, int(shown.bytesPerLine())});
    ASSERT_TRUE(read.isValid());
    EXPECT_EQ(QString::fromStdWString(read.text()),
              QString("http://127.0.0.1:%1/mobile/?id=100001").arg(servers.ports().portal));
}

TEST_F(ClassicFrame, AFingerShowsTheQrCodeToTheRoomAndTakesItAway)
{
    enter("normal");
    // A finger rests a moment on the glass, and the frames drawn meanwhile hover what lies under it.
    const auto tap = [&](const QString& path) {
        static QPointingDevice* const screen = QTest::createTouchDevice();
        ui.waitFor(path);
        const QQuickItem* item = findItems(path).value(0);
        const QPoint at = item->mapToScene(item->boundingRect().center()).toPoint();
        QTest::touchEvent(&ui.stage(), screen).press(1, at);
        for (int frame = 0; frame < 3; ++frame) {
            ui.stage().grabWindow();
            settle(20ms);
        }
        QTest::touchEvent(&ui.stage(), screen).release(1, at);
        settle(100ms);
    };

    tap("qr");
    EXPECT_TRUE(ui.has("qrCodeImg"));
    tap("qr");
    EXPECT_FALSE(ui.has("qrCodeImg"));
    tap("qr");
    EXPECT_TRUE(ui.has("qrCodeImg"));
    tap("classLogo");
    EXPECT_FALSE(ui.has("qrCodeImg"));
}

// Both callouts are sized by what they hold: unsized, the code's caption lay on the frame and the menu was empty.
TEST_F(ClassicFrame, TheQrCalloutAndTheRightClickMenuShowTheirTextOnTheirPlates)
{
    enter("normal");
    ui.hover("classLogo");
    ui.hover("qr");
    ui.waitFor("qrCallout");
    EXPECT_TRUE(ui.bounds("qrCalloutPlate").contains(ui.bounds("qrCallout")));

    ui.rightClick("viewsDataSharing");
    ui.waitFor("contextMenuItem");
    EXPECT_GT(ui.bounds("contextMenuItem").width(), 100);
    EXPECT_TRUE(ui.bounds("contextMenu").contains(ui.bounds("contextMenuItem")));
}

// Right-clicked near the window's right or bottom edge, the menu was squeezed into the room left beside the pointer,
// its text cut short or gone; it comes in as far as it must instead, whole.
TEST_F(ClassicFrame, TheRightClickMenuOpensWholeInsideTheWindowNearItsEdges)
{
    enter("normal");
    ui.rightClick("viewsDataSharing");
    ui.waitFor("contextMenuItem");
    const QSizeF whole = ui.bounds("contextMenu").size();
    ASSERT_FALSE(ui.property("contextMenuItem", "truncated").toBool());
    ui.tap("viewsDataSharing", {0.1, 0.1});
    ASSERT_EVENTUALLY(!ui.has("contextMenuItem"));
    for (const QSize size : {QSize(1440, 900), QSize(900, 563)}) {
        ui.resizeWindow(size);
        settle(200ms);
        for (const QPointF at : {QPointF(0.995, 0.5), QPointF(0.5, 0.95), QPointF(0.995, 0.95)}) {
            ui.rightClick("bottomGroup", at);
            ui.waitFor("contextMenuItem");
            const QRectF menu = ui.bounds("contextMenu");
            const QRectF shown(QPointF(), ui.stage().size() / ui.stage().screenScale());
            EXPECT_TRUE(shown.contains(menu)) << size.width() << " at " << at.x() << ", " << at.y();
            EXPECT_NEAR(menu.width(), whole.width(), 1) << size.width() << " at " << at.x() << ", " << at.y();
            EXPECT_NEAR(menu.height(), whole.height(), 1) << size.width() << " at " << at.x() << ", " << at.y();
            EXPECT_FALSE(ui.property("contextMenuItem", "truncated").toBool());
            ui.tap("viewsDataSharing", {0.1, 0.1});
            ASSERT_EVENTUALLY(!ui.has("contextMenuItem"));
        }
    }
}

// The right button lies under the whole frame for its menu; pressed by mistake during a stroke, it took the stroke
// away from the board, which dropped it.
TEST_F(ClassicFrame, ARightPressDuringAStrokeNeitherEndsItNorOpensTheMenu)
{
    enter("host");
    ui.skipDeviceGuide();
    frame->chooseKind("whiteboard");
    ui.tap("brush_collection");
    const std::function<RCWhiteBoard*(QQuickItem*)> boardIn = [&](QQuickItem* item) {
        auto* board = qobject_cast<RCWhiteBoard*>(item);
        for (QQuickItem* child : item->childItems())
            board = board ? board : boardIn(child);
        return board;
    };
    const RCWhiteBoard* board = nullptr;
    ASSERT_EVENTUALLY((board = boardIn(ui.stage().contentItem())) && board->drawingArea()->canvas());
    ASSERT_FALSE(board->drawingArea()->getWhiteBoardData().contains("brush_"));

    const QRectF canvas = ui.bounds("canvas");
    const auto at = [&](qreal x, qreal y) {
        return QPointF(canvas.left() + x * canvas.width(), canvas.top() + y * canvas.height()).toPoint();
    };
    QTest::mousePress(&ui.stage(), Qt::LeftButton, {}, at(0.2, 0.5));
    QTest::mouseMove(&ui.stage(), at(0.3, 0.55));
    QTest::mousePress(&ui.stage(), Qt::RightButton, {}, at(0.4, 0.5));
    QTest::mouseMove(&ui.stage(), at(0.5, 0.6));
    QTest::mouseRelease(&ui.stage(), Qt::RightButton, {}, at(0.6, 0.5));
    QTest::mouseMove(&ui.stage(), at(0.7, 0.55));
    QTest::mouseRelease(&ui.stage(), Qt::LeftButton, {}, at(0.8, 0.5));
    settle(300ms);

    EXPECT_EQ(board->drawingArea()->getWhiteBoardData().count("brush_"), 1);
    EXPECT_FALSE(ui.has("contextMenuItem"));
}

// The right button's area lies over the whole frame, and a mouse area shows its own cursor: the pointer showed the
// arrow everywhere, over buttons, the board and the fields alike.
TEST_F(ClassicFrame, ThePointerShowsWhatLiesUnderItThroughTheRightButtonsArea)
{
    enter("host");
    ui.skipDeviceGuide();
    frame->chooseKind("whiteboard");
    ui.tap("brush_collection");
    ui.waitFor("canvas");
    const auto shapeOver = [&](const QString& path) {
        ui.hover(path);
        settle(100ms);
        return ui.stage().cursor().shape();
    };
    EXPECT_EQ(shapeOver("search"), Qt::PointingHandCursor);
    EXPECT_EQ(shapeOver("canvas"), Qt::BitmapCursor) << "the pen";
    EXPECT_EQ(shapeOver("chatInput"), Qt::IBeamCursor);
    EXPECT_EQ(shapeOver("memberNum"), Qt::ArrowCursor);

    ui.rightClick("canvas");
    ui.waitFor("contextMenuItem");
}

TEST_F(ClassicFrame, TheMoreMenuOpensTheHelpSiteAndTheMusicListOpensBesideTheClassButtons)
{
    enter("host");
    ui.tap("more");
    // The menu hangs right-aligned under its button.
    ASSERT_TRUE(ui.has("moreMenu/help"));
    EXPECT_NEAR(ui.bounds("moreMenu").right(), ui.bounds("more").right(), 1);
    EXPECT_NEAR(ui.bounds("moreMenu").top(), ui.bounds("more").bottom() + 3, 1);
    EXPECT_TRUE(ui.bounds("moreMenuPlate").contains(ui.bounds("moreMenu")));
    ui.tap("moreMenu/help");
    const QString helpSite = servers.portal().http().url("/help").toString();
    EXPECT_EQ(ui.openedLinks(), QStringList{helpSite});
    // Without a browser the user is told so, instead of waiting for a site that never comes.
    ui.setBrowser(false);
    ui.tap("more");
    ui.tap("moreMenu/help");
    ASSERT_EVENTUALLY(ui.shows(localized("webNoBrowser").arg(helpSite), "Alert"));
    ui.tap("Alert/ok");
    ASSERT_EVENTUALLY(!ui.has("Alert"));
    ui.setBrowser(true);

    frame->setBackGroundMusicButtonLayout(false);
    ui.tap("backgroundMusic");
    EXPECT_TRUE(frame->backgroundMusicList().isOpen());
    EXPECT_EQ(frame->backgroundMusicList().position(), QPointF(frame->width() - 415, 35));
    // An open list follows the frame's right side when the window narrows, so that it stays in sight.
    const qreal narrower = frame->width() - 300;
    ui.stage().resize(int(narrower), ui.stage().height());
    ASSERT_EVENTUALLY(frame->width() == narrower);
    EXPECT_EQ(frame->backgroundMusicList().position(), QPointF(narrower - 415, 35));
    EXPECT_LE(frame->backgroundMusicList().position().x() + frame->backgroundMusicList().width(), narrower);
    ui.tap("backgroundMusic");
    EXPECT_FALSE(frame->backgroundMusicList().isOpen());
    ui.tap("backgroundMusic");
    frame->setBackGroundMusicButtonLayout(true);
    EXPECT_FALSE(frame->backgroundMusicList().isOpen());
}

// A window narrower than the frame's columns shows the frame scaled down; its menus and the chat's list of addressees,
// which Qt opens outside the frame, shrink with it, and keep the size of their buttons and the width of the field.
TEST_F(ClassicFrame, ItsMenusAndListsShrinkWithAWindowThatShowsTheFrameScaledDown)
{
    enter("host");
    ui.tap("more");
    ASSERT_TRUE(ui.has("moreMenu/help"));
    const QRectF menu = ui.bounds("moreMenu");
    ui.tap("more");
    ASSERT_FALSE(ui.has("moreMenu/help"));

    ui.stage().resize(800, 500);
    ASSERT_EVENTUALLY(ui.stage().screenArea()->scale() < 0.8);
    ui.tap("more");
    ASSERT_TRUE(ui.has("moreMenu/help"));
    EXPECT_NEAR(ui.bounds("moreMenu").width(), menu.width(), 1);
    EXPECT_NEAR(ui.bounds("moreMenu").height(), menu.height(), 1);
    EXPECT_NEAR(ui.bounds("moreMenu").right(), ui.bounds("more").right(), 1);
    EXPECT_NEAR(ui.bounds("moreMenu").top(), ui.bounds("more").bottom() + 3, 1);
    ui.tap("moreMenu/help");

    ui.tap("speakTo");
    ASSERT_TRUE(ui.has("addressee"));
    const QRectF field = ui.bounds("speakTo");
    const QRectF entry = ui.bounds("addressee");
    EXPECT_NEAR(entry.width(), field.width(), 1);
    EXPECT_NEAR(entry.height(), 24, 1);
    EXPECT_NEAR(entry.left(), field.left(), 1);
}

// A pupil's answering bar fills the room between the side columns at every window size: it covers neither the
// chat's send button on the left nor the cameras on the right.
TEST_F(ClassicFrame, APupilsAnsweringBarLiesBetweenTheSideColumns)
{
    enter("normal");
    frame->showVoteNew(letterCard());
    ASSERT_NE(frame->votes().voteStudent(), nullptr);
    ui.advanceClock(1100ms);
    for (const QSize size : {QSize(1280, 720), QSize(1366, 768), QSize(1920, 1080), QSize(1024, 640)}) {
        ui.resizeWindow(size);
        ASSERT_EVENTUALLY(ui.bounds("bottomGroup").bottom() == size.height());
        ui.advanceClock(100ms);
        const QRectF bar = ui.bounds("RCVoteStudent");
        EXPECT_NEAR(bar.left(), ui.bounds("panelLeft").right(), 1) << size.width();
        EXPECT_NEAR(bar.right(), ui.bounds("panelRight").left(), 1) << size.width();
        EXPECT_NEAR(bar.bottom(), size.height() - 20, 1) << size.width();
    }
}

// A replay as live hands its class events to the class, so the music that it starts is the class's music: it must
// not play on once the replay has ended.
TEST_F(ClassicFrame, TheMusicOfAReplayAsLiveStopsForEverybodyWhenTheReplayEnds)
{
    MediaDevices::useTestDevices();
    const QString file = scratchPath("replayed.mp3");
    ASSERT_TRUE(Ffmpeg(QString("-f lavfi -i sine=520:d=120 \"%1\"").arg(file)).succeeds());
    Member anna(servers, UserType::Attendee, "Anna");
    anna.arrive();
    enter("host");
    ui.skipDeviceGuide();
    frame->setBackGroundMusicButtonLayout(false);
    ui.tap("backgroundMusic");
    ui.willChooseFile(file);
    ui.tap("addMusicButton");
    ASSERT_EVENTUALLY(ui.has("musicRow:replayed.mp3"));
    ui.tap("musicRow:replayed.mp3/playImg");
    ASSERT_EVENTUALLY(anna.hears(520) && testsignals::mixerPlays(520));

    Config& c = config();
    c.streamNameOfShamLive = "earlier";
    c.isOpenShamLive = true;
    facade.send(notify::RECORD_VIDEO_RESET);
    EXPECT_EVENTUALLY(!ui.property("musicRow:replayed.mp3", "playing").toBool());
    EXPECT_EVENTUALLY(!anna.hears(520) && !testsignals::mixerPlays(520));
}

TEST_F(ClassicFrame, TheClassEndIsAnnouncedTenMinutesAheadAndTheHostClosesTheClassFromTheLastPrompt)
{
    classEndsIn(15min);
    enter("host");
    Recorder<NoBody> closes(*frame, RCMainFrameEvent::CLOSE_CLASS);

    ui.advanceClock(299s);
    EXPECT_FALSE(ui.has("RCClassPrompt"));
    ui.advanceClock(1s);
    ui.waitFor("RCClassPrompt");
    EXPECT_FALSE(ui.has("classOverButton"));

    ui.advanceClock(600s);
    ui.waitFor("classOverButton");
    ui.advanceClock(60s);
    EXPECT_EQ(ui.count("RCClassPrompt"), 1);
    // So long a jump of the clock outlasts the link's keep-alive; the end can reach the class once it is back.
    ASSERT_EVENTUALLY(!config().offline || (ui.advanceClock(5s), false));
    ui.tap("classOverButton");
    EXPECT_EQ(closes.size(), 1u);
    EXPECT_EVENTUALLY(left->size() == 1);
}

// The class server may keep a pupil waiting after the portal has told the time: the warning still comes ten minutes
// before the end, not ten minutes plus the wait.
TEST_F(ClassicFrame, TheClassEndIsAnnouncedOnTimeAfterAWaitForTheClassServer)
{
    classEndsIn(15min);
    servers.conferences().stop();
    open({.role = "normal", .userName = "Dora"});
    ASSERT_EVENTUALLY(config().serverTime.has_value());
    ui.advanceClock(120s);
    ASSERT_TRUE(servers.conferences().restart());
    int waited = 120;
    ASSERT_EVENTUALLY(frame->screen() == "classroom" || (ui.advanceClock(1s), ++waited, false));
    ASSERT_LT(waited, 290);

    ui.advanceClock(Millis((299 - waited) * 1000));
    settle(200ms);
    EXPECT_FALSE(ui.has("RCClassPrompt"));
    ui.advanceClock(1s);
    ui.waitFor("RCClassPrompt");
}

// A laptop shut for a while sleeps through part of the class, and its ticks with it: on waking it hears of the end
// with everybody else, not later by the time it slept.
TEST_F(ClassicFrame, AComputerThatSleptThroughPartOfTheClassHearsOfItsEndOnTime)
{
    classEndsIn(15min);
    enter("host");
    ui.advanceClock(60s);
    EXPECT_FALSE(ui.has("RCClassPrompt"));

    Sleep::pass(5min);
    ui.advanceClock(1s);
    ui.waitFor("RCClassPrompt");
    EXPECT_FALSE(ui.has("classOverButton"));

    Sleep::pass(9min);
    ui.advanceClock(1s);
    ui.waitFor("classOverButton");
}

// A laptop shut while it waits for the class server counts the time asleep, as well as the time awake, against the
// class time that the portal told it before.
TEST_F(ClassicFrame, AComputerThatSleptOnTheWayIntoTheClassHearsOfItsEndOnTime)
{
    classEndsIn(15min);
    servers.conferences().stop();
    open({.role = "normal", .userName = "Dora"});
    ASSERT_EVENTUALLY(config().serverTime.has_value());
    Sleep::pass(8min);
    ASSERT_TRUE(servers.conferences().restart());
    ASSERT_EVENTUALLY(frame->screen() == "classroom" || (ui.advanceClock(1s), false));

    ui.advanceClock(1s);
    ui.waitFor("RCClassPrompt");
    EXPECT_FALSE(ui.has("classOverButton"));
}

// A wait for the class server that outlasts what was left of the class still brings the host the class-over prompt, at
// once, so that the class can be closed from it.
TEST_F(ClassicFrame, AClassThatEndedDuringTheWaitForTheClassServerIsOverAtOnce)
{
    classEndsIn(60s);
    servers.conferences().stop();
    open({.role = "host", .userName = "Hana"});
    ASSERT_EVENTUALLY(config().serverTime.has_value());
    ui.advanceClock(120s);
    ASSERT_TRUE(servers.conferences().restart());
    ASSERT_EVENTUALLY(frame->screen() == "classroom" || (ui.advanceClock(1s), false));

    ui.advanceClock(1s);
    ui.waitFor("classOverButton");
    ui.advanceClock(30s);
    EXPECT_EQ(ui.count("RCClassPrompt"), 1);
}

// The classic timing button, which the frames that keep the classic behaviour place and wire: the first press starts
// the class and opens the school's notice of it, a press while it runs asks before finishing the class.
TEST_F(ClassicFrame, TheTimingButtonStartsTheClassOpensTheSchoolsNoticeAndAsksBeforeFinishing)
{
    enter("host");
    config().startClassNotify = "https://school.example/started";
    Recorder<NoBody> closes(*frame, RCMainFrameEvent::CLOSE_CLASS);
    // The device guide of a live class comes up first.
    ASSERT_EVENTUALLY(ui.has("skipButton"));
    ui.tap("skipButton");

    frame->timingButtonClickEventHandler();
    EXPECT_EQ(ui.openedLinks(), QStringList{"https://school.example/started"});
    EXPECT_EQ(frame->skins()->value("timing").toString(), "classic/FinishClassButtonSkin");
    ui.advanceClock(3s);
    EXPECT_GE(frame->timeCount(), 3);
    EXPECT_EQ(frame->timingLabel(), RCMainFrameZivOr::changeToTime(frame->timeCount()));

    // A second press asks first, and the clock goes on meanwhile; going back keeps the class.
    frame->timingButtonClickEventHandler();
    ui.waitFor("RCFinishClassPrompt");
    EXPECT_TRUE(frame->timingRuns());
    EXPECT_TRUE(frame->selects()->value("timing").toBool());
    ui.tap("RCFinishClassPrompt/cancelButton");
    EXPECT_EVENTUALLY(!ui.has("RCFinishClassPrompt"));
    EXPECT_TRUE(closes.empty());
    EXPECT_EQ(ui.openedLinks().size(), 1);

    frame->timingButtonClickEventHandler();
    ui.tap("RCFinishClassPrompt/continueButton");
    EXPECT_EQ(closes.size(), 1u);
    EXPECT_EVENTUALLY(left->size() == 1);
}

TEST_F(ClassicFrame, AClockFromThePeersIsAWholeNumberOfSeconds)
{
    enter("normal");
    for (const auto& [text, shown] : std::initializer_list<std::pair<QString, QString>>{{"3725", "01:02:05"},
                                                                                        {"59.9", "00:00:59"},
                                                                                        {"abc", "00:00:00"},
                                                                                        {"360000", "100:00:00"},
                                                                                        {"-5", "00:00:00"}}) {
        frame->updateClassTime(text);
        EXPECT_EQ(frame->property("classTimeText").toString(), shown) << text.toStdString();
    }
}

TEST_F(ClassicFrame, ARecordingHostReportsOnceAndLeavesEvenIfThePortalNeverAnswers)
{
    int reports = 0;
    servers.portal().http().routeDeferred(MeetingDesk::RECORD_REPORT,
                                          [&](const HttpRequest&, const HttpServer::Respond&) { ++reports; });
    enter("host");
    Recorder<Logout> loggedOut(*frame, RCMainFrameEvent::LOG_OUT);
    Recorder<RecordRequest> stops(*frame, RCMainFrameEvent::RECORD_STOP);
    config().enableRecord = true;
    config().streamNameOfRecord = "100001_1_lesson";

    frame->logout();
    frame->logout(true);
    EXPECT_EVENTUALLY(reports == 1);
    EXPECT_EQ(stops.size(), 1u);
    EXPECT_TRUE(left->empty());
    EXPECT_FALSE(config().recordEndTime.isEmpty());

    ui.advanceClock(5s);
    EXPECT_EVENTUALLY(left->size() == 1);
    EXPECT_EQ(loggedOut.size(), 1u);
    EXPECT_EQ(frame->screen(), "ended");
    ui.advanceClock(10s);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(left->size(), 1u);
}

TEST_F(ClassicFrame, AReportedRecordingIsListedWithItsSignature)
{
    enter("host");
    config().enableRecord = true;
    config().streamNameOfRecord = "100001_1_lesson";
    config().recordStartTime = "2026-12-28 09:00:00";
    frame->logout();
    EXPECT_EVENTUALLY(left->size() == 1);
    ASSERT_EQ(servers.portal().recordings().size(), 1);
    EXPECT_EQ(servers.portal().recordings().first().configFile, "100001_1_lesson.xml");
    const HttpRequest report = servers.portal().http().requests(MeetingDesk::RECORD_REPORT).first();
    EXPECT_EQ(report.field("downloadUrl"), "");
    EXPECT_EQ(report.field("startTime"), "2026-12-28 09:00:00");
}

TEST_F(ClassicFrame, TheParametersAreAskedForUntilThePortalAnswers)
{
    servers.portal().http().failNext("/qz/meeting/getMeetingParam.do", 2);
    Recorder<NoBody> logins(facade, notify::CONNECT);
    open({.role = "normal", .userName = "Pupil"});
    ASSERT_EVENTUALLY(frame->screen() == "classroom");
    EXPECT_EQ(servers.portal().http().requests("/qz/meeting/getMeetingParam.do").size(), 3);
    EXPECT_EQ(servers.portal().http().requests("/qz/meeting/getMeetingParam.do").last().field("device"), "flashplayer");
    EXPECT_EQ(logins.size(), 1u);
}

// A launch of a class number that the portal does not know: the window says so, in either language, and stops
// asking, where it would otherwise say that it is connecting for ever and ask twice a second.
TEST_F(ClassicFrame, AClassThePortalDoesNotKnowIsSaidToBeUnknown)
{
    for (const char* locale : {"en_US", "zh_CN"}) {
        setTextLocale(locale);
        const QString path = "/qz/meeting/getMeetingParam.do";
        const qsizetype before = servers.portal().http().requests(path).size();
        Recorder<NoBody> logins(facade, notify::CONNECT);
        open({.role = "normal", .userName = "Pupil", .number = "999999"});
        ASSERT_EVENTUALLY(frame->statusText() == localized("mobileMeetingNotExit")) << locale;
        ui.advanceClock(5s);
        EXPECT_EQ(servers.portal().http().requests(path).size(), before + 1) << locale;
        EXPECT_EQ(frame->screen(), "connecting");
        EXPECT_TRUE(ui.shows(localized("mobileMeetingNotExit")));
        EXPECT_EQ(logins.size(), 0u);
        facade.clear();
        frame = nullptr;
    }
}

// The class server refuses the very first connection: the window says that it cannot reach the class and goes on
// trying, and speaks of no connection lost, as none was ever made.
TEST_F(ClassicFrame, AClassServerThatRefusesFromTheStartIsNotSaidToHaveBeenLost)
{
    TcpRelay conference{servers.ports().conference};
    conference.setRefusing(true);
    demoClass().setParameter("serverPort", QString::number(conference.port()));
    for (const auto& [locale, lost] : {std::pair{"en_US", "lost"}, std::pair{"zh_CN", "断开"}}) {
        setTextLocale(locale);
        open({.role = "normal", .userName = "Pupil"});
        ASSERT_EVENTUALLY(frame->statusText() == localized("StatusConnecting")) << locale;
        EXPECT_FALSE(frame->statusText().contains(QString::fromUtf8(lost))) << frame->statusText().toStdString();
        EXPECT_EQ(frame->screen(), "connecting");
        facade.clear();
        frame = nullptr;
    }
}

// A school's filter answers every address with its own page, which is well-formed enough to read as XML.
TEST_F(ClassicFrame, AFiltersPageIsNoClassParametersAndIsAskedPast)
{
    HttpServer filter;
    ASSERT_TRUE(filter.listen());
    filter.route("/", [](const HttpRequest&) {
        return HttpReply{200,
                         "<!DOCTYPE html><html><head><title>Blocked</title></head>"
                         "<body><p>This site is blocked by the school.</p></body></html>",
                         "text/html"};
    });
    Recorder<NoBody> logins(facade, notify::CONNECT);
    open({.role = "normal", .userName = "Pupil"});
    const QString portalPort = std::exchange(config().portalPort, QString::number(filter.port()));
    ASSERT_EVENTUALLY(filter.requests("/qz/meeting/getMeetingParam.do").size() >= 2);
    EXPECT_EQ(frame->screen(), "connecting");
    EXPECT_EQ(logins.size(), 0u);

    config().portalPort = portalPort;
    ASSERT_EVENTUALLY(frame->screen() == "classroom");
    EXPECT_EQ(logins.size(), 1u);
    EXPECT_EQ(config().mcuServerPort, servers.ports().conference);
}

// A server page saved with a byte order mark sends it ahead of the blank lines before the declaration.
TEST_F(ClassicFrame, ParametersAfterAByteOrderMarkAndBlankLinesAreRead)
{
    const QString path = "/qz/meeting/getMeetingParam.do";
    QObject owner;
    QByteArray parameters;
    http::post(&owner, servers.portal().http().url(path), {{"meetingNumber", Portal::DEMO_CLASS}},
               [&](const http::Response& response) { parameters = response.body; });
    ASSERT_EVENTUALLY(!parameters.isEmpty());
    const QByteArray page = "\xEF\xBB\xBF\r\n\r\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + parameters;
    servers.portal().http().answerNext(path, {200, page, "text/xml; charset=utf-8"});

    Recorder<NoBody> logins(facade, notify::CONNECT);
    open({.role = "normal", .userName = "Pupil"});
    ASSERT_EVENTUALLY(frame->screen() == "classroom");
    EXPECT_EQ(servers.portal().http().requests(path).size(), 2); // ours above and the client's one
    EXPECT_EQ(logins.size(), 1u);
    EXPECT_EQ(config().mcuServerPort, servers.ports().conference);
}

TEST_F(ClassicFrame, ServersKnownByTheirIpv6AddressesAreReached)
{
    const QHostAddress six(QHostAddress::LocalHostIPv6);
    const Ports& ports = servers.ports();
    TcpRelay portal{ports.portal, six}, conference{ports.conference, six}, media{ports.media, six},
        documents{ports.documents, six};
    const std::tuple<const char*, const char*, const TcpRelay&> named[] = {
        {"portalIP", "portalPort", portal},
        {"serverIp", "serverPort", conference},
        {"mediaServerAddr", "mediaServerPort", media},
        {"recordServerAddr", "recordServerPort", media},
        {"documentServerIp", "documentServerPort", documents},
    };
    for (const auto& [address, port, relay] : named) {
        demoClass().setParameter(address, "::1");
        demoClass().setParameter(port, QString::number(relay.port()));
    }

    open({.role = "normal", .userName = "Pupil"});
    ASSERT_EVENTUALLY(frame->screen() == "classroom");
    EXPECT_EQ(conference.acceptedCount(), 1);
    EXPECT_EVENTUALLY(media.acceptedCount() > 0);
    Log("Test").error("a line that reaches the document server");
    ui.advanceClock(10s);
    EXPECT_EVENTUALLY(documents.acceptedCount() > 0);
    EXPECT_EVENTUALLY(portal.acceptedCount() > 0);
}

TEST_F(ClassicFrame, WithoutAPortalAddressTheParametersWaitForOne)
{
    open({.role = "normal", .userName = "Pupil"});
    const QString portal = std::exchange(config().portalIP, "");
    ui.advanceClock(1200ms);
    EXPECT_EQ(frame->screen(), "connecting");
    config().portalIP = portal;
    ASSERT_EVENTUALLY(frame->screen() == "classroom");
}

// Left while it still waits for its parameters, a frame neither asks for them again nor joins when they could come.
TEST_F(ClassicFrame, AFrameLeftWhileItWaitsForItsParametersAsksForThemNoMore)
{
    const QString path = "/qz/meeting/getMeetingParam.do";
    open({.role = "normal", .userName = "Pupil"});
    const QString portal = std::exchange(config().portalIP, "");
    ui.advanceClock(1200ms);
    Recorder<NoBody> logins(*frame, RCMainFrameEvent::LOG_IN);
    frame->send(RCMainFrameEvent::PRE_LOG_OUT);
    const qsizetype asked = servers.portal().http().requests(path).size();

    config().portalIP = portal;
    ui.advanceClock(3s);
    QTest::qWait(300);
    EXPECT_EQ(servers.portal().http().requests(path).size(), asked);
    EXPECT_EQ(logins.size(), 0u);
}

// The answer to a request that was on its way when the frame was left must not join the class after all.
TEST_F(ClassicFrame, AnAnswerThatComesAfterTheFrameWasLeftJoinsNothing)
{
    const QString path = "/qz/meeting/getMeetingParam.do";
    TcpRelay slowPortal{servers.ports().portal};
    slowPortal.delay(600ms);
    open({.role = "normal", .userName = "Pupil"});
    config().portalPort = QString::number(slowPortal.port());
    ui.advanceClock(600ms);
    ASSERT_EVENTUALLY(servers.portal().http().requests(path).size() == 1);
    Recorder<NoBody> logins(*frame, RCMainFrameEvent::LOG_IN);
    frame->send(RCMainFrameEvent::PRE_LOG_OUT);

    QTest::qWait(1500);
    EXPECT_EQ(logins.size(), 0u);
    EXPECT_EQ(frame->screen(), "connecting");
}

TEST_F(ClassicFrame, KestrinKeepsItsGiftsOffUnlessTheClassNamesThem)
{
    for (const bool named : {false, true}) {
        demoClass().parameters.clear();
        if (named)
            demoClass().setParameter("enableGift", "true");
        DesktopShell::applyLaunch(servers.portal().launch({.role = "normal", .userName = "P", .customer = "kestrin"}),
                                  false);
        std::unique_ptr<RCMainFrameBase> made(createMainframe(nullptr));
        EXPECT_FALSE(config().enableGift);
        servers.configureFor(UserType::Attendee, "P");
        EXPECT_EQ(config().enableGift, named);
    }
}

// The booking button opens the deployment's page; with none set there is nothing for it to open.
TEST_F(ClassicFrame, KestrinOffersTheTeacherBookingOnlyWithABookingPage)
{
    const QString kept = settings().kestrinReservation;
    for (const auto& [page, offered] :
         {std::pair{QString(), false}, std::pair{QString("https://book.example"), true}}) {
        settings().kestrinReservation = page;
        DesktopShell::applyLaunch(servers.portal().launch({.role = "normal", .userName = "P", .customer = "kestrin"}),
                                  false);
        std::unique_ptr<RCMainFrameBase> made(createMainframe(nullptr));
        EXPECT_EQ(config().enableReserveTeacher, offered) << page.toStdString();
        EXPECT_EQ(config().reserveTeacherURL, page);
    }
    settings().kestrinReservation = kept;
}

} // namespace
} // namespace mirvala::test
