#include "classroom/media/RCMediaSharing.h"
#include "classroom/media/music/RCBackgroundMusic.h"
#include "connectors/plugins/RCWebSocket.h"
#include "foundation/Config.h"
#include "meeting/entities/RCMediaSharingApe.h"
#include "meeting/proxies/MeetingProxy.h"
#include "meeting/record/RecordData.h"
#include "meeting/values/RCShareDataPack.h"
#include "protocol/RCApeEvent.h"
#include "protocol/RCConference.h"
#include "runtime/Texts.h"
#include "streaming/MediaDevices.h"
#include "streaming/TestSignals.h"
#include "support/MediaPeers.h"
#include "support/TcpRelay.h"
#include "support/frame/BareFrame.h"
#include "support/ui/Lesson.h"
#include "support/ui/Ui.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWebSocket>

namespace mirvala::test {
namespace {

const QString UPLOAD = "/DocSharing/mediaupload";

class MediaSharing : public Lesson {
protected:
    void SetUp() override
    {
        MediaDevices::useTestDevices();
        host.join(servers, UserType::Host, "Teacher");
    }

    HttpServer& documents() { return servers.documents().http(); }
    static ApplicationFacade& facade() { return ApplicationFacade::getInstance(); }
    static ClassRequests& requests() { return facade().retrieveProxy<MeetingProxy>()->requests(); }

    void shareVideo(const QString& file)
    {
        ui.willChooseFile(file);
        host.send(RCMainFrameEvent::NEW_MEDIASHARING_PAGE);
    }

    void addMusic(const QString& name, int hertz, int seconds = 120)
    {
        const QString file = scratchPath(name);
        ASSERT_TRUE(Ffmpeg(QString("-f lavfi -i sine=%1:d=%2 \"%3\"").arg(hertz).arg(seconds).arg(file)).succeeds());
        host.backgroundMusicList().open();
        host.backgroundMusicList().center();
        ui.willChooseFile(file);
        ui.tap("addMusicButton");
        ASSERT_EVENTUALLY(ui.has("musicRow:" + name) && !isListedAsPlaying(name));
    }

    /// Anna enters, and the host starts sharing a two-minute film through the plug-in.
    Member& enterAPupilAndShareAFilmFromThePlugin()
    {
        servers.startPlugins();
        servers.mediaPlugin().file = makeMediaFile("streamed.mp4", 120);
        Member& anna = enterPupil("Anna");
        host.send(RCMainFrameEvent::NEW_MEDIASHARING_PAGE_FAST);
        return anna;
    }

    bool isListedAsPlaying(const QString& name) { return ui.property("musicRow:" + name, "playing").toBool(); }

    /// The time that the picture on the screen tells.
    static double frameOf(Driver& screen)
    {
        const QImage picture = screen.grab("videoDisplay");
        return timeShownBy(picture.copy(QRect(picture.rect().center() - QPoint(40, 40), QSize(80, 80))));
    }

    static double timeOf(Driver& screen) { return screen.property("VideoPlayer", "time").toDouble(); }
    static bool plays(Driver& screen) { return screen.property("VideoPlayer", "playing").toBool(); }

    /// The host shares a two-minute video, plays it from its middle for a while and pauses it there.
    void pauseAVideoPastItsMiddle()
    {
        shareVideo(makeMediaFile("long.mp4", 120));
        ASSERT_EVENTUALLY(ui.shows("02:00", "durationDisplay"));
        ui.tap("scrubBar", {0.5, 0.5});
        ui.tap("playPauseButton");
        ASSERT_EVENTUALLY(timeOf(ui) > 62);
        ui.tap("playPauseButton");
        ASSERT_EVENTUALLY(!plays(ui));
    }

    /// The conference server forgets the class and comes back; the host enters it again on his own clock.
    void restartTheConferenceServer()
    {
        servers.conferences().stop();
        ASSERT_EVENTUALLY(conference().memberCount() == 0);
        ASSERT_TRUE(servers.conferences().restart());
        ASSERT_TRUE(waitUntil([&] { return (ui.advanceClock(1s), conference().memberCount() == 1); }, 60s));
    }

