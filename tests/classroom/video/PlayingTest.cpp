// A cell that plays: its retries, its watchdog, recordings with their slider, and its window.
#include "VideoTest.h"
#include "classroom/sharing/RCMainFrameEvent.h"
#include "classroom/video/link/MediaDataEvent.h"
#include "classroom/video/window/InfoBars.h"
#include "runtime/Texts.h"
#include "streaming/FlvFile.h"
#include "streaming/NetStatus.h"
#include "support/MediaPeers.h"
#include "support/TcpRelay.h"

#include <QDir>

namespace mirvala::test {
namespace {

const QString STREAM = "42_983041";
const QString COPY = STREAM + "_ios";

class Playing : public VideoTest {
protected:
    /// Whether the cell has replaced its stream in answer to the samples, taken once the server has answered the play.
    static bool replaysAfter(RCVideoWndCell& cell, int samples, double bufferLength, double rate = 1000)
    {
        if (cell.player().stream()) {
            EXPECT_EVENTUALLY(cell.player().answered());
        }
        const QPointer<NetStream> before = cell.player().stream();
        for (int sample = 0; sample < samples; ++sample)
            cell.watchdog().examine({.bufferLength = bufferLength, .currentBytesPerSecond = rate});
        return before != cell.player().stream();
    }

    void storeRecording(const QString& name, int seconds)
    {
        const QString path = media().recordingPath(name);
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(QFile::copy(makeMediaFile(QString("film%1.flv").arg(seconds), seconds), path));
    }

