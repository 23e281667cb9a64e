#include "StreamingTest.h"
#include "streaming/rtmp/Chunks.h"
#include "support/SilentAddresses.h"
#include "support/TcpRelay.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QThread>

namespace mirvala::test {
namespace {

using namespace netstatus;
using ConnectionTest = StreamingTest;

/// Sends fixed bytes to whoever connects.
class ScriptedServer : public QTcpServer {
public:
    ScriptedServer(const QByteArray& bytes, bool thenCloses)
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [=, this] {
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [=, this] {
                const bool first = received.isEmpty();
                received += socket->readAll();
                if (first)
                    socket->write(bytes);
                if (thenCloses && !first)
                    socket->disconnectFromHost();
            });
        });
    }

    QString url() const { return QString("rtmp://127.0.0.1:%1").arg(serverPort()); }

    QByteArray received;
};

QByteArray welcome()
{
    const RtmpCommand result{"_result", amf::Array(1, NetStatus{CONNECT_SUCCESS}.toAmf()), 1};
    return '\3' + QByteArray(2 * 1536, '\0') + toChunks(result.toMessage(), 128);
}

TEST_F(ConnectionTest, SendsTheApplicationAndTheArgumentsAlsoForRtmfpAddresses)
{
    Connection connection;
    connection.open(server.url(), {"one", 2});
    ASSERT_EVENTUALLY(connection.reports(CONNECT_SUCCESS));
    EXPECT_EQ(server.connectRequests().last().name, "");
    EXPECT_EQ(server.connectRequests().last().arguments, (amf::Array{"one", 2}));

    connection.open(server.url().replace("rtmp", "rtmfp") + "/message");
    ASSERT_EVENTUALLY(connection.reports(CONNECT_SUCCESS) == 2);
    EXPECT_EQ(server.connectRequests().last().name, "message");
    EXPECT_EQ(connection.nearId().size(), 64);

    connection.joinGroup("class");
    ASSERT_EVENTUALLY(connection.reports(GROUP_CONNECT_FAILED));
    EXPECT_TRUE(connection.connected());
    EXPECT_EQ(connection.statuses.size(), 3u);
}

TEST_F(ConnectionTest, EveryRefusalIsReportedOnceAndLater)
{
    const struct {
        QString url;
        QString serverAnswer;
        QString expected;
    } cases[] = {
        {"rtmp://127.0.0.1:9", {}, CONNECT_FAILED},
        {"rtmp://:3035", {}, CONNECT_FAILED},
        {"rtmfp:", {}, CONNECT_FAILED},
        {server.url().replace("rtmp", "http"), {}, CONNECT_FAILED},
        {server.url(), CONNECT_REJECTED, CONNECT_REJECTED},
        {server.url(), CONNECT_INVALID_APP, CONNECT_INVALID_APP},
    };
    for (const auto& [url, serverAnswer, expected] : cases) {
        SCOPED_TRACE(url.toStdString());
        server.reject(serverAnswer);
        Connection connection;
        connection.open(url);
        EXPECT_TRUE(connection.statuses.empty());
        ASSERT_EVENTUALLY(!connection.statuses.empty() && server.connectionCount() == 0);
        settle(20ms);
        ASSERT_EQ(connection.statuses.size(), 1u);
        EXPECT_EQ(connection.statuses[0].code, expected);
        EXPECT_TRUE(connection.statuses[0].isError());
    }
}

// The media server's name leads first to an address that never answers, as behind a route that leads nowhere. Its
// owner makes a new link every few seconds, so a link must not spend them all on one address.
TEST_F(ConnectionTest, AServersNameIsCalledAtItsNextAddressWhileOneNeverAnswers)
{
    const SilentListener silent("127.0.0.2", server.port());
    const Names names({{"media.test", {QHostAddress("127.0.0.2"), QHostAddress(QHostAddress::LocalHost)}}});
    const QDeadlineTimer soon(5000);
    Connection connection;
    connection.open(QString("rtmp://media.test:%1").arg(server.port()));
    ASSERT_EVENTUALLY(connection.reports(CONNECT_SUCCESS) || !connection.statuses.empty());
    EXPECT_EQ(connection.statuses.at(0).code, CONNECT_SUCCESS);
    EXPECT_FALSE(soon.hasExpired());
}