    Ui ui{"desktop"};
    BareFrame& host = ui.show<BareFrame>();
};

TEST_F(MediaSharing, APhoneWaitsForAnUploadAndThenFollowsSeekPlayPauseAndEnd)
{
    Member& anna = enterPupil("Anna");
    const QString file = makeMediaFile("第一课 几何.mp4");

    // A server that takes its time, in front of the real one.
    HttpServer slow;
    slow.listen();
    std::function<void()> finishUpload;
    slow.routeDeferred(UPLOAD, [&](const HttpRequest& request, HttpServer::Respond respond) {
        finishUpload = [=, this] {
            const http::Upload upload{request.fields, "file", request.file->name, {}, request.file->content};
            http::upload(&host, documents().url(UPLOAD), upload, {}, [respond](const http::Response& stored) {
                respond({stored.status, stored.body});
            });
        };
    });
    config().docServerPort = slow.port();
    shareVideo(file);
    ASSERT_EVENTUALLY(finishUpload && anna.shows("Waiting for the upload", "uploadProcess"));
    EXPECT_EVENTUALLY(ui.shows("Upload complete"));
    EXPECT_EQ(host.mediaShare()->items().first().title, "第一课 几何.mp4");
    anna.screenshot("media-waiting");
    ui.screenshot("media-uploading");

    finishUpload();
    ASSERT_EVENTUALLY(anna.shows("00:10", "durationDisplay"));
    EXPECT_EQ(documents().requests(UPLOAD).first().field("meetingid"), Portal::DEMO_CLASS);
    EXPECT_EQ(host.mediaShare()->items().first().title, "第一课 几何.mp4") << "now read back from the address";
    EXPECT_FALSE(plays(anna) || anna.has("uploadProcess") || anna.has("playPauseButton"));

    ASSERT_EVENTUALLY(ui.shows("00:10", "durationDisplay"));
    ui.tap("scrubBar", {0.3, 0.5});
    EXPECT_EVENTUALLY(std::abs(frameOf(anna) - 3) < 0.3);
    EXPECT_FALSE(plays(anna));
    anna.screenshot("media-phone");
    ui.screenshot("media-desktop");

    ui.tap("playPauseButton");
    EXPECT_EVENTUALLY(anna.hears(880) && frameOf(anna) > 3.5);
    ui.tap("playPauseButton");
    EXPECT_EVENTUALLY(!plays(anna) && !anna.hears(880));
    EXPECT_NEAR(frameOf(anna), frameOf(ui), 3);

    const double hostsTime = timeOf(ui);
    anna.tap("scrubBar", {0.1, 0.5});
    EXPECT_EVENTUALLY(frameOf(anna) < 1.5);
    EXPECT_EQ(timeOf(ui), hostsTime) << "a phone's timeline moves only that phone";

    ui.tap("scrubBar", {0.8, 0.5});
    ui.tap("playPauseButton");
    EXPECT_EVENTUALLY(plays(anna));
    EXPECT_EVENTUALLY(!plays(ui) && !plays(anna) && timeOf(ui) == 0 && frameOf(anna) < 0.3);
}

TEST_F(MediaSharing, ALateJoinerLandsWithinThreeSecondsOfTheHost)
{
    shareVideo(makeMediaFile("long.mp4", 120));
    ASSERT_EVENTUALLY(ui.shows("02:00", "durationDisplay"));
    ui.tap("scrubBar", {0.4, 0.5});
    ui.tap("playPauseButton");

    Member& ben = enterPupil("Ben");
    EXPECT_EVENTUALLY(plays(ben) && ben.hears(880) && std::abs(timeOf(ben) - timeOf(ui)) <= 3);
    EXPECT_GT(timeOf(ben), 45);

    host.send(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, {host.currentTabID()});
    EXPECT_EVENTUALLY(ben.has("noSharing") && !ben.hears(880) && !testsignals::mixerPlays(880));
}

// The playing video moved the held thumb on from under the pointer, second by second.
TEST_F(MediaSharing, AHeldThumbStaysUnderThePointerWhileTheVideoPlaysOn)
{
    shareVideo(makeMediaFile("long.mp4", 120));
    ASSERT_EVENTUALLY(ui.shows("02:00", "durationDisplay"));
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(plays(ui));

    const QRectF bar = ui.bounds("scrubBar");
    const auto at = [&](qreal share) { return QPointF(bar.left() + share * bar.width(), bar.center().y()).toPoint(); };
    const auto thumb = [&] { return ui.property("scrubBar", "value").toDouble(); };
    QTest::mousePress(&ui.stage(), Qt::LeftButton, {}, at(0.2));
    QTest::mouseMove(&ui.stage(), at(0.3));
    const double held = thumb();
    const double seekedTo = timeOf(ui);
    ASSERT_EVENTUALLY(timeOf(ui) > seekedTo + 1.5);
    EXPECT_EQ(thumb(), held);

    QTest::mouseRelease(&ui.stage(), Qt::LeftButton, {}, at(0.3));
    EXPECT_EVENTUALLY(thumb() > held + 1.0 / 120) << "and follows the video once let go";
    EXPECT_TRUE(plays(ui));
}

// A phone's own timeline may run its video to the end while the class plays on. Its player then stands at the start,
// and the class's next seek must take it back into the video there, playing, not leave its picture frozen.
TEST_F(MediaSharing, APhoneThatRanToTheEndAloneFollowsTheNextSeekOfTheClass)
{
    Member& anna = enterPupil("Anna");
    shareVideo(makeMediaFile("long.mp4", 120));
    ASSERT_EVENTUALLY(ui.shows("02:00", "durationDisplay") && anna.shows("02:00", "durationDisplay"));
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(plays(anna));

    anna.tap("scrubBar", {0.995, 0.5});
    ASSERT_EVENTUALLY(!plays(anna) && timeOf(anna) == 0);
    ASSERT_TRUE(plays(ui));

    ui.tap("scrubBar", {0.5, 0.5});
    EXPECT_EVENTUALLY(plays(anna) && anna.hears(880) && std::abs(timeOf(anna) - timeOf(ui)) <= 3);
    EXPECT_GT(timeOf(anna), 55);
}

// ... and without a seek, the host's next report of where the class stands takes it back there.
TEST_F(MediaSharing, APhoneThatRanToTheEndAloneRejoinsTheClassThatPlaysOn)
{
    Member& anna = enterPupil("Anna");
    shareVideo(makeMediaFile("long.mp4", 120));
    ASSERT_EVENTUALLY(ui.shows("02:00", "durationDisplay") && anna.shows("02:00", "durationDisplay"));
    ui.tap("scrubBar", {0.3, 0.5});
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(plays(anna) && std::abs(timeOf(anna) - timeOf(ui)) <= 3);

    anna.tap("scrubBar", {0.995, 0.5});
    ASSERT_EVENTUALLY(!plays(anna) && timeOf(anna) == 0);
    EXPECT_EVENTUALLY(plays(anna) && anna.hears(880) && std::abs(timeOf(anna) - timeOf(ui)) <= 3);
    EXPECT_GT(timeOf(anna), 35);
}

// The player learns the length after the position that the class sent; the timeline must still show that position.
TEST_F(MediaSharing, ALateJoinerToAPausedVideoSeesItsPlaceOnTheTimeline)
{
    shareVideo(makeMediaFile("long.mp4", 120));
    ASSERT_EVENTUALLY(ui.shows("02:00", "durationDisplay"));
    ui.tap("scrubBar", {0.5, 0.5});
    ASSERT_EVENTUALLY(std::abs(ui.property("scrubBar", "position").toDouble() - 0.5) < 0.05);

    Member& ben = enterPupil("Ben");
    ASSERT_EVENTUALLY(ben.shows("02:00", "durationDisplay") && std::abs(timeOf(ben) - timeOf(ui)) < 1);
    EXPECT_FALSE(plays(ben));
    EXPECT_EQ(ben.texts("currentTimeDisplay"), ui.texts("currentTimeDisplay"));
    EXPECT_NEAR(ben.property("scrubBar", "position").toDouble(), 0.5, 0.05);
}

// The class keeps only its latest record; after a pause that record must still say where the video stands.
TEST_F(MediaSharing, ALateJoinerToAVideoPausedMidwaySeesThePictureWhereItStands)
{
    ASSERT_NO_FATAL_FAILURE(pauseAVideoPastItsMiddle());

    Member& ben = enterPupil("Ben");
    ASSERT_EVENTUALLY(ben.shows("02:00", "durationDisplay"));
    EXPECT_EVENTUALLY(std::abs(frameOf(ben) - frameOf(ui)) < 0.5);
    EXPECT_FALSE(plays(ben) || plays(ui));
}

// The server that restarted has forgotten the shared videos with the class. Whoever enters afterwards finds a video
// that stands where it stands, and one from the plug-in playing, not a tab that waits for an upload for good.
TEST_F(MediaSharing, WhoeverEntersAfterTheConferenceServerRestartedFindsAStandingVideoWhereItStands)
{
    ASSERT_NO_FATAL_FAILURE(pauseAVideoPastItsMiddle());
    ASSERT_NO_FATAL_FAILURE(restartTheConferenceServer());

    Member& ben = enterPupil("Ben");
    ASSERT_EVENTUALLY(ben.shows("02:00", "durationDisplay"));
    EXPECT_EVENTUALLY(std::abs(frameOf(ben) - frameOf(ui)) < 0.5);
    EXPECT_FALSE(plays(ben) || plays(ui));
}

TEST_F(MediaSharing, WhoeverEntersAfterTheConferenceServerRestartedFindsAVideoFromThePluginPlaying)
{
    servers.startPlugins();
    servers.mediaPlugin().file = makeMediaFile("streamed.mp4", 120);
    host.send(RCMainFrameEvent::NEW_MEDIASHARING_PAGE_FAST);
    ASSERT_EVENTUALLY(frameOf(ui) > 0.5);
    ASSERT_NO_FATAL_FAILURE(restartTheConferenceServer());

    Member& ben = enterPupil("Ben");
    EXPECT_EVENTUALLY(ben.has("RCVideoDisplayer") && ben.hears(880) && frameOf(ben) > 0.5);
    // The teacher's own picture goes on too.
    const double shown = frameOf(ui);
    EXPECT_EVENTUALLY(frameOf(ui) > shown + 1);
}

// The teacher's program writes the class's medium again to the server that restarted, and the class hands it back as
// it does any record. Her own film and music play on where they are.
TEST_F(MediaSharing, TheTeachersFilmAndMusicPlayOnWhereTheyAreAcrossAConferenceServerRestart)
{
    Member& anna = enterPupil("Anna");
    addMusic("a.mp3", 1200);
    ui.tap("musicRow#0/playImg");
    ASSERT_EVENTUALLY(anna.hears(1200) && testsignals::mixerPlays(1200));
    shareVideo(makeMediaFile("long.mp4", 120));
    ASSERT_EVENTUALLY(ui.shows("02:00", "durationDisplay"));
    ui.tap("scrubBar", {0.5, 0.5});
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(plays(anna) && timeOf(ui) > 62);
    const bool musicPlays = testsignals::mixerPlays(1200);

    ASSERT_NO_FATAL_FAILURE(restartTheConferenceServer());
    double before = timeOf(ui);
    double largestStepBack = 0;
    const double restartedAt = before;
    ASSERT_TRUE(waitUntil([&] {
        ui.advanceClock(1s);
        const double now = timeOf(ui);
        largestStepBack = std::max(largestStepBack, before - now);
        before = now;
        return now > restartedAt + 6;
    }));
    EXPECT_LT(largestStepBack, 1) << "the teacher's film went back";
    EXPECT_TRUE(plays(ui));
    EXPECT_EVENTUALLY(plays(anna) && std::abs(timeOf(anna) - timeOf(ui)) < 3);
    EXPECT_EQ(testsignals::mixerPlays(1200), musicPlays);
}

// The teacher closes the film while the server is away, and the server that comes back never held it: no deletion
// comes to anybody. The film goes from her screen all the same, and from a pupil's who comes back after her, and
// nothing of it goes back to the server.
TEST_F(MediaSharing, AFilmClosedWhileTheConferenceServerWasAwayStopsForThoseWhoComeBack)
{
    TcpRelay bensLine{servers.conferences().port()};
    demoClass().setParameter("serverPort", QString::number(bensLine.port()));
    Member& ben = enterPupil("Ben");
    demoClass().parameters.pop_back();
    shareVideo(makeMediaFile("long.mp4", 120));
    ASSERT_EVENTUALLY(ui.shows("02:00", "durationDisplay") && ben.shows("02:00", "durationDisplay"));
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(plays(ben) && ben.hears(880));

    bensLine.setRefusing(true);
    servers.conferences().stop();
    ASSERT_EVENTUALLY(conference().memberCount() == 0);
    host.send(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, {host.currentTabID()});
    ui.advanceClock(2s);
    ASSERT_TRUE(servers.conferences().restart());
    ASSERT_TRUE(waitUntil([&] { return (ui.advanceClock(1s), conference().memberCount() == 1); }, 60s));
    EXPECT_EVENTUALLY(host.findChildren<RCMediaSharing*>().isEmpty());
    EXPECT_TRUE(plays(ben) && ben.hears(880)) << "Ben is away and has heard of nothing";
    ui.advanceClock(2s);
    settle(500ms);
    EXPECT_TRUE(conference().rowIds(RCConst_E::MEDIA_OBJ_TABLE_ID).isEmpty()) << "the closed film's last report";

    bensLine.setRefusing(false);
    ASSERT_TRUE(waitUntil([&] { return (ben.advanceClock(1s), conference().memberCount() == 2); }, 60s));
    EXPECT_EVENTUALLY(ben.has("noSharing") && !ben.hears(880));
    ui.advanceClock(2s);
    settle(500ms);
    EXPECT_TRUE(conference().rowIds(RCConst_E::MEDIA_OBJ_TABLE_ID).isEmpty());
    EXPECT_TRUE(conference().rowIds(RCConst_E::CONFERENCE_OBJ_TABLE_ID).isEmpty());
}

// The teacher pauses the video while the server is away. The class that comes back must not start it again by
// itself, at the teacher's or at anybody's, and whoever enters afterwards finds it standing where it was paused.
TEST_F(MediaSharing, AVideoPausedWhileTheConferenceServerWasAwayStaysPausedOnceItIsBack)
{
    Member& anna = enterPupil("Anna");
    shareVideo(makeMediaFile("long.mp4", 120));
    ASSERT_EVENTUALLY(ui.shows("02:00", "durationDisplay") && anna.shows("02:00", "durationDisplay"));
    ui.tap("scrubBar", {0.5, 0.5});
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(timeOf(ui) > 62 && plays(anna));

    servers.conferences().stop();
    ASSERT_EVENTUALLY(conference().memberCount() == 0);
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(!plays(ui));
    const double pausedAt = timeOf(ui);
    ASSERT_TRUE(servers.conferences().restart());
    ASSERT_TRUE(waitUntil([&] { return (ui.advanceClock(1s), conference().memberCount() == 2); }, 60s));

    Member& ben = enterPupil("Ben");
    ASSERT_EVENTUALLY(ben.shows("02:00", "durationDisplay"));
    EXPECT_EVENTUALLY(!plays(anna) && std::abs(timeOf(ben) - pausedAt) < 1);
    settle(2s);
    EXPECT_FALSE(plays(ui) || plays(anna) || plays(ben));
    EXPECT_NEAR(timeOf(ui), pausedAt, 0.5);
    EXPECT_NEAR(timeOf(ben), pausedAt, 1);
}

// A host who enters later takes the control with the video's place, and must leave it standing there.
TEST_F(MediaSharing, AHostWhoEntersWhileTheVideoStandsLeavesItStanding)
{
    ASSERT_NO_FATAL_FAILURE(pauseAVideoPastItsMiddle());

    Member& second = enter(UserType::Host, "Second teacher");
    ASSERT_EVENTUALLY(second.shows("02:00", "durationDisplay"));
    EXPECT_EVENTUALLY(std::abs(frameOf(second) - frameOf(ui)) < 0.5);
    EXPECT_FALSE(waitUntil([&] { return plays(ui) || plays(second); }, 3s));
}

// A recording begun while a video plays holds that video from its start, playing, or its replay would wait for an
// upload it never sees.
TEST_F(MediaSharing, ARecordingBegunWhileAVideoIsSharedHoldsTheVideo)
{
    shareVideo(makeMediaFile("before.mp4", 30));
    ASSERT_EVENTUALLY(ui.shows("00:30", "durationDisplay"));
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(plays(ui));
    const int tab = host.currentTabID();

    Recorder<amf::Object> recorded(facade(), notify::RECORD_DATA);
    config().enableRecord = true;
    facade().send(notify::STARTED_RECORD);
    config().enableRecord = false;
    std::optional<RCMediaData_T> medium;
    for (const amf::Object& object : recorded) {
        const RowChange change = RecordData::readRowChange(object);
        if (object["type"].toString() == "media.update" && change.rowId == tab && change.bytes)
            medium = RCShareDataPack::unpackMediaData(*change.bytes);
    }
    ASSERT_TRUE(medium);
    EXPECT_EQ(medium->id, tab);
    EXPECT_TRUE(medium->url.endsWith(".mp4")) << medium->url.toStdString();
    EXPECT_FALSE(medium->status & RCMediaData_T::PAUSE_STATUS);
}

// The class pauses and plays again while the phone looks at a board: the phone's hidden player must stay silent.
TEST_F(MediaSharing, AHiddenVideoStaysSilentAndCatchesUpWhenShownAgain)
{
    Member& anna = enterPupil("Anna");
    shareVideo(makeMediaFile("long.mp4", 120));
    ASSERT_EVENTUALLY(ui.shows("02:00", "durationDisplay") && anna.shows("02:00", "durationDisplay"));
    const int video = host.currentTabID();
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(anna.hears(880));

    host.send(RCMainFrameEvent::NEW_WHITEBOARD_PAGE);
    ASSERT_EVENTUALLY(anna.has("RCWhiteBoard") && !anna.hears(880));
    host.setCurrentTabID(video);
    ASSERT_EVENTUALLY(plays(ui));
    ui.tap("scrubBar", {0.5, 0.5});
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(!plays(ui));
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(plays(ui));
    settle(2s);
    EXPECT_FALSE(anna.hears(880));

    host.send(RCSharingGroupEvent::SYNC_TABID, {video});
    EXPECT_EVENTUALLY(anna.has("videoDisplay") && plays(anna) && anna.hears(880));
    EXPECT_EVENTUALLY(std::abs(timeOf(anna) - timeOf(ui)) <= 3);
}

// The phone looks at a board while the class plays on and then pauses; shown the video again, it must play on from
// where the class is when the class plays again, not from where the phone stood.
TEST_F(MediaSharing, AVideoHiddenUntilTheClassPausedPlaysOnWhereTheClassIs)
{
    Member& anna = enterPupil("Anna");
    shareVideo(makeMediaFile("long.mp4", 120));
    ASSERT_EVENTUALLY(ui.shows("02:00", "durationDisplay") && anna.shows("02:00", "durationDisplay"));
    const int video = host.currentTabID();
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(anna.hears(880) && timeOf(anna) > 0);

    host.send(RCMainFrameEvent::NEW_WHITEBOARD_PAGE);
    ASSERT_EVENTUALLY(anna.has("RCWhiteBoard") && !anna.hears(880));
    host.setCurrentTabID(video);
    const double annaStood = timeOf(ui);
    ASSERT_EVENTUALLY(plays(ui) && timeOf(ui) > annaStood + 8);
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(!plays(ui));
    host.send(RCSharingGroupEvent::SYNC_TABID, {video});
    ASSERT_EVENTUALLY(anna.has("videoDisplay") && !plays(anna));
    settle(1s);

    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(plays(ui) && plays(anna));
    EXPECT_EVENTUALLY(std::abs(timeOf(anna) - timeOf(ui)) <= 3);
}

// The host's own player rests while the host looks at a board, as a phone host's does behind a camera turned to full
// screen. The pupil who still sees the video plays on, and joins the host again once the host's video plays on.
TEST_F(MediaSharing, APupilPlaysOnWhileTheHostsVideoRestsOutOfSightAndJoinsTheHostAfter)
{
    Member& anna = enterPupil("Anna");
    shareVideo(makeMediaFile("long.mp4", 120));
    ASSERT_EVENTUALLY(ui.shows("02:00", "durationDisplay") && anna.shows("02:00", "durationDisplay"));
    const int video = host.currentTabID();
    host.send(RCMainFrameEvent::NEW_WHITEBOARD_PAGE);
    ASSERT_EVENTUALLY(anna.has("RCWhiteBoard"));
    const int board = host.currentTabID();
    host.setCurrentTabID(video);
    host.send(RCSharingGroupEvent::SYNC_TABID, {video});
    ASSERT_EVENTUALLY(anna.has("videoDisplay"));
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(anna.hears(880) && timeOf(anna) > 1);

    const double hostStands = timeOf(ui);
    host.setCurrentTabID(board);
    ASSERT_FALSE(ui.has("videoDisplay"));

    // Held back to where the host stands, the pupil would see the same few seconds over and over.
    double furthest = timeOf(anna);
    double furthestBack = 0;
    EXPECT_TRUE(waitUntil([&] {
        const double now = timeOf(anna);
        furthestBack = std::max(furthestBack, furthest - now);
        furthest = std::max(furthest, now);
        return now > hostStands + 12;
    }));
    EXPECT_LT(furthestBack, 1);

    host.setCurrentTabID(video);
    ASSERT_EVENTUALLY(plays(ui));
    EXPECT_EVENTUALLY(std::abs(timeOf(anna) - timeOf(ui)) <= 3);
}

// A pupil whose link breaks comes back to the class's picture, not to where her own player had got to meanwhile.
TEST_F(MediaSharing, APupilWhoseLinkBrokeComesBackToWhereTheTeacherPausedMeanwhile)
{
    TcpRelay annasLine{servers.conferences().port()};
    demoClass().setParameter("serverPort", QString::number(annasLine.port()));
    Member& anna = enterPupil("Anna");
    demoClass().parameters.pop_back();

    shareVideo(makeMediaFile("long.mp4", 120));
    ASSERT_EVENTUALLY(ui.shows("02:00", "durationDisplay") && anna.shows("02:00", "durationDisplay"));
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(plays(anna) && timeOf(anna) > 1);

    annasLine.setRefusing(true);
    annasLine.cut();
    ui.tap("scrubBar", {0.75, 0.5});
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(!plays(ui) && timeOf(ui) > 85);
    EXPECT_TRUE(plays(anna)) << "her player plays on alone";

    annasLine.setRefusing(false);
    EXPECT_TRUE(waitUntil(
        [&] {
            anna.advanceClock(1s);
            return !plays(anna) && std::abs(timeOf(anna) - timeOf(ui)) < 1;
        },
        60s))
        << "she stands at " << timeOf(anna) << " s, the teacher at " << timeOf(ui) << " s";
    EXPECT_EVENTUALLY(std::abs(frameOf(anna) - frameOf(ui)) < 0.5);
}

TEST_F(MediaSharing, OneMusicPlaysAtATimeAndPhonesHearItWithoutATab)
{
    Member& anna = enterPupil("Anna");
    addMusic("b 小夜曲.mp3", 520);
    addMusic("a.mp3", 1200);
    EXPECT_EQ(ui.texts("musicName"), (QStringList{"a.mp3", "b 小夜曲.mp3"}));

    ui.tap("musicRow#0/playImg");
    EXPECT_EVENTUALLY(anna.hears(1200) && testsignals::mixerPlays(1200));
    EXPECT_TRUE(anna.has("noSharing"));

    ui.tap("musicRow#1/playImg");
    EXPECT_EVENTUALLY(anna.hears(520) && !anna.hears(1200));
    EXPECT_EVENTUALLY(testsignals::mixerPlays(520) && !testsignals::mixerPlays(1200));
    EXPECT_EVENTUALLY(!isListedAsPlaying("a.mp3") && ui.shows("b 小夜曲.mp3", "titleText") && ui.shows("02:00"));
    ui.screenshot("media-music");

    ui.hover("musicRow#1");
    ui.tap("musicRow#1/deleteBt");
    EXPECT_EVENTUALLY(ui.count("musicRow") == 1 && !anna.hears(520) && !testsignals::mixerPlays(520));
    EXPECT_TRUE(ui.shows("Background music", "titleText"));
}

// Neither a finger nor the keys bring a hover: a finger's tap on a row shows its delete button, and so do the keys
// on the row's play button, from which Tab goes on to it.
TEST_F(MediaSharing, AFingerAndTheKeysReachAMusicRowsDeleteButton)
{
    addMusic("a.mp3", 1200);
    addMusic("b.mp3", 520);
    ui.hover("addMusicButton");
    ASSERT_FALSE(ui.has("musicRow#0/deleteBt"));
    ui.tap("musicRow#0/musicName", {0.5, 0.5}, Pointer::Finger);
    ASSERT_TRUE(ui.has("musicRow#0/deleteBt"));
    ui.tap("musicRow#0/deleteBt", {0.5, 0.5}, Pointer::Finger);
    EXPECT_EVENTUALLY(ui.texts("musicName") == QStringList{"b.mp3"});

    const auto hasKeys = [&](const QString& path) { return ui.has(path) && ui.property(path, "activeFocus").toBool(); };
    for (int presses = 0; presses < 100 && !hasKeys("musicRow#0/playImg"); ++presses)
        ui.press(Qt::Key_Tab);
    ASSERT_TRUE(hasKeys("musicRow#0/playImg"));
    ui.press(Qt::Key_Tab);
    ASSERT_TRUE(hasKeys("musicRow#0/deleteBt"));
    ui.press(Qt::Key_Space);
    EXPECT_EVENTUALLY(ui.count("musicRow") == 0);
}

TEST_F(MediaSharing, ASeekInMusicReachesThePhoneAndTheEndPausesIt)
{
    Member& anna = enterPupil("Anna");
    const QString file = scratchPath("two tones.mp3");
    ASSERT_TRUE(
        Ffmpeg("-f lavfi -i sine=520:d=94 -f lavfi -i sine=1200:d=6 -filter_complex concat=v=0:a=1 \"" + file + '"')
            .succeeds());
    documents().route("/prepared.mp3", [&](const HttpRequest&) { return HttpReply::file(file); });
    config().musicListPrepare = {
        {{.absoluteDocURL = documents().url("/prepared.mp3").toString(), .mediaName = "Warm-up"}}};
    facade().send(notify::LOAD_PREPARE_MUSIC);
    facade().send(notify::LOAD_PREPARE_MUSIC);
    host.backgroundMusicList().open();
    host.backgroundMusicList().center();
    ASSERT_EVENTUALLY(ui.count("musicRow") == 1 && !isListedAsPlaying("Warm-up"));

    ui.tap("playImg");
    ASSERT_EVENTUALLY(anna.hears(520) && ui.shows("01:40", "totalTimeText"));
    ui.tap("hslider", {0.92, 0.5});
    EXPECT_EVENTUALLY(anna.hears(1200));
    EXPECT_EVENTUALLY(!isListedAsPlaying("Warm-up") && !anna.hears(1200) && !anna.hears(520));
}

TEST_F(MediaSharing, ALateJoinerHearsTheMusicWhereTheClassIs)
{
    const QString file = scratchPath("two halves.mp3");
    ASSERT_TRUE(
        Ffmpeg("-f lavfi -i sine=520:d=30 -f lavfi -i sine=1200:d=90 -filter_complex concat=v=0:a=1 \"" + file + '"')
            .succeeds());
    host.backgroundMusicList().open();
    host.backgroundMusicList().center();
    ui.willChooseFile(file);
    ui.tap("addMusicButton");
    ASSERT_EVENTUALLY(ui.count("musicRow") == 1);
    ui.tap("playImg");
    ASSERT_EVENTUALLY(ui.shows("02:00", "totalTimeText"));
    ui.tap("hslider", {0.5, 0.5});
    ASSERT_EVENTUALLY(testsignals::mixerPlays(1200));

    Member& ben = enterPupil("Ben");
    EXPECT_EVENTUALLY(ben.hears(1200) && !ben.hears(520));
}

TEST_F(MediaSharing, LeavingTheClassEmptiesTheMusicPanelAndSilencesIt)
{
    documents().route("/prepared.mp3", [&](const HttpRequest&) { return HttpReply::file(scratchPath("b.mp3")); });
    config().musicListPrepare = {{{.absoluteDocURL = documents().url("/prepared.mp3").toString(), .mediaName = "b"}}};
    addMusic("b.mp3", 520);
    facade().send(notify::LOAD_PREPARE_MUSIC);
    ASSERT_EVENTUALLY(ui.count("musicRow") == 2);
    ui.tap("musicRow:b.mp3/playImg");
    ASSERT_EVENTUALLY(testsignals::mixerPlays(520) && host.backgroundMusicList().playMusicId() != 0);

    host.logout();
    RCBackgroundMusic& panel = host.backgroundMusicList();
    EXPECT_TRUE(panel.items().isEmpty());
    EXPECT_EVENTUALLY(ui.count("musicRow") == 0);
    EXPECT_EQ(panel.playMusicId(), 0);
    EXPECT_TRUE(ui.shows("Background music", "titleText") && ui.shows("00:00", "totalTimeText"));
    EXPECT_TRUE(config().musicListLoaded.isEmpty());
    EXPECT_EVENTUALLY(!testsignals::mixerPlays(520));
}

TEST_F(MediaSharing, AVideoFromThePluginPlaysOnThePhoneAndPausesWithItsOwner)
{
    Member& anna = enterAPupilAndShareAFilmFromThePlugin();
    ASSERT_EVENTUALLY(anna.has("RCVideoDisplayer") && anna.hears(880) && frameOf(anna) > 0.5);
    EXPECT_FALSE(anna.has("controlGroup"));
    EXPECT_EQ(host.mediaShare()->items().first().title, "streamed.mp4");
    anna.screenshot("media-plugin-phone");
    ui.screenshot("media-plugin-desktop");

    ui.tap("playButton");
    EXPECT_EVENTUALLY(!anna.hears(880));
    ui.tap("playButton");
    EXPECT_EVENTUALLY(anna.hears(880));
}

// The plug-in that comes back asks for a file anew. Refused or left unchosen, the class must not keep a tab that
// shows nothing for good.
TEST_F(MediaSharing, APluginThatRestartsWithoutAFileTakesTheSharedVideoAwayFromTheClass)
{
    servers.startPlugins();
    Member& anna = enterPupil("Anna");
    const QString video = makeMediaFile("streamed.mp4", 120);
    const QString cases[] = {"", scratchPath("missing.mp4")}; // the choice cancelled, a start refused

    for (const QString& then : cases) {
        servers.mediaPlugin().file = video;
        host.send(RCMainFrameEvent::NEW_MEDIASHARING_PAGE_FAST);
        ASSERT_EVENTUALLY(anna.has("RCVideoDisplayer") && frameOf(anna) > 0.5);

        servers.mediaPlugin().file = then;
        for (QWebSocket* socket : servers.mediaPlugin().findChildren<QWebSocket*>())
            socket->close();
        EXPECT_EVENTUALLY(anna.has("noSharing") && !anna.has("RCVideoDisplayer")) << qPrintable(then);
        EXPECT_EVENTUALLY(host.findChildren<RCMediaSharing*>().isEmpty() && !host.shown());
        if (!then.isEmpty()) {
            EXPECT_EVENTUALLY(ui.shows(localized("DocSharingNotSupported"), "Alert"));
            ui.tap("Alert/ok");
        }
    }
}

// A plug-in that comes back with its file streams it again from the start: the sharer's slider and time go with the
// picture, or a pause would send the plug-in to where the video never was.
TEST_F(MediaSharing, TheSharersSliderFollowsTheStreamOfAPluginThatCameBack)
{
    servers.startPlugins();
    servers.mediaPlugin().file = makeMediaFile("streamed.mp4", 120);
    const auto slider = [&] { return ui.property("playProcess", "value").toDouble(); };
    host.send(RCMainFrameEvent::NEW_MEDIASHARING_PAGE_FAST);
    ASSERT_EVENTUALLY(frameOf(ui) > 8 && slider() > 8);

    for (QWebSocket* socket : servers.mediaPlugin().findChildren<QWebSocket*>())
        socket->close();
    ASSERT_EVENTUALLY(frameOf(ui) < 4);
    ASSERT_EVENTUALLY(frameOf(ui) > 6);
    EXPECT_NEAR(slider(), frameOf(ui), 2.5);
    EXPECT_TRUE(ui.shows(RCWebSocket::formatTime(slider()) + "/02:00", "timeLabel"));
}

TEST_F(MediaSharing, CancellingThePluginPromptEndsOnlyTheTabThatWaits)
{
    shareVideo(makeMediaFile("lesson.mp4"));
    ui.waitFor("playPauseButton");
    const auto tabs = [&] { return host.findChildren<RCMediaSharing*>().size(); };

    HttpServer gone;
    gone.listen();
    gone.stop();
    settings().mediaPluginPort = gone.port();
    ui.hover("open_down");
    ui.tap("fast_button");
    ASSERT_EVENTUALLY(host.plugInPrompts == 1);
    EXPECT_EQ(tabs(), 2);

    host.send(notify::CANCEL_PLUG_IN_DOWNLOAD, "another attempt");
    settle();
    EXPECT_EQ(tabs(), 2) << "the prompt of another attempt ends none of this";
    host.send(notify::CANCEL_PLUG_IN_DOWNLOAD, host.plugInAsker);
    EXPECT_EVENTUALLY(tabs() == 1);
    const Recorder records(facade(), notify::MEDIASHARING);
    ui.tap("playPauseButton");
    EXPECT_EVENTUALLY(records.size() >= 2) << "the playing tab still reports";
}

TEST_F(MediaSharing, AFailedUploadIsShownAndItsTabWithdrawn)
{
    Member& anna = enterPupil("Anna");
    const QString file = makeMediaFile("lesson.mp4", 1);
    const std::pair<HttpReply, QString> cases[] = {{{500}, "IO Error in uploading file."},
                                                   {{200, "<html>Sign in</html>"}, "IO Error in uploading file."},
                                                   {{403}, "Security Error in uploading file."}};
    for (const auto& [reply, message] : cases) {
        HttpServer::Respond respond;
        documents().routeDeferred(UPLOAD, [&](const HttpRequest&, HttpServer::Respond given) { respond = given; });
        shareVideo(file);
        ASSERT_EVENTUALLY(respond && anna.has("uploadProcess"));

        respond(reply);
        EXPECT_EVENTUALLY(anna.has("noSharing") && !host.shown());
        EXPECT_EVENTUALLY(ui.shows(message, "Alert"));
        ui.tap("Alert/ok");
    }

    host.send(RCMainFrameEvent::NEW_MEDIASHARING_PAGE); // and the choice is cancelled
    EXPECT_EVENTUALLY(host.findChildren<RCMediaSharing*>().isEmpty());
    EXPECT_EQ(documents().requests(UPLOAD).size(), 3);
}

// A document server that takes in an upload a trickle at a time, until told to swallow the rest at once.
class TricklingServer : public QObject {
public:
    TricklingServer()
    {
        m_listener.listen(QHostAddress::LocalHost);
        connect(&m_listener, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* link = m_listener.nextPendingConnection();
            link->setParent(this);
            link->setReadBufferSize(16 * 1024);
            connect(link, &QTcpSocket::readyRead, this, [this, link] {
                if (m_swallows)
                    m_received += link->readAll().size();
            });
            connect(link, &QTcpSocket::disconnected, this, [this] { ++m_closed; });
            ++m_accepted;
        });
        m_trickle.callOnTimeout(this, [this] {
            for (QTcpSocket* link : findChildren<QTcpSocket*>())
                m_received += link->read(16 * 1024).size();
        });
        m_trickle.start(50);
    }

