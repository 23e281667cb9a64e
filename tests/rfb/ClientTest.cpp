// What the client says, and when, against a scripted server.
#include "ScriptedClient.h"
#include "ServerBytes.h"
#include "rfb/wire/DesCipher.h"
#include "support/Testing.h"

#include <QKeyEvent>

namespace mirvala::test {
namespace {

using namespace VNCConst;
using Sent = QList<QByteArray>;

const QSize DESKTOP(1366, 768);
const QByteArray FULL_REQUEST = hex("03 00 0000 0000 0556 0300");
const QByteArray NEXT_REQUEST = hex("03 01 0000 0000 0556 0300");
const QByteArray EMPTY_UPDATE = hex("00 00 0000");
const QByteArray ENCODINGS =
    hex("02000009 00000007 00000000 00000001 ffffff21 ffffff11 ffffff10 ffffff18 ffffff09 ffffffe6");
// The encodings again, so that the server sends the pointer's shape to those who join with the key frame.
const Sent KEY_FRAME_REQUESTS{ENCODINGS, FULL_REQUEST};

class Client : public testing::Test {
protected:
    Client() { Clock::setFrozen(true); }
    ~Client() override { Clock::setFrozen(false); }

    void publish()
    {
        client.start(RFBRole::Publisher);
        client.receive(handshake(DESKTOP));
        client.takeSent();
    }

    ScriptedClient client;
    Recorder<RCScreenSharingEvent> keyRequests{client, RCScreenSharingEvent::SS_REQUEST_KEYFRAME};
};

TEST(DesCipher, GivesTheStandardsResultForAMirroredKey)
{
    // The key 133457799BBCDFF1.
    EXPECT_EQ(DesCipher(hex("c82cea9ed93dfb8f 99")).encrypt(hex("0123456789abcdef")), hex("85e813540f0ab405"));
    EXPECT_EQ(DesCipher({}).encrypt(QByteArray(16, 0)), hex("8ca64de9c1b123a7").repeated(2));
}

TEST_F(Client, ShakesHandsAndAsksForItsFormat)
{
    Recorder updates(client, RCScreenSharingEvent::SS_UPDATE);
    client.start(RFBRole::Publisher);
    client.receive("RFB 003.889\n" + hex("03 10 01 02 00000000") + serverInit(DESKTOP));

    EXPECT_EQ(client.takeSent(), Sent({"RFB 003.008\n", hex("01"), hex("01"),
                                       hex("00000000 10100001 001f001f003f 0b0600 000000"), ENCODINGS, FULL_REQUEST}));
    EXPECT_EQ(client.serverName(), "PC");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].rectangle, QRect({0, 0}, DESKTOP));
}

TEST_F(Client, AsksEveryServerForTheByteOrderThatItsViewersRead)
{
    // One red and one blue pixel, little-endian 16-bit.
    const QByteArray pixels = update({0, 0, 2, 1}, ENCODING_RAW, hex("00f8 3f00"));
    for (const bool bigEndianServer : {false, true}) {
        client.start(RFBRole::Publisher);
        client.receive(handshake({2, 1}, bigEndianServer));
        EXPECT_EQ(client.takeSent().value(3), hex("00000000 10100001 001f001f003f 0b0600 000000"));
        client.receive(pixels);

        ScriptedClient viewer;
        viewer.initViewer({0, 0, 2, 1});
        viewer.start(RFBRole::Viewer);
        viewer.receive(pixels);

        ASSERT_TRUE(client.screen() && viewer.screen());
        const QImage shown = client.screen()->picture();
        EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0)) << "big-endian server: " << bigEndianServer;
        EXPECT_EQ(shown.pixel(1, 0), qRgb(0, 0, 255)) << "big-endian server: " << bigEndianServer;
        EXPECT_EQ(viewer.screen()->picture(), shown) << "big-endian server: " << bigEndianServer;
    }
}

