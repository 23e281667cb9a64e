/*
 * Drives the media sharing channel through a scripted plug-in and checks the commands it sends and
 * the events it announces. Commands and replies are numbered separately: the command 0004 asks for
 * a resume, whereas the reply 0004 confirms a pause. The channel sends 0001 to start, 0003 to
 * pause and 0005 to seek. The plug-in answers 0000 or 0001 to a start, 0006 or 0007 to a resume
 * and 0008 or 0009 to a seek, the second of each pair being the refusal. The frozen clock keeps
 * the film's position still until a test advances it.
 */
#include "DeadPort.h"
#include "connectors/plugins/RCWebSocket.h"
#include "devserver/media/MediaServer.h"
#include "foundation/Config.h"
#include "support/ScriptedPlugin.h"

namespace mirvala::test {
namespace {

// 640 x 480, 125 seconds, starting at 0, "a.mp4".
const char* const PROPERTIES =
    "000a 0000 00000000 00000280 000001e0 00000000 0000007d 00000000 00000000 00000005 00000000 612e6d7034";

// It is a QObject as well because listen() takes one as the listener.
class MediaChannel : public testing::Test, public QObject {
protected:
    MediaChannel()
    {
        Clock::setFrozen(true);
        // The ports and the conference have to be set before the channel is made and connects,
        // since its first command already carries the address built from them.
        settings().mediaPluginPort = plugin.port();
        config().confID = "300";
        config().recordServerPort = noMediaServer.port();
        url = "rtmp://127.0.0.1:" + QByteArray::number(noMediaServer.port()) + "/qzMedia/300_7_mov";

        channel = std::make_unique<RCWebSocket>(7);
        for (const auto topic :
             {RCWebSocket::UPLOAD_SELECTING, RCWebSocket::UPLOAD_CANCELED, RCWebSocket::MEDIA_PAUSE,
              RCWebSocket::MEDIA_RESUME, RCWebSocket::MEDIA_SEEK, RCWebSocket::MEDIASHARING_STARTED, PLUG_IN_DOWNLOAD})
            channel->listen(topic, this, [this, topic] { events.append(topic.name.data()); });
        // This topic adds its text rather than its name, so the list of events holds the stream's
        // address where the upload is answered.
        channel->listen(RCWebSocket::UPLOAD_RESPONSE, this, [this](const QString& text) { events.append(text); });
        channel->webSocketConnect();
        // Taking the first command here leaves the queue empty, so a test's first nextCommand() is
        // the answer to its own first step.
        EXPECT_EQ(plugin.nextCommand(), withUrl("000d"));
    }

    // The three zero bytes and the one after them form a length of 4 bytes, so this holds for
    // addresses under 256 bytes. With a port of five digits the address has 40, giving 00000028.
    QByteArray withUrl(const char* code) const { return hex(code) + hex("0100 000000") + char(url.size()) + url; }
    QStringList takeEvents() { return std::exchange(events, {}); }

    void start()
    {
        plugin.reply("0000");
        plugin.reply(PROPERTIES);
        // Drops what the start announced, so the tests compare just the events of their own steps.
        events.clear();
    }