    void becomeRecordPlayer(int seconds)
    {
        config().clientType = Config::CT_RECORDPLAYER;
        config().recordStream = config().streamNameOfRecord = STREAM + "_2015";
        config().isShowProcessHslider = 1;
        storeRecording(config().recordStream, seconds);
    }
};

TEST_F(Playing, OnlyThePlayThatFailedFallsBackOnTheCopy)
{
    RCVideoWndCell& cell = connectCell();
    Clock::setFrozen(true);
    media().failPlay(STREAM);
    const auto playAndFail = [&] {
        cell.receiveAudio(true, false);
        const Recorder statuses(*cell.player().stream(), NET_STATUS);
        ASSERT_EVENTUALLY(!statuses.empty());
    };

    playAndFail();
    Clock::advance(1s);
    EXPECT_EVENTUALLY(media().playerCount(COPY) == 1);
    cell.receiveAudio(false, false);

    playAndFail();
    const QPointer<NetStream> failed = cell.player().stream();
    Clock::advance(1400ms);
    EXPECT_TRUE(failed) << "the second retry waits longer";
    cell.close();
    Clock::advance(10s);
    EXPECT_FALSE(cell.player().stream());

    media().failPlay(STREAM, "");
    cell.receiveVideo(true, false);
    EXPECT_EVENTUALLY(media().playerCount(STREAM) == 1 && media().playerCount(COPY) == 0);
}

TEST_F(Playing, AStreamRebuiltWhileTheServerIsAwayPlaysOnceItIsBack)
{
    RCVideoWndCell& cell = connectCell();
    cell.receiveVideo(true, false);
    ASSERT_EVENTUALLY(media().playerCount(STREAM) == 1);

    media().stop();
    ASSERT_EVENTUALLY(!cell.clips().live.connected());
    cell.toRecontruction();
    ASSERT_TRUE(media().listen(media().port()));
    EXPECT_EVENTUALLY(media().playerCount(STREAM) == 1 || (Clock::advance(500ms), false));
}

TEST_F(Playing, TheWatchdogReplaysWhatLagsOrIsSilentButNeverWhatIsPublished)
{
    RCVideoWndCell& cell = connectCell();
    cell.player().play();
    EXPECT_FALSE(replaysAfter(cell, 20, 3));
    EXPECT_TRUE(replaysAfter(cell, 1, 3.5));
    EXPECT_FALSE(replaysAfter(cell, 10, 3.5));
    EXPECT_TRUE(replaysAfter(cell, 1, 3.5));

    cell.player().setDelay(1.3);
    EXPECT_FALSE(replaysAfter(cell, 20, 5));
    EXPECT_FALSE(replaysAfter(cell, 10, 0, 0));
    EXPECT_FALSE(replaysAfter(cell, 1, 0));

    // Nobody publishes, so its own timer finds no data either.
    Clock::setFrozen(true);
    const QPointer<NetStream> silent = cell.player().stream();
    Clock::advance(5s);
    EXPECT_TRUE(silent);
    Clock::advance(500ms);
    EXPECT_FALSE(silent);

    cell.close();
    cell.publisher().publish();
    EXPECT_FALSE(replaysAfter(cell, 20, 60));
}

// On a slow line the server's answer to a play, and the first data behind it, come later than the watchdog's limit.
TEST_F(Playing, TheWatchdogCountsASilentStreamFromTheServersAnswerToThePlay)
{
    TcpRelay line{media().port()};
    config().mediaServerPort = line.port();
    line.delay(300ms);
    RCVideoWndCell& cell = connectCell();
    Clock::setFrozen(true);
    const Recorder starts(cell, RCVideoWndCell::PLAY_START);
    cell.player().play();
    const QPointer<NetStream> waiting = cell.player().stream();
    ASSERT_TRUE(waiting);
    Clock::advance(10s);
    EXPECT_TRUE(waiting) << "replaced before the server could answer";

    ASSERT_EVENTUALLY(!starts.empty());
    Clock::advance(5s);
    EXPECT_TRUE(waiting);
    Clock::advance(500ms);
    EXPECT_FALSE(waiting) << "nobody publishes, and the answered stream stays silent";
}

// A server that keeps the link but never answers a play, neither with a start nor with a failure.
TEST_F(Playing, APlayThatIsNeverAnsweredIsPlayedAgainInTime)
{
    TcpRelay line{media().port()};
    config().mediaServerPort = line.port();
    RCVideoWndCell& cell = connectCell();
    Clock::setFrozen(true);
    line.setSilent(true);
    cell.player().play();
    const QPointer<NetStream> waiting = cell.player().stream();
    ASSERT_TRUE(waiting);
    Clock::advance(15s);
    EXPECT_TRUE(waiting) << "given up before a slow line could answer";
    Clock::advance(500ms);
    EXPECT_FALSE(waiting);
    EXPECT_TRUE(cell.player().stream()) << "played again";

    line.setSilent(false);
    EXPECT_EVENTUALLY(cell.player().answered() && media().playerCount(STREAM) == 1);
}

TEST_F(Playing, TheWatchdogLeavesAStreamThatIsSilentBecauseTheCellTurnedOffAllItsOwnerSends)
{
    RCVideoWndCell& cell = connectCell();
    Clock::setFrozen(true);
    cell.player().receiveVideoData(false); // a hidden group
    cell.receiveVideo(true, false);        // a camera without a microphone
    const QPointer<NetStream> hidden = cell.player().stream();
    ASSERT_TRUE(hidden);
    Clock::advance(10s);
    EXPECT_TRUE(hidden) << "played anew, it would be as silent again";

    struct Case {
        const char* owner;
        bool video, audio;
        bool receivesVideo, receivesAudio;
        bool replays;
    };
    const Case cases[] = {
        {"camera, pictures off", true, false, false, true, false},
        {"camera, pictures on", true, false, true, true, true},
        {"camera and microphone, pictures off", true, true, false, true, true},
        {"microphone, sound off", false, true, true, false, false},
        {"microphone, pictures off", false, true, false, true, true},
        {"devices not known yet, pictures off", false, false, false, true, true},
        {"devices not known yet, both off", false, false, false, false, false},
    };
    for (const Case& each : cases) {
        cell.close();
        cell.hasVideo = each.video;
        cell.hasAudio = each.audio;
        cell.player().receiveVideoData(each.receivesVideo);
        cell.player().muteSpeaker(!each.receivesAudio);
        cell.player().play();
        EXPECT_EQ(replaysAfter(cell, 11, 0, 0), each.replays) << each.owner;
    }
}

TEST_F(Playing, ARecordingReportsItsLoadingItsProgressAndItsEndOnce)
{
    becomeRecordPlayer(4);
    RCVideoWndCell& cell = connectCell();
    RCClip& clip = cell.clips().live;
    const Recorder lengths(clip, MediaDataEvent::RECORDED_BUFFER_FULL);
    const Recorder ends(clip, MediaDataEvent::RECORDED_ACTION_CLOSED);
    const Recorder shown(clip, MediaDataEvent::LOADING_SHOW);
    const Recorder hidden(clip, MediaDataEvent::LOADING_HIDE);
    cell.player().play();

    EXPECT_FALSE(replaysAfter(cell, 1, 0.45));
    EXPECT_FALSE(replaysAfter(cell, 20, 60));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Buffering 45%");
    EXPECT_EQ(hidden.size(), 1u);

    EXPECT_EVENTUALLY(config().recordPlayTime > 1);
    ASSERT_EQ(lengths.size(), 1u);
    EXPECT_NEAR(lengths[0], 3.5, 0.5) << "cut to whole seconds";
    ASSERT_EVENTUALLY(!ends.empty());
    Clock::advance(3s);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].channel, FIRST_CHANNEL);
    cell.close();
    EXPECT_EQ(config().recordPlayTime, 0);
}

