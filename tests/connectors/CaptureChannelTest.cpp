/*
 * Runs the capture channel against a scripted plug-in that records the commands it gets and
 * answers with replies written in hex. An ordinary stream first asks for the microphone list
 * (001a), answers the list (0035) with a start that names the microphone (001d), then passes on
 * the sound blocks (003f); the "_doc" stream sends 001b instead. The clock is frozen, so a lost
 * link comes back only when a test advances it. Further tests cover whose plug-in the channel
 * talks to, and the messages for the push service.
 */
#include "DeadPort.h"
#include "connectors/media/PushMessages.h"
#include "connectors/plugins/RCSocket.h"
#include "devserver/plugins/CapturePlugin.h"
#include "foundation/Config.h"
#include "streaming/MediaDevices.h"
#include "support/OtherUsers.h"
#include "support/ScriptedPlugin.h"

namespace mirvala::test {
namespace {

using namespace RCSocketEvent;

// "Other" and "phone 2", which is part of the second test microphone's name.
const char* const MICROPHONE_LIST = "0035 0000 00000000 00000002 00000005 4f74686572 00000007 70686f6e652032";

class CaptureChannel : public testing::Test {
protected:
    CaptureChannel()
    {
        Clock::setFrozen(true);
        MediaDevices::useTestDevices();
    }

    // The callback reads micIndex whenever the channel asks, so a test can change the choice after
    // opening. It holds the fixture's address, so the socket must not outlive the fixture.
    std::unique_ptr<RCSocket> open(quint16 port, const QString& streamName = "_classsound")
    {
        auto socket = std::make_unique<RCSocket>(PluginSocket::loopback(port), streamName, [this] { return micIndex; });
        socket->webSocketConnect();
        return socket;
    }

    /// Closes the link from the plug-in's side and waits for the channel to come back.
    void reconnect(RCSocket& socket)
    {
        // The loss of the link is awaited before the clock moves. Otherwise the last wait could be
        // met by the old link, and no reconnection would have been tested.
        plugin.client->close();
        ASSERT_EVENTUALLY(!socket.webSocket().connected());
        Clock::advance(2s);
        ASSERT_EVENTUALLY(socket.webSocket().connected());
    }