    ScriptedPlugin plugin;
    DeadPort noMediaServer;
    QByteArray url;
    std::unique_ptr<RCWebSocket> channel;
    QStringList events;
};

TEST_F(MediaChannel, StartsOnlyAnAcceptedVersion)
{
    struct Case {
        const char* reply;
        bool forceUpdate;
        bool starts;
    };
    // With forceUpdate the versions 12 (0x0c) to 1000 (0x3e8) are accepted, and the cases lie on
    // both sides of each limit: 11 and 1001 get the download offered instead of a start. Without
    // forceUpdate even 11 starts.
    for (const Case& check : {Case{"0018 000000000000 0000000c", true, true},
                              {"0018 000000000000 000003e8", true, true},
                              {"0018 000000000000 0000000b", true, false},
                              {"0018 000000000000 000003e9", true, false},
                              {"0018 000000000000 0000000b", false, true}}) {
        config().forceUpdate = check.forceUpdate;
        plugin.reply(check.reply);
        // Taking the whole queue proves that nothing else was sent, and empties it for the next
        // case.
        EXPECT_EQ(std::exchange(plugin.commands, {}),
                  check.starts ? QByteArrayList{withUrl("0001")} : QByteArrayList());
        EXPECT_EQ(takeEvents(), check.starts ? QStringList() : QStringList{"plug-in.download"}) << check.reply;
    }
}

TEST_F(MediaChannel, AnnouncesOnlyTheFirstStart)
{
    EXPECT_FALSE(channel->controlsShown());
    plugin.reply("0000");
    plugin.reply(PROPERTIES);
    plugin.reply("000a 0000 00000000 00000001 00000001"); // Cut short: changes nothing.
    plugin.reply("0000");
    plugin.reply("002a");

    // The plug-in reported a start twice, yet the upload and its address appear once. The
    // properties that were cut short have left the size, name and duration as they were.
    EXPECT_EQ(events, QStringList({"mediaSharing.started", "speed.upload.selecting", url, "mediaSharing.started"}));
    EXPECT_TRUE(channel->controlsShown());
    EXPECT_EQ(channel->fileName(), "a.mp4");
    EXPECT_EQ(channel->videoWidth(), 640);
    EXPECT_EQ(channel->videoHeight(), 480);
    // The 125 seconds read as 02:05. Before the position is first worked out the left side has a
    // single digit for the minutes; later it reads 00:00.
    EXPECT_EQ(channel->timeLabel(), "0:00/02:05");
}

TEST_F(MediaChannel, ARefusedStartAlertsAndItsListenerMayDestroyTheChannel)
{
    Recorder alerts(*channel, RCWebSocket::ALERT);
    // The fixture's own listener was added earlier and still records the event. The channel is
    // then destroyed while it is handling the reply, so it must not touch its members after
    // announcing this. From here on the test may not use it either.
    channel->listen(RCWebSocket::UPLOAD_CANCELED, this, [this] { channel.reset(); });
    plugin.reply("0001");
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(events, QStringList{"speed.upload.canceled"});
    EXPECT_EVENTUALLY(plugin.isClosed());
}

TEST_F(MediaChannel, SeeksOneAtATimeAndEndsWhereTheSliderIs)
{
    start();
    channel->moveSlider(10);
    channel->moveSlider(20);
    channel->moveSlider(65.9);
    EXPECT_EQ(channel->timeLabel(), "01:05/02:05");
    // One seek is under way at a time. The move to 10 goes out at once, 20 is overwritten while
    // waiting, and 65.9 follows after the confirmation, cut to 65 (0x41).
    EXPECT_EQ(plugin.nextCommand(), hex("0005 0100 00000002 0000000a"));

    plugin.reply("0008");
    EXPECT_EQ(plugin.nextCommand(), hex("0005 0100 00000004 00000041"));
    EXPECT_TRUE(events.isEmpty());
    plugin.reply("0008");
    // The event is held back until no further seek is waiting, so listeners hear of the final
    // place and not of the one in between.
    EXPECT_EQ(events, QStringList{"speed.media.seek"});

    // Moving the slider to the very end, 125 of 125 seconds, asks for no seek.
    channel->moveSlider(125);
    plugin.reply("0017");
    EXPECT_TRUE(plugin.commands.isEmpty());
}

// The film plays on where it was: the slider follows it again, and a pause holds it there, not at the refused place.
TEST_F(MediaChannel, ARefusedSeekLeavesTheSliderWithTheFilm)
{
    start();
    channel->moveSlider(30);
    EXPECT_EQ(plugin.nextCommand(), hex("0005 0100 00000002 0000001e"));
    plugin.reply("0009");
    // The slider goes back to the film's place when the clock next moves, not with the refusal
    // itself. The pause below therefore carries 0 and not 30.
    Clock::advance(1s);
    EXPECT_EQ(channel->position(), 0);
    EXPECT_EQ(channel->timeLabel(), "00:00/02:05");

    channel->togglePlay();
    EXPECT_EQ(plugin.nextCommand(), hex("0003 0100 00000001 00000000"));

    // A seek that a pause has cut short stays paused where the pause was.
    plugin.reply("0004");
    // Resume, seek to 40 and pause follow each other with no reply in between, so the refusal of
    // the seek arrives when a pause has already been asked for. The slider then has to stay at 40.
    channel->togglePlay();
    plugin.nextCommand();
    channel->moveSlider(40);
    plugin.nextCommand();
    channel->togglePlay();
    plugin.nextCommand();
    plugin.reply("0009");
    Clock::advance(2s);
    EXPECT_EQ(channel->position(), 40);
    EXPECT_TRUE(plugin.commands.isEmpty());
}

// The toggle shows the film standing, and a second press asks for it again rather than pausing what stands.
TEST_F(MediaChannel, ARefusedResumeLeavesTheFilmPaused)
{
    start();
    channel->togglePlay();
    plugin.nextCommand();
    plugin.reply("0004");
    channel->togglePlay();
    EXPECT_EQ(plugin.nextCommand(), withUrl("0004"));
    plugin.reply("0007");
    EXPECT_FALSE(channel->playing());

    channel->togglePlay();
    EXPECT_EQ(plugin.nextCommand(), withUrl("0004"));
    // The one event is the confirmed pause; neither the refused resume nor the repeated request is
    // announced.
    EXPECT_EQ(events, QStringList{"speed.media.pause"});
}

// Play pressed while the pause is still under way sends two resumes. A plug-in may refuse the first, because it is
// still pausing, or the second, because the film already plays: neither leaves the toggle at odds with the film.
TEST_F(MediaChannel, PlayPressedDuringThePauseIsNotUndoneByARefusedResume)
{
    start();
    // The two orders are the two refusals: first the early resume is refused before the pause is
    // confirmed, then the later one after the film plays again. The second round starts from the
    // playing state that the first one leaves.
    for (const QByteArrayList& replies : {QByteArrayList{"0007", "0004", "0006"}, {"0004", "0006", "0007"}}) {
        SCOPED_TRACE(replies.join(' ').toStdString());
        channel->togglePlay();
        EXPECT_EQ(plugin.nextCommand().first(2), hex("0003"));
        channel->togglePlay();
        EXPECT_EQ(plugin.nextCommand(), withUrl("0004"));
        for (const QByteArray& reply : replies) {
            plugin.reply(reply.constData());
            // The confirmed pause comes after play was pressed, so the channel has to ask for the
            // resume again, whether or not the first request was refused.
            if (reply == "0004") {
                EXPECT_EQ(plugin.nextCommand(), withUrl("0004"));
            }
            if (reply == "0006") { // playing on from where it paused
                EXPECT_EQ(plugin.nextCommand().first(2), hex("0005"));
                plugin.reply("0008");
            }
        }
        EXPECT_TRUE(channel->playing());
        EXPECT_TRUE(plugin.commands.isEmpty());
    }
    // A refused resume after a finished pause still shows the film standing.
    channel->togglePlay();
    plugin.nextCommand();
    plugin.reply("0004");
    channel->togglePlay();
    plugin.nextCommand();
    plugin.reply("0007");
    EXPECT_FALSE(channel->playing());
}

TEST_F(MediaChannel, ResumesWhereTheSliderWasLeftWhilePaused)
{
    start();
    // No clock time passes after the refused seek, so the slider is still at 37.5 and the pause
    // carries 37 (0x25).
    channel->moveSlider(37.5);
    plugin.nextCommand();
    plugin.reply("0009");

    channel->leaveDisplay();
    // The second call must not toggle back to playing or send anything: the next command the
    // plug-in sees after the pause is the resume.
    channel->leaveDisplay();
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(plugin.nextCommand(), hex("0003 0100 00000004 00000025"));
    plugin.reply("0004");

    // While paused, a move of the slider sends no seek. The place is kept and sought once the
    // resume is confirmed, here as 3.
    channel->moveSlider(3);
    channel->togglePlay();
    EXPECT_EQ(plugin.nextCommand(), withUrl("0004"));
    plugin.reply("0006");
    EXPECT_EQ(plugin.nextCommand(), hex("0005 0100 00000001 00000003"));
    EXPECT_EQ(events, QStringList({"speed.media.pause", "speed.media.resume"}));

    // A pause that is confirmed after the user has pressed play again is undone at once.
    plugin.reply("0004");
    EXPECT_EQ(plugin.nextCommand(), withUrl("0004"));
}

TEST_F(MediaChannel, AConfirmedResumeConnectsAnewOnlyWhenTheStreamingLinkIsDown)
{
    MediaServer server(scratchPath("media"));
    ASSERT_TRUE(server.listen());
    Recorder created(*channel, RCWebSocket::VIDEO_CREATED);
    start();
    channel->netConnection(server.url() + "/qzMedia/300_7_mov", 640, 480);
    ASSERT_EVENTUALLY(created.size() == 1);

    plugin.reply("0006");
    settle(200ms);
    // With the link up, the confirmation must not open a second connection. The wait before gives
    // such a request time to reach the server.
    EXPECT_EQ(server.connectRequests().size(), 1);
    EXPECT_EQ(created.size(), 1u);

    // Both the plug-in's confirmation and the sharer's announcement find the link down and connect anew.
    for (const auto& resume : std::initializer_list<std::function<void()>>{[this] { plugin.reply("0006"); },
                                                                           [this] { channel->resume(); }}) {
        const size_t before = created.size();
        // The server returns on the same port, because the channel connects again to the address
        // it was given. The pause in between lets the channel notice the loss.
        server.stop();
        settle(200ms);
        ASSERT_TRUE(server.listen(server.port()));
        resume();
        ASSERT_EVENTUALLY(created.size() == before + 1);
    }
    // Three resumes have run, two by the reply 0006 and one by a direct call of resume(), yet only
    // two are announced.
    EXPECT_EQ(events.count("speed.media.resume"), 2);
}

} // namespace
} // namespace mirvala::test
