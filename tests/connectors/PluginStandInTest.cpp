// The plug-in stand-ins, the media server and the client's channels together, with real pictures.
#include "connectors/plugins/RCWebSocket.h"
#include "foundation/Config.h"
#include "support/LocalServers.h"
#include "support/TcpRelay.h"
#include "support/Testing.h"

#include <QProcess>

namespace mirvala::test {
namespace {

class PluginStandIn : public testing::Test {
protected:
    // The conference ID and the node number 7 used below make up the stream name "300_7_mov" that
    // the tests look for on the media server.
    PluginStandIn()
    {
        servers.startPlugins();
        config().confID = "300";
        config().recordServerPort = servers.ports().media;
    }

    /// Red for its first minute, blue for its second.
    static QString makeFilm()
    {
        const QString path = scratchPath("film.mp4");
        // Two scenes of 60 seconds each at 5 frames a second, joined to 120 seconds, so the colour
        // of a picture tells which minute is playing.
        const QString scenes = "color=red:64x48:5:60[a];color=blue:64x48:5:60[b];[a][b]concat";
        // Needs ffmpeg on the path; `execute` waits for it to finish and gives a negative result
        // if it cannot be started.
        EXPECT_EQ(QProcess::execute("ffmpeg", {"-v", "error", "-y", "-filter_complex", scenes, path}), 0);
        return path;
    }

    // Reads the middle pixel of the 64x48 picture. Without a picture it answers black, which
    // passes neither the red nor the blue check, so callers can poll it from the start.
    static QColor shownBy(const RCWebSocket& channel)
    {
        const QImage picture = channel.video() ? channel.video()->picture() : QImage();
        return picture.isNull() ? Qt::black : picture.pixelColor(32, 24);
    }