    ScriptedPlugin plugin;
    int micIndex = -1;
};

TEST_F(CaptureChannel, AsksForTheChosenMicrophoneByThePluginsName)
{
    const auto socket = open(plugin.port());
    EXPECT_EQ(plugin.nextCommand(), hex("001a 0100"));
    EXPECT_EQ(plugin.client->origin(), "*");

    // The length 0x208 is 520: two numbers of 4 bytes and a name field of 512. The field is padded
    // with zeros, so "phone 2" with its 7 bytes is followed by 505 of them.
    const QByteArray nameless = hex("001d 0100 00000208 00000000 00000000") + QByteArray(512, 0);
    const QByteArray named = hex("001d 0100 00000208 00000007 00000000") + "phone 2" + QByteArray(505, 0);
    // The order matters, because the channel remembers. With -1 it first sends no name, but after
    // microphone 1 was chosen the same -1 repeats "phone 2". Index 0 then goes back to the request
    // without a name.
    for (const auto& [index, expected] : {std::pair{-1, nameless}, {1, named}, {-1, named}, {0, nameless}}) {
        micIndex = index;
        plugin.reply(MICROPHONE_LIST);
        EXPECT_EQ(plugin.nextCommand(), expected) << index;
    }
}

TEST_F(CaptureChannel, DeliversExactlyTheAnnouncedSoundAndDropsShortReplies)
{
    const auto socket = open(plugin.port());
    Recorder blocks(*socket, RCSocketEvent::WS_RES_AUD_DATA);
    plugin.nextCommand();
    // The first reply announces 2 bytes but carries 3, so "ab" is delivered and the "c" left out;
    // the second announces 0 and gives an empty block. The others promise more than they hold, up
    // to 0xffffffff bytes or 0x7fffffff list entries, or are too short for a code. They must be
    // dropped without a command, a block or a closed link.
    for (const char* reply : {"003f 0000 00000002 616263", "003f 0000 00000000", "003f 0000 00000009 61",
                              "003f 0000 ffffffff", "0035 0000 00000000 7fffffff", "00"})
        plugin.reply(reply);

    EXPECT_EQ(QByteArrayList(blocks.begin(), blocks.end()), QByteArrayList({"ab", ""}));
    EXPECT_TRUE(plugin.commands.isEmpty());
    EXPECT_TRUE(socket->webSocket().connected());
}

TEST_F(CaptureChannel, RestartsTheCaptureOnlyWhileItIsWanted)
{
    auto socket = open(plugin.port());
    Recorder offers(*socket, PLUG_IN_DOWNLOAD);
    plugin.nextCommand();
    reconnect(*socket);
    EXPECT_EQ(plugin.nextCommand(), hex("001a 0100"));

    socket->stopClassSoundPublish();
    EXPECT_EQ(plugin.nextCommand(), hex("001e 0100"));
    plugin.reply(MICROPHONE_LIST); // The late answer to the request before the stop.
    // After the stop, neither the late list nor a new link may start the capture again. The
    // comparison at the end would show such a command next to the 001e of the second stop.
    reconnect(*socket);

    socket->stopClassSoundPublish();
    EXPECT_TRUE(offers.empty()); // A plug-in that was once reached is not offered again.
    socket.reset();
    // The link is closed before the commands are compared, so whatever the channel sent has
    // arrived by then.
    ASSERT_EVENTUALLY(plugin.isClosed());
    EXPECT_EQ(plugin.commands, QByteArrayList{hex("001e 0100")});
}

TEST_F(CaptureChannel, PublishingNamesTheConferenceInAFixedField)
{
    config().confName = QString("课").repeated(100);
    const auto socket = open(plugin.port(), "_doc");
    Recorder started(*socket, START_PUBLISH_SUC);
    // The character takes 3 bytes in UTF-8, so the name has 300. It is cut to 255 (0xff), which is
    // 85 whole characters, and 257 zeros fill the field to 512. The length 0x218 is 536: 16 zero
    // bytes, two numbers of 4 bytes and the field.
    EXPECT_EQ(plugin.nextCommand(), hex("001b 0100 00000218") + QByteArray(16, 0) + hex("000000ff 00000000") +
                                        QByteArray("课").repeated(85) + QByteArray(257, 0));
    plugin.reply("0037");
    EXPECT_EQ(started.size(), 1u);
    socket->stopStreamPublish();
    EXPECT_EQ(plugin.nextCommand(), hex("001c 0100"));
}

TEST_F(CaptureChannel, OffersTheDownloadOnceAndCapturesWhenThePluginAppears)
{
    DeadPort dead;
    const auto socket = open(dead.port());
    Recorder offers(*socket, PLUG_IN_DOWNLOAD);
    Recorder started(*socket, RES_AUD_START_SUC);
    Recorder blocks(*socket, RCSocketEvent::WS_RES_AUD_DATA);
    ASSERT_EVENTUALLY(!offers.empty());
    Clock::advance(2s);
    // Gives further attempts on the refused port time to fail, so that a repeated offer would be
    // counted below.
    settle(50ms);

    CapturePlugin standIn;
    ASSERT_TRUE(standIn.listen(dead.release()));
    ASSERT_TRUE(waitUntil([&] {
        // Both the next attempt to connect and the sound depend on the frozen clock, so it is
        // moved on with each look.
        Clock::advance(100ms);
        return !blocks.empty();
    }));
    EXPECT_EQ(offers.size(), 1u);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(blocks[0].size(), 3200);
}

// On a terminal server the plug-in's port is held by the program of whoever started one first.
TEST_F(CaptureChannel, SpeaksOnlyToThePluginOfItsOwnUser)
{
    std::optional<AnotherUser> anotherUser(std::in_place, AnotherUser::RUN_BY_A_PERSON);

    const auto socket = open(plugin.port());
    Recorder offers(*socket, PLUG_IN_DOWNLOAD);
    ASSERT_EVENTUALLY(!offers.empty());
    // The plug-in did get a connection, so the channel finds out whose it is after connecting and
    // closes the link before sending a command.
    ASSERT_TRUE(plugin.client);
    ASSERT_EVENTUALLY(plugin.isClosed());
    EXPECT_TRUE(plugin.commands.isEmpty());
    EXPECT_FALSE(socket->webSocket().connected());

    // With the other user gone, the same plug-in on the same port is accepted at the next attempt:
    // the refusal is not remembered.
    anotherUser.reset();
    Clock::advance(2s);
    EXPECT_EQ(plugin.nextCommand(), hex("001a 0100"));
}

// Nor is what another person's plug-in says unasked before the link to it is closed taken for a reply.
TEST_F(CaptureChannel, TakesNothingFromThePluginOfAnotherUser)
{
    const AnotherUser user(AnotherUser::RUN_BY_A_PERSON);
    plugin.greeting = hex(MICROPHONE_LIST);
    // The bare socket is used here because it shows replies before the channel interprets them.
    // Waiting for the close first gives the greeting its chance to arrive.
    PluginSocket socket(PluginSocket::loopback(plugin.port()), Log("test"));
    Recorder replies(socket, PluginSocket::REPLY);
    Recorder ends(socket, PluginSocket::CLOSED);
    socket.open();
    ASSERT_EVENTUALLY(!ends.empty());
    EXPECT_TRUE(replies.empty());
}

// A plug-in started by the system or an administrator, as root or under an account of its own, serves whoever uses the
// computer.
TEST_F(CaptureChannel, SpeaksToThePluginThatTheSystemRuns)
{
    const AnotherUser user(AnotherUser::RUN_BY_THE_SYSTEM);
    const auto socket = open(plugin.port());
    EXPECT_EQ(plugin.nextCommand(), hex("001a 0100"));
    EXPECT_TRUE(socket->webSocket().connected());
}

TEST(PushMessages, CarryTheMembersThatThePushServiceReads)
{
    config().confID = "300";
    config().quobelUrl = "rtmp://push";
    EXPECT_EQ(
        RCNetStream::startPush(RCNetStream::PRT_CAM_SOUND).encode(),
        amf::encode0({"startPush", amf::Object{{"confID", "300"}, {"streamType", "3"}, {"uriPush", "rtmp://push"}}}));
    // The bytes fb ff give the six-bit groups 62, 63 and 60, so the text is "+/8=" in the standard
    // Base64 alphabet; the URL-safe one would give "-_8=".
    EXPECT_EQ(RCNetStream::pushAudioData(hex("fbff")).argument()["audioData"].toString(), "+/8=");
}

} // namespace
} // namespace mirvala::test
