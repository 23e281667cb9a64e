// The connections to the media server, and what the group says of them.
#include "VideoTest.h"
#include "classroom/sharing/RCMainFrameEvent.h"
#include "classroom/video/link/MediaDataEvent.h"
#include "classroom/video/link/RCMSInfoSeek.h"
#include "runtime/Texts.h"
#include "support/TcpRelay.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace mirvala::test {
namespace {

using Clip = VideoTest;

/// Answers the opening handshake of every link, and then never says another word: a server whose application hangs.
class HandshakeOnly {
public:
    HandshakeOnly()
    {
        // Without a port argument the system picks a free one, which port() then reports.
        m_listener.listen(QHostAddress::LocalHost);
        QObject::connect(&m_listener, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* link = m_listener.nextPendingConnection())
                QObject::connect(link, &QTcpSocket::readyRead, link, [this, link] { answer(*link); });
        });
    }

    quint16 port() const { return m_listener.serverPort(); }
    /// How many links have had their handshake answered.
    int answered() const { return m_answered; }

private:
    // One version byte and a block of 1536 bytes, the client's first part of the RTMP handshake.
    static constexpr int GREETING_SIZE = 1 + 1536;

    void answer(QTcpSocket& link)
    {
        // TCP may deliver the greeting in pieces, so nothing is read until all 1537 bytes are
        // there. The property on the socket keeps later data on the same link from being answered
        // or counted again.
        if (link.property("answered").toBool() || link.bytesAvailable() < GREETING_SIZE)
            return;
        const QByteArray greeting = link.read(GREETING_SIZE);
        // The reply is 3073 bytes: the version, a block of the server's own, and the client's
        // block echoed without its version byte.
        link.write(QByteArray(1, '\x03') + QByteArray(1536, '\x01') + greeting.sliced(1));
        link.setProperty("answered", true);
        ++m_answered;
    }

    QTcpServer m_listener;
    int m_answered = 0;
};

TEST_F(Clip, AShortLossIsSilentAndALongOneIsReported)
{
    Clock::setFrozen(true);
    RCVideoGroupBase& group = connectGroup();
    const Recorder reports(group, AppInfoEvent::NAME);
    // The server is away for ticks - 1 periods and is back before the last one. loseFor(1) thus
    // reconnects at the first tick, while loseFor(4) lets 15 s pass without a server and
    // reconnects at 20 s.
    const auto loseFor = [&](int ticks) {
        const Recorder failures(group.clip(), RCClip::NET_FAILURE);
        media().stop();
        // The loss must be noticed before the clock moves, or a tick could pass while the link
        // still counts as connected.
        ASSERT_EVENTUALLY(!group.clip().connected() && !failures.empty());
        Clock::advance(5s * (ticks - 1));
        ASSERT_TRUE(media().listen(media().port()));
        Clock::advance(5s);
        ASSERT_EVENTUALLY(group.clip().connected());
    };

    loseFor(1);
    EXPECT_TRUE(reports.empty());

    // Nothing was recorded for the first loss, so the whole list below belongs to this one.
    loseFor(4);
    QStringList said;
    for (const AppInfo& report : reports)
        said << report.code + ' ' + report.info;
    EXPECT_EQ(said, (QStringList{"app.event.warm " + localized("StatusMediaServerChanging"),
                                 "app.event.error " + localized("StatusMediaServerDisconnectted"),
                                 "app.event.warm " + localized("StatusMediaServerReConnectting"),
                                 "app.event.info " + localized("StatusMediaConnected")}));
}

// Opening takes four trips across the line, longer here than a period of the reconnect timer.
TEST_F(Clip, ASlowLineStillConnectsAndASilentOneIsCalledAgainAtEveryTick)
{
    config().connectTimeout = 1000;
    TcpRelay line{media().port()};
    config().mediaServerPort = line.port();

    // Four trips of 400 ms make 1.6 s, well past the 1000 ms period, so at least one tick falls
    // while the link is still opening.
    line.delay(400ms);
    RCVideoGroupBase& group = ui.show<RCVideoGroupBase>();
    const Recorder reports(group, AppInfoEvent::NAME);
    group.initStreams("42");
    EXPECT_EVENTUALLY(group.clip().connected());
    // A second accepted link would mean that a tick had given up the first attempt.
    EXPECT_EQ(line.acceptedCount(), 1);
    ASSERT_EQ(reports.size(), 1u) << "no server change and no error on the way";
    EXPECT_EQ(reports.front().info, localized("StatusMediaConnected"));
    group.release();

    line.delay(0ms);
    line.setSilent(true);
    const Recorder reconnects(group.clip(), RCClip::NET_RECONNECT);
    group.initStreams("42");
    // The relay's count still includes the one link of the first half, so three means at least two
    // new calls.
    EXPECT_EVENTUALLY(reconnects.size() >= 2 && line.acceptedCount() >= 3);
    EXPECT_FALSE(group.clip().connected());
    group.release();
}