    quint16 port() const { return m_listener.serverPort(); }
    void swallow()
    {
        m_swallows = true;
        for (QTcpSocket* link : findChildren<QTcpSocket*>())
            m_received += link->readAll().size();
    }

    qint64 m_received = 0;
    int m_accepted = 0;
    int m_closed = 0;

private:
    QTcpServer m_listener;
    QTimer m_trickle;
    bool m_swallows = false;
};

TEST_F(MediaSharing, ClosingAVideosTabWhileItUploadsEndsTheTransferAndLeavesNothingBehind)
{
    Member& anna = enterPupil("Anna");
    TricklingServer server;
    config().docServerPort = server.port();
    const qint64 size = 24 * 1024 * 1024;
    shareVideo(writeScratchFile("long lesson.mp4", QByteArray(size, 'v')));
    ASSERT_EVENTUALLY(server.m_accepted == 1 && server.m_received > 0 && ui.shows("Uploading: ", "uploadProcess") &&
                      anna.shows("Waiting for the upload", "uploadProcess"));

    host.send(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, {host.currentTabID()});
    EXPECT_EVENTUALLY(anna.has("noSharing") && host.findChildren<RCMediaSharing*>().isEmpty());
    server.swallow();
    EXPECT_EVENTUALLY(server.m_closed == 1) << "the transfer goes on for a tab that is gone";
    EXPECT_LT(server.m_received, size);
    settle(500ms);
    EXPECT_EQ(server.m_accepted, 1);
    EXPECT_FALSE(ui.has("uploadProcess") || ui.has("Alert") || anna.has("uploadProcess"));
    EXPECT_TRUE(documents().requests(UPLOAD).isEmpty());
}

TEST_F(MediaSharing, ADamagedFileALocalAddressAndAVanishedServerShowAnErrorAndTheClassGoesOn)
{
    Member& anna = enterPupil("Anna");
    shareVideo(writeScratchFile("damaged.mp4", QByteArray(50000, 'x')));
    EXPECT_EVENTUALLY(anna.shows("damaged", "mediaError") && ui.shows("damaged", "mediaError"));
    anna.screenshot("media-damaged");

    const QString file = makeMediaFile("lesson.mp4", 120);
    for (const QString& url : {"file://" + file, file, "concat:" + file}) {
        const RCMediaData_T record{.id = host.currentTabID(), .url = url};
        requests().SendMediaSharingRequest(record.id, "notify.media.update", RCShareDataPack::packMediaData(record));
        settle(300ms);
        EXPECT_EVENTUALLY(anna.has("mediaError") && !anna.hears(880)) << qPrintable(url);
    }

    shareVideo(file);
    ASSERT_EVENTUALLY(anna.shows("02:00", "durationDisplay") && ui.shows("02:00", "durationDisplay"));
    documents().stop();
    ui.tap("playPauseButton");
    ui.tap("scrubBar", {0.9, 0.5});
    EXPECT_EVENTUALLY(anna.shows("rest of this video", "mediaError"));

    host.send(RCMainFrameEvent::NEW_WHITEBOARD_PAGE);
    anna.waitFor("RCWhiteBoard");
}

/// Another program in the class, which writes media records in whatever name it likes.
class Rival : public QObject {
public:
    explicit Rival(quint16 port)
    {
        m_conference.listen(RCApeEvent::E_JOIN_CONFERENCE_SUCCESS, this, [this] {
            m_conference.register_ape(m_media.session_id(), &m_media);
            m_media.start();
        });
        m_media.listen(RCApeEvent::E_MEDIA_DATA, this, [this](const RowChange& change) {
            if (change.bytes)
                latest = RCShareDataPack::unpackMediaData(*change.bytes);
        });
        m_conference.connect(LOOPBACK, port, "Rival", 77, config().confID, 101, NR_NORMAL);
    }

