// The panel by itself, with the test in the mediator's place.
#include "classroom/screen/RCScreenSharing.h"
#include "classroom/screen/ScreenSharingMedator.h"
#include "devserver/plugins/FfmpegPublisher.h"
#include "foundation/Base64.h"
#include "runtime/Zlib.h"
#include "support/LocalServers.h"
#include "support/TcpRelay.h"
#include "support/XDesktop.h"
#include "support/ui/Ui.h"
#include "toolkit/FullScreenUtil.h"

#include <QJsonArray>
#include <QTest>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

namespace mirvala::test {
namespace {

using Event = RCScreenSharingEvent;

constexpr int CHANNEL = 7;
const QString FAST_STREAM = "42_7_9_screen";

class Panel : public testing::Test {
protected:
    static quint16 prepare(LocalServers& servers)
    {
        servers.startPlugins();
        config().userRole = "host";
        config().confID = "42";
        config().mediaServerAddr = config().recordServerAddr = LOOPBACK;
        config().mediaServerPort = config().recordServerPort = servers.media().port();
        return servers.capturePlugin().port();
    }

    RCScreenSharing& makePanel()
    {
        settings().capturePluginPort = pluginLine.port();
        return ui.show<RCScreenSharing>();
    }

    /// Connects a viewer that works the desktop, and waits until the desktop follows the pointer: input sent at once
    /// after the connection is not always seen by the desktop.
    ScreenViewer& workDesktop(XDesktop& desktop, QSizeF size)
    {
        auto& viewer = ui.show<ScreenViewer>(VNCSettings{.viewOnly = false});
        viewer.setSize(size);
        viewer.setStreamName("worked");
        viewer.connectAs(RFBRole::Publisher);
        const QPoint quarter(desktop.picture().width() / 4, desktop.picture().height() / 4);
        [&] {
            ASSERT_EVENTUALLY((ui.hover("remoteScreen", {0.2, 0.2}), ui.hover("remoteScreen", {0.25, 0.25}),
                               desktop.pointer() == quarter));
        }();
        return viewer;
    }

    /// The sharer's screen as a test picture of that size, published to `url`.
    static void publishPicturesOf(FfmpegPublisher& sharer, const QString& url, QSize resolution)
    {
        bool begun = false;
        sharer.start({"-re", "-f", "lavfi", "-i",
                      QString("testsrc=size=%1x%2:rate=15").arg(resolution.width()).arg(resolution.height())},
                     url, [&](bool outcome) { begun = outcome; });
        ASSERT_EVENTUALLY(begun);
    }

    void shareFast()
    {
        const size_t before = starts.size();
        ui.tap("fastSharingButton");
        ASSERT_EVENTUALLY(starts.size() > before);
        panel.fastScreenSharingPulish(CHANNEL, 9);
        ASSERT_EVENTUALLY(updates.size() > before && servers.media().isPublished(FAST_STREAM));
    }