    LocalServers servers;
};

TEST_F(PluginStandIn, AFileIsSharedSoughtPausedAndResumed)
{
    servers.mediaPlugin().file = makeFilm();
    RCWebSocket sharer(7);
    RCWebSocket pupil(7);
    QString url;
    const auto play = [&](RCWebSocket& node) { node.netConnection(url, sharer.videoWidth(), sharer.videoHeight()); };
    // The sharer learns the stream's address from the upload response, and both sides then play
    // it. The address is kept because the pupil has to open it again after each seek.
    sharer.listen(RCWebSocket::UPLOAD_RESPONSE, &pupil, [&](const QString& address) {
        url = address;
        play(sharer);
        play(pupil);
    });
    sharer.listen(RCWebSocket::MEDIA_SEEK, &pupil, [&] { play(pupil); });
    Recorder seeks(sharer, RCWebSocket::MEDIA_SEEK);

    sharer.webSocketConnect();
    // The checks use a threshold because encoded video does not keep colours exactly.
    ASSERT_EVENTUALLY(shownBy(pupil).red() > 200 && sharer.position() > 0);
    EXPECT_EQ(sharer.fileName(), "film.mp4");
    EXPECT_EQ(sharer.duration(), 120);
    EXPECT_EQ(pupil.videoWidth(), 64);

    // Second 70 lies in the blue minute, so blue on the pupil's side proves that the seek reached
    // her too.
    sharer.moveSlider(70);
    ASSERT_EVENTUALLY(shownBy(pupil).blue() > 200 && sharer.position() > 70);

    sharer.togglePlay();
    // Pausing takes the stream off the server. The slider is then moved while paused, and resuming
    // has to start from second 5, in the red minute; with the earlier move that makes two seeks.
    ASSERT_EVENTUALLY(!servers.media().isPublished("300_7_mov"));
    sharer.moveSlider(5);
    sharer.togglePlay();
    ASSERT_EVENTUALLY(seeks.size() == 2 && shownBy(sharer).red() > 200);

    sharer.prepareForQuit();
    EXPECT_EVENTUALLY(!servers.media().isPublished("300_7_mov"));
}

// The sharer plays on while a pupil's link to the media server is down, and the pupil's picture comes back with it.
TEST_F(PluginStandIn, APupilWhoseLinkBrokeSeesTheFilmAgain)
{
    servers.mediaPlugin().file = makeFilm();
    TcpRelay pupilsLine(servers.media().port());
    RCWebSocket sharer(7);
    RCWebSocket pupil(7);
    sharer.listen(RCWebSocket::UPLOAD_RESPONSE, &pupil, [&](const QString& address) {
        sharer.netConnection(address, sharer.videoWidth(), sharer.videoHeight());
        const QString port = QString(":%1/").arg(servers.media().port());
        // Only the pupil goes through the relay, so cutting it leaves the sharer's link alone. The
        // port is replaced together with its colon and slash, so the same digits elsewhere in the
        // address stay as they are.
        pupil.netConnection(QString(address).replace(port, QString(":%1/").arg(pupilsLine.port())), sharer.videoWidth(),
                            sharer.videoHeight());
    });
    sharer.webSocketConnect();
    // The two players are the sharer, who watches the stream as well, and the pupil.
    ASSERT_EVENTUALLY(shownBy(pupil).red() > 200 && servers.media().playerCount("300_7_mov") == 2);

    pupilsLine.cut();
    ASSERT_EVENTUALLY(servers.media().playerCount("300_7_mov") == 1);
    // Each poll that finds the pupil still missing advances the clock by one reconnect delay; the
    // comma makes that branch false, so polling goes on.
    EXPECT_EVENTUALLY(servers.media().playerCount("300_7_mov") == 2 ||
                      (Clock::advance(PluginPlayback::RECONNECT_DELAY), false));
    // One connection before the cut and exactly one after it: the pupil does not reconnect more
    // often than needed.
    EXPECT_EQ(pupilsLine.acceptedCount(), 2);

    pupil.prepareForQuit();
    sharer.prepareForQuit();
    EXPECT_EVENTUALLY(!servers.media().isPublished("300_7_mov"));
}

TEST_F(PluginStandIn, NoFileOrOneThatIsNoVideoCancelsTheSharing)
{
    // Both cases cancel the sharing, but an alert is raised only for the text file; an empty path,
    // where no file was chosen, cancels silently.
    for (const QString& file : {QString(), writeScratchFile("text.mp4", "no video")}) {
        servers.mediaPlugin().file = file;
        RCWebSocket sharer(7);
        Recorder alerts(sharer, RCWebSocket::ALERT);
        Recorder cancels(sharer, RCWebSocket::UPLOAD_CANCELED);
        sharer.webSocketConnect();
        ASSERT_EVENTUALLY(!cancels.empty());
        EXPECT_EQ(alerts.empty(), file.isEmpty());
    }
}

TEST_F(PluginStandIn, TheScreenIsPublishedToRtmpAddressesOnly)
{
    PluginSocket socket(PluginSocket::loopback(settings().capturePluginPort), Log("test"));
    Recorder replies(socket, PluginSocket::REPLY);
    socket.open();
    ASSERT_EVENTUALLY(socket.connected());
    // Old replies are cleared first, so `replies[0]` belongs to this command. If no reply comes in
    // time the code is -1, and the comparison fails instead of reading an empty list.
    const auto ask = [&](PluginCommand command, const QByteArray& body = {}) {
        replies.clear();
        socket.sendCommand(command, body);
        return waitUntil([&] { return !replies.empty(); }) ? replies[0] : PluginReply{-1};
    };

    EXPECT_EQ(ask(WS_CMD_SS_VERSION).version(), 12);
    EXPECT_EQ(ask(WS_CMD_SS_START, PluginSocket::textBody(scratchPath("out.flv"))).code, WS_RES_SS_START_FAIL);
    EXPECT_EQ(ask(WS_CMD_SS_START, PluginSocket::textBody(servers.media().url() + "/qzMedia/screen")).code,
              WS_RES_SS_START_SUC);
    // No waiting here: by the time success is reported, the stream must already be published.
    EXPECT_TRUE(servers.media().isPublished("screen"));
    EXPECT_EQ(ask(WS_CMD_SS_STOP).code, WS_RES_SS_STOP_SUC);
    EXPECT_EVENTUALLY(!servers.media().isPublished("screen"));
}

} // namespace
} // namespace mirvala::test