    /// Writes the tab's latest record again, in the name that it holds, asking for something else.
    void forge(const QString& type, const QString& value = {})
    {
        RCMediaData_T forged = *latest;
        forged.type = type;
        forged.value = value;
        m_media.update_show(forged.id, RCShareDataPack::packMediaData(forged));
    }

    std::optional<RCMediaData_T> latest; ///< the last record that the class handed on

private:
    RCMediaSharingApe m_media;
    RCConference m_conference; // goes before the entities that it knows
};

// Any program can write a record in another's name. The teacher must see what the class sees, or a pupil's program
// could move the class's video, or stop a film from the plug-in, with only the teacher not seeing it.
TEST_F(MediaSharing, ARecordInTheTeachersNameThatHerProgramDidNotSendReachesHerToo)
{
    Member& anna = enterPupil("Anna");
    ASSERT_NO_FATAL_FAILURE(pauseAVideoPastItsMiddle());
    ASSERT_EVENTUALLY(std::abs(timeOf(anna) - timeOf(ui)) < 0.5);

    Rival rival(servers.conferences().port());
    ASSERT_EVENTUALLY(rival.latest && rival.latest->id == host.currentTabID());
    ASSERT_EQ(rival.latest->initiator, facade().retrieveProxy<MeetingProxy>()->conference().node_id());
    rival.forge(RCMediaData_T::SEEK_TYPE, "20");
    EXPECT_EVENTUALLY(std::abs(timeOf(anna) - 20) < 0.5);
    EXPECT_EVENTUALLY(std::abs(timeOf(ui) - 20) < 0.5) << "the teacher's video stands where the class's does";
    EXPECT_FALSE(plays(ui) || plays(anna));

    // Her own records still come back as hers: playing on, she is not sent back to where they were written.
    ui.tap("playPauseButton");
    EXPECT_EVENTUALLY(plays(anna) && timeOf(ui) > 23);
    EXPECT_NEAR(timeOf(anna), timeOf(ui), 3);
}

TEST_F(MediaSharing, APauseOfAFilmFromThePluginInTheTeachersNameThatHerProgramDidNotSendStopsHerPictureToo)
{
    Member& anna = enterAPupilAndShareAFilmFromThePlugin();
    ASSERT_EVENTUALLY(anna.has("RCVideoDisplayer") && anna.hears(880) && frameOf(anna) > 0.5);

    Rival rival(servers.conferences().port());
    ASSERT_EVENTUALLY(rival.latest && rival.latest->parentComponet == UPLOAD_SPEED_VIDEO);
    rival.forge(nameOf(RCWebSocket::MEDIA_PAUSE));
    EXPECT_EVENTUALLY(!anna.hears(880));
    // The picture tells its time in steps of about half a second.
    const auto standsStill = [this] {
        const double shown = frameOf(ui);
        settle(1500ms);
        return frameOf(ui) == shown;
    };
    EXPECT_EVENTUALLY(standsStill()) << "the teacher's picture stops where the class's does";
}

// The host is the one who reports where the video stands, once a second, and its line is slow: the report that it sent
// a moment before a presenter's pause, which says that the video plays, reaches the class after the pause.
class MediaSharingWithASlowHost : public Lesson {
protected:
    void SetUp() override
    {
        MediaDevices::useTestDevices();
        demoClass().setParameter("serverPort", QString::number(hostLine.port()));
        teacher = &enterHost();
        demoClass().parameters.pop_back();
        presenter.join(servers, UserType::Presenter, "Paul");
    }