// A recording cut short by a lost link can hold the class's messages and no picture or sound. Its end is all that
// comes: the viewer is not left at a buffer of 0 % for ever.
TEST_F(Playing, ARecordingWithoutPictureOrSoundStopsBufferingAtItsEnd)
{
    config().clientType = Config::CT_RECORDPLAYER;
    config().recordStream = config().streamNameOfRecord = STREAM + "_2015";
    config().isShowProcessHslider = 1;
    const QString path = media().recordingPath(config().recordStream);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(flvFileHeader() +
               flvTagBytes({FlvTag::Data, 1, amf::encode0({QString("onMetaData"), amf::Object{{"duration", 0.002}}})}) +
               flvTagBytes({FlvTag::Data, 2,
                            amf::encode0({QString("onAppData"), amf::Object{{"type", QString("record.start")}}})}));
    file.close();

    RCVideoWndCell& cell = connectCell();
    RCClip& clip = cell.clips().live;
    const Recorder shown(clip, MediaDataEvent::LOADING_SHOW);
    const Recorder hidden(clip, MediaDataEvent::LOADING_HIDE);
    cell.player().play();
    ASSERT_TRUE(cell.player().stream());
    const Recorder statuses(*cell.player().stream(), NET_STATUS);
    cell.watchdog().examine({.bufferLength = 0});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Buffering 0%");

    ASSERT_EVENTUALLY(std::ranges::any_of(statuses, [](const NetStatus& s) { return s.code == netstatus::PLAY_STOP; }));
    for (int tick = 0; tick < 3; ++tick)
        cell.watchdog().examine(cell.streamInfo().value_or(StreamInfo{}));
    EXPECT_EQ(shown.size(), 1u) << "no more buffering once the recording has ended";
    EXPECT_EQ(hidden.size(), 1u);

    // Played again from its start, it is loaded again as any recording, until its end comes again; a pause and a
    // resume there, or a seek past the end, bring no loading.
    cell.player().seek(0);
    cell.watchdog().examine({.bufferLength = 0});
    EXPECT_EQ(shown.size(), 2u);
    const auto stops = [&] {
        return std::ranges::count_if(statuses, [](const NetStatus& s) { return s.code == netstatus::PLAY_STOP; });
    };
    ASSERT_EVENTUALLY(stops() == 2);
    cell.pause();
    cell.resume();
    cell.watchdog().examine(cell.streamInfo().value_or(StreamInfo{}));
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(hidden.size(), 2u);
    cell.player().seek(100);
    ASSERT_EVENTUALLY(stops() == 3);
    cell.watchdog().examine(cell.streamInfo().value_or(StreamInfo{}));
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(Playing, ADragLeavesEveryCellAsItFoundIt)
{
    becomeRecordPlayer(10);
    RCVideoGroupBase& group = connectGroup();
    for (const int channel : {FIRST_CHANNEL, FIRST_CHANNEL + 1}) {
        // A viewer of a replay as live who came in while the host was dragging never saw the press: the drag
        // still leaves his stream as it found it, not as the drag before left it.
        for (const auto& [paused, seesPress] : {std::pair{false, true}, {true, true}, {false, false}, {true, false}}) {
            SCOPED_TRACE(testing::Message()
                         << channel << (paused ? " paused" : " running") << (seesPress ? "" : ", without the press"));
            RCVideoWndCell& cell = *group.cell(channel);
            cell.player().play();
            ASSERT_EVENTUALLY(cell.player().time() > 0);
            if (paused)
                cell.pause();

            if (seesPress)
                cell.timeline().thumbPress();
            cell.timeline().thumbChanges(2);
            cell.timeline().thumbChanges(3);
            Clock::advance(100ms);
            if (seesPress) {
                EXPECT_TRUE(cell.player().stream()->paused()) << "while the thumb is held";
            }
            cell.timeline().thumbChanges(4);
            cell.timeline().thumbRelease(6);
            Clock::advance(100ms);
            EXPECT_EQ(cell.player().stream()->paused(), paused);
            EXPECT_EVENTUALLY(cell.player().time() >= 6);
            cell.close();
        }
    }
}

TEST_F(Playing, ARecordingThatTheServerLacksIsReported)
{
    config().clientType = Config::CT_RECORDPLAYER;
    RCVideoGroupBase& group = connectGroup();
    const Recorder reports(group, AppInfoEvent::NAME);
    media().callClients({"SetAvailableFlvs", amf::Array(1, amf::Array{"another"})});
    ASSERT_EVENTUALLY(group.clip().availableFlvs());

    group.playStream(FIRST_CHANNEL, {7}, RCClip::CONNECT_TO_FMS);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].action, "app.action.stream.no.exist");
    EXPECT_EQ(reports[0].param, FIRST_CHANNEL);
}

