// How long a viewer who comes in late waits for the first picture behind a media server that keeps no key frame.
#include "VideoTest.h"
#include "streaming/NetConnection.h"
#include "streaming/SoundMixer.h"
#include "streaming/TestSignals.h"
#include "support/MediaPeers.h"

#include <QElapsedTimer>
#include <QFile>

namespace mirvala::test {
namespace {

constexpr int JOINS_AFTER_MS = 3000;

/// A desktop or a phone that publishes its camera through nginx.
class LateViewer : public testing::TestWithParam<const char*> {
protected:
    LateViewer() : ui(GetParam())
    {
        MediaDevices::useTestDevices();
        mediaSettings() = {};
        servers.configureFor(UserType::Host, "Teacher");
        config().confID = "42";
        config().mediaServerAddr = "127.0.0.1";
        config().mediaServerPort = nginx.port();
    }

    RCVideoWndCell& publishingCell()
    {
        auto& group = ui.show<RCVideoGroupBase>();
        group.initStreams("42");
        EXPECT_EVENTUALLY(group.clip().connected());
        RCVideoWndCell& cell = *group.cell(FIRST_CHANNEL);
        cell.nodeId = config().nodeID;
        mediaSettings().getOptimizedDevices();
        cell.publisher().publish();
        return cell;
    }

    Ui ui;
    LocalServers servers;
    NginxPeer nginx;
};

// The figure goes to the test's output; the README quotes it.
TEST_P(LateViewer, FfmpegWaitsForTheNextKeyFrameAndOurOwnPlayerHearsMeanwhile)
{
    RCVideoWndCell& cell = publishingCell();
    // An empty application name, as the classroom's connections have.
    const QString url = nginx.url() + "//42_983041";
    settle(std::chrono::milliseconds(JOINS_AFTER_MS));

    // Our own viewer on a connection of its own: sound at once, no picture until a key frame, and never a broken one.
    NetConnection connection;
    connection.open(nginx.url());
    ASSERT_EVENTUALLY(connection.connected());
    NetStream ours(&connection);
    ours.play("42_983041");
    QElapsedTimer clock;
    clock.start();

    const QString picture = scratchPath(QString("late-%1.png").arg(GetParam()));
    QFile::remove(picture);
    // A stock player that is patient enough to wait for a key frame; by default ffmpeg gives up after 5 s.
    Ffmpeg stock(QString("-analyzeduration 40M -probesize 40M -i %1 -frames:v 1 -update 1 %2").arg(url, picture));
    qint64 ffmpegWait = -1;
    qint64 oursWait = -1;
    qint64 heardAt = -1;
    ASSERT_TRUE(waitUntil(
        [&] {
            if (oursWait < 0 && !ours.video().size().isEmpty()) {
                oursWait = clock.elapsed();
                const auto reading = testsignals::readPicture(ours.video().picture());
                EXPECT_TRUE(reading) << "the first picture shown is whole";
            }
            if (heardAt < 0 && testsignals::mixerPlays(testsignals::MICROPHONE_PITCHES[0]))
                heardAt = clock.elapsed();
            if (ffmpegWait < 0 && stock.state() == QProcess::NotRunning)
                ffmpegWait = clock.elapsed();
            return ffmpegWait >= 0 && oursWait >= 0 && heardAt >= 0;
        },
        90s));
    EXPECT_EQ(stock.exitCode(), 0) << stock.readAllStandardError().right(1500).toStdString();
    EXPECT_TRUE(testsignals::readPicture(QImage(picture))) << "ffmpeg's first picture is our camera's";
    // On a busy machine the sound may take a few seconds to be heard; it never waits for the picture.
    EXPECT_LE(heardAt, std::max<qint64>(oursWait, 5000)) << "the sound does not wait for the picture";

    const QSize sent = cell.publisher().encoding().size;
    EXPECT_GT(ours.video().size().width(), 0);
    if (QString(GetParam()) == "desktop") {
        EXPECT_GT(sent.width(), sent.height()) << "a desktop camera is landscape";
    }
    const QSize seen = QImage(picture).size();
    if (QString(GetParam()) == "desktop") {
        EXPECT_GT(seen.width(), seen.height()) << "what ffmpeg sees of a desktop camera";
    }
    std::printf("late viewer through nginx, %s publisher (%dx%d as ffmpeg sees it), joining %d ms after the start: "
                "ffmpeg %lld ms, our player %lld ms\n",
                GetParam(), seen.width(), seen.height(), JOINS_AFTER_MS, ffmpegWait, oursWait);
}

INSTANTIATE_TEST_SUITE_P(Devices, LateViewer, testing::Values("desktop", "phone"));

} // namespace
} // namespace mirvala::test
