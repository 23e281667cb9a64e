/*
 * Publishes streams to the fixture's server and plays them back, comparing what arrives with what
 * was sent. Messages are compared by value, while pictures and sound are recognised by test
 * signals: a picture tells its camera and capture time, and a microphone its pitch. Delivery is
 * asynchronous, so a test waits for one state before it brings about the next, and takes time
 * stamps in between to tell new pictures from old ones. Two tests put a relay between a stream and
 * the server to hold traffic back.
 */
#include "StreamingTest.h"
#include "support/TcpRelay.h"

#include <QTcpSocket>

namespace mirvala::test {
namespace {

using namespace netstatus;
using LiveStreamTest = StreamingTest;

/// Passes one connection on to a server; while it is blocked, it takes nothing from the client.
class BlockableLink : public QTcpServer {
public:
    // The link listens on a port that the system picks, so clients connect to this object's
    // serverPort() and not to the port passed in here.
    explicit BlockableLink(quint16 serverPort)
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this, serverPort] {
            m_client = nextPendingConnection();
            // Without a limit Qt would go on reading into memory while the link is blocked and the
            // sender would notice nothing. With one, the socket stops reading, TCP's buffers fill
            // up and the sender's data has to wait on its side.
            m_client->setReadBufferSize(4096);
            m_server.connectToHost(QHostAddress::LocalHost, serverPort);
            connect(m_client, &QTcpSocket::readyRead, this, [this] { setBlocked(m_blocked); });
            connect(&m_server, &QTcpSocket::readyRead, this, [this] { m_client->write(m_server.readAll()); });
        });
    }

    // Unblocking forwards at once what has piled up, since readyRead does not come again for bytes
    // that are already buffered. It needs an accepted client, because m_client is null until then.
    void setBlocked(bool blocked)
    {
        m_blocked = blocked;
        if (!blocked)
            m_server.write(m_client->readAll());
    }

private:
    QTcpSocket* m_client = nullptr;
    QTcpSocket m_server;
    bool m_blocked = false;
};