// A server that lists no recordings at the connection says that one is missing only when it is asked to play it:
// the viewer is told, where the cell would wait for it with its buffer at 0 % for ever.
TEST_F(Playing, ARecordingThatTheServerCannotFindIsReported)
{
    config().clientType = Config::CT_RECORDPLAYER;
    config().recordStream = STREAM + "_missing";
    media().failPlay(config().recordStream, netstatus::PLAY_STREAM_NOT_FOUND);
    RCVideoGroupBase& group = connectGroup();
    ASSERT_FALSE(group.clip().availableFlvs());
    const Recorder reports(group, AppInfoEvent::NAME);

    group.playStream(FIRST_CHANNEL, {7}, RCClip::CONNECT_TO_FMS);
    ASSERT_EVENTUALLY(reports.size() == 1);
    EXPECT_EQ(reports[0].action, "app.action.stream.no.exist");
    EXPECT_EQ(reports[0].param, FIRST_CHANNEL);
    EXPECT_EQ(reports[0].info, localized("StreamNoExist"));
}

// Nobody publishes in a replay, so the cell asks for the recording alone: asked for a live stream or else the
// recording, the server would take a missing one for a live stream yet to come and the viewer would wait for ever.
TEST_F(Playing, ARecordingThatIsNotOnTheServerIsReportedAndNotAwaited)
{
    config().clientType = Config::CT_RECORDPLAYER;
    config().recordStream = config().streamNameOfRecord = STREAM + "_gone";
    RCVideoGroupBase& group = connectGroup();
    ASSERT_FALSE(group.clip().availableFlvs());
    const Recorder reports(group, AppInfoEvent::NAME);

    group.playStream(FIRST_CHANNEL, {7}, RCClip::CONNECT_TO_FMS);
    ASSERT_EVENTUALLY(reports.size() == 1);
    EXPECT_EQ(reports[0].action, "app.action.stream.no.exist");
    EXPECT_EQ(media().playerCount(config().recordStream), 0);
}