TEST_F(Client, FollowsEachVersionsSecurityExchange)
{
    const QByteArray challenge(16, 'c');
    const QByteArray init = serverInit(DESKTOP);
    const struct {
        QByteArray bytes;
        QLatin1String status;
    } cases[] = {
        {"RFB 003.003\n" + hex("00000001") + init, STATUS_CONNECTED},
        {"RFB 004.001\n" + hex("00000002") + challenge + hex("00000000") + init, STATUS_CONNECTED},
        {"RFB 003.007\n" + hex("01 01") + init, STATUS_CONNECTED},
        {"RFB 003.008\n" + hex("01 02") + challenge, STATUS_AUTHENTICATING},
        {"RFB 003.008\n" + hex("00 00000002 6e"), STATUS_INITIATING},
        {"RFB 003.008\n" + hex("00 00000002 6e6f"), STATUS_NOT_CONNECTED},
        {"RFB 003.008\n" + hex("01 01 00000001 00000000"), STATUS_NOT_CONNECTED},
        {"RFB 003.008\n" + hex("01 01 00000002"), STATUS_NOT_CONNECTED},
        {"RFB 003.008\n" + hex("01 10"), STATUS_NOT_CONNECTED},
        {"RFB 003.003\n" + hex("00000005"), STATUS_NOT_CONNECTED},
        {"HTTP/1.1 200", STATUS_NOT_CONNECTED},
        {handshake({0, 0}), STATUS_NOT_CONNECTED},
    };
    for (const auto& [bytes, status] : cases) {
        client.start(RFBRole::Publisher);
        client.receive(bytes);
        EXPECT_EQ(QString(client.status()), QString(status)) << bytes.toHex(' ').toStdString();
    }
}

TEST_F(Client, HoldsAKeyFrameUntilItHasReadAllThatWasPublished)
{
    publish();
    client.socket->caughtUp = false;
    client.requestKeyframe();
    client.receive(EMPTY_UPDATE);
    client.socket->caughtUp = true;
    client.receive(EMPTY_UPDATE.first(1));
    EXPECT_TRUE(client.socket->keyFrames.isEmpty());
    EXPECT_EQ(client.takeSent(), Sent()) << "asking for more would keep the stream from running dry";

    client.receive(EMPTY_UPDATE.sliced(1));
    EXPECT_EQ(client.socket->keyFrames.size(), 1);
    EXPECT_EQ(client.takeSent(), KEY_FRAME_REQUESTS);

    Clock::advance(30s);
    client.receive(EMPTY_UPDATE);
    EXPECT_EQ(client.takeSent(), Sent{NEXT_REQUEST});
    Clock::advance(1ms);
    client.receive(EMPTY_UPDATE);
    EXPECT_EQ(client.takeSent(), KEY_FRAME_REQUESTS);
    EXPECT_EQ(client.socket->keyFrames.size(), 2);
}

TEST_F(Client, AppliesChangesWhileConnected)
{
    publish();
    client.setJpegCompression(-1);
    EXPECT_EQ(client.takeSent().value(0).left(4), hex("02000008"));
    client.setEncoding(ENCODING_RAW);
    EXPECT_EQ(client.takeSent().value(0).left(8), hex("02000007 00000000"));

    client.setColorDepth(24);
    EXPECT_EQ(client.takeSent(), Sent());
    client.receive(EMPTY_UPDATE);
    EXPECT_EQ(client.takeSent(), Sent({hex("00000000 20180001 00ff00ff00ff 100800 000000"), FULL_REQUEST}));

    client.receive(update({0, 0, 1920, 1080}, ENCODING_DESKTOPSIZE));
    EXPECT_EQ(client.takeSent(), Sent{hex("03 00 0000 0000 0780 0438")});
}

TEST_F(Client, RetriesByTimerUntilItIsDisconnected)
{
    config().mediaServerAddr.reset();
    client.connect(RFBRole::Publisher);
    Clock::advance(5s);
    EXPECT_EQ(client.attempts, 0);
    config().mediaServerAddr = "media.test";
    Clock::advance(1s);
    ASSERT_EQ(client.attempts, 1);

    client.socket->send(ISocket::CONNECTED);
    Clock::advance(VNCClient::VERSION_TIMEOUT + 999ms);
    EXPECT_EQ(client.status(), STATUS_NOT_CONNECTED);
    Clock::advance(1ms);
    ASSERT_EQ(client.attempts, 2);

    client.socket->send(ISocket::IO_ERROR, "refused");
    Clock::advance(1s);
    EXPECT_TRUE(keyRequests.empty());
    client.socket->send(ISocket::CONNECTED);
    EXPECT_EQ(keyRequests.size(), 1u);

    client.socket->send(ISocket::CLOSED);
    client.disconnect();
    Clock::advance(1min);
    EXPECT_EQ(client.attempts, 3);
}