    static bool plays(Driver& screen) { return screen.property("VideoPlayer", "playing").toBool(); }

    TcpRelay hostLine{servers.conferences().port()};
    Member* teacher = nullptr;
    Ui ui{"desktop"};
    BareFrame& presenter = ui.show<BareFrame>();
};

TEST_F(MediaSharingWithASlowHost, APresentersPauseHoldsThoughTheHostsLastReportComesAfterIt)
{
    ui.willChooseFile(makeMediaFile("long.mp4", 120));
    presenter.send(RCMainFrameEvent::NEW_MEDIASHARING_PAGE);
    ASSERT_EVENTUALLY(ui.shows("02:00", "durationDisplay") && teacher->shows("02:00", "durationDisplay"));
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(plays(*teacher));

    hostLine.delay(1500ms);
    ui.tap("playPauseButton");
    teacher->advanceClock(1s);
    const auto standing = [&] { return !plays(ui) && !plays(*teacher); };
    EXPECT_TRUE(waitUntil([&] { return standing() && !waitUntil([&] { return !standing(); }, 3s); }, 60s))
        << "the video plays on";
}

// A pupil's line stalls for a few seconds, and loses nothing: what the teacher did meanwhile comes in one go.
class MediaSharingWithASlowPupil : public Lesson {
protected:
    void SetUp() override
    {
        MediaDevices::useTestDevices();
        teacher.join(servers, UserType::Host, "Teacher");
        demoClass().setParameter("serverPort", QString::number(pupilLine.port()));
        pupil = &enterPupil("Anna");
        demoClass().parameters.pop_back();
    }

