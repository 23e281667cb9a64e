// The channel logic on links that are slow or down, with a real client as the other node.
#include "VideoTest.h"
#include "classroom/video/file/FileNetStream.h"
#include "classroom/video/file/RCVideoWndCellP2p.h"
#include "devserver/http/HttpServer.h"
#include "foundation/MobileValue.h"
#include "meeting/entities/RCConferenceApe.h"
#include "meeting/entities/RCVideoApe.h"
#include "meeting/proxies/MeetingProxy.h"
#include "protocol/pdu/PduCodec.h"
#include "streaming/MediaTime.h"
#include "streaming/NetConnection.h"
#include "streaming/NetStream.h"
#include "streaming/TestSignals.h"
#include "support/MediaPeers.h"
#include "support/TcpRelay.h"
#include "support/frame/BareFrame.h"
#include "support/ui/Lesson.h"

namespace mirvala::test {
namespace {

class Channels : public VideoTest {
protected:
    void SetUp() override
    {
        auto& frame = ui.show<FrameWithVideo>();
        group = frame.video();
        frame.join(servers, UserType::Attendee, "Anna", [this] {
            config().mcuServerPort = conferenceLine.port();
            config().mediaServerPort = mediaLine.port();
        });
        ASSERT_EVENTUALLY(group->clip().connected() && row(0));
    }

    /// The host enters and takes the first channel.
    void enterHostWithCamera()
    {
        servers.portal().find(Portal::DEMO_CLASS)->setParameter("autoOpenStream", "true");
        host.emplace(servers, UserType::Host, "Teacher");
        ASSERT_EVENTUALLY(media().isPublished("100001_983041"));
    }

    void cutMedia()
    {
        mediaLine.setRefusing(true);
        mediaLine.cut();
        ASSERT_EVENTUALLY(!group->clip().connected());
    }

    void restoreMedia()
    {
        mediaLine.setRefusing(false);
        Clock::advance(5s);
        ASSERT_EVENTUALLY(group->clip().connected());
    }

    void loseLink()
    {
        conferenceLine.setRefusing(true);
        conferenceLine.cut();
        ASSERT_EVENTUALLY(group->streams().empty());
    }

    void rejoin()
    {
        conferenceLine.setRefusing(false);
        Clock::advance(5s);
        ASSERT_EVENTUALLY(group->clip().connected() && row(0));
    }

    /// Whether the own node publishes exactly these devices on the first row, under the node id of the current join.
    bool sendsOnFirstRow(bool video, bool audio)
    {
        RCVideoWndCell& own = cell(0);
        return row(0)->owner == config().nodeID && row(0)->status == CGS_OPENNED && own.nodeId == config().nodeID &&
               own.publisher().publishesVideo() == video && own.publisher().publishesAudio() == audio &&
               media().isPublished("100001_983041");
    }

    void request(Topic<int> device) { facade.send(device, config().nodeID); }
    /// The devices that the own roster record tells the class of.
    int reportedDevices()
    {
        return facade.retrieveProxy<MeetingProxy>()->conference_ape()->self_node_info()->status &
               (NR_CAMERA_OPEN | NR_MIC_OPEN);
    }
    RCVideoWndCell& cell(int index) { return *group->cell(FIRST_CHANNEL + index); }
    RCVideoApe::RowPointer row(int index)
    {
        return facade.retrieveProxy<MeetingProxy>()->video_ape()->channelInfo(FIRST_CHANNEL + index);
    }