TEST_F(Playing, InAReplayAsLiveTheHostLeadsAndAnAttendeeFollows)
{
    Config& c = config();
    storeRecording(c.streamNameOfShamLive = "earlier", 10);
    c.shamLiveServerAddr = LOOPBACK;
    c.shamLiveServerPort = media().port();
    c.isOpenShamLive = true;
    c.isShowProcessHslider = 1;
    c.hostID = c.nodeID;
    RCVideoGroupBase& group = connectGroup();
    group.initShamLiveStreams("42");
    ASSERT_EVENTUALLY(group.clipTcp().connected());
    const Recorder times(group.clipTcp(), MediaDataEvent::SHAMLIVE_TIME_UPDATE);

    group.playStream(FIRST_CHANNEL, {c.hostID}, RCClip::CONNECT_TO_FMS);
    ASSERT_EVENTUALLY(c.shamLiveHostTime > 0);
    Clock::advance(5s);
    EXPECT_FALSE(times.empty());
    group.closeStream(FIRST_CHANNEL);

    c.setNormal(true);
    c.shamLiveHostTime = 8;
    group.playStream(FIRST_CHANNEL, {c.hostID}, RCClip::CONNECT_TO_FMS);
    const CellPlayer& player = group.cell(FIRST_CHANNEL)->player();
    const Recorder seeks(*player.stream(), NET_STATUS);
    ASSERT_EVENTUALLY(player.time() > 0);
    Clock::advance(5s);
    EXPECT_EVENTUALLY(std::ranges::count(seeks, netstatus::SEEK_NOTIFY, &NetStatus::code) > 0 && player.time() >= 8);
}

// A viewer of a replay as live compares its place with the host's as the host's time comes. Its own look every five
// seconds can fall just before the host's next time, when the delay of the line varies: the time it holds then is five
// seconds old, and a copy in step with the host must not be sent back there to play those seconds again.
TEST_F(Playing, AViewerOfAReplayAsLiveFollowsTheHostsTimeAsItComesAndNotAnOldOne)
{
    Config& c = config();
    storeRecording(c.streamNameOfShamLive = "earlier", 20);
    c.shamLiveServerAddr = LOOPBACK;
    c.shamLiveServerPort = media().port();
    c.isOpenShamLive = true;
    c.hostID = c.nodeID;
    c.setNormal(true);
    RCVideoGroupBase& group = connectGroup();
    group.initShamLiveStreams("42");
    ASSERT_EVENTUALLY(group.clipTcp().connected());
    group.playStream(FIRST_CHANNEL, {c.hostID}, RCClip::CONNECT_TO_FMS);
    RCVideoWndCell& cell = *group.cell(FIRST_CHANNEL);
    const CellPlayer& player = cell.player();
    ASSERT_EVENTUALLY(player.time() > 0.5);
    const Recorder statuses(*player.stream(), NET_STATUS);
    const auto seeks = [&] { return std::ranges::count(statuses, netstatus::SEEK_NOTIFY, &NetStatus::code); };

    const double came = player.time();
    cell.timeline().hostTimeCame(came);
    ASSERT_EVENTUALLY(player.time() > came + 2.5);
    const double inStep = player.time();
    Clock::advance(5s);
    settle(300ms);
    EXPECT_EQ(seeks(), 0);
    EXPECT_GE(player.time(), inStep);

    // One that has fallen behind is brought to the host's place at once.
    cell.timeline().hostTimeCame(player.time() + 6);
    EXPECT_EVENTUALLY(seeks() == 1 && player.time() >= inStep + 5) << player.time();
}

// The Quobel edition's live names carry their owner's role; a recording is played under the name it was stored as.
TEST_F(Playing, AReplayAsLiveInTheQuobelEditionPlaysTheRecordingUnderItsOwnName)
{
    Config& c = config();
    c.customer = Config::customerQuobel;
    storeRecording(c.streamNameOfShamLive = "earlier_tav_2026-1-2-3-4-5", 10);
    c.shamLiveServerAddr = LOOPBACK;
    c.shamLiveServerPort = media().port();
    c.isOpenShamLive = true;
    c.hostID = c.nodeID;
    RCVideoGroupBase& group = connectGroup();
    group.initShamLiveStreams("42");
    ASSERT_EVENTUALLY(group.clipTcp().connected());

    for (const bool host : {true, false}) {
        SCOPED_TRACE(host ? "host" : "attendee");
        c.setNormal(!host);
        group.playStream(FIRST_CHANNEL, {c.hostID}, RCClip::CONNECT_TO_FMS);
        const CellPlayer& player = group.cell(FIRST_CHANNEL)->player();
        EXPECT_EVENTUALLY(player.time() > 0);
        group.closeStream(FIRST_CHANNEL);
    }
}

