#include "ScriptedServer.h"
#include "protocol/RCApeEvent.h"
#include "protocol/link/RCEngine.h"
#include "runtime/Sleep.h"
#include "support/SilentAddresses.h"

namespace mirvala::test {
namespace {

using namespace RCEventType_E;

class Engine : public testing::Test, public QObject {
protected:
    Engine()
    {
        Clock::setFrozen(true);
        for (const auto event : {CONNECT_SUCCESS, CONNECT_DOWN, RECONNECT, KEEP_ALIVE_TIMEOUT_ERROR, RESELECT_MCU,
                                 IO_ERROR, CLOSE_ERROR, READ_DATA_ERROR})
            engine->listen(event, this, [this, event] { events.append(causeText(event)); });
        engine->listen(SHAKE_HANDS, this, [this] { engine->shakeHands(7, -2); });
        engine->listen(RCApeEvent::E_NET_HANDLE_DATA, this, [this](const QByteArray& data) { payloads.append(data); });
    }

    /// Waits for the next event and compares it.
    bool raises(Topic<> event)
    {
        return waitUntil([&] { return !events.isEmpty(); }) && events.takeFirst() == causeText(event);
    }

    bool delivers(const QByteArrayList& expected)
    {
        return waitUntil([&] { return payloads.size() >= expected.size(); }) && std::exchange(payloads, {}) == expected;
    }

    void establish()
    {
        engine->connect("127.0.0.1", server.port());
        server.accept();
        server.acknowledge();
        ASSERT_TRUE(raises(CONNECT_SUCCESS));
    }

    void reestablish()
    {
        Clock::advance(4999ms);
        ASSERT_TRUE(events.isEmpty());
        Clock::advance(1ms);
        ASSERT_TRUE(raises(RECONNECT));
        server.accept();
        server.acknowledge();
        ASSERT_TRUE(raises(CONNECT_SUCCESS));
    }