    ApplicationFacade& facade = ApplicationFacade::getInstance();
    TcpRelay conferenceLine{servers.conferences().port()};
    TcpRelay mediaLine{media().port()};
    RCVideoGroupBase* group = nullptr;
    std::optional<Member> host;
};

TEST_F(Channels, AGroupThatHoldsAFileCellSendsTheFileOrPlaysTheNamedStreamOnRequest)
{
    const QString film = makeMediaFile("requested.flv", 3);
    HttpServer web;
    web.route("/requested.flv", [&](const HttpRequest&) { return HttpReply::file(film); });
    ASSERT_TRUE(web.listen());
    RCVideoWndCellP2p& sender = group->addRelayCell("100001", FIRST_CHANNEL + 4);
    RCVideoWndCellP2p& viewer = group->addRelayCell("100001", FIRST_CHANNEL + 3);

    RCMediaSettings& settings = mediaSettings();
    settings.action = RCMediaSettings::PUBLISH_FILE_STREAM;
    settings.source = web.url("/requested.flv").toString();
    facade.send(notify::OPEN_STREAM, StreamRequest{.index = 4});
    EXPECT_EVENTUALLY(media().isPublished("100001_983045") && sender.fileStream()->tags().size() > 10);

    settings.action = RCMediaSettings::PLAY_STREAM;
    settings.streamName = "100001_983045";
    facade.send(notify::OPEN_STREAM, StreamRequest{.index = 3});
    EXPECT_TRUE(viewer.isPlayed());
    EXPECT_EQ(viewer.streamName(), "100001_983045");
    EXPECT_EQ(viewer.playPeerID(), RCClip::CONNECT_TO_FMS);
    EXPECT_FALSE(cell(3).isPublished() || cell(4).isPublished()) << "the live cells of those channels stay idle";
}

TEST_F(Channels, AFileCellThatPlaysSomebodyWhoLeavesStopsPlayingThem)
{
    enterHostWithCamera();
    RCVideoWndCellP2p& viewer = group->addRelayCell("100001", FIRST_CHANNEL);
    RCMediaSettings& settings = mediaSettings();
    settings.action = RCMediaSettings::PLAY_STREAM;
    settings.streamName = "100001_983041";
    facade.send(notify::OPEN_STREAM, StreamRequest{.index = 0});
    ASSERT_TRUE(viewer.isPlayed() && viewer.playStream());
    EXPECT_EVENTUALLY(viewer.playStream()->info().bytesLoaded > 0);

    host->kill();
    ASSERT_EVENTUALLY(!cell(0).isPlayed());
    EXPECT_FALSE(viewer.isPlayed());
    EXPECT_EQ(viewer.playStream(), nullptr);
    EXPECT_EVENTUALLY(media().playerCount("100001_983041") == 0);
}

TEST_F(Channels, HeldUpdatesEndInTheLatestStateAndEventsWaitOnlyForAPresentHost)
{
    cutMedia();
    enterHostWithCamera();
    ASSERT_EVENTUALLY(row(0)->status == CGS_OPENNED && cell(0).hasAudio);
    // As if the channel had been given back and taken again.
    facade.send(notify::UPDATE_TABLE, {15, FIRST_CHANNEL, std::make_shared<RCVideoChannelInfo_T>()});
    facade.send(notify::UPDATE_TABLE, {15, FIRST_CHANNEL, row(0)});
    EXPECT_FALSE(config().syncDataMedia);

    restoreMedia();
    EXPECT_TRUE(cell(0).player().stream() && cell(0).hasVideo && cell(0).hasAudio);
    EXPECT_TRUE(config().syncDataMedia);
    config().bufferLength = 9;
    EXPECT_EVENTUALLY(config().bufferLength < 9);

    host->kill();
    EXPECT_EVENTUALLY(!cell(0).isPlayed() && !config().syncDataMedia);
}

// A host who comes back as a new node: its record names the channel before the table releases the row from the old
// node and opens it for the new one.
TEST_F(Channels, ARowTakenAgainAfterTheRosterKeepsTheDevicesThatTheRosterReported)
{
    enterHostWithCamera();
    ASSERT_EVENTUALLY(row(0)->status == CGS_OPENNED && cell(0).hasVideo && cell(0).hasAudio);
    facade.send(notify::UPDATE_TABLE, {15, FIRST_CHANNEL, std::make_shared<RCVideoChannelInfo_T>()});
    facade.send(notify::UPDATE_TABLE, {15, FIRST_CHANNEL, row(0)});
    EXPECT_TRUE(cell(0).player().stream() && cell(0).hasVideo && cell(0).hasAudio);
}

TEST_F(Channels, ALostClaimMovesOnToTheNextRow)
{
    conferenceLine.setSilent(true);
    enterHostWithCamera();
    request(notify::OPEN_MIC);
    request(notify::OPEN_CAMERA);
    ASSERT_EQ(row(0)->status, CGS_GRABBING);

    conferenceLine.setSilent(false);
    EXPECT_EVENTUALLY(cell(1).publisher().publishesVideo() && cell(1).publisher().publishesAudio());
    EXPECT_EVENTUALLY(cell(0).isPlayed());
    EXPECT_FALSE(cell(0).isPublished());
}

TEST_F(Channels, ADeviceThatClosesBeforeTheAnswerLeavesTheRowFree)
{
    const Recorder updates(facade, notify::UPDATE_TABLE);
    request(notify::OPEN_MIC);
    request(notify::CLOSE_MIC);
    ASSERT_EVENTUALLY(updates.size() >= 2);
    settle(300ms);
    EXPECT_EQ(row(0)->status, CGS_RELEASED);
    EXPECT_FALSE(group->isPublished());
}

// On a slow link the host's two requests, camera and microphone, come one after the other while the row is being
// opened: the second waits for the opening like the first, and both devices are sent.
TEST_F(Channels, TheSecondDeviceAskedForWhileTheRowOpensIsSentWithTheFirst)
{
    conferenceLine.delay(300ms);
    const struct {
        const char* order;
        Topic<int> first, second;
    } orders[] = {{"the camera first", notify::OPEN_CAMERA, notify::OPEN_MIC},
                  {"the microphone first", notify::OPEN_MIC, notify::OPEN_CAMERA}};
    for (const auto& [order, first, second] : orders) {
        SCOPED_TRACE(order);
        request(first);
        // The row is opened here and the server has not yet said so.
        ASSERT_EVENTUALLY(row(0)->status == CGS_OPENNED && !cell(0).isPublished());
        request(second);
        EXPECT_EVENTUALLY(sendsOnFirstRow(true, true));
        EXPECT_EQ(reportedDevices(), NR_CAMERA_OPEN | NR_MIC_OPEN);

        request(notify::CAMERAMIC_CLOSE);
        ASSERT_EVENTUALLY(row(0)->status == CGS_RELEASED && !media().isPublished("100001_983041"));
    }
}

// The host replays a recording as live on a row of its own, and then opens the camera: the camera takes the row over.
TEST_F(Channels, AHostWhoOpensTheCameraDuringAReplayAsLiveIsSentOnTheReplaysRow)
{
    Config& c = config();
    c.userRole = MobileValue::ROLE_HOST;
    c.isAvailableShamlive = true;
    c.streamNameOfShamLive = "earlier";
    c.shamLiveServerAddr = LOOPBACK;
    c.shamLiveServerPort = media().port();
    group->initShamLiveStreams(c.confID.value_or(""));
    ASSERT_EVENTUALLY(group->clipTcp().connected());
    request(notify::CAMERAMIC_UNRELEASE_CLOSE);
    ASSERT_EVENTUALLY(row(0)->owner == c.nodeID && row(0)->status == CGS_OPENNED && cell(0).showsShamLive());
    settle(300ms);

    request(notify::OPEN_CAMERA);
    EXPECT_FALSE(c.isOpenShamLive);
    EXPECT_EVENTUALLY(sendsOnFirstRow(true, true));
    EXPECT_EQ(reportedDevices(), NR_CAMERA_OPEN | NR_MIC_OPEN);
}

TEST_F(Channels, ACameraThatOpensWhileTheMediaServerIsAwayIsSentOnItsReturn)
{
    request(notify::OPEN_MIC);
    ASSERT_EVENTUALLY(group->isPublished());
    cutMedia();
    request(notify::OPEN_CAMERA);
    restoreMedia();
    EXPECT_TRUE(cell(0).publisher().publishesVideo());
    EXPECT_EVENTUALLY(media().isPublished("100001_983041"));

    request(notify::CAMERAMIC_CLOSE);
    EXPECT_EVENTUALLY(row(0)->status == CGS_RELEASED && !media().isPublished("100001_983041"));
}

TEST_F(Channels, ARequestOnALinkThatIsDownDoesNotLinger)
{
    conferenceLine.setRefusing(true);
    conferenceLine.cut();
    ASSERT_EVENTUALLY(group->streams().empty());
    request(notify::OPEN_CAMERA);

    conferenceLine.setRefusing(false);
    Clock::advance(5s);
    ASSERT_EVENTUALLY(group->clip().connected() && row(0));
    request(notify::OPEN_MIC);
    ASSERT_EVENTUALLY(cell(0).publisher().publishesAudio());
    EXPECT_FALSE(cell(0).publisher().publishesVideo());
}

// A desktop without a camera whose camera the host opens: the class hears it, and no screen shows a camera that is on
// and sends nothing.
TEST_F(Channels, AMachineWithoutACameraTellsTheClassItStaysClosed)
{
    MediaDevices::plugInTestCameras(false);
    MediaDevices::rescan();
    const std::shared_ptr<void> plugBack(nullptr, [](void*) { MediaDevices::plugInTestCameras(true); });
    request(notify::OPEN_CAMERA);
    ASSERT_EVENTUALLY(sendsOnFirstRow(false, true));
    EXPECT_EQ(reportedDevices(), NR_MIC_OPEN);

    request(notify::OPEN_CAMERA); // on the row that it holds
    settle(300ms);
    EXPECT_TRUE(sendsOnFirstRow(false, true));
    EXPECT_EQ(reportedDevices(), NR_MIC_OPEN);

    MediaDevices::plugInTestCameras(true);
    MediaDevices::rescan();
    request(notify::OPEN_CAMERA);
    EXPECT_EVENTUALLY(sendsOnFirstRow(true, true));
    EXPECT_EQ(reportedDevices(), NR_CAMERA_OPEN | NR_MIC_OPEN);
}

// Nor does a desktop without a microphone, as one whose sound server is away has none, take a row and show the class
// a microphone that is on and never heard, whether it is asked for the microphone or for the camera.
TEST_F(Channels, AMachineWithoutAMicrophoneTellsTheClassItStaysClosed)
{
    MediaDevices::plugInTestMicrophones(false);
    MediaDevices::rescan();
    const std::shared_ptr<void> plugBack(nullptr, [](void*) { MediaDevices::plugInTestMicrophones(true); });
    const auto expectNothingSent = [this] {
        settle(300ms);
        EXPECT_EQ(row(0)->status, CGS_RELEASED);
        EXPECT_FALSE(group->isPublished());
        EXPECT_EQ(reportedDevices(), 0);
    };
    request(notify::OPEN_MIC);
    expectNothingSent();

    // The camera, which opens the microphone with it elsewhere, goes alone.
    request(notify::OPEN_CAMERA);
    ASSERT_EVENTUALLY(sendsOnFirstRow(true, false));
    EXPECT_EQ(reportedDevices(), NR_CAMERA_OPEN);
    request(notify::OPEN_MIC); // on the row that it holds
    settle(300ms);
    EXPECT_TRUE(sendsOnFirstRow(true, false));
    EXPECT_EQ(reportedDevices(), NR_CAMERA_OPEN);
    request(notify::CLOSE_CAMERA);
    expectNothingSent();

    MediaDevices::plugInTestCameras(false);
    MediaDevices::rescan();
    request(notify::OPEN_CAMERA);
    MediaDevices::plugInTestCameras(true);
    expectNothingSent();

    MediaDevices::plugInTestMicrophones(true);
    MediaDevices::rescan();
    request(notify::OPEN_MIC);
    EXPECT_EVENTUALLY(sendsOnFirstRow(false, true));
    EXPECT_EQ(reportedDevices(), NR_MIC_OPEN);
}

// A desktop that had no microphone when the class began, as when its sound server starts late, and has one when the
// teacher opens it: the class hears it, with no settings page opened in between.
TEST_F(Channels, AMicrophoneThatComesAfterTheClassBeganOpens)
{
    MediaDevices::plugInTestMicrophones(false);
    MediaDevices::rescan();
    const std::shared_ptr<void> plugBack(nullptr, [](void*) { MediaDevices::plugInTestMicrophones(true); });
    request(notify::OPEN_MIC);
    settle(300ms);
    ASSERT_EQ(reportedDevices(), 0);

    MediaDevices::plugInTestMicrophones(true);
    request(notify::OPEN_MIC);
    EXPECT_EVENTUALLY(sendsOnFirstRow(false, true));
    EXPECT_EQ(reportedDevices(), NR_MIC_OPEN);
}

// A pupil's desktop had no camera when the class began; she plugs one in, and the teacher's request opens it, with no
// settings page opened in between.
TEST_F(Channels, ACameraPluggedInAfterTheClassBeganOpens)
{
    MediaDevices::plugInTestCameras(false);
    MediaDevices::rescan();
    const std::shared_ptr<void> plugBack(nullptr, [](void*) { MediaDevices::plugInTestCameras(true); });
    request(notify::OPEN_CAMERA);
    ASSERT_EVENTUALLY(sendsOnFirstRow(false, true));
    ASSERT_EQ(reportedDevices(), NR_MIC_OPEN);

    MediaDevices::plugInTestCameras(true);
    request(notify::OPEN_CAMERA);
    EXPECT_EVENTUALLY(sendsOnFirstRow(true, true));
    EXPECT_EQ(reportedDevices(), NR_CAMERA_OPEN | NR_MIC_OPEN);
}

// The server gives the channel of a lost link back, and the next join comes as a new node without one.
TEST_F(Channels, DevicesOpenWhenTheLinkIsLostAreClaimedAgainAfterTheNextJoin)
{
    request(notify::OPEN_MIC);
    ASSERT_EVENTUALLY(sendsOnFirstRow(false, true));
    const int before = config().nodeID;
    loseLink();
    Clock::advance(5s); // a second failure while the link is still down
    rejoin();
    EXPECT_NE(config().nodeID, before);
    EXPECT_EVENTUALLY(sendsOnFirstRow(false, true)) << "the camera stays as it was";

    request(notify::OPEN_CAMERA);
    ASSERT_EVENTUALLY(sendsOnFirstRow(true, true));
    loseLink();
    rejoin();
    EXPECT_EVENTUALLY(sendsOnFirstRow(true, true));

    // Closed while the link is down, as the host's command or the user's button may do once it is back.
    loseLink();
    request(notify::CLOSE_CAMERA);
    rejoin();
    EXPECT_EVENTUALLY(sendsOnFirstRow(false, true));
    loseLink();
    request(notify::CLOSE_MIC);
    rejoin();
    settle(300ms);
    EXPECT_EQ(row(0)->status, CGS_RELEASED);
    EXPECT_FALSE(group->isPublished());
}

// A home link that carries nothing for longer than the keep-alive allows: the pupil gives it up and comes back as a
// new node on a new media connection, while the old one, its backlog and its end still crawl through the home router.
// Until they are through, the server holds the old stream under the name that the pupil publishes again.
TEST_F(Channels, DevicesComeBackOnTheAirOnceTheServerLetsTheOldConnectionGo)
{
    // A viewer of the class, on a connection of its own that no fault touches.
    NetConnection connection;
    connection.open(media().url());
    ASSERT_EVENTUALLY(connection.connected());
    NetStream viewer(&connection);
    viewer.play("100001_983041");
    const auto expectOnTheAir = [&](Millis step) {
        const qint64 since = mediaNowMs();
        EXPECT_EVENTUALLY([&] {
            const auto reading = testsignals::readPicture(viewer.video().picture());
            return reading && reading->capturedAtMs > since;
        }() || (Clock::advance(step), false))
            << "the viewer gets the camera's pictures";
    };
    request(notify::OPEN_CAMERA);
    ASSERT_EVENTUALLY(sendsOnFirstRow(true, true));
    expectOnTheAir(0ms);

    conferenceLine.setSilent(true);
    mediaLine.setSilent(true);
    ASSERT_EVENTUALLY(group->streams().empty() || (Clock::advance(5s), false)) << "the client gives the link up";
    config().mediaServerPort = media().port();
    conferenceLine.setSilent(false);
    ASSERT_EVENTUALLY((group->clip().connected() && row(0)) || (Clock::advance(1s), false));
    ASSERT_EVENTUALLY(row(0)->owner == config().nodeID && row(0)->status == CGS_OPENNED);
    settle(1s);
    mediaLine.setSilent(false);
    EXPECT_EVENTUALLY(media().connectionCount() == 2) << "the old connection has gone";
    expectOnTheAir(500ms);
    EXPECT_TRUE(sendsOnFirstRow(true, true));
}

class OneChannel : public Channels {
protected:
    void SetUp() override
    {
        servers.portal().find(Portal::DEMO_CLASS)->setParameter("maxVideoChannels", "1");
        servers.portal().find(Portal::DEMO_CLASS)->setParameter("maxAudioChannels", "0");
        Channels::SetUp();
    }
};

TEST_F(OneChannel, AChannelTakenWhileTheLinkWasDownRefusesTheDevicesForGood)
{
    request(notify::OPEN_MIC);
    ASSERT_EVENTUALLY(sendsOnFirstRow(false, true));
    loseLink();
    const HostedConference& conference = servers.conferences().conference(Portal::DEMO_CLASS);
    ASSERT_EVENTUALLY(conference.memberCount() == 0);
    enterHostWithCamera();
    // The host's stream may reach the media server before his channel row reaches the conference server. Nobody else
    // is in the class to take the row.
    ASSERT_EVENTUALLY(conference.rowOwner(RCConst_E::VIDEO_OBJ_TABLE_ID, FIRST_CHANNEL) != 0);

    rejoin();
    EXPECT_EVENTUALLY(cell(0).isPlayed() && cell(0).hasAudio);
    EXPECT_NE(row(0)->owner, config().nodeID);
    EXPECT_FALSE(group->isPublished());

    // A refusal is the end of it, as for any request: the row that comes free is not taken unasked.
    host->kill();
    EXPECT_EVENTUALLY(row(0)->status == CGS_RELEASED);
    settle(300ms);
    EXPECT_FALSE(group->isPublished());
    EXPECT_EQ(row(0)->status, CGS_RELEASED);
}

// A host's replay as live plays on a row of the host's own: a class full of others refuses it, and a start that can
// have no row is undone, at the host and in the class.
TEST_F(OneChannel, AReplayAsLiveWithoutARowOfItsOwnIsRefusedOrUndone)
{
    enterHostWithCamera();
    Config& c = config();
    c.userRole = MobileValue::ROLE_HOST;
    c.streamNameOfShamLive = "earlier";
    Recorder<int> refusals(facade, notify::CLOSE_RECORD_ONRECORDING);
    Recorder<NoBody> resets(facade, notify::RECORD_VIDEO_RESETHSLIDER);

    c.hostID = c.nodeID;
    facade.send(notify::CAMERAMIC_UNRELEASE_CLOSE, c.nodeID);
    EXPECT_EQ(refusals, std::vector{3});
    EXPECT_EQ(resets.size(), 1u);
    EXPECT_FALSE(c.isOpenShamLive);

    // The row belongs to the node the class takes for its host: it counts against nobody, and yet cannot be had.
    c.hostID = row(0)->owner;
    facade.send(notify::CAMERAMIC_UNRELEASE_CLOSE, c.nodeID);
    EXPECT_EQ(refusals.size(), 1u);
    EXPECT_EQ(resets.size(), 2u);
    EXPECT_FALSE(c.isOpenShamLive);
    EXPECT_NE(row(0)->owner, c.nodeID);
}

// A viewer holds the host's replay actions until its replay link is up, and then applies them in the order they
// came: a resume and then a pause leave the host's picture paused.
TEST_F(Channels, HeldReplayActionsApplyInTheOrderTheyCame)
{
    enterHostWithCamera();
    ASSERT_EVENTUALLY(cell(0).isPlayed() && config().hostID == row(0)->owner);
    Config& c = config();
    c.shamLiveServerAddr = LOOPBACK;
    c.shamLiveServerPort = media().port();
    const auto receive = [&](int type) {
        RCShamLiveActionInfoPdu action;
        action.xmlName = "earlier";
        action.type = type;
        facade.send(notify::RECEIVE_SHAMLIVE_ACTION, {row(0)->owner, 0, encodePdu(action)});
    };
    receive(2);
    receive(1);
    ASSERT_FALSE(group->clipTcp().connected()) << "both are held";
    EXPECT_FALSE(cell(0).player().paused());

    ASSERT_EVENTUALLY(group->clipTcp().connected());
    Clock::advance(600ms);
    EXPECT_EVENTUALLY(cell(0).player().paused());
}

} // namespace
} // namespace mirvala::test