// A school's firewall may forget a link in the middle of a class and drop its packets without a word, while new links
// get through. Both ends give up a link on which they hear nothing any more: the client, so that its owner makes a new
// one, and the server, so that the new link may publish under the old stream's name. A quiet link whose peer still
// answers stays.
TEST_F(ConnectionTest, ALinkThatAFirewallHasForgottenIsGivenUpAtBothEndsWhileAQuietOneStays)
{
    TcpRelay relay(server.port());
    const QString url = QString("rtmp://127.0.0.1:%1").arg(relay.port());
    Connection* forgotten = connectTo(url);
    Stream publisher(forgotten);
    publishDevices(publisher, "cam");
    Connection* watching = connectTo(url);
    Stream player(watching);
    player.play("cam");
    ASSERT_EVENTUALLY(server.playerCount("cam") == 1);
    relay.forget();
    Connection* quiet = connectTo(url);

    ASSERT_TRUE(
        waitUntil([&] { return forgotten->reports(CONNECT_CLOSED) && watching->reports(CONNECT_CLOSED); }, 45s));
    EXPECT_FALSE(forgotten->connected());
    ASSERT_TRUE(waitUntil([&] { return !server.isPublished("cam") && server.playerCount("cam") == 0; }, 45s));
    // Past the time at which the quiet link would have been given up too, had its peer not answered.
    settle(8s);
    EXPECT_TRUE(quiet->connected());
    EXPECT_EQ(quiet->statuses.size(), 1u);
}

// A program held up for longer than a peer may stay silent, as on a loaded machine, has heard nothing meanwhile: that
// is its own delay, not the peer's silence, and a quiet link whose peer answers once the program goes on stays.
TEST_F(ConnectionTest, AQuietLinkStaysWhenTheProgramWasHeldUpForLongerThanAPeerMayStaySilent)
{
    Connection* quiet = connectTo(server.url());
    settle(1s);
    QThread::sleep(22);
    settle(7s);
    EXPECT_TRUE(quiet->connected());
    EXPECT_EQ(quiet->statuses.size(), 1u);
    EXPECT_EQ(server.connectionCount(), 1);
}

TEST_F(ConnectionTest, ARedirectCanBeFollowedFromInsideItsReport)
{
    MediaServer other(scratchPath("other"));
    ASSERT_TRUE(other.listen());
    server.redirectTo(other.url());

    Connection connection;
    connection.listen(NET_STATUS, &owner, [&](const NetStatus& status) {
        if (!status.redirect.isEmpty())
            connection.open(status.redirect);
    });
    connection.open(server.url());
    ASSERT_EVENTUALLY(connection.connected());
    EXPECT_EQ(other.connectionCount(), 1);
    EXPECT_EQ(connection.statuses.size(), 2u);
}

TEST_F(ConnectionTest, AnswersTheServersCalls)
{
    Connection* connection = connectTo();
    Recorder errors(*connection, NET_ASYNC_ERROR);
    connection->setCallHandler("double", [](const amf::Array& arguments) { return arguments.at(0).toNumber() * 2; });

    std::vector<std::optional<amf::Value>> answers;
    for (const char* name : {"double", "unheardOf"})
        server.callClients({name, {21}}, [&](std::optional<amf::Value> answer) { answers.push_back(answer); });
    ASSERT_EVENTUALLY(answers.size() == 2);
    EXPECT_EQ(answers[0], amf::Value(42));
    EXPECT_FALSE(answers[1]);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ConnectionTest, StreamsWorkAgainAfterTheServerHasRestarted)
{
    Connection* connection = connectTo();
    Stream publisher(connection);
    publishDevices(publisher, "cam");

    server.stop();
    ASSERT_EVENTUALLY(connection->reports(CONNECT_CLOSED));
    Stream player(connection);
    player.play("cam");
    ASSERT_EVENTUALLY(player.reports(PLAY_FAILED));

    ASSERT_TRUE(server.listen(server.port()));
    connection->open(server.url());
    ASSERT_EVENTUALLY(connection->connected());
    publisher.publish("cam");
    player.play("cam");
    EXPECT_EVENTUALLY(showsPictureSince(player.video(), 0));
}