TEST_F(Client, ForwardsInputOnlyWhenItIsNotViewOnly)
{
    InputForwarder& input = client.input();
    const auto useDesktop = [&] {
        input.pointerEntered();
        input.buttonChanged(Qt::LeftButton, true, {10, 20});
        input.buttonChanged(Qt::RightButton, true, {10, 20});
        input.buttonChanged(Qt::LeftButton, false, {10, 20});
        input.wheelTurned({0, -120}, {1, 2});
        input.keyChanged({QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier});
        input.keyChanged({QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "\x03"});
        input.keyChanged({QEvent::KeyRelease, Qt::Key_C, Qt::ControlModifier, "\x03"});
        input.keyChanged({QEvent::KeyRelease, Qt::Key_F12, Qt::NoModifier});
        input.textTyped("ab");
    };
    publish();
    useDesktop();
    EXPECT_EQ(client.takeSent(), Sent());

    client.setViewOnly(false);
    useDesktop();
    EXPECT_EQ(
        client.takeSent(),
        Sent({hex("0501000a0014"), hex("0505000a0014"), hex("0504000a0014"), hex("051400010002"), hex("050400010002"),
              hex("04010000 0000ffe3"), hex("04010000 00000063"), hex("04000000 00000063"), hex("04000000 0000ffc9"),
              hex("04010000 00000061 04000000 00000061 04010000 00000062 04000000 00000062")}));
    client.sendCTRLALTDEL();
    EXPECT_EQ(client.takeSent(), Sent({hex("04010000 0000ffe3 04010000 0000ffe9 04010000 0000ffff"),
                                       hex("04000000 0000ffe3 04000000 0000ffe9 04000000 0000ffff")}));

    Recorder moves(client, VNCClient::REMOTE_CURSOR);
    input.pointerLeft();
    Clock::advance(499ms);
    client.receive(update({5, 5, 0, 0}, ENCODING_CURSOR_POS));
    EXPECT_TRUE(moves.empty());
    Clock::advance(1ms);
    client.receive(update({5, 5, 0, 0}, ENCODING_CURSOR_POS));
    EXPECT_EQ(moves.size(), 1u);
}

TEST_F(Client, TypesEveryCharacterAsOneKeysym)
{
    publish();
    client.setViewOnly(false);
    client.input().pointerEntered();
    const struct {
        QString typed;
        const char* keysym;
    } cases[] = {
        {"a", "00000061"},
        {"\u00e9", "000000e9"},
        {"\u4e2d", "01004e2d"},
        {"\u20ac", "010020ac"},
        {QString::fromUcs4(U"\U0001F600"), "0101f600"},
    };
    for (const auto& [typed, keysym] : cases) {
        client.input().textTyped(typed);
        EXPECT_EQ(client.takeSent(), Sent{QByteArray::fromHex(QByteArray("04010000") + keysym + "04000000" + keysym)})
            << typed.toStdString();
    }
}

// Fingers often leave Ctrl a moment before the letter; the letter alone would replace the selection it copies.
TEST_F(Client, SendsACtrlCombinationWhoseCtrlIsReleasedFirstWithCtrlHeld)
{
    publish();
    client.setViewOnly(false);
    InputForwarder& input = client.input();
    input.pointerEntered();
    input.keyChanged({QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier});
    input.keyChanged({QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "\x03"});
    input.keyChanged({QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier});
    input.keyChanged({QEvent::KeyRelease, Qt::Key_C, Qt::NoModifier, "c"});
    EXPECT_EQ(client.takeSent(), Sent({hex("04010000 0000ffe3"), hex("04010000 00000063"), hex("04000000 00000063"),
                                       hex("04000000 0000ffe3")}));
}

// Alt and a letter open the remote program's menu; the letter alone would be typed into its document.
TEST_F(Client, HoldsAltOnTheDesktopAroundTheKeysPressedWithIt)
{
    publish();
    client.setViewOnly(false);
    InputForwarder& input = client.input();
    input.pointerEntered();
    input.keyChanged({QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier});
    input.keyChanged({QEvent::KeyPress, Qt::Key_F, Qt::AltModifier, "f"});
    input.keyChanged({QEvent::KeyRelease, Qt::Key_F, Qt::AltModifier, "f"});
    input.keyChanged({QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier});
    EXPECT_EQ(client.takeSent(),
              Sent({hex("04010000 0000ffe9"), hex("04010000 00000066 04000000 00000066"), hex("04000000 0000ffe9")}));
}

