// A real desktop, shared through the media server to real viewers.
#include "ScriptedClient.h"
#include "foundation/Base64.h"
#include "rfb/relay/FMSSocket.h"
#include "support/LocalServers.h"
#include "support/OtherUsers.h"
#include "support/TcpRelay.h"
#include "support/Testing.h"
#include "support/XDesktop.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace mirvala::test {
namespace {

using namespace VNCConst;

const QSize SIZE(640, 480);
const QString STREAM = "1_Screen_1";

class Relay : public testing::Test {
protected:
    Relay()
    {
        config().mediaServerAddr = LOOPBACK;
        config().mediaServerPort = network.port();
        for (VNCClient* client : {&publisher, &viewer, &joiner})
            useUsualSettings(*client);
        publisher.setJpegCompression(-1);
    }

    void share()
    {
        publisher.connect(RFBRole::Publisher);
        ASSERT_EVENTUALLY(publisher.screen() && media.isPublished(STREAM));
    }

    /// Does the conference's part, too: it passes on the request for a key frame.
    void watch(VNCClient& client)
    {
        const int players = media.playerCount(STREAM);
        client.connect(RFBRole::Viewer);
        ASSERT_EVENTUALLY(media.playerCount(STREAM) > players);
        publisher.requestKeyframe();
    }

    static bool shows(const VNCClient& client, const XDesktop& desktop)
    {
        return client.screen() && difference(client.screen()->picture(), desktop.picture()) <= TOLERANCE_16_BIT;
    }