    static double timeOf(Driver& screen) { return screen.property("VideoPlayer", "time").toDouble(); }
    static bool plays(Driver& screen) { return screen.property("VideoPlayer", "playing").toBool(); }

    TcpRelay pupilLine{servers.conferences().port()};
    Member* pupil = nullptr;
    Ui ui{"desktop"};
    BareFrame& teacher = ui.show<BareFrame>();
};

// His video has played on past the place where the teacher stopped it to talk about the picture.
TEST_F(MediaSharingWithASlowPupil, APauseThatReachesHimLateShowsHimThePictureWhereTheTeacherStopped)
{
    ui.willChooseFile(makeMediaFile("long.mp4", 120));
    teacher.send(RCMainFrameEvent::NEW_MEDIASHARING_PAGE);
    ASSERT_EVENTUALLY(ui.shows("02:00", "durationDisplay") && pupil->shows("02:00", "durationDisplay"));
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(plays(*pupil) && timeOf(*pupil) > 2);

    pupilLine.setSilent(true);
    ui.tap("playPauseButton");
    ASSERT_FALSE(plays(ui));
    const double stoppedAt = timeOf(ui);
    ASSERT_EVENTUALLY(timeOf(*pupil) > stoppedAt + 5);
    pupilLine.setSilent(false);

    EXPECT_EVENTUALLY(!plays(*pupil) && std::abs(timeOf(*pupil) - stoppedAt) < 1)
        << "the pupil stands at " << timeOf(*pupil) << " s, the teacher at " << stoppedAt << " s";
    EXPECT_FALSE(plays(ui));
}

// What the teacher's node reported before its link broke comes back after the next join, and is no order to go back.
class MediaSharingOnALine : public Lesson {
protected:
    void SetUp() override
    {
        MediaDevices::useTestDevices();
        demoClass().setParameter("serverPort", QString::number(line.port()));
        host.join(servers, UserType::Host, "Teacher");
        demoClass().parameters.pop_back();
    }

