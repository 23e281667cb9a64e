// Sound and picture between real clients, judged by what their screens show and their speakers play.
#include "BoardPictures.h"
#include "classroom/video/RCVideoGroupBase.h"
#include "classroom/video/link/StreamNames.h"
#include "streaming/MediaTime.h"
#include "streaming/TestSignals.h"
#include "support/MediaPeers.h"
#include "support/ui/Lesson.h"

#include <QJsonArray>

namespace mirvala::test {
namespace {

constexpr double FIRST_TONE = testsignals::MICROPHONE_PITCHES[0];
constexpr double SECOND_TONE = testsignals::MICROPHONE_PITCHES[1];
constexpr int TURNED_FRAME = 90;
const QString BIG = "bigWindow/cell";
const QString SMALL = "overlay/cell";

QString streamOf(int index)
{
    return streamnames::ofChannel(Portal::DEMO_CLASS, RCVideoGroupBase::theNthChannelID(index));
}

/// Whether the window shows this user and a picture that is taken from now on, standing as it should.
testing::AssertionResult sees(Member& viewer, const QString& name, const QString& window = BIG, int turnedBy = 0,
                              int camera = 0)
{
    const qint64 since = mediaNowMs();
    const QString path = window + ':' + name;
    // While a link comes back the cells are made anew, so one can go between the look and the grab.
    const auto picture = [&]() -> decltype(testsignals::readPicture(QImage())) {
        try {
            return viewer.has(path) ? testsignals::readPicture(viewer.grab(path)) : std::nullopt;
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    };
    const bool seen = waitUntil([&] {
        const auto reading = picture();
        return reading && reading->capturedAtMs > since && reading->turnedBy == turnedBy && reading->camera == camera;
    });
    if (seen)
        return testing::AssertionSuccess();
    viewer.screenshot("video-missed");
    return testing::AssertionFailure() << "no live picture in " << path.toStdString() << '\n'
                                       << viewer.tree().toStdString();
}

bool getsLevels(Member& member)
{
    const QJsonArray levels = member.call("micLevels").toArray();
    return std::ranges::any_of(levels, [](QJsonValue each) { return each["node"] != 0 && each["level"].toInt() > 0; });
}

/// Opens the video tab and lets the rebuilding of the streams pass that follows the first visit.
Member& watching(Member& member)
{
    member.tap("videoTab");
    member.advanceClock(1s);
    return member;
}

void operate(Member& host, const QString& name, const QString& control)
{
    host.tap("userTab");
    host.tap("row:" + name);
    host.tap(control);
    host.advanceClock(3s); // the toast
    host.tap("videoTab");
}

void toggleCamera(Member& host, const QString& name)
{
    operate(host, name, "controlVedio");
}

void toggleMic(Member& host, const QString& name)
{
    operate(host, name, "controlVoice");
}

class LiveVideo : public Lesson {
protected:
    /// Teacher and Anna, each with the camera on.
    std::pair<Member&, Member&> enterPair()
    {
        Member& host = watching(enterHost());
        Member& anna = watching(enterPupil("Anna"));
        toggleCamera(host, "Teacher");
        toggleCamera(host, "Anna");
        expectBothWays(host, anna);
        return {host, anna};
    }

    static void expectBothWays(Member& host, Member& anna)
    {
        EXPECT_TRUE(sees(host, "Anna"));
        EXPECT_TRUE(sees(anna, "Teacher"));
        EXPECT_EVENTUALLY(host.hears(FIRST_TONE) && anna.hears(FIRST_TONE));
    }

    MediaServer& media() { return servers.media(); }
};

TEST_F(LiveVideo, TheClassSeesAndHearsTheHostUntilBothDevicesAreOff)
{
    Member& host = watching(enterHost());
    Member& anna = watching(enterPupil("Anna", {"--device=iphone"}));
    EXPECT_TRUE(anna.has("noVideo"));
    anna.screenshot("video-none");

    toggleCamera(host, "Teacher");
    EXPECT_TRUE(sees(host, "Teacher"));
    EXPECT_TRUE(sees(anna, "Teacher"));
    EXPECT_EVENTUALLY(anna.hears(FIRST_TONE));
    EXPECT_EVENTUALLY(getsLevels(anna));
    EXPECT_FALSE(host.hears(FIRST_TONE));

    Member& late = enterPupil("Ben", {"--device=pad"});
    EXPECT_EVENTUALLY(late.hears(FIRST_TONE));
    late.tap("videoTab");
    EXPECT_TRUE(testsignals::readPicture(late.grab(BIG))) << "the picture is there when the tab opens";

    toggleCamera(host, "Teacher");
    EXPECT_EVENTUALLY(anna.has("noVideo") && host.has("noVideo"));
    settle(1s); // longer than any sound that was under way
    EXPECT_EVENTUALLY(anna.hears(FIRST_TONE));

    toggleMic(host, "Teacher");
    EXPECT_EVENTUALLY(!media().isPublished(streamOf(0)) && media().playerCount(streamOf(0)) == 0);
    EXPECT_EVENTUALLY(!anna.hears(FIRST_TONE));

    // The channel is free for the next, who sends as an iPhone does.
    toggleCamera(host, "Anna");
    EXPECT_TRUE(sees(host, "Anna"));
    EXPECT_TRUE(media().isPublished(streamOf(0)));

    anna.leave();
    EXPECT_EVENTUALLY(host.has("noVideo") && !host.hears(FIRST_TONE));
    EXPECT_EVENTUALLY(media().connectionCount() == 2);
}

TEST_F(LiveVideo, TheHostOpensMicrophonesUpToTheLimit)
{
    demoClass().setParameter("maxAudioChannels", "1");
    Member& host = watching(enterHost());
    enterPupil("Anna");
    Member& ben = enterPupil("Ben");

    toggleMic(host, "Anna");
    EXPECT_EVENTUALLY(host.hears(FIRST_TONE) && ben.hears(FIRST_TONE));
    EXPECT_FALSE(host.has(BIG));

    host.tap("userTab");
    host.tap("row:Ben");
    host.tap("controlVoice");
    EXPECT_EVENTUALLY(host.shows("All channels are in use"));
    EXPECT_FALSE(media().isPublished(streamOf(1)));
}

TEST_F(LiveVideo, ThreeCamerasShareTheBigWindowAndTheOverlay)
{
    Member& host = watching(enterHost());
    Member& anna = watching(enterPupil("Anna", {"--device=iphone", "--language=zh_CN"}));
    Member& ben = watching(enterPupil("Ben", {"--device=pad"}));
    // A tip narrower than its picture stands centred under it as well.
    EXPECT_EQ(anna.bounds("noVideo/noVideoTip").center().x(), anna.bounds("noVideo").center().x());
    toggleCamera(host, "Teacher");
    ASSERT_TRUE(sees(host, "Teacher"));
    toggleCamera(host, "Anna");
    ASSERT_TRUE(sees(host, "Anna"));
    toggleCamera(host, "Ben");
    ASSERT_TRUE(sees(host, "Ben"));
    EXPECT_TRUE(sees(host, "Teacher", SMALL));
    const QRectF area = host.bounds(BIG);
    EXPECT_EQ(area.size(), QSizeF(720, 540));
    EXPECT_EQ(host.bounds(SMALL), QRectF(area.right() - 240 - 30, area.bottom() - 180 - 20, 240, 180));
    EXPECT_TRUE(sees(anna, "Ben"));
    EXPECT_TRUE(sees(ben, "Anna"));
    host.screenshot("video-three-phone");
    anna.screenshot("video-three-iphone");
    ben.screenshot("video-three-pad");

    host.swipeLeft(BIG);
    EXPECT_TRUE(sees(host, "Anna"));
    host.tap(BIG, {0.05, 0.5});
    EXPECT_TRUE(sees(host, "Ben"));
    host.tap(BIG, {0.5, 0.5});
    EXPECT_TRUE(host.has(BIG + ":Ben"));

    host.tap(SMALL);
    EXPECT_TRUE(sees(host, "Teacher"));
    EXPECT_TRUE(sees(host, "Ben", SMALL));
    host.swipeLeft(BIG);
    EXPECT_TRUE(host.has(BIG + ":Teacher")) << "no cycling while the overlay shows somebody else";

    // The own camera, opened again, joins the overlay's row; a swap then leaves the other picture there.
    toggleCamera(host, "Teacher");
    EXPECT_TRUE(sees(host, "Anna"));
    toggleCamera(host, "Teacher");
    EXPECT_TRUE(sees(host, "Teacher", SMALL));
    host.tap(SMALL + ":Teacher");
    EXPECT_TRUE(host.has(BIG + ":Teacher") && host.has(SMALL + ":Ben") && host.has(SMALL + ":Anna"));
    host.tap(SMALL + ":Anna");
    toggleCamera(host, "Ben");
    EXPECT_EVENTUALLY(!host.has(SMALL + ":Ben"));
    toggleCamera(host, "Ben");
    EXPECT_TRUE(sees(host, "Ben"));

    // A stream's time starts anew with the stream, and the levels carry it.
    const auto streamTime = [&] {
        double time = 0;
        for (const auto& [stream, message] : media().messages("onMicLevel")) {
            if (stream == streamOf(0))
                time = message.argument()["timestamp"].toNumber();
        }
        return time;
    };
    const double startedAt = toSeconds(mediaNowMs()) - streamTime();
    // Ben's camera, opened again, lies on top of Anna's ring as well; once she has it, one swipe brings the other back.
    ASSERT_TRUE(sees(anna, "Ben"));
    anna.swipeRight(BIG);
    host.tap("switchVideoScreen");
    EXPECT_TRUE(sees(host, "Ben", BIG, TURNED_FRAME));
    EXPECT_EQ(host.bounds(BIG), QRectF(0, 0, 720, 1280));
    EXPECT_TRUE(sees(host, "Teacher", SMALL, TURNED_FRAME));
    EXPECT_TRUE(sees(anna, "Teacher"));
    host.screenshot("video-full-screen");
    host.advanceClock(6s);
    host.tap(BIG, {0.3, 0.04});
    host.finishEffects();
    EXPECT_TRUE(host.has("titleBar")) << "a tap on the picture reaches the frame";
    host.screenshot("video-full-screen-title");

    // An iPhone's screen reaches above the display, under its status bar: turned, the picture still fills the display.
    anna.tap("switchVideoScreen");
    EXPECT_TRUE(sees(anna, "Teacher", BIG, TURNED_FRAME));
    EXPECT_EQ(anna.bounds(BIG), QRectF(0, 0, 640, 1136));
    EXPECT_TRUE(anna.bounds(BIG + "/userName").top() >= 0) << "the name is on the display";
    anna.screenshot("video-full-screen-iphone");
    anna.tap("switchVideoScreen");
    EXPECT_TRUE(sees(anna, "Teacher"));

    host.tap("switchVideoScreen");
    EXPECT_TRUE(sees(host, "Teacher", SMALL));
    EXPECT_TRUE(sees(anna, "Teacher"));
    EXPECT_EQ(host.bounds(BIG), area);
    EXPECT_EVENTUALLY(toSeconds(mediaNowMs()) - streamTime() < startedAt + 0.5);

    ben.kill();
    EXPECT_TRUE(sees(host, "Anna"));

    toggleCamera(host, "Anna");
    EXPECT_EVENTUALLY(!host.has(SMALL));
    EXPECT_TRUE(sees(host, "Teacher"));
}

// Over a full-screen video the bar's left end is a way back, not out.
TEST_F(LiveVideo, TheBackArrowOverAFullScreenVideoTurnsTheFrameBack)
{
    Member& host = watching(enterHost());
    toggleCamera(host, "Teacher");
    for (const auto& [name, device] : {std::pair("Anna", "--device=phone"), std::pair("Ben", "--device=pad")}) {
        Member& pupil = watching(enterPupil(name, {device}));
        ASSERT_TRUE(sees(pupil, "Teacher")) << device;

        pupil.tap("switchVideoScreen");
        pupil.showTitleBar();
        pupil.tap("titleBar/quit");
        pupil.finishEffects();
        EXPECT_TRUE(sees(pupil, "Teacher")) << device;
        EXPECT_TRUE(pupil.has("chatTab")) << device;
        EXPECT_FALSE(pupil.has("RCPopupExitClassWindow")) << device;
    }
}

// Anna fills her screen with the video and comes back by the arrow of the title bar instead of the switch: the class
// is told that her phone stands upright again, and turns her picture back.
TEST_F(LiveVideo, TheClassTurnsAPictureBackWhenItsPhoneLeavesTheFullScreenVideoByTheArrow)
{
    auto [host, anna] = enterPair();
    const auto turnAtHost = [&host] { return host.call("livePicture", {{"user", "Anna"}})["cellTurn"].toInt(); };
    ASSERT_EVENTUALLY(turnAtHost() == -90);

    anna.tap("switchVideoScreen");
    ASSERT_EVENTUALLY(turnAtHost() == 0);
    anna.showTitleBar();
    anna.tap("titleBar/quit");
    anna.finishEffects();
    ASSERT_TRUE(anna.has("chatTab"));
    EXPECT_EVENTUALLY(turnAtHost() == -90);
    EXPECT_TRUE(sees(host, "Anna"));
}

// Anna reads the board on her turned screen when the link fails and comes back, and then turns her screen upright: her
// video never filled it, so the class goes on seeing her upright.
TEST_F(LiveVideo, APhoneTurnedOnlyForTheBoardIsSeenUprightAfterALostLink)
{
    auto [host, anna] = enterPair();
    host.newWhiteboard();
    anna.waitFor(BOARD);
    const auto turnAtHost = [&host] { return host.call("livePicture", {{"user", "Anna"}})["cellTurn"].toInt(); };
    anna.tap("switchScreen");
    ASSERT_TRUE(servers.conferences().restart());
    ASSERT_TRUE(sees(host, "Anna"));
    anna.tap("switchScreen");
    ASSERT_TRUE(anna.has("chatTab"));
    EXPECT_TRUE(sees(anna, "Teacher"));
    EXPECT_TRUE(sees(host, "Anna"));
    EXPECT_EVENTUALLY(turnAtHost() == -90);
}

TEST_F(LiveVideo, TheAnnotationMenuWorksAgainAfterTheVideoFilledTheScreen)
{
    Member& host = enterHost();
    Member& anna = enterPupil("Anna");
    host.newWhiteboard();
    watching(host);
    toggleCamera(host, "Teacher");
    ASSERT_TRUE(sees(host, "Teacher"));

    host.tap("switchVideoScreen");
    EXPECT_FALSE(host.has("calloutMenu"));
    host.tap("switchVideoScreen");
    host.finishEffects();

    host.tap("calloutMenu");
    EXPECT_FALSE(host.has("pen"));
    host.tap("calloutMenu");
    host.waitFor("pen");
    host.tap("pen");
    constexpr QPointF AT{0.4, 0.5};
    host.drag(BOARD, {AT - QPointF(0.1, 0.05), AT, AT + QPointF(0.1, 0.05)}, Pointer::Finger);
    EXPECT_EVENTUALLY(showsColor(anna, AT, 0xFF0000));
}

TEST_F(LiveVideo, ChosenDevicesAndVolumesTakeEffectAtOnce)
{
    Member& host = watching(enterHost());
    Member& anna = watching(enterPupil("Anna", {"--device=iphone", "--language=zh_CN"}));
    toggleCamera(host, "Teacher");
    ASSERT_TRUE(sees(anna, "Teacher"));
    EXPECT_FALSE(anna.has("switchCamera"));

    host.tap("switchCamera");
    EXPECT_TRUE(sees(anna, "Teacher", BIG, 0, 1));

    host.tap("videoSettings");
    EXPECT_TRUE(host.shows("back", "camList"));
    host.tap("camList/previous");
    host.tap("micList/next");
    EXPECT_TRUE(sees(anna, "Teacher"));
    EXPECT_EVENTUALLY(anna.hears(SECOND_TONE) && !anna.hears(FIRST_TONE));
    host.screenshot("video-settings-phone");

    host.tap("micGainHSlider", {0.01, 0.5});
    EXPECT_EVENTUALLY(!anna.hears(SECOND_TONE));
    host.tap("micGainHSlider");
    EXPECT_EVENTUALLY(anna.hears(SECOND_TONE));
    host.tap("closeSettings");
    EXPECT_TRUE(sees(host, "Teacher"));

    anna.tap("refresh");
    EXPECT_TRUE(sees(anna, "Teacher"));
    anna.tap("videoSettings");
    anna.screenshot("video-settings-iphone");
    anna.tap("speakerVolHSlider", {0.01, 0.5});
    EXPECT_EQ(anna.texts("speakerVolValue"), QStringList{"0%"});
    EXPECT_EVENTUALLY(!anna.hears(SECOND_TONE));
}

TEST_F(LiveVideo, SoundAndPictureReturnAfterTheMediaServerRestarts)
{
    Member& ben = watching(enterPupil("Ben"));
    auto [host, anna] = enterPair();

    media().stop();
    EXPECT_EVENTUALLY(!host.hears(FIRST_TONE) && !anna.hears(FIRST_TONE));
    toggleMic(host, "Ben");
    ASSERT_TRUE(media().listen(media().port()));

    expectBothWays(host, anna);
    EXPECT_TRUE(sees(ben, "Anna"));
    EXPECT_EVENTUALLY(media().isPublished(streamOf(2)) && media().playerCount(streamOf(2)) == 2);
}

TEST_F(LiveVideo, SoundAndPictureReturnAfterTheConferenceServerRestarts)
{
    demoClass().setParameter("autoOpenStream", "true");
    Member& host = watching(enterHost());
    Member& anna = watching(enterPupil("Anna"));
    expectBothWays(host, anna);

    servers.conferences().stop();
    EXPECT_EVENTUALLY(host.has("noVideo") && anna.has("noVideo") && media().connectionCount() == 0);
    ASSERT_TRUE(servers.conferences().restart());
    expectBothWays(host, anna);
}

// Each comes back as a new node, without a channel, and claims one again for the devices that it had open.
TEST_F(LiveVideo, DevicesThatWereOpenedByHandComeBackAfterALostLink)
{
    auto [host, anna] = enterPair();
    ASSERT_TRUE(servers.conferences().restart());
    expectBothWays(host, anna);
    EXPECT_EQ(conference().memberCount(), 2);

    // Only the devices that were open: Anna's sound, without her picture.
    toggleCamera(host, "Anna");
    EXPECT_EVENTUALLY(!host.has(BIG + ":Anna") && !host.has(SMALL + ":Anna"));
    ASSERT_TRUE(servers.conferences().restart());
    EXPECT_TRUE(sees(anna, "Teacher"));
    EXPECT_EVENTUALLY(host.hears(FIRST_TONE) && anna.hears(FIRST_TONE));
    EXPECT_TRUE(sees(host, "Teacher"));
    EXPECT_FALSE(host.has(BIG + ":Anna") || host.has(SMALL + ":Anna"));
}

// The teacher opens his own devices' sheet, and the link fails and comes back with him as a new node: the sheet opens
// his microphone, not that of the node he was.
TEST_F(LiveVideo, TheHostsOwnSheetOpensHisMicrophoneAfterALostLink)
{
    Member& host = enterHost();
    Member& anna = watching(enterPupil("Anna"));
    host.tap("userTab");
    host.tap("row:Teacher");
    host.waitFor("controlVoice");
    servers.conferences().stop();
    ASSERT_EVENTUALLY(!host.has("row"));
    ASSERT_TRUE(servers.conferences().restart());
    ASSERT_EVENTUALLY((host.advanceClock(1s), anna.advanceClock(1s), host.count("row") == 2));

    host.tap("controlVoice");
    EXPECT_EVENTUALLY(anna.hears(FIRST_TONE));
    EXPECT_TRUE(media().isPublished(streamOf(0)));
}

// Anna's camera cable is knocked out during the lesson and put back: the teacher sees that her picture has stopped,
// and then sees her again, and she herself sees the teacher throughout.
TEST_F(LiveVideo, ACameraPulledOutIsSeenAgainOncePluggedBackIn)
{
    auto [host, anna] = enterPair();
    const auto lastTaken = [&host] {
        const auto reading = testsignals::readPicture(host.grab(BIG + ":Anna"));
        return reading ? reading->capturedAtMs : 0;
    };
    anna.call("plugInCameras", {{"present", false}});
    // Out: her picture stands still on the teacher's screen, and is then taken down, as it is on her own.
    ASSERT_EVENTUALLY([&] {
        const qint64 before = lastTaken();
        settle(500ms);
        return before && lastTaken() == before;
    }());
    EXPECT_EVENTUALLY(lastTaken() == 0);
    anna.call("plugInCameras", {{"present", true}});
    EXPECT_TRUE(sees(host, "Anna"));
    EXPECT_TRUE(sees(anna, "Teacher"));
}

TEST_F(LiveVideo, TheClassWorksThroughNginx)
{
    const NginxPeer nginx;
    demoClass().setParameter("mediaServerPort", QString::number(nginx.port()));
    auto [host, anna] = enterPair();

    Member& late = watching(enterPupil("Ben"));
    EXPECT_EVENTUALLY(late.has(BIG));
    EXPECT_TRUE(sees(late, late.property(BIG, "userName").toString()));

    host.tap("switchCamera");
    EXPECT_TRUE(sees(anna, "Teacher", BIG, 0, 1));
    anna.tap(SMALL + "/refresh");
    settle(1s); // longer than any picture that was under way
    EXPECT_TRUE(sees(host, "Anna"));
    EXPECT_EQ(media().connectionCount(), 0);
}

} // namespace
} // namespace mirvala::test