TEST_F(ConnectionTest, AListenerMayDestroyStreamAndConnectionAmidMessages)
{
    Stream publisher(connectTo());
    publisher.publish("data");
    std::unique_ptr<Connection> connection(connectTo());
    auto player = std::make_unique<NetStream>(connection.get());
    int heard = 0;
    player->listen(STREAM_MESSAGE, &owner, [&] {
        ++heard;
        connection.reset();
        player.reset();
    });
    player->play("data");
    ASSERT_EVENTUALLY(server.playerCount("data") == 1);

    for (int i = 0; i < 10; ++i)
        publisher.sendMessage("onData", i);
    ASSERT_EVENTUALLY(server.connectionCount() == 1);
    EXPECT_EQ(heard, 1);
}

TEST_F(ConnectionTest, HostileBytesEndTheConnectionWithAStatus)
{
    const struct {
        const char* what;
        QByteArray bytes;
        bool thenCloses;
        QString expected;
    } cases[] = {
        {"another protocol", "HTTP/1.1 400 Bad Request\r\n\r\n", false, CONNECT_FAILED},
        {"half a handshake", welcome().left(2000), true, CONNECT_FAILED},
        {"a truncated chunk", welcome() + hex("06 000000 ffffff 09 01000000 aabb"), true, CONNECT_CLOSED},
        {"a chunk size of 0", welcome() + hex("02 000000 000004 01 00000000 00000000"), false, CONNECT_CLOSED},
        {"a short control message", welcome() + hex("02 000000 000001 05 00000000 00"), false, CONNECT_CLOSED},
        {"the continuation of nothing", welcome() + hex("c9 aabbcc"), false, CONNECT_CLOSED},
        {"a damaged command", welcome() + hex("03 000000 000005 14 00000000 0a7fffffff"), false, CONNECT_CLOSED},
    };
    for (const auto& [what, bytes, thenCloses, expected] : cases) {
        SCOPED_TRACE(what);
        ScriptedServer hostile(bytes, thenCloses);
        Connection connection;
        connection.open(hostile.url());
        ASSERT_EVENTUALLY(connection.reports(expected));
        EXPECT_FALSE(connection.connected());
    }
}

TEST_F(ConnectionTest, AnswersPingsAndAcknowledgesWhatItReceives)
{
    const QByteArray windowOf4096 = hex("02 000000 000004 05 00000000 00001000");
    const QByteArray ping = hex("02 000000 000006 04 00000000 0006 12345678");
    ScriptedServer peer(welcome() + windowOf4096 + ping, false);
    Connection connection;
    connection.open(peer.url());
    ASSERT_EVENTUALLY(peer.received.contains(hex("04 00000000 0007 12345678")));

    peer.findChild<QTcpSocket*>()->write(toChunks({RtmpMessage::Video, 0, QByteArray(4096, 'x'), 1}, 128));
    EXPECT_EVENTUALLY(peer.received.contains(hex("02 000000 000004 03 00000000")));

    // A message far larger than one read, cut into chunks that straddle the reads, and a ping behind it.
    const QByteArray chunkSizeOf1000 = hex("02 000000 000004 01 00000000 000003e8");
    const QByteArray large = toChunks({RtmpMessage::Video, 0, QByteArray(300'000, 'y'), 1}, 1000);
    peer.findChild<QTcpSocket*>()->write(chunkSizeOf1000 + large + hex("02 000000 000006 04 00000000 0006 0000abcd"));
    EXPECT_EVENTUALLY(peer.received.contains(hex("04 00000000 0007 0000abcd")));
}

} // namespace
} // namespace mirvala::test