// A server that sends the client on to another answers on one link and is followed on a second: over a slow line the
// second link is still opening at the tick after the refusal, and counts as under way as much as the first.
TEST_F(Clip, ASlowLineStillConnectsThroughARedirect)
{
    config().connectTimeout = 1000;
    MediaServer front(scratchPath("front"));
    ASSERT_TRUE(front.listen());
    TcpRelay toFront{front.port()};
    TcpRelay toTarget{media().port()};
    // The redirect names the relay and not the target itself, so that the second link is slowed as
    // well.
    front.redirectTo("rtmp://127.0.0.1:" + QString::number(toTarget.port()));
    config().mediaServerPort = toFront.port();

    toFront.delay(400ms);
    toTarget.delay(400ms);
    RCVideoGroupBase& group = ui.show<RCVideoGroupBase>();
    const Recorder reconnects(group.clip(), RCClip::NET_RECONNECT);
    group.initStreams("42");
    // Two slow openings follow one another, hence a time limit of its own.
    EXPECT_TRUE(waitUntil([&] { return group.clip().connected(); }, 10s));
    EXPECT_EQ(toFront.acceptedCount(), 1);
    EXPECT_EQ(toTarget.acceptedCount(), 1);
    EXPECT_EQ(reconnects.size(), 0u);
    group.release();
}

// The tick leaves an attempt alone for one period at most once its server has stopped sending.
TEST_F(Clip, AServerThatFallsSilentAfterTheHandshakeIsCalledAgainAndReported)
{
    Clock::setFrozen(true);
    config().ifSeekMS = false;
    HandshakeOnly server;
    // Each link is called anew at the second tick after its handshake.
    const auto tickTwiceForEachLink = [&](const std::function<void()>& start, const std::function<int()>& reconnects) {
        // Both runs share one server, so links are counted from where each run starts.
        const int before = server.answered();
        start();
        for (int tick = 1; tick <= 6; ++tick) {
            SCOPED_TRACE(tick);
            // With whole-number division, ticks 1 and 2 expect one link, 3 and 4 two, 5 and 6
            // three. Waiting for the handshake before advancing makes each link's two ticks start
            // from an answered one.
            ASSERT_EVENTUALLY(server.answered() - before == 1 + (tick - 1) / 2);
            Clock::advance(5s);
            if (reconnects) {
                // The count rises at every even tick: 0, 1, 1, 2, 2, 3.
                EXPECT_EQ(reconnects(), tick / 2);
            }
        }
        EXPECT_EVENTUALLY(server.answered() - before == 4);
    };

    config().mediaServerPort = server.port();
    RCVideoGroupBase& group = ui.show<RCVideoGroupBase>();
    const Recorder reports(group, AppInfoEvent::NAME);
    const Recorder reconnects(group.clip(), RCClip::NET_RECONNECT);
    tickTwiceForEachLink([&] { group.initStreams("42"); }, [&] { return int(reconnects.size()); });
    // Three reconnects still yield a single report.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front().code + ' ' + reports.front().info,
              "app.event.error " + localized("StatusMediaServerDisconnectted"));
    group.release();

    config().recordServerAddr = "127.0.0.1";
    config().recordServerPort = server.port();
    RCClip record;
    // The record link is held to the same schedule, but has no reconnect counter, so an empty
    // function is passed and that check is skipped.
    tickTwiceForEachLink([&] { record.connectRecordServer(); }, nullptr);
    record.disconnect();
}