    ScriptedServer server;
    std::unique_ptr<RCEngine> engine = std::make_unique<RCEngine>();
    QStringList events;
    QByteArrayList payloads;
};

TEST(Framing, SurvivesEverySplitOfTheStream)
{
    const QByteArray stream = hex("0102 00000007 00000008  01 00000002 6162  ff 00000000  01 00000001 63");
    for (qsizetype piece = 1; piece <= stream.size(); ++piece) {
        FrameReader reader;
        std::optional<RCNetCmd_T> handshake;
        QByteArrayList frames;
        for (qsizetype at = 0; at < stream.size(); at += piece) {
            reader.append(stream.mid(at, piece));
            if (!handshake)
                handshake = reader.takeHandshake();
            while (const auto frame = handshake ? reader.takeFrame() : std::nullopt)
                frames.append(*frame);
        }
        EXPECT_EQ(handshake.value()._session_id2, 8);
        EXPECT_EQ(frames, QByteArrayList({"ab", "", "c"})) << piece;
    }
}

TEST_F(Engine, ShakesHandsAndFramesBothWays)
{
    engine->send("dropped: nothing is open");
    engine->connect("127.0.0.1", server.port());
    EXPECT_EQ(server.accept(), hex("01 01 00000007 fffffffe"));
    EXPECT_FALSE(engine->IsConnected());

    engine->send("ab");
    EXPECT_EQ(server.read(7), hex("01 00000002 6162"));

    // The answer comes in two reads, the frames glued to its end.
    const QByteArray large(70'000, 'x');
    server.write(hex("01 02 0000"));
    settle(50ms);
    EXPECT_TRUE(events.isEmpty());
    server.write(hex("0000 00000000  01 00000001 63  01 00000000") + encodeFrame(large));
    EXPECT_TRUE(raises(CONNECT_SUCCESS));
    EXPECT_TRUE(delivers({"c", large}));
    EXPECT_TRUE(engine->IsConnected());
}

TEST_F(Engine, ARefusedAttemptIsRepeatedEveryPeriod)
{
    const quint16 port = server.port();
    server.stopListening();
    engine->connect("127.0.0.1", port);
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(raises(IO_ERROR));
        Clock::advance(5s);
        ASSERT_TRUE(raises(RECONNECT));
    }
}

// A school's name for the server may lead first to an address that refuses, or to one that never answers.
TEST_F(Engine, AServersNameIsCalledAtItsNextAddressWhenOneRefuses)
{
    const Names names({{"classroom.test", {QHostAddress("127.0.0.3"), QHostAddress(QHostAddress::LocalHost)}}});
    engine->connect("classroom.test", server.port());
    server.accept();
    server.acknowledge();
    EXPECT_TRUE(raises(CONNECT_SUCCESS));
}

TEST_F(Engine, AServersNameIsCalledAtItsNextAddressWhileOneNeverAnswers)
{
    const SilentListener silent("127.0.0.2", server.port());
    const Names names({{"classroom.test", {QHostAddress("127.0.0.2"), QHostAddress(QHostAddress::LocalHost)}}});
    const auto admitted = [&] {
        server.accept();
        server.acknowledge();
        return waitUntil([&] { return events.removeAll(causeText(CONNECT_SUCCESS)) == 1; });
    };

    // Each attempt, the first one and those of the ticks, gives the silent address two seconds.
    engine->connect("classroom.test", server.port());
    Clock::advance(2s);
    ASSERT_TRUE(admitted());

    server.close();
    ASSERT_TRUE(raises(CLOSE_ERROR));
    Clock::advance(5s);
    ASSERT_TRUE(raises(RECONNECT));
    settle(100ms);
    Clock::advance(2s);
    EXPECT_TRUE(admitted());
}

// An IPv6 address may come written as it stands in a web address, in brackets. The loopback written as an IPv6
// address of IPv4 reaches the server on every machine, with or without an IPv6 loopback.
TEST_F(Engine, ReachesAServerAtAnIPv6Address)
{
    for (const char* written : {"::ffff:127.0.0.1", "[::ffff:127.0.0.1]"}) {
        ScriptedServer atLoopback;
        RCEngine reaching;
        reaching.listen(SHAKE_HANDS, this, [&] { reaching.shakeHands(7, -2); });
        reaching.listen(CONNECT_SUCCESS, this, [&] { events.append(written); });
        reaching.connect(written, atLoopback.port());
        EXPECT_EQ(atLoopback.accept(), hex("01 01 00000007 fffffffe")) << written;
        atLoopback.acknowledge();
        EXPECT_TRUE(waitUntil([&] { return events.contains(written); })) << written;
    }
}

TEST_F(Engine, ACloseInTheMiddleOfAFrameLeavesNothingBehind)
{
    establish();
    server.write(hex("01 00000001 61  01 00000009 6162"));
    server.close();
    ASSERT_TRUE(raises(CLOSE_ERROR));
    reestablish();
    server.write(encodeFrame("b"));
    EXPECT_TRUE(delivers({"a", "b"}));
}

TEST_F(Engine, ImpossibleLengthsAndFailingListenersAreReadErrors)
{
    engine->listen(RCApeEvent::E_NET_HANDLE_DATA, this, [] { throw DecodeError("bad"); });
    establish();
    for (const char* bytes : {"01 ffffffff", "01 7fffffff", "01 00000001 61  01 00000001 62"}) {
        server.write(hex(bytes));
        ASSERT_TRUE(raises(READ_DATA_ERROR)) << bytes;
        EXPECT_TRUE(server.waitForClose());
        reestablish();
    }
    EXPECT_EQ(payloads, QByteArrayList{"a"});
}

TEST_F(Engine, SilenceCostsAReconnectionAndTheSecondTimeTheServer)
{
    establish();
    Clock::advance(4s);
    server.write(encodeFrame("a"));
    ASSERT_TRUE(delivers({"a"}));

    Clock::advance(60s); // The tick at 64 s finds exactly 60 s of silence.
    EXPECT_TRUE(events.isEmpty());
    Clock::advance(8s);
    ASSERT_TRUE(raises(KEEP_ALIVE_TIMEOUT_ERROR));
    EXPECT_EQ(server.read(9 * 5), hex("01 00000000").repeated(9));

    reestablish();
    Clock::advance(10min);
    EXPECT_EQ(events, QStringList{causeText(RESELECT_MCU)});

    events.clear();
    establish();
    Clock::advance(64s);
    EXPECT_TRUE(raises(KEEP_ALIVE_TIMEOUT_ERROR));
}

// The silence of a link is measured awake or asleep: a computer that wakes from a sleep longer than the silence
// limit finds its link dead on the next keep-alive tick, while setting the calendar costs nothing.
TEST_F(Engine, TimeAsleepCountsAsSilenceAndSettingTheCalendarDoesNot)
{
    establish();
    Clock::advance(4s);
    Clock::stepCalendar(-2h);
    Clock::advance(8s);
    Clock::stepCalendar(2h + 3h);
    Clock::advance(8s);
    Clock::stepCalendar(-3h);
    EXPECT_TRUE(events.isEmpty());

    server.write(encodeFrame("a"));
    ASSERT_TRUE(delivers({"a"}));
    Sleep::pass(3min);
    Clock::advance(3999ms);
    EXPECT_TRUE(events.isEmpty());
    Clock::advance(1ms);
    EXPECT_TRUE(raises(KEEP_ALIVE_TIMEOUT_ERROR));
    reestablish();
    EXPECT_TRUE(events.isEmpty());
}

// The server answers what it is sent. While the program was held up it sent nothing, so the server rightly said
// nothing either: that is no sign of a dead link.
TEST_F(Engine, TheTimeTheProgramWasHeldUpIsNoSilenceOfTheServer)
{
    establish();
    Clock::advance(4s);
    server.write(encodeFrame("a"));
    ASSERT_TRUE(delivers({"a"}));

    Clock::stall(70s); // the tick due at 8 s runs at 74 s
    ASSERT_EQ(server.read(5), hex("01 00000000"));
    Clock::advance(56s);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(server.read(5 * 7), hex("01 00000000").repeated(7));

    // Silence after the hold-up still counts: 60 s of it end the link as ever.
    Clock::advance(8s);
    EXPECT_TRUE(raises(KEEP_ALIVE_TIMEOUT_ERROR));
}

TEST_F(Engine, AnAnswerThatIsNoAckCountsAsAMiss)
{
    engine->connect("127.0.0.1", server.port());
    server.accept();
    server.write(hex("01 01 00000000 00000000"));
    server.close();
    EXPECT_TRUE(raises(CLOSE_ERROR));

    Clock::advance(5s);
    ASSERT_TRUE(raises(RECONNECT));
    server.accept();
    Clock::advance(8s);
    EXPECT_TRUE(raises(KEEP_ALIVE_TIMEOUT_ERROR));
}

TEST_F(Engine, StoppingInsideTheReadLoopEndsEverything)
{
    establish();
    engine->listen(RCApeEvent::E_NET_HANDLE_DATA, this, [this] { engine->Disconnect(); });
    server.write(encodeFrame("a") + encodeFrame("b"));
    ASSERT_TRUE(server.waitForClose());
    engine->Disconnect();
    Clock::advance(10min);
    EXPECT_EQ(payloads, QByteArrayList{"a"});
    EXPECT_EQ(events, QStringList{causeText(CONNECT_DOWN)});
}

TEST_F(Engine, AListenerMayDestroyTheEngine)
{
    establish();
    engine->listen(RCApeEvent::E_NET_HANDLE_DATA, this, [this] { engine.reset(); });
    server.write(encodeFrame("a") + encodeFrame("b"));
    ASSERT_TRUE(server.waitForClose());
    EXPECT_EQ(payloads, QByteArrayList{"a"});
}

} // namespace
} // namespace mirvala::test