    LocalServers servers;
    MediaServer& media = servers.media();
    TcpRelay network{media.port()};
    VNCClient publisher, viewer, joiner;
};

TEST_F(Relay, CarriesEveryEncodingAndDepth)
{
    XDesktop desktop(SIZE);
    int number = 0;
    for (const int depth : {16, 24}) {
        for (const qint32 encoding : {ENCODING_TIGHT, ENCODING_HEXTILE, ENCODING_RRE, ENCODING_RAW}) {
            SCOPED_TRACE(testing::Message() << "encoding " << encoding << ", depth " << depth);
            publisher.setEncoding(encoding);
            publisher.setColorDepth(depth);
            viewer.setColorDepth(depth);
            share();
            watch(viewer);
            desktop.draw(slide(SIZE, ++number));
            ASSERT_EVENTUALLY(shows(viewer, desktop));
            desktop.copy({0, 50, 400, 400}, {30, 10});
            ASSERT_EVENTUALLY(shows(viewer, desktop));

            viewer.disconnect();
            publisher.disconnect();
            ASSERT_EVENTUALLY(media.connectionCount() == 0);
        }
    }
}

TEST_F(Relay, AuthenticatesAndPointsOnTheDesktop)
{
    XDesktop desktop(SIZE, XDesktop::Password);
    publisher.connect(RFBRole::Publisher);
    ASSERT_EVENTUALLY(publisher.status() == STATUS_AUTHENTICATING);
    publisher.sendPassword("wrong");
    publisher.password = XDesktop::PASSWORD;
    ASSERT_EVENTUALLY(publisher.status() == STATUS_NOT_CONNECTED);
    ASSERT_EVENTUALLY(publisher.status() == STATUS_CONNECTED);
    EXPECT_EQ(publisher.serverName(), "Lesson");

    publisher.setViewOnly(false);
    publisher.input().pointerMoved({12, 34});
    EXPECT_EVENTUALLY(desktop.pointer() == QPoint(12, 34));
}

TEST_F(Relay, JoiningDuringAnAnimationOverASlowLinkDisturbsNobody)
{
    XDesktop desktop(SIZE);
    network.delay(40ms);
    share();
    watch(viewer);
    ASSERT_EVENTUALLY(viewer.screen());
    Recorder publisherTroubles(publisher, VNCClient::STATUS_CHANGED);
    Recorder viewerTroubles(viewer, VNCClient::STATUS_CHANGED);

    // Pictures that keep coming back make the server refer to earlier bytes of its zlib streams all the time.
    int frame = 0;
    Timer animation(15ms, Timer::Repeating, [&] {
        ++frame;
        desktop.draw(slide({320, 240}, frame % 7), {frame % 5, 100});
    });
    for (int round = 0; round < 5; ++round) {
        animation.start();
        const int start = frame;
        ASSERT_EVENTUALLY(frame > start + 5 + round);
        watch(joiner);
        ASSERT_EVENTUALLY(joiner.screen());
        Recorder joinerTroubles(joiner, VNCClient::STATUS_CHANGED);
        animation.stop();
        ASSERT_EVENTUALLY(shows(joiner, desktop) && shows(viewer, desktop));
        EXPECT_TRUE(joinerTroubles.empty());

        joiner.disconnect();
        ASSERT_EVENTUALLY(media.playerCount(STREAM) == 2);
    }
    EXPECT_TRUE(publisherTroubles.empty());
    EXPECT_TRUE(viewerTroubles.empty());
}

TEST_F(Relay, ResumingWaitsForAKeyFrameAndThePublisherNeverPauses)
{
    XDesktop desktop(SIZE);
    share();
    watch(viewer);
    ASSERT_EVENTUALLY(viewer.screen());
    Recorder keyRequests(viewer, RCScreenSharingEvent::SS_REQUEST_KEYFRAME);

    viewer.pause();
    publisher.pause();
    desktop.resize({800, 600});
    desktop.draw(slide({800, 600}, 1));
    ASSERT_EVENTUALLY(shows(publisher, desktop) && media.playerCount(STREAM) == 1);

    viewer.resume();
    EXPECT_EQ(keyRequests.size(), 1u);
    ASSERT_EVENTUALLY(media.playerCount(STREAM) == 2);
    desktop.draw(slide({800, 600}, 2));
    ASSERT_EVENTUALLY(shows(publisher, desktop));
    ASSERT_TRUE(viewer.screen());
    EXPECT_EQ(viewer.screen()->region().size(), SIZE);

    publisher.requestKeyframe();
    EXPECT_EVENTUALLY(shows(viewer, desktop));
}

TEST_F(Relay, KeepsTryingWhileTheDesktopIsAbsentOrTheNameIsTaken)
{
    XDesktop{}; // leaves a port on which nobody listens
    publisher.connect(RFBRole::Publisher);
    ASSERT_EVENTUALLY(publisher.status() == STATUS_WAITING_SERVER);
    // The attempt ends when the media server tells that the relay's stream has gone, or else at the version
    // time-out; when the first comes soon enough, the next attempt is under way by the time-out.
    QStringList statuses;
    QObject watching;
    publisher.listen(VNCClient::STATUS_CHANGED, &watching, [&] { statuses << publisher.status(); });
    settle(100ms);
    Clock::advance(VNCClient::VERSION_TIMEOUT);
    EXPECT_TRUE(statuses.contains(STATUS_NOT_CONNECTED)) << statuses.join(", ").toStdString();

    XDesktop desktop(SIZE);
    ASSERT_EVENTUALLY(publisher.screen() && media.isPublished(STREAM));

    network.delay(200ms);
    Recorder handshakes(joiner, RCScreenSharingEvent::SS_UPDATE);
    joiner.connect(RFBRole::Publisher);
    EXPECT_EVENTUALLY(handshakes.size() >= 2);
}

// On a terminal server the capture port may be held by the program of whoever started one first.
TEST_F(Relay, NeverSharesTheScreenOfAnotherUserOfTheComputer)
{
    std::optional<AnotherUser> anotherUser(std::in_place, AnotherUser::RUN_BY_A_PERSON);

    QTcpServer theirs;
    ASSERT_TRUE(theirs.listen(QHostAddress::LocalHost));
    settings().rfbPort = theirs.serverPort();
    QPointer<QTcpSocket> accepted;
    QObject::connect(&theirs, &QTcpServer::newConnection, [&] {
        accepted = theirs.nextPendingConnection();
        accepted->write("RFB 003.008\n");
    });
    publisher.connect(RFBRole::Publisher);
    ASSERT_EVENTUALLY(accepted);
    ASSERT_EVENTUALLY(accepted->state() == QAbstractSocket::UnconnectedState);
    EXPECT_EQ(publisher.status(), STATUS_WAITING_SERVER);
    EXPECT_FALSE(publisher.screen());
    publisher.disconnect();
    ASSERT_EVENTUALLY(media.connectionCount() == 0);

    // The user's own server is shared.
    anotherUser.reset();
    XDesktop desktop(SIZE);
    share();
}

// A screen server started by the system or an administrator, as root or under an account of its own, serves whoever
// uses the computer.
TEST_F(Relay, SharesTheScreenServerThatTheSystemRuns)
{
    const AnotherUser user(AnotherUser::RUN_BY_THE_SYSTEM);
    XDesktop desktop(SIZE);
    share();
    watch(viewer);
    EXPECT_EVENTUALLY(shows(viewer, desktop));
}

TEST_F(Relay, TheSocketDropsDataBeforeAKeyFrameAndAsksAgainEvery15Seconds)
{
    NetConnection connection;
    connection.open(media.url());
    ASSERT_EVENTUALLY(connection.connected());
    NetStream stream(&connection);
    stream.publish(STREAM);

    FMSSocket socket(media.url() + ";extra", STREAM, RFBRole::Viewer);
    Recorder data(socket, ISocket::DATA);
    Recorder keyFrames(socket, ISocket::KEY_FRAME);
    Recorder rectangles(socket, ISocket::RECTANGLE);
    Recorder errors(socket, ISocket::IO_ERROR);
    Recorder closes(socket, ISocket::CLOSED);
    Recorder keyRequests(socket, RCScreenSharingEvent::SS_REQUEST_KEYFRAME);
    ASSERT_EVENTUALLY(media.playerCount(STREAM) == 1 && media.isPublished(STREAM));
    EXPECT_EQ(media.connectRequests().last().argument().toString(), "extra");

    const auto sendData = [&](const QByteArray& bytes) {
        const size_t marks = rectangles.size();
        stream.sendMessage("onData", amf::Object{{"timestamp", 0}, {"data", Base64::encode(bytes)}});
        stream.sendMessage("onUpdateRectangle", amf::Object{{"width", 8}, {"height", 6}});
        ASSERT_EVENTUALLY(rectangles.size() > marks);
    };
    sendData("early");
    EXPECT_TRUE(keyRequests.empty());
    Clock::advance(16s);
    config().clientType = Config::CT_RECORDPLAYER;
    sendData("recorded");
    EXPECT_TRUE(keyRequests.empty());
    config().clientType = Config::CT_P2PMEETING;
    sendData("late");
    sendData("later");
    EXPECT_EQ(keyRequests.size(), 1u);

    stream.sendMessage("onKeyFrame", amf::Object{{"x", 1}, {"y", 2}, {"width", 3}, {"height", 4}, {"key", "a2V5"}});
    sendData("wanted");
    ASSERT_EQ(keyFrames.size(), 1u);
    EXPECT_EQ(keyFrames[0].rectangle, QRect(1, 2, 3, 4));
    EXPECT_EQ(keyFrames[0].key, "key");
    EXPECT_EQ(data, std::vector<QByteArray>{"wanted"});

    stream.sendMessage("onSomethingElse", 1);
    stream.close();
    EXPECT_EVENTUALLY(errors.size() == 1 && closes.size() == 1);
}

// A projector plugged in, or another monitor shared, changes the size; those watching and those who join later see
// all of the desktop each time, larger and smaller.
TEST_F(Relay, ViewersAndJoinersFollowEveryChangeOfTheDesktopsSize)
{
    XDesktop desktop(SIZE);
    share();
    watch(viewer);
    ASSERT_EVENTUALLY(shows(viewer, desktop));
    int number = 0;
    for (const QSize size : {QSize(1024, 768), QSize(640, 480), QSize(1280, 1024), QSize(800, 600)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        desktop.resize(size);
        desktop.draw(slide(size, ++number));
        ASSERT_EVENTUALLY(shows(publisher, desktop));
        ASSERT_EVENTUALLY(shows(viewer, desktop));
        watch(joiner);
        ASSERT_EVENTUALLY(shows(joiner, desktop));
        joiner.disconnect();
        ASSERT_EVENTUALLY(media.playerCount(STREAM) == 2);
    }
}

// Netbook and laptop screens whose width is no multiple of a tile or of 4 bytes, in every encoding and depth: no row
// may shift or tear, before a change of size and after it.
TEST_F(Relay, ShowsScreensOfOddSizesWhole)
{
    for (const QSize start : {QSize(1021, 767), QSize(333, 211)}) {
        XDesktop desktop(start);
        int number = 0;
        for (const int depth : {16, 24}) {
            for (const qint32 encoding : {ENCODING_TIGHT, ENCODING_HEXTILE, ENCODING_RRE, ENCODING_RAW}) {
                SCOPED_TRACE(testing::Message() << start.width() << "x" << start.height() << ", encoding " << encoding
                                                << ", depth " << depth);
                for (VNCClient* client : {&publisher, &viewer, &joiner})
                    client->setColorDepth(depth);
                publisher.setEncoding(encoding);
                desktop.resize(start);
                share();
                watch(viewer);
                for (const QSize size : {start, QSize(1024, 768)}) {
                    desktop.resize(size);
                    desktop.draw(slide(size, ++number));
                    desktop.copy({3, 5, 200, 150}, {7, 1});
                    ASSERT_EVENTUALLY(shows(viewer, desktop));
                    watch(joiner);
                    ASSERT_EVENTUALLY(shows(joiner, desktop));
                    joiner.disconnect();
                    ASSERT_EVENTUALLY(media.playerCount(STREAM) == 2);
                }
                viewer.disconnect();
                publisher.disconnect();
                ASSERT_EVENTUALLY(media.connectionCount() == 0);
            }
        }
    }
}

// A 4K monitor playing a video full screen over a slow link: the viewers end on the last picture, and so does a pupil
// who joins then.
TEST_F(Relay, KeepsUpWithA4KScreenThatChangesAllAtOnce)
{
    const QSize big(3840, 2160);
    XDesktop desktop(big);
    for (const int depth : {16, 24}) {
        SCOPED_TRACE(testing::Message() << "depth " << depth);
        for (VNCClient* client : {&publisher, &viewer, &joiner})
            client->setColorDepth(depth);
        publisher.setJpegCompression(depth == 24 ? 6 : -1);
        // JPEG blurs edges, which blocks of 8 forgive; 16-bit pixels arrive exact but for their lost bits.
        const auto mirrors = [&](const VNCClient& client) {
            return depth == 16 ? shows(client, desktop)
                               : client.screen() && difference(client.screen()->picture(), desktop.picture(), 8) < 40;
        };
        share();
        watch(viewer);
        network.delay(100ms);
        for (int frame = 0; frame < 30; ++frame) {
            desktop.draw(slide(big, frame));
            settle(30ms);
        }
        ASSERT_EVENTUALLY(mirrors(viewer));
        watch(joiner);
        ASSERT_EVENTUALLY(mirrors(joiner));

        network.delay(0ms);
        joiner.disconnect();
        viewer.disconnect();
        publisher.disconnect();
        ASSERT_EVENTUALLY(media.connectionCount() == 0);
    }
}

// The desktop tells the pointer's shape once, when it changes; a pupil who joins later sees the pointer too.
TEST_F(Relay, ThoseWhoJoinLaterSeeTheSharersPointer)
{
    XDesktop desktop(SIZE);
    share();
    ASSERT_EVENTUALLY(!publisher.screen()->cursor().bounds().size().isEmpty());
    const auto hasPointer = [&](const VNCClient& client) {
        return client.screen() && client.screen()->cursor().bounds() == publisher.screen()->cursor().bounds();
    };
    watch(viewer);
    ASSERT_EVENTUALLY(shows(viewer, desktop));
    EXPECT_EVENTUALLY(hasPointer(viewer));
    watch(joiner);
    ASSERT_EVENTUALLY(shows(joiner, desktop));
    EXPECT_EVENTUALLY(hasPointer(joiner));
}

} // namespace
} // namespace mirvala::test