    TcpRelay line{servers.conferences().port()};
    Ui ui{"desktop"};
    BareFrame& host = ui.show<BareFrame>();
};

TEST_F(MediaSharingOnALine, ATeacherWhoseLinkBrokePlaysOnFromWhereTheVideoIs)
{
    const auto timeOf = [](Driver& screen) { return screen.property("VideoPlayer", "time").toDouble(); };
    Member& anna = enterPupil("Anna");
    ui.willChooseFile(makeMediaFile("long.mp4", 120));
    host.send(RCMainFrameEvent::NEW_MEDIASHARING_PAGE);
    ASSERT_EVENTUALLY(ui.shows("02:00", "durationDisplay") && anna.shows("02:00", "durationDisplay"));
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(anna.property("VideoPlayer", "playing").toBool() && timeOf(anna) > 1);

    // Its last report before the break stays the tab's latest record.
    line.setRefusing(true);
    line.cut();
    const double atTheBreak = timeOf(ui);
    ASSERT_EVENTUALLY(timeOf(ui) > atTheBreak + 6);
    line.setRefusing(false);

    double before = timeOf(ui);
    double largestStepBack = 0;
    ASSERT_TRUE(waitUntil([&] {
        ui.advanceClock(1s);
        const double now = timeOf(ui);
        largestStepBack = std::max(largestStepBack, before - now);
        before = now;
        return line.openCount() > 0 && now > atTheBreak + 12;
    }));
    EXPECT_LT(largestStepBack, 1) << "the video went back";
    EXPECT_EVENTUALLY(std::abs(timeOf(anna) - timeOf(ui)) < 3);
}

// A move that the teacher makes while her link is down reaches nobody. Once it is back, she sees what the class sees.
TEST_F(MediaSharingOnALine, ATeacherWhoMovesAStandingVideoWhileHerLinkIsDownComesBackToWhatTheClassSees)
{
    const auto timeOf = [](Driver& screen) { return screen.property("VideoPlayer", "time").toDouble(); };
    const auto plays = [](Driver& screen) { return screen.property("VideoPlayer", "playing").toBool(); };
    Member& anna = enterPupil("Anna");
    ui.willChooseFile(makeMediaFile("long.mp4", 120));
    host.send(RCMainFrameEvent::NEW_MEDIASHARING_PAGE);
    ASSERT_EVENTUALLY(ui.shows("02:00", "durationDisplay") && anna.shows("02:00", "durationDisplay"));
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(plays(anna) && timeOf(anna) > 1);
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(!plays(anna) && std::abs(timeOf(anna) - timeOf(ui)) < 1);

    line.setRefusing(true);
    line.cut();
    const RCConference& conference = ApplicationFacade::getInstance().retrieveProxy<MeetingProxy>()->conference();
    ASSERT_EVENTUALLY(!conference.is_connectted());
    ui.tap("scrubBar", {0.75, 0.5});
    ASSERT_EVENTUALLY(timeOf(ui) > 85);
    line.setRefusing(false);

    EXPECT_TRUE(waitUntil(
        [&] {
            ui.advanceClock(1s);
            return line.openCount() > 0 && std::abs(timeOf(ui) - timeOf(anna)) < 1;
        },
        60s))
        << "the teacher stands at " << timeOf(ui) << " s, the class at " << timeOf(anna) << " s";
    EXPECT_FALSE(plays(ui) || plays(anna));
}

// Each step of a drag along the bar is a jump of its own, and on a stalled line many of them are on their way at once.
// When the line moves again they all come back to the teacher, who must not be taken back to where she passed.
TEST_F(MediaSharingOnALine, ATeacherWhoDragsAlongTheBarOfAStandingVideoOnAStalledLineStandsWhereSheLetGo)
{
    const auto timeOf = [](Driver& screen) { return screen.property("VideoPlayer", "time").toDouble(); };
    Member& anna = enterPupil("Anna");
    ui.willChooseFile(makeMediaFile("long.mp4", 120));
    host.send(RCMainFrameEvent::NEW_MEDIASHARING_PAGE);
    ASSERT_EVENTUALLY(ui.shows("02:00", "durationDisplay") && anna.shows("02:00", "durationDisplay"));

    line.setSilent(true);
    ui.drag("scrubBar", {{0.1, 0.5}, {0.6, 0.5}, {0.2, 0.5}, {0.7, 0.5}, {0.3, 0.5}, {0.8, 0.5}});
    const double letGo = timeOf(ui);
    ASSERT_GT(letGo, 90);
    line.setSilent(false);

    EXPECT_EVENTUALLY(std::abs(timeOf(anna) - letGo) < 1);
    settle(1500ms);
    EXPECT_NEAR(timeOf(ui), letGo, 1) << "the teacher went back to a place that she passed";
    EXPECT_NEAR(timeOf(anna), letGo, 1);
}

// The plug-in may come back, and be given no file, while the teacher's link is down. The class hears of it once the
// link is back, and the tab goes then.
TEST_F(MediaSharingOnALine, AVideoWhosePluginCameBackWithoutAFileWhileTheLinkWasDownLeavesOnceItIsBack)
{
    servers.startPlugins();
    servers.mediaPlugin().file = makeMediaFile("streamed.mp4", 120);
    Member& anna = enterPupil("Anna");
    host.send(RCMainFrameEvent::NEW_MEDIASHARING_PAGE_FAST);
    ASSERT_EVENTUALLY(anna.has("RCVideoDisplayer"));

    line.setRefusing(true);
    line.cut();
    const RCConference& conference = ApplicationFacade::getInstance().retrieveProxy<MeetingProxy>()->conference();
    ASSERT_EVENTUALLY(!conference.is_connectted());
    servers.mediaPlugin().file.clear();
    for (QWebSocket* socket : servers.mediaPlugin().findChildren<QWebSocket*>())
        socket->close();
    ASSERT_TRUE(waitUntil([&] {
        ui.advanceClock(500ms);
        return !servers.mediaPlugin().findChildren<QWebSocket*>().isEmpty();
    }));
    settle(500ms);
    EXPECT_TRUE(anna.has("RCVideoDisplayer"));
    line.setRefusing(false);

    EXPECT_TRUE(waitUntil(
        [&] {
            ui.advanceClock(1s);
            return anna.has("noSharing") && !anna.has("RCVideoDisplayer");
        },
        60s));
    EXPECT_EVENTUALLY(host.findChildren<RCMediaSharing*>().isEmpty());
}

TEST_F(MediaSharingOnALine, AnUploadThatFailsWhileTheLinkIsDownWithdrawsItsTabOnceItIsBack)
{
    Member& anna = enterPupil("Anna");
    HttpServer::Respond respond;
    servers.documents().http().routeDeferred(UPLOAD,
                                             [&](const HttpRequest&, HttpServer::Respond given) { respond = given; });
    ui.willChooseFile(makeMediaFile("lesson.mp4", 1));
    host.send(RCMainFrameEvent::NEW_MEDIASHARING_PAGE);
    ASSERT_EVENTUALLY(respond && anna.has("uploadProcess"));

    line.setRefusing(true);
    line.cut();
    const RCConference& conference = ApplicationFacade::getInstance().retrieveProxy<MeetingProxy>()->conference();
    ASSERT_EVENTUALLY(!conference.is_connectted());
    respond({500});
    ASSERT_EVENTUALLY(ui.shows("IO Error in uploading file.", "Alert"));
    ui.tap("Alert/ok");
    line.setRefusing(false);

    EXPECT_TRUE(waitUntil(
        [&] {
            ui.advanceClock(1s);
            return anna.has("noSharing") && !anna.has("uploadProcess");
        },
        60s));
    EXPECT_EVENTUALLY(host.findChildren<RCMediaSharing*>().isEmpty());
}

} // namespace
} // namespace mirvala::test