TEST_F(Playing, TheWindowFitsThePictureShowsItsBarsAndFillsTheScreenOnADoubleClick)
{
    config().customer = Config::customerClass;
    config().showDetailVideoInfo = true;
    RCVideoWndCell& cell = connectCell();
    auto* group = qobject_cast<QQuickItem*>(cell.parent());
    cell.setParentItem(group);
    cell.setSize({600, 300});
    cell.publisher().publish();
    EXPECT_EQ(cell.pictureArea(), QRectF(100, 0, 400, 300));
    EXPECT_EVENTUALLY(ui.shows("kbps", "rate"));

    Clock::setFrozen(true);
    cell.setUserName("Bartholomew");
    Clock::advance(65s);
    EXPECT_EQ(ui.texts("onStageTime"), QStringList{"00:01:05"});
    ui.screenshot("video-desktop-cell");
    // A computer that sleeps, or is too busy to run the client, counts the minutes on stage all the same.
    Clock::stall(10min);
    EXPECT_EVENTUALLY(ui.texts("onStageTime") == QStringList{"00:11:05"})
        << ui.texts("onStageTime").join(' ').toStdString();
    // A camera left on stage through the night keeps counting its hours, past a day too.
    Clock::stall(24h);
    EXPECT_EVENTUALLY(ui.texts("onStageTime") == QStringList{"24:11:05"})
        << ui.texts("onStageTime").join(' ').toStdString();

    cell.showInfo(true);
    cell.showInfo(false);
    Clock::advance(3s);
    EXPECT_TRUE(ui.has("userName"));
    Clock::advance(300ms);
    EXPECT_FALSE(ui.has("userName"));

    ui.doubleTap("RCVideoWndCell");
    EXPECT_TRUE(cell.fullScreen());
    EXPECT_EVENTUALLY(cell.size() == ui.stage().popupLayer()->size());
    Clock::advance(1s);
    ui.doubleTap("RCVideoWndCell");
    EXPECT_EQ(cell.parentItem(), group);
    EXPECT_EQ(cell.size(), QSizeF(600, 300));
}

TEST_F(Playing, ANarrowPictureShowsTheNameAndTheTimeOnStageOnlyWhereBothFit)
{
    config().customer = Config::customerClass;
    RCVideoWndCell& cell = connectCell();
    cell.setParentItem(qobject_cast<QQuickItem*>(cell.parent()));
    cell.publisher().publish();
    // A phone's upright picture in a small cell of a crowded row is 67 wide.
    for (const auto& [width, name, both] : {std::tuple{67.0, "Phil", false},
                                            {100.0, "Phil", true},
                                            {100.0, "Bartholomew", false},
                                            {130.0, "Bartholomew", true},
                                            {400.0, "Bartholomew", true}}) {
        cell.setUserName(name);
        cell.setSize({width, 300});
        EXPECT_EVENTUALLY(ui.bounds("userName").width() > 0);
        const QRectF shown = ui.bounds("userName");
        EXPECT_LE(shown.right(), width) << width << name;
        EXPECT_LE(shown.width(), 50);
        // Only what is wider than the name's 50 is cut off.
        EXPECT_EQ(ui.property("userName", "truncated").toBool(), ui.property("userName", "implicitWidth").toReal() > 50)
            << width << name;
        EXPECT_EQ(ui.has("onStageTime"), both) << width << name;
        if (both) {
            EXPECT_LE(shown.right(), ui.bounds("onStageTime").left()) << width << name;
            EXPECT_LE(ui.bounds("onStageTime").right(), width) << width << name;
        }
    }
}

TEST_F(Playing, TheSignalHasSixLevels)
{
    auto& bar = ui.show<TopInfoBar>();
    for (const auto& [percent, level] : {std::pair{85, 6}, {84, 5}, {55, 4}, {40, 3}, {25, 2}, {24, 1}, {-1, 1}}) {
        bar.setSignal(percent);
        EXPECT_EQ(bar.signalSkin(), QString("video/Signal0%1BgSkin").arg(level));
    }
}

} // namespace
} // namespace mirvala::test