// Key events as an X desktop gives them, with the physical keys' codes. A key can be let go as another key than it
// was pressed as, and the desktop must still let go of the key that it holds.
TEST_F(Client, LetsGoOfTheKeyThatWasPressedWhateverTheReleaseIsCalled)
{
    constexpr quint32 ALT_LEFT = 64, SHIFT_LEFT = 50, ALT_GR = 108, Q = 24;
    constexpr auto PRESS = QEvent::KeyPress, RELEASE = QEvent::KeyRelease;
    struct Key {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 physical;
        QString text;
    };
    const struct {
        const char* keys;
        QList<Key> events;
        Sent sent;
    } cases[] = {
        {"Alt, Shift, Alt let go first, which comes as Meta",
         {{PRESS, Qt::Key_Alt, Qt::AltModifier, ALT_LEFT},
          {PRESS, Qt::Key_Shift, Qt::AltModifier | Qt::ShiftModifier, SHIFT_LEFT},
          {RELEASE, Qt::Key_Meta, Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier, ALT_LEFT},
          {RELEASE, Qt::Key_Shift, Qt::NoModifier, SHIFT_LEFT}},
         Sent(
             {hex("04010000 0000ffe9"), hex("04010000 0000ffe1"), hex("04000000 0000ffe9"), hex("04000000 0000ffe1")})},
        {"AltGr and Q on a German keyboard: @ once, with no Alt",
         {{PRESS, Qt::Key_AltGr, Qt::GroupSwitchModifier, ALT_GR},
          {PRESS, Qt::Key_At, Qt::GroupSwitchModifier, Q, "@"},
          {RELEASE, Qt::Key_At, Qt::GroupSwitchModifier, Q, "@"},
          {RELEASE, Qt::Key_AltGr, Qt::NoModifier, ALT_GR}},
         Sent({hex("04010000 00000040 04000000 00000040")})},
    };

    publish();
    client.setViewOnly(false);
    client.input().pointerEntered();
    client.takeSent();
    for (const auto& [keys, events, sent] : cases) {
        for (const Key& key : events)
            client.input().keyChanged(QKeyEvent(key.type, key.key, key.modifiers, key.physical, 0, 0, key.text));
        EXPECT_EQ(client.takeSent(), sent) << keys;
    }
}

TEST_F(Client, LetsTheDesktopGoOfWhatTheUserHoldsWhenTheInputIsTakenAway)
{
    publish();
    client.setViewOnly(false);
    InputForwarder& input = client.input();
    input.pointerEntered();
    input.keyChanged({QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier});
    input.keyChanged({QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier});
    input.buttonChanged(Qt::LeftButton, true, {10, 20});
    input.pointerMoved({30, 40});
    client.takeSent();

    client.setViewOnly(true);
    EXPECT_EQ(client.takeSent(), Sent({hex("04000000 0000ff54"), hex("04000000 0000ffe1"), hex("0500001e0028")}));
    input.keyChanged({QEvent::KeyRelease, Qt::Key_Down, Qt::ShiftModifier});
    input.buttonChanged(Qt::LeftButton, false, {30, 40});
    EXPECT_EQ(client.takeSent(), Sent());

    client.setViewOnly(false);
    input.pointerEntered();
    input.buttonChanged(Qt::LeftButton, true, {30, 40});
    input.buttonChanged(Qt::LeftButton, false, {30, 40});
    EXPECT_EQ(client.takeSent(), Sent({hex("0501001e0028"), hex("0500001e0028")})) << "no button stays down";
}

TEST_F(Client, ForgetsAHeldButtonWhenTheConnectionIsLost)
{
    publish();
    client.setViewOnly(false);
    client.input().pointerEntered();
    client.input().buttonChanged(Qt::LeftButton, true, {10, 20});
    EXPECT_EQ(client.takeSent(), Sent{hex("0501000a0014")});

    client.socket->send(ISocket::CLOSED);
    Clock::advance(1s);
    ASSERT_EQ(client.attempts, 2);
    client.socket->send(ISocket::CONNECTED);
    client.receive(handshake(DESKTOP));
    client.takeSent();
    client.input().pointerEntered();
    client.input().pointerMoved({30, 40});
    EXPECT_EQ(client.takeSent(), Sent{hex("0500001e0028")});
}

} // namespace
} // namespace mirvala::test