    LocalServers servers;
    TcpRelay pluginLine{prepare(servers)};
    Ui ui{"desktop"};
    RCScreenSharing& panel = makePanel();
    Recorder<Event> starts{panel, Event::SS_START};
    Recorder<Event> updates{panel, Event::SS_UPDATE};
    Recorder<Event> stops{panel, Event::SS_STOP};
    Recorder<NoBody> downloads{panel, PLUG_IN_DOWNLOAD};
};

TEST_F(Panel, AsksForTheMissingPluginOnceAndStartsWhenItAppears)
{
    ui.screenshot("screen-buttons");
    pluginLine.setRefusing(true);
    ui.tap("sharingButton");
    EXPECT_FALSE(ui.has("fastSharingButton"));
    ASSERT_EVENTUALLY(downloads.size() == 1);
    ui.screenshot("screen-button-selected");
    ASSERT_EVENTUALLY((Clock::advance(ScreenPluginLink::RETRY_PERIOD), pluginLine.acceptedCount() > 4));
    EXPECT_TRUE(starts.empty());

    pluginLine.setRefusing(false);
    EXPECT_EVENTUALLY(starts.size() == 1);
    EXPECT_EQ(downloads.size(), 1u);

    pluginLine.cut();
    EXPECT_EVENTUALLY(stops.size() == 1 && ui.has("fastSharingButton"));
    EXPECT_EQ(downloads.size(), 1u);
}

TEST_F(Panel, RefusesAnOldPluginAndAsksAgainAtTheNextClick)
{
    servers.capturePlugin().version = 11;
    ui.tap("fastSharingButton");
    ASSERT_EVENTUALLY(downloads.size() == 1);
    EXPECT_TRUE(starts.empty());

    servers.capturePlugin().version = 1000;
    ui.tap("sharingButton");
    EXPECT_EVENTUALLY(starts.size() == 1);
}

TEST_F(Panel, NothingStartsAfterTheUserHasSaidNo)
{
    // A refusal leaves the connection open, so that the next click asks for the version at once.
    servers.capturePlugin().version = 11;
    ui.tap("sharingButton");
    ASSERT_EVENTUALLY(downloads.size() == 1);
    servers.capturePlugin().version = 12;

    panel.toggleSharing();
    panel.toggleSharing();
    settle(300ms);
    EXPECT_TRUE(starts.empty());

    panel.publish(CHANNEL);
    EXPECT_FALSE(panel.connected());
    EXPECT_EQ(stops.back().channel, CHANNEL);
}

TEST_F(Panel, EveryEndOfFastSharingStopsTheCapture)
{
    const std::function<void()> endings[] = {
        [&] { ui.tap("fastSharingButton"); }, [&] { panel.disableSharingControl(true); },
        [&] { panel.releaseChannel(); },      [&] { panel.stop(); },
        [&] { panel.prepareForQuit(); },
    };
    for (const auto& end : endings) {
        panel.disableSharingControl(false);
        shareFast();
        EXPECT_EQ(updates.back().url, servers.media().url() + "/qzMedia/" + FAST_STREAM);
        end();
        ASSERT_EVENTUALLY(!servers.media().isPublished(FAST_STREAM));
    }
    EXPECT_EQ(stops.size(), 3u);
}

TEST_F(Panel, ADoubleClickOnAShareButtonStartsOneSharingThatGoesOn)
{
    // Stop takes the place of start: the second click of a double click would end what the first began.
    ui.doubleTap("fastSharingButton");
    ASSERT_EVENTUALLY(starts.size() == 1);
    EXPECT_TRUE(ui.property("fastSharingButton", "selected").toBool());
    ui.tap("fastSharingButton");
    ASSERT_EVENTUALLY(stops.size() == 1 && ui.has("sharingButton"));

    ui.doubleTap("sharingButton");
    ASSERT_EVENTUALLY(starts.size() == 2);
    settle(300ms);
    EXPECT_EQ(stops.size(), 1u);
    EXPECT_TRUE(ui.property("sharingButton", "selected").toBool());
}

TEST_F(Panel, AFailedCaptureGivesTheChannelBack)
{
    servers.media().reject();
    ui.tap("fastSharingButton");
    ASSERT_EVENTUALLY(starts.size() == 1);
    panel.fastScreenSharingPulish(CHANNEL, 9);
    ASSERT_EVENTUALLY(stops.size() == 1);
    EXPECT_TRUE(updates.empty());
    EXPECT_FALSE(ui.property("fastSharingButton", "selected").toBool());
}

TEST_F(Panel, FitsTheFastVideoAndTakesItToFullScreenAndBack)
{
    const QString url = servers.media().url() + "/qzMedia/" + FAST_STREAM;
    panel.netConnection(url, {1920, 1080});
    ui.waitFor("fastVideo");
    EXPECT_FALSE(ui.has("sharingButton"));
    panel.setSize({800, 600});
    EXPECT_EQ(ui.bounds("fastVideo"), QRectF(0, 75, 800, 450));

    ui.tap("fullScreenButton");
    ASSERT_TRUE(FullScreenUtil::isFullScreen());
    EXPECT_EVENTUALLY(ui.property("fastVideo", "width").toInt() == ui.stage().popupLayer()->width());
    panel.stop();
    EXPECT_FALSE(FullScreenUtil::isFullScreen());
    EXPECT_EVENTUALLY(servers.media().connectionCount() == 0);

    // A panel taller than wide, as in a narrow window, gives the same full screen.
    panel.netConnection(url, {1920, 1080});
    ui.waitFor("fastVideo");
    panel.setSize({400, 600});
    ui.tap("fullScreenButton");
    EXPECT_EVENTUALLY(ui.property("fastVideo", "width").toInt() == ui.stage().popupLayer()->width());
    panel.stop();

    panel.netConnection(url, {1024, 768});
    ui.waitFor("fastVideo");
    panel.setSize({800, 600});
    EXPECT_EQ(ui.bounds("fastVideo"), QRectF(0, 0, 800, 600));
}

// The channel tells the sharer's resolution when the sharing began; a projector plugged in later changes the shape of
// the pictures, which the class sees as they are and not squeezed into the old shape.
TEST_F(Panel, AFastVideoTakesTheShapeOfItsPicturesWhenTheSharersResolutionChanges)
{
    const QString url = servers.media().url() + "/qzMedia/" + FAST_STREAM;
    FfmpegPublisher sharer;
    const auto shareAt = [&](QSize resolution) { publishPicturesOf(sharer, url, resolution); };
    shareAt({1280, 720});
    panel.setSize({800, 600});
    panel.netConnection(url, {1024, 768});
    ui.waitFor("fastVideo");
    EXPECT_EVENTUALLY(ui.property("fastVideo", "videoWidth").toInt() == 1280);
    EXPECT_EVENTUALLY(ui.bounds("fastVideo") == QRectF(0, 75, 800, 450));

    ui.tap("fullScreenButton");
    ASSERT_TRUE(FullScreenUtil::isFullScreen());
    const QSizeF monitor = ui.stage().popupLayer()->size();
    EXPECT_EVENTUALLY(ui.bounds("fastVideo").size() == QSizeF(monitor.width(), monitor.width() * 720 / 1280));
    panel.stop();
    sharer.stop();
}

// A sharer who turns her screen from upright to wide while the class watches it in full screen: the video fills the
// width of the viewer's monitor again, and is not left a strip of the upright shape's width.
TEST_F(Panel, AFastVideoInFullScreenFollowsTheSharersScreenTurned)
{
    const QString url = servers.media().url() + "/qzMedia/" + FAST_STREAM;
    FfmpegPublisher sharer;
    const auto shareAt = [&](QSize resolution) { publishPicturesOf(sharer, url, resolution); };
    shareAt({600, 1000});
    panel.setSize({800, 600});
    panel.netConnection(url, {600, 1000});
    ui.waitFor("fastVideo");
    ASSERT_EVENTUALLY(ui.property("fastVideo", "videoWidth").toInt() == 600);
    ui.tap("fullScreenButton");
    ASSERT_TRUE(FullScreenUtil::isFullScreen());
    const QSizeF monitor = ui.stage().popupLayer()->size();
    EXPECT_EVENTUALLY(ui.bounds("fastVideo").size() == QSizeF(monitor.height() * 600 / 1000, monitor.height()));

    shareAt({1280, 720});
    ASSERT_EVENTUALLY(ui.property("fastVideo", "videoWidth").toInt() == 1280);
    EXPECT_EVENTUALLY(ui.bounds("fastVideo").size() == QSizeF(monitor.width(), monitor.width() * 720 / 1280));
    EXPECT_EQ(ui.bounds("fastVideo").center(), QRectF(QPointF(), monitor).center());

    // Back in the panel, which the window's return from full screen may have resized.
    FullScreenUtil::exitFullScreen();
    const auto fitsThePanel = [&] {
        const QRectF inPanel = ui.bounds("RCScreenSharing");
        const QRectF video = ui.bounds("fastVideo");
        return video.size() == QSizeF(1280, 720).scaled(inPanel.size(), Qt::KeepAspectRatio) &&
               video.center() == inPanel.center();
    };
    EXPECT_EVENTUALLY(fitsThePanel());
    panel.stop();
    sharer.stop();
}

// A shared video taken to full screen on a monitor stood upright still fills the monitor once it is turned back.
TEST_F(Panel, AFastVideoTakenToFullScreenUprightFillsTheMonitorTurnedBack)
{
    const QJsonObject before = monitors();
    ASSERT_FALSE(before["screens"].toArray().isEmpty());
    panel.netConnection(servers.media().url() + "/qzMedia/" + FAST_STREAM, {1920, 1080});
    ui.waitFor("fastVideo");
    const auto turnTo = [&](QSize monitor) {
        setMonitorSize(before, monitor);
        ui.stage().handle()->setWindowState(Qt::WindowFullScreen);
        ASSERT_EVENTUALLY(ui.stage().size() == monitor);
        settle();
    };
    turnTo({1080, 1920});
    ui.tap("fullScreenButton");
    ASSERT_TRUE(FullScreenUtil::isFullScreen());
    for (const QSize monitor : {QSize(1080, 1920), QSize(1920, 1080)}) {
        turnTo(monitor);
        const qreal high = monitor.width() * 1080.0 / 1920;
        EXPECT_EQ(ui.bounds("fastVideo"), QRectF(0, (monitor.height() - high) / 2, monitor.width(), high))
            << monitor.width() << "x" << monitor.height();
    }
    panel.stop();
    setMonitors(before);
}

// The sharer goes on sharing while a viewer's link to the media server is down, so the viewer plays again once the
// server is back; after stop() it stays away.
TEST_F(Panel, AFastVideoPlaysAgainOnceTheMediaServerIsBack)
{
    const auto serverAway = [&] {
        servers.media().stop();
        settle(100ms);
        Clock::advance(FastScreenPlayer::RECONNECT_DELAY);
        settle(100ms);
    };
    panel.netConnection(servers.media().url() + "/qzMedia/" + FAST_STREAM, {1920, 1080});
    ASSERT_EVENTUALLY(servers.media().playerCount(FAST_STREAM) == 1);

    serverAway();
    ASSERT_TRUE(servers.media().listen(servers.media().port()));
    EXPECT_EVENTUALLY(servers.media().playerCount(FAST_STREAM) == 1 ||
                      (Clock::advance(FastScreenPlayer::RECONNECT_DELAY), false));

    serverAway();
    panel.stop();
    ASSERT_TRUE(servers.media().listen(servers.media().port()));
    Clock::advance(3 * FastScreenPlayer::RECONNECT_DELAY);
    settle(300ms);
    EXPECT_EQ(servers.media().connectionCount(), 0);
}

TEST_F(Panel, PlaysARecordingWithoutAskingForAKeyFrameUntilItsSharingEnds)
{
    ScreenSharingMedator mediator(3, panel);
    NetConnection connection;
    connection.open(servers.media().url());
    ASSERT_EVENTUALLY(connection.connected());
    NetStream recording(&connection);
    recording.publish("lesson", NetStream::PublishMode::Record);
    const QByteArray redFill = hex("0000 0001  0000 0000 0010 0009 00000007  80 00f8");
    recording.sendMessage("onData", amf::Object{{"data", Base64::encode("before the key frame")}});
    recording.sendMessage("onKeyFrame",
                          amf::Object{{"width", 16}, {"height", 9}, {"key", Base64::encode(zlib::compress({}))}});
    recording.sendMessage("onData", amf::Object{{"data", Base64::encode(redFill)}});
    ASSERT_EVENTUALLY(servers.media().messages("onData").size() == 2);
    recording.close();
    ASSERT_EVENTUALLY(!servers.media().isPublished("lesson"));

    Recorder keyRequests(panel, Event::SS_REQUEST_KEYFRAME);
    ApplicationFacade::getInstance().send(notify::PUBLISH_SCREEN, "lesson");
    EXPECT_EVENTUALLY(ui.grab().pixel(ui.stage().width() / 2, ui.stage().height() / 2) == 0xFFFF0000);
    EXPECT_TRUE(keyRequests.empty());
    // The recording moving to another tab leaves the screen for when it comes back.
    ApplicationFacade::getInstance().send(notify::STOP_SCREEN_SHARING);
    EXPECT_TRUE(panel.connected());

    // No channel stands for a recorded sharing, so its end in the recording is all that takes the picture away.
    ApplicationFacade::getInstance().send(notify::UNPUBLISH_SCREEN, "lesson");
    EXPECT_FALSE(panel.connected());
    EXPECT_NE(ui.grab().pixel(ui.stage().width() / 2, ui.stage().height() / 2), 0xFFFF0000);
    EXPECT_TRUE(ui.has("sharingButton"));
}

TEST_F(Panel, AViewerTooSmallForTheDesktopScrollsAndForwardsThePointer)
{
    XDesktop desktop({2000, 1500});
    desktop.draw(slide({2000, 1500}, 1));
    auto& viewer = ui.show<ScreenViewer>(VNCSettings{.viewOnly = false});
    viewer.setSize({400, 300});
    viewer.setStreamName("big");
    viewer.connectAs(RFBRole::Publisher);
    ui.waitFor("scrollAcross");
    EXPECT_EQ(ui.bounds("remoteScreen"), QRectF(0, 0, 500, 375));

    ui.tap("remoteScreen", {0.2, 0.4});
    EXPECT_EVENTUALLY(desktop.pointer() == QPoint(400, 600));

    // The wheel of a user who works the remote screen is that screen's: it reaches the desktop where it turns and
    // leaves the viewer where it was.
    ui.wheel("remoteScreen", -2);
    EXPECT_EVENTUALLY((desktop.pointer() - QPoint(1000, 750)).manhattanLength() <= 4);
    EXPECT_EQ(ui.bounds("remoteScreen"), QRectF(0, 0, 500, 375));

    ui.hover("ScreenViewer", {0.97, 0.5});
    EXPECT_EVENTUALLY(ui.bounds("remoteScreen").x() == -100 && desktop.pointer().x() > 1900);
    ui.screenshot("screen-scrolled");
}

// A touchpad, or a wheel that spins freely, turns in small parts. On a worked screen they add up to notches of the
// desktop's wheel in the way that they go, upright and sideways.
TEST_F(Panel, SmallTurnsOfTheWheelAddUpToNotchesOnAWorkedScreen)
{
    XDesktop desktop;
    workDesktop(desktop, ui.stage().size());

    const struct {
        QPoint angle;
        int parts;
        QList<int> buttons;
    } turns[] = {
        {{0, -40}, 9, {5, 5, 5}},
        // Backwards: the part left over from the other way does not hold it up.
        {{0, 100}, 1, {}},
        {{0, -30}, 4, {5}},
        {{0, 20}, 5, {}},
        {{0, 20}, 1, {4}},
        {{50, 0}, 3, {6}},
        {{-120, 0}, 2, {7, 7}},
        {{-130, 10}, 1, {7}},
    };
    QList<int> pressed;
    for (const auto& [angle, parts, buttons] : turns) {
        for (int part = 0; part < parts; ++part)
            ui.wheel("remoteScreen", angle);
        pressed += buttons;
        EXPECT_EVENTUALLY(desktop.buttonsPressed() == pressed) << angle.x() << ',' << angle.y() << " x " << parts;
    }

    // A touchpad that also gives its distance in pixels.
    for (int part = 0; part < 4; ++part)
        ui.touchpadScroll("remoteScreen", {0, -30});
    EXPECT_EVENTUALLY(desktop.buttonsPressed() == pressed + QList{5});
}

// The desktop holds a key for as long as the user does. The release reaches it after the pointer has left the
// screen too, and when the window loses the keyboard before the release, the desktop lets go at once.
TEST_F(Panel, AWorkedDesktopHoldsNoKeyThatTheUserHasLetGo)
{
    XDesktop desktop;
    workDesktop(desktop, {400, 300});
    const auto held = [&] {
        QList<quint32> keysyms = desktop.keysHeld();
        std::sort(keysyms.begin(), keysyms.end());
        return keysyms;
    };

    ui.hover("remoteScreen");
    QTest::keyPress(&ui.stage(), Qt::Key_Shift);
    ASSERT_EVENTUALLY(held() == QList<quint32>{0xFFE1});
    QTest::mouseMove(&ui.stage(), {600, 450});
    QTest::keyRelease(&ui.stage(), Qt::Key_Shift);
    EXPECT_EVENTUALLY(held().isEmpty());

    ui.hover("remoteScreen");
    QTest::keyPress(&ui.stage(), Qt::Key_Control);
    QTest::keyPress(&ui.stage(), Qt::Key_Left, Qt::ControlModifier);
    ASSERT_EVENTUALLY(held() == QList<quint32>({0xFF51, 0xFFE3}));
    // Another program takes the keyboard, and the releases go there.
    QWindowSystemInterface::handleWindowActivated(nullptr, Qt::ActiveWindowFocusReason);
    EXPECT_EVENTUALLY(held().isEmpty());
}

// A drag that leaves the screen goes on to its release; a drag on a screen that goes out of sight, as when another
// tab is shown, ends on the desktop too.
TEST_F(Panel, AWorkedDesktopHoldsNoButtonThatTheScreenNoLongerHas)
{
    XDesktop desktop;
    auto& viewer = workDesktop(desktop, {400, 300});
    const QPoint onScreen = ui.bounds("remoteScreen").center().toPoint();

    QTest::mousePress(&ui.stage(), Qt::LeftButton, {}, onScreen);
    ASSERT_EVENTUALLY(desktop.buttonsHeld() == QList{1});
    QTest::mouseMove(&ui.stage(), {600, 450});
    QTest::mouseRelease(&ui.stage(), Qt::LeftButton, {}, {600, 450});
    EXPECT_EVENTUALLY(desktop.buttonsHeld().isEmpty());
    EXPECT_EQ(desktop.pointer(), QPoint(639, 479)) << "released at the screen's edge";

    QTest::mousePress(&ui.stage(), Qt::LeftButton, {}, onScreen);
    QTest::mousePress(&ui.stage(), Qt::RightButton, {}, onScreen);
    QTest::mouseRelease(&ui.stage(), Qt::LeftButton, {}, onScreen);
    ASSERT_EVENTUALLY(desktop.buttonsHeld() == QList{3}) << "the other button is still held";
    viewer.setVisible(false);
    EXPECT_EVENTUALLY(desktop.buttonsHeld().isEmpty());
    QTest::mouseRelease(&ui.stage(), Qt::RightButton, {}, onScreen);
}

// When the sharing ends, or the viewer connects anew, in the middle of a drag with Shift held, the desktop is let go
// of both, and the next connection starts with nothing held.
TEST_F(Panel, AWorkedDesktopHoldsNothingOnceTheViewerLeavesIt)
{
    XDesktop desktop;
    auto& viewer = workDesktop(desktop, {400, 300});
    const QPoint onScreen = ui.bounds("remoteScreen").center().toPoint();
    const auto hold = [&] {
        ui.hover("remoteScreen");
        QTest::keyPress(&ui.stage(), Qt::Key_Shift);
        QTest::mousePress(&ui.stage(), Qt::LeftButton, Qt::ShiftModifier, onScreen);
    };

    hold();
    ASSERT_EVENTUALLY(desktop.buttonsHeld() == QList{1} && desktop.keysHeld() == QList<quint32>{0xFFE1});
    viewer.disconnectClient();
    EXPECT_EVENTUALLY(desktop.buttonsHeld().isEmpty() && desktop.keysHeld().isEmpty());
    QTest::mouseRelease(&ui.stage(), Qt::LeftButton, Qt::ShiftModifier, onScreen);
    QTest::keyRelease(&ui.stage(), Qt::Key_Shift);

    viewer.connectAs(RFBRole::Publisher);
    ASSERT_EVENTUALLY(viewer.onAir());
    hold();
    ASSERT_EVENTUALLY(desktop.buttonsHeld() == QList{1} && desktop.keysHeld() == QList<quint32>{0xFFE1});
    viewer.connectAs(RFBRole::Publisher);
    EXPECT_EVENTUALLY(desktop.buttonsHeld().isEmpty() && desktop.keysHeld().isEmpty());
}

// A pupil who watches a screen too big for the panel reads it with the wheel as any scrolled page, up to its ends.
TEST_F(Panel, TheWheelScrollsAWatchedScreenTooBigForTheViewerAndStopsAtItsEnds)
{
    XDesktop desktop({2000, 1500});
    desktop.draw(slide({2000, 1500}, 1));
    auto& viewer = ui.show<ScreenViewer>();
    viewer.setSize({400, 300});
    viewer.setStreamName("big");
    viewer.connectAs(RFBRole::Publisher);
    ui.waitFor("scrollDown");
    ASSERT_EQ(ui.bounds("remoteScreen"), QRectF(0, 0, 500, 375));

    // In the middle of the viewer, where the pointer moves nothing by itself.
    ui.hover("ScreenViewer");
    ui.wheel("ScreenViewer", -1);
    EXPECT_EVENTUALLY(ui.bounds("remoteScreen").y() < 0);
    EXPECT_EQ(ui.bounds("remoteScreen").x(), 0) << "an upright wheel scrolls down, not across";
    ui.wheel("ScreenViewer", -20);
    EXPECT_EVENTUALLY(ui.bounds("remoteScreen").y() == -75) << "no further than the screen's foot";
    ui.wheel("ScreenViewer", 20);
    EXPECT_EVENTUALLY(ui.bounds("remoteScreen").y() == 0);

    // A touchpad moves by its own pixels, sideways too.
    ui.touchpadScroll("ScreenViewer", {-30, -12});
    EXPECT_EVENTUALLY(ui.bounds("remoteScreen").topLeft() == QPointF(-30, -12));
}

TEST(ScrollAxis, FollowsTheRemotePointerAndMovesNearAnEdge)
{
    const ScrollAxis across{Qt::Horizontal, 400, 1000, 200};
    EXPECT_EQ(across.following(100), 0);
    EXPECT_EQ(across.following(400), 200);
    EXPECT_EQ(across.following(590), 290);
    EXPECT_EQ(across.following(990), 600);

    const ScrollAxis down{Qt::Vertical, 200, 800, 300};
    EXPECT_NEAR(down.nearEdge(325), 281.35, 0.01);
    EXPECT_EQ(down.nearEdge(400), 300);
    EXPECT_NEAR(down.nearEdge(475), 319.65, 0.01);
}

} // namespace
} // namespace mirvala::test