TEST_F(LiveStreamTest, MessagesOfAnySizeArriveInOrderAlsoOnThePublishingConnection)
{
    Connection* connection = connectTo();
    Stream own(connection);
    Stream other(connectTo());
    own.play("screen");
    other.play("screen");
    ASSERT_EVENTUALLY(server.playerCount("screen") == 2);

    // The string and the byte array are both longer than a 16-bit length can count (65,535).
    const amf::Array sent{amf::Object{{"level", 12}}, QString(3'000'000, u'x'), QByteArray(70'000, '\xfe'), "end"};
    Stream publisher(connection);
    EXPECT_FALSE(publisher.sendMessage("onData", 0));
    publisher.publish("screen");
    for (const amf::Value& value : sent)
        EXPECT_TRUE(publisher.sendMessage("onData", value));
    // A message of 17 MiB is refused as a whole: the players below must receive exactly the four
    // values of sent.
    EXPECT_FALSE(publisher.sendMessage("onData", QByteArray(17 << 20, 'x')));
    ASSERT_EVENTUALLY(publisher.reports(PUBLISH_START));
    publisher.close();

    for (Stream* player : {&own, &other}) {
        // The end of publishing arrives behind the messages, so once it is reported their number
        // is final and needs no wait of its own.
        ASSERT_EVENTUALLY(player->reports(PLAY_UNPUBLISH_NOTIFY));
        EXPECT_EQ(player->reports(PLAY_PUBLISH_NOTIFY), 1);
        ASSERT_EQ(player->messages.size(), sent.size());
        for (size_t i = 0; i < sent.size(); ++i)
            EXPECT_TRUE(player->messages[i].name == "onData" && player->messages[i].argument() == sent[i]) << i;
    }
}

TEST_F(LiveStreamTest, ANameHasOnePublisherAtATime)
{
    auto first = std::make_unique<Stream>(connectTo());
    first->publish("cam");
    ASSERT_EVENTUALLY(first->reports(PUBLISH_START));
    // The stream that holds a name may publish it again, which gives a second start report instead
    // of a refusal.
    first->publish("cam");
    ASSERT_EVENTUALLY(first->reports(PUBLISH_START) == 2);

    Stream second(connectTo());
    second.publish("cam");
    ASSERT_EVENTUALLY(second.reports(PUBLISH_BAD_NAME));

    first.reset();
    // The server learns of the closed connection a little later; publishing before that could be
    // refused again.
    ASSERT_EVENTUALLY(!server.isPublished("cam"));
    second.publish("cam");
    EXPECT_EVENTUALLY(second.reports(PUBLISH_START));
}

TEST_F(LiveStreamTest, DevicesAndCodecsChangeWhileLive)
{
    Stream publisher(connectTo());
    Stream player(connectTo());
    player.play("cam");
    publishDevices(publisher, "cam");
    ASSERT_EVENTUALLY(showsPictureSince(player.video(), 0) && testsignals::mixerPlays(TONE));
    EXPECT_EQ(player.video().size(), QSize(320, 240));
    EXPECT_NEAR(microphone().activityLevel(), 40, 2);
    EXPECT_GT(player.info().currentBytesPerSecond, 0);

    VideoSettings small = H264;
    small.size = {160, 120};
    publisher.setVideoSettings(small);
    publisher.attachCamera(MediaDevices::camera(1));
    publisher.attachMicrophone(nullptr);
    const qint64 switchedAt = mediaNowMs();
    // The margin of 300 ms keeps pictures that were still under way at the switch from passing for
    // the new camera's.
    ASSERT_EVENTUALLY(showsPictureSince(player.video(), switchedAt + 300) && mixerLoudness() == 0);
    EXPECT_EQ(testsignals::readPicture(player.video().picture())->camera, 1);
    EXPECT_EQ(player.video().size(), QSize(160, 120));
    // One report is for the first size, 320 x 240, and one for the change to 160 x 120.
    EXPECT_EVENTUALLY(player.reports(VIDEO_DIMENSION_CHANGE) == 2);
    EXPECT_FALSE(camera().capturing() || microphone().capturing());

    publisher.attachCamera(nullptr);
    publisher.attachMicrophone(MediaDevices::microphone(1));
    EXPECT_EVENTUALLY(testsignals::mixerPlays(testsignals::MICROPHONE_PITCHES[1]) && player.info().currentFps == 0);
}

TEST_F(LiveStreamTest, GainAndBothVolumesMultiply)
{
    Connection* connection = connectTo();
    Stream publisher(connection);
    Stream player(connection);
    player.play("cam");
    publishDevices(publisher, "cam");

    // The tolerance is relative: 15 % around 0.035 is about 0.030 to 0.040, so a result that lacks
    // one of the halvings (0.07) fails.
    const auto settlesAt = [](double expected) {
        return waitUntil([=] { return std::abs(mixerLoudness() / expected - 1) < 0.15; });
    };
    ASSERT_TRUE(settlesAt(0.28));
    microphone().setGain(25);
    player.setVolume(0.5);
    SoundMixer::instance().setVolume(0.5);
    // The gain of 25 halves the level and each volume halves it again: 0.28 / 8 = 0.035. The
    // activity level follows the gain alone and drops to 20.
    EXPECT_TRUE(settlesAt(0.035));
    EXPECT_NEAR(microphone().activityLevel(), 20, 2);
}

TEST_F(LiveStreamTest, NobodyWaitsForAKeyFrameAfterJoiningLateOrLookingAway)
{
    VideoSettings oneKeyFrame = H264;
    // The interval is so long that the test counts on no second key frame; a player that waited
    // for one would show nothing.
    oneKeyFrame.keyFrameInterval = 100000;
    Stream publisher(connectTo());
    publisher.setVideoSettings(oneKeyFrame);
    publishDevices(publisher, "cam");
    // Pictures are already flowing here, so the player below joins after the only key frame.
    ASSERT_EVENTUALLY(publisher.info().currentFps > 3);

    Stream player(connectTo());
    player.play("cam");
    ASSERT_EVENTUALLY(showsPictureSince(player.video(), 0) && testsignals::mixerPlays(TONE));

    player.receiveVideo(false);
    player.receiveAudio(false);
    ASSERT_EVENTUALLY(player.info().currentBytesPerSecond == 0 && mixerLoudness() == 0);
    // Taken once the stream has gone quiet, so that a picture from before the break cannot satisfy
    // the wait.
    qint64 since = mediaNowMs();
    player.receiveVideo(true);
    player.receiveAudio(true);
    ASSERT_EVENTUALLY(showsPictureSince(player.video(), since) && testsignals::mixerPlays(TONE));

    player.pause();
    ASSERT_EVENTUALLY(player.reports(PAUSE_NOTIFY) && mixerLoudness() == 0);
    since = mediaNowMs();
    player.resume();
    EXPECT_EVENTUALLY(showsPictureSince(player.video(), since) && testsignals::mixerPlays(TONE));
}

TEST_F(LiveStreamTest, ABufferDelaysPictureSoundAndMessagesAlike)
{
    Stream player(connectTo());
    player.setBufferTime(1.5);
    player.play("cam");
    ASSERT_EVENTUALLY(server.playerCount("cam") == 1);
    // Taken before the publisher exists, so the measured time cannot come out shorter than the
    // buffer's real delay; 1400 leaves 100 ms of slack below the 1.5 s.
    const qint64 start = mediaNowMs();
    Stream publisher(connectTo());
    publishDevices(publisher, "cam");

    ASSERT_EVENTUALLY(mixerLoudness() > 0);
    EXPECT_GE(mediaNowMs() - start, 1400);
    ASSERT_EVENTUALLY(player.reports(BUFFER_FULL) && player.info().bufferLength > 1);

    const qint64 sentAt = mediaNowMs();
    publisher.sendMessage("onAppData", 1);
    ASSERT_EVENTUALLY(!player.messages.empty());
    // More than one second was buffered when the message was sent, and it has to queue behind
    // that.
    EXPECT_GE(mediaNowMs() - sentAt, 900);
    EXPECT_TRUE(showsPictureSince(player.video(), sentAt - 1000));
}

TEST_F(LiveStreamTest, ASlowLinkDropsPicturesButNoMessages)
{
    BlockableLink link(server.port());
    Stream publisher(connectTo(QString("rtmp://127.0.0.1:%1").arg(link.serverPort())));
    Stream player(connectTo());
    player.play("cam");
    publishDevices(publisher, "cam");
    // This also makes sure that the link has its client before it is blocked and unblocked.
    ASSERT_EVENTUALLY(showsPictureSince(player.video(), 0));

    link.setBlocked(true);
    // 80 messages of 100,000 bytes make 8 MB, meant to be more than the sockets on the way take
    // in, so that a backlog stays with the publisher.
    constexpr size_t MESSAGES = 80;
    for (size_t i = 0; i < MESSAGES; ++i)
        publisher.sendMessage("onData", amf::Object{{"n", i}, {"data", QByteArray(100'000, 'x')}});
    ASSERT_EVENTUALLY(publisher.info().videoLossRate == 1);
    EXPECT_GT(publisher.info().bufferLength, 2);

    const qint64 freedAt = mediaNowMs();
    link.setBlocked(false);
    ASSERT_EVENTUALLY(showsPictureSince(player.video(), freedAt));
    // The messages were queued before the picture awaited above was captured, so all 80 must be
    // there by now; the last one carries n = 79.
    ASSERT_EQ(player.messages.size(), MESSAGES);
    EXPECT_EQ(player.messages.back().argument()["n"], amf::Value(MESSAGES - 1));
}

TEST_F(LiveStreamTest, SoundOverAnOutageComesBackWithItsDelay)
{
    // A link of 250 ms each way that holds everything back for five seconds and then lets it through at once.
    for (const double bufferTime : {0.0, 1.0}) {
        SCOPED_TRACE(bufferTime);
        TcpRelay relay(server.port());
        relay.delay(std::chrono::milliseconds(250));
        Stream publisher(connectTo());
        Stream player(connectTo(QString("rtmp://127.0.0.1:%1").arg(relay.port())));
        player.setBufferTime(bufferTime);
        player.setBufferTimeMax(2 * bufferTime);
        player.play("cam");
        publishDevices(publisher, "cam");
        ASSERT_EVENTUALLY(testsignals::mixerPlays(TONE));

        // Switches to the microphone with the given pitch and returns the milliseconds until the
        // mixer plays it. The pitch must differ from the one playing, or the wait would end at
        // once; hence the calls alternate.
        const auto soundDelay = [&](double pitch) {
            publisher.attachMicrophone(MediaDevices::microphone(pitch == TONE ? 0 : 1));
            const qint64 at = mediaNowMs();
            EXPECT_TRUE(waitUntil([&] { return testsignals::mixerPlays(pitch); }, 15s));
            return mediaNowMs() - at;
        };
        const qint64 before = soundDelay(testsignals::MICROPHONE_PITCHES[1]);
        relay.setSilent(true);
        settle(5000ms);
        relay.setSilent(false);
        settle(4000ms);
        const qint64 after = soundDelay(TONE);
        // Unbuffered, the delay is what it was; a buffer may keep up to its maximum of what the outage brought.
        EXPECT_LT(after, bufferTime == 0 ? before + 400 : 2000 * bufferTime + 700);
        const auto picture = testsignals::readPicture(player.video().picture());
        ASSERT_TRUE(picture);
        // The picture's age may differ from the sound's delay by less than 800 ms, so both have to
        // recover together.
        EXPECT_LT(std::abs(mediaNowMs() - picture->capturedAtMs - after), 800);
    }
}

} // namespace
} // namespace mirvala::test