TEST_F(Clip, MovesToAnotherListedServerInEitherMode)
{
    MediaServer other(scratchPath("other"));
    ASSERT_TRUE(other.listen());
    Clock::setFrozen(true);
    for (const char* mode : {Config::MEDIA_CS, Config::MEDIA_DIRECT}) {
        SCOPED_TRACE(mode);
        config().mediaType = mode;
        // The previous round left the port of the other server here, so each mode must start again
        // from the first.
        config().mediaServerPort = media().port();
        config().mediaServerList = {{LOOPBACK, media().port()}, {LOOPBACK, other.port()}};
        RCVideoGroupBase& group = connectGroup();

        media().stop();
        ASSERT_EVENTUALLY(!group.clip().connected());
        // Two periods without the server bring the change of port, and the connection itself is
        // expected only after one more.
        Clock::advance(10s);
        ASSERT_EVENTUALLY(config().mediaServerPort == other.port());
        Clock::advance(5s);
        EXPECT_EVENTUALLY(group.clip().connected());

        group.release();
        // The first server returns on its old port for the next mode.
        ASSERT_TRUE(media().listen(media().port()));
    }
}

// The loopback written as an IPv6 address of IPv4 reaches the local server on every machine.
TEST_F(Clip, ReachesAMediaServerAtAnIPv6AddressInEitherMode)
{
    for (const char* mode : {Config::MEDIA_CS, Config::MEDIA_DIRECT}) {
        SCOPED_TRACE(mode);
        config().mediaType = mode;
        config().mediaServerAddr = "::ffff:127.0.0.1";
        RCVideoGroupBase& group = connectGroup();
        group.release();
    }
}

TEST_F(Clip, NothingConnectsOrChoosesAfterTheEnd)
{
    config().mediaServerList = {{LOOPBACK, media().port()}};
    RCClip clip;
    const Recorder connections(clip, RCClip::NET_CONNECTED);
    clip.connectMediaServer("42");
    clip.disconnect();
    RCMSInfoSeek::getInstance().seek();
    RCMSInfoSeek::getInstance().seek();
    RCMSInfoSeek::getInstance().removeListener();

    // Time passes on both the test clock and the real one, so that a timer or reply outliving the
    // cancelled calls would have its chance to show.
    Clock::advance(20s);
    settle(300ms);
    EXPECT_TRUE(connections.empty());
    EXPECT_EQ(config().mediaServerAddr, "");
    EXPECT_EVENTUALLY(media().connectionCount() == 0);
}

TEST_F(Clip, RecordedActionsReachItAsTheKindOfReplayAsks)
{
    RCClip clip;
    ClipStream stream(clip, {}, "test");
    const Recorder actions(clip, MediaDataEvent::RECORDED_APP_DATA);
    const Recorder times(clip, MediaDataEvent::RECORDED_XML_DATA);
    // Sends one recorded action down the stream and tells whether the clip passed it on. The
    // timestamp is 12 in every message.
    const auto passes = [&](const char* type, const char* name) {
        const size_t before = actions.size();
        stream.send(STREAM_MESSAGE, {"onAppData", {amf::Object{{"type", type}, {"name", name}, {"timestamp", 12}}}});
        return actions.size() > before;
    };

    EXPECT_FALSE(passes("stream.publish", "42_983042")) << "in a live class";
    config().clientType = Config::CT_RECORDPLAYER;
    EXPECT_TRUE(passes("stream.publish", "42_983042"));
    EXPECT_FALSE(passes("stream.publish", "42_983042_ios"));
    EXPECT_TRUE(times.empty());

    config().recordedKeyPoints = {amf::Object()};
    config().recoredStartTime = 2;
    EXPECT_FALSE(passes("chat.notify", ""));
    // The withheld action still announces its time, counted from the start of the recording: 12 -
    // 2 = 10. The earlier messages announced none, as there were no key points yet.
    EXPECT_EQ(std::vector<double>(times), std::vector{10.0});
    config().recordPlayType = 1;
    EXPECT_TRUE(passes("chat.notify", ""));

    // Hyphens in keys become underscores at every depth, even inside an array, and the width of
    // 640.7 is cut to 640, not rounded up to 641.
    const amf::Object nested{{"a-b", amf::Array{amf::Object{{"c-d", 1}}}}, {"width", 640.7}};
    stream.send(STREAM_MESSAGE, {"onMetaData", {nested}});
    EXPECT_EQ(stream.client.videoWidth, 640u);
    EXPECT_EQ(stream.client.metaData["a_b"].toArray().at(0)["c_d"], amf::Value(1));
}

} // namespace
} // namespace mirvala::test
