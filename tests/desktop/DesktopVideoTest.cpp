// A desktop and a phone seeing and hearing each other, through the stand-in and through nginx.
#include "DesktopLesson.h"
#include "classroom/video/RCVideoGroupBase.h"
#include "classroom/video/link/StreamNames.h"
#include "runtime/Texts.h"
#include "streaming/MediaTime.h"
#include "streaming/TestSignals.h"
#include "support/Environment.h"
#include "support/MediaPeers.h"
#include "support/TcpRelay.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QUuid>

#include <cstring>

namespace mirvala::test {
namespace {

constexpr double TONE = testsignals::MICROPHONE_PITCHES[0];

class DesktopVideo : public DesktopLesson {
protected:
    Client& startDesktop(const QString& role, const QString& name, const QString& userId = {},
                         const QStringList& options = {})
    {
        Client& client =
            launchDesktop({.role = role, .userName = name, .customer = "classic", .userId = userId}, options);
        client.waitFor("middleGroup");
        return client;
    }

    /// The first start runs the device setup guide; a working microphone and camera take it to its end.
    static void finishGuide(Client& client)
    {
        client.waitFor("mediaSettingGuide");
        for (int step = 1; step <= 3; ++step) {
            EXPECT_EVENTUALLY(client.property("mediaSettingGuide/ableButton", "enabled").toBool()) << step;
            client.tap("mediaSettingGuide/ableButton");
        }
        EXPECT_EVENTUALLY(!client.has("mediaSettingGuide"));
    }

    Client& enterDesktop(const QString& role, const QString& name)
    {
        Client& client = startDesktop(role, name);
        finishGuide(client);
        return client;
    }

    /// The phone host opens a member's camera from the participant list.
    static void toggleCamera(Member& host, const QString& name)
    {
        host.tap("userTab");
        host.tap("row:" + name);
        host.tap("controlVedio");
        host.advanceClock(3s);
        host.tap("videoTab");
        host.advanceClock(1s);
    }

    /// Whether the control shows a live test picture, taken from now on, upright and landscape, by that camera
    /// where one is named.
    static bool showsLivePicture(Driver& viewer, const QString& path, std::optional<int> camera = {})
    {
        const qint64 since = mediaNowMs();
        return waitUntil([&] {
            const QImage picture = viewer.has(path) ? viewer.grab(path) : QImage();
            const auto reading = testsignals::readPicture(picture);
            return reading && reading->capturedAtMs > since && reading->turnedBy == 0 &&
                   (!camera || reading->camera == *camera);
        });
    }

    void seeEachOther(Member& phone, Client& desktop)
    {
        toggleCamera(phone, "Teacher");
        toggleCamera(phone, "Dora");
        const bool phoneSees =
            showsLivePicture(phone, "bigWindow/cell:Dora") || showsLivePicture(phone, "overlay/cell:Dora");
        if (!phoneSees) {
            phone.screenshot("desktop-video-phone");
            std::printf("%s\n", qPrintable(phone.tree()));
        }
        EXPECT_TRUE(phoneSees);
        const bool desktopSees = showsLivePicture(desktop, "presenterVideo/cell/picture");
        if (!desktopSees) {
            desktop.screenshot("desktop-video-desktop");
            std::printf("%s\n", qPrintable(desktop.tree()));
        }
        EXPECT_TRUE(desktopSees);
        EXPECT_EVENTUALLY(phone.hears(TONE) && desktop.hears(TONE));
        EXPECT_EQ(desktop.count("attendeeVideo/cell"), 1) << "the own camera";
    }

    Member& watchingHost()
    {
        Member& host = enterHost();
        host.tap("videoTab");
        host.advanceClock(1s);
        return host;
    }
};

TEST_F(DesktopVideo, ADesktopAndAPhoneSeeAndHearEachOther)
{
    Member& phone = watchingHost();
    Client& desktop = enterDesktop("normal", "Dora");
    seeEachOther(phone, desktop);
    desktop.screenshot("desktop-video-group");
}

// The host's swap moves the pupil's video group, playing as it is, into the middle and back: the picture stays live
// and no connection is made again.
TEST_F(DesktopVideo, TheHostsSwapMovesThePupilsPlayingVideoWithoutStartingItAgain)
{
    Client& host = enterDesktop("host", "Teacher");
    Client& pupil = enterDesktop("normal", "Dora");
    host.tap("whiteboard");
    pupil.waitFor("shareContentArea/RCWhiteBoard");
    host.tap("row:Teacher/camera");
    ASSERT_TRUE(showsLivePicture(pupil, "videoWindowContent/presenterVideo/cell/picture"));
    const qsizetype connections = servers.media().connectRequests().size();

    host.tap("switchWorkspace");
    pupil.waitFor("workspaceVideo/RCVideoGroupZivOr");
    EXPECT_TRUE(showsLivePicture(pupil, "workspaceVideo/presenterVideo/cell/picture"));
    pupil.screenshot("desktop-swap-pupil");
    host.tap("switchWorkspace");
    pupil.waitFor("videoWindowContent/RCVideoGroupZivOr");
    EXPECT_TRUE(showsLivePicture(pupil, "videoWindowContent/presenterVideo/cell/picture"));
    EXPECT_EQ(servers.media().connectRequests().size(), connections);
}

// Five cameras opened one by one from the host's rows: the first fills the presenter's place, the next four a tile
// of quarter cells under it. The host's swap shows them all enlarged in the middle, in one row under the presenter,
// and moving them back gives the small cells their fixed sizes again.
TEST_F(DesktopVideo, FiveCamerasFillThePresentersPlaceAndTheTileAlsoAfterASwap)
{
    Client& host = enterDesktop("host", "Teacher");
    Client& pupil = enterDesktop("normal", "Dora");
    const QStringList phones{"Pia", "Pit", "Pam"};
    for (const QString& name : phones)
        enterPupil(name);
    EXPECT_EVENTUALLY(conference().memberCount() == 5);

    const QString window = "videoWindowContent/";
    const auto shown = [&](const QString& box) { return pupil.count(window + box + "/cell"); };
    int cameras = 0;
    for (const QString& name : QStringList{"Teacher", "Dora"} + phones) {
        ASSERT_EVENTUALLY(host.has("row:" + name + "/camera")) << qPrintable(name);
        host.tap("row:" + name + "/camera");
        ++cameras;
        EXPECT_EVENTUALLY(shown("presenterVideo") == 1 && shown("attendeeVideo") == cameras - 1) << cameras;
    }
    const QRectF presenter = pupil.bounds(window + "presenterVideo/cell");
    EXPECT_EQ(presenter.size(), QSizeF(240, 180));
    const QRectF tile = pupil.bounds(window + "attendeeVideo");
    EXPECT_EQ(tile.top(), presenter.bottom() + 40);
    QSet<qreal> columns;
    QSet<qreal> rows;
    for (int index = 0; index < 4; ++index) {
        const QRectF cell = pupil.bounds(window + "attendeeVideo/cell#" + QString::number(index));
        EXPECT_EQ(cell.size(), QSizeF(120, 90)) << index;
        EXPECT_TRUE(tile.contains(cell.center())) << index;
        columns << cell.left();
        rows << cell.top();
    }
    EXPECT_EQ(columns.size(), 2);
    EXPECT_EQ(rows.size(), 2);
    EXPECT_TRUE(showsLivePicture(pupil, window + "attendeeVideo/cell#3/picture"));

    host.tap("whiteboard");
    pupil.waitFor("shareContentArea/RCWhiteBoard");
    host.tap("switchWorkspace");
    const QString middle = "workspaceVideo/";
    EXPECT_EVENTUALLY(pupil.count(middle + "presenterVideo/cell") == 1 &&
                      pupil.count(middle + "attendeeVideo/cell") == 4);
    const QRectF big = pupil.bounds(middle + "presenterVideo/cell");
    EXPECT_GT(big.width(), 240);
    rows.clear();
    for (int index = 0; index < 4; ++index) {
        const QRectF cell = pupil.bounds(middle + "attendeeVideo/cell#" + QString::number(index));
        EXPECT_GE(cell.top(), big.bottom()) << index;
        rows << cell.top();
    }
    EXPECT_EQ(rows.size(), 1) << "one row of four";
    EXPECT_TRUE(showsLivePicture(pupil, middle + "presenterVideo/cell/picture"));
    pupil.screenshot("desktop-five-cameras-middle");

    host.tap("switchWorkspace");
    pupil.waitFor(window + "presenterVideo/cell");
    EXPECT_EVENTUALLY(pupil.bounds(window + "presenterVideo/cell").size() == QSizeF(240, 180));
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(pupil.bounds(window + "attendeeVideo/cell#" + QString::number(index)).size(), QSizeF(120, 90));
    pupil.screenshot("desktop-five-cameras");
}

// Folding the column that holds the video group stops its pictures at the media server, while its sound plays on;
// unfolding brings a live picture back.
TEST_F(DesktopVideo, AFoldedVideoGroupTakesNoPicturesWhileItsSoundPlaysOn)
{
    Client& host = enterDesktop("host", "Teacher");
    Client& pupil = enterDesktop("normal", "Dora");
    host.tap("row:Teacher/camera");
    const QString picture = "videoWindowContent/presenterVideo/cell/picture";
    ASSERT_TRUE(showsLivePicture(pupil, picture));
    EXPECT_EVENTUALLY(pupil.hears(TONE));
    const QString stream = streamnames::ofChannel(Portal::DEMO_CLASS, RCVideoGroupBase::theNthChannelID(0));
    ASSERT_EQ(servers.media().videoPlayerCount(stream), 1);

    pupil.tap("hideRight");
    EXPECT_EVENTUALLY(!pupil.has(picture));
    EXPECT_EVENTUALLY(servers.media().videoPlayerCount(stream) == 0);
    EXPECT_EQ(servers.media().playerCount(stream), 1);
    EXPECT_EVENTUALLY(pupil.hears(TONE)) << "the sound goes on";

    pupil.tap("hideRight");
    EXPECT_TRUE(showsLivePicture(pupil, picture));
    EXPECT_EQ(servers.media().videoPlayerCount(stream), 1);
}

// The live edition's pupil has no control over the video at all: the teacher's camera plays in the box's small
// pane, picture and sound, and goes on playing when the pupil makes it the large pane.
TEST_F(DesktopVideo, ALivePupilSeesAndHearsTheTeachersCameraInTheBox)
{
    Client& host = enterDesktop("host", "Teacher");
    Client& pupil = DesktopLesson::startDesktop("normal", "Dora", "live");
    pupil.waitFor("mainBorderContainer");
    host.tap("row:Teacher/camera");
    const QString picture = "videoWindowContent/presenterVideo/cell/picture";
    const bool sees = showsLivePicture(pupil, picture);
    if (!sees)
        pupil.screenshot("live-video-pupil");
    ASSERT_TRUE(sees);
    EXPECT_EVENTUALLY(pupil.hears(TONE));
    const QString stream = streamnames::ofChannel(Portal::DEMO_CLASS, RCVideoGroupBase::theNthChannelID(0));
    EXPECT_EQ(servers.media().videoPlayerCount(stream), 1);

    pupil.tap("changeButton");
    pupil.advanceClock(1s);
    EXPECT_TRUE(showsLivePicture(pupil, picture));
    EXPECT_EQ(servers.media().videoPlayerCount(stream), 1);
}

// A live pupil whose link breaks comes back into the one box he had, with the board and the chat, and the teacher's
// camera plays in it again.
TEST_F(DesktopVideo, ALivePupilBackFromALostLinkFindsTheBoxAsItWas)
{
    Client& host = enterDesktop("host", "Teacher");
    TcpRelay line(servers.conferences().port());
    demoClass().setParameter("serverPort", QString::number(line.port()));
    Client& pupil = DesktopLesson::startDesktop("normal", "Dora", "live");
    pupil.waitFor("mainBorderContainer");
    demoClass().parameters.pop_back();
    host.tap("whiteboard");
    host.tap("row:Teacher/camera");
    const QString picture = "videoWindowContent/presenterVideo/cell/picture";
    ASSERT_TRUE(showsLivePicture(pupil, picture));
    pupil.waitFor("shareContentArea/RCWhiteBoard");

    line.setRefusing(true);
    line.cut();
    EXPECT_EVENTUALLY(conference().memberCount() == 1);
    line.setRefusing(false);
    EXPECT_EVENTUALLY(conference().memberCount() == 2 || (pupil.advanceClock(5s), false));

    EXPECT_EQ(pupil.count("mainBorderContainer"), 1);
    EXPECT_TRUE(pupil.has("shareContentArea/RCWhiteBoard"));
    EXPECT_EQ(pupil.count("chatContainer/RCChatLive"), 1);
    const bool sees = showsLivePicture(pupil, picture);
    if (!sees)
        pupil.screenshot("live-back-pupil");
    EXPECT_TRUE(sees);
}

TEST_F(DesktopVideo, ThroughNginxAndToAStockPlayer)
{
    const NginxPeer nginx;
    demoClass().setParameter("mediaServerPort", QString::number(nginx.port()));
    Member& phone = watchingHost();
    Client& desktop = enterDesktop("normal", "Dora");
    seeEachOther(phone, desktop);

    // Dora's camera took the first free channel after the teacher's.
    const QString picture = scratchPath("stock-dora.png");
    bool seen = false;
    QString stream;
    for (int index = 0; index < 2 && !seen; ++index) {
        stream = streamnames::ofChannel(Portal::DEMO_CLASS, RCVideoGroupBase::theNthChannelID(index));
        QFile::remove(picture);
        Ffmpeg stock(QString("-analyzeduration 40M -probesize 40M -t 40 -i %1//%2 -frames:v 1 -update 1 %3")
                         .arg(nginx.url(), stream, picture));
        if (!stock.succeeds())
            continue;
        const QImage shot(picture);
        const auto reading = testsignals::readPicture(shot);
        seen = reading && shot.width() > shot.height();
    }
    ASSERT_TRUE(seen) << "ffmpeg shows a landscape picture of a camera";

    // And it plays her tone.
    const QString sound = scratchPath("stock-dora.f32");
    Ffmpeg listener(QString("-t 40 -i %1//%2 -vn -ac 1 -ar 16000 -t 3 -f f32le %3").arg(nginx.url(), stream, sound));
    ASSERT_TRUE(listener.succeeds());
    QFile raw(sound);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    Samples samples(size_t(bytes.size()) / sizeof(float));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    ASSERT_GT(samples.size(), 16000u);
    samples.erase(samples.begin(), samples.begin() + 8000); // the decoder's start
    EXPECT_NEAR(testsignals::pitch(samples, 16000), TONE, 10);
}

// The host picks the other camera, the other microphone and a lower volume in the settings popup with real input.
// The pupil sees and hears the new devices while the host's camera stays open, and the host's next start on the
// same machine sends them again and shows the volume he left.
TEST_F(DesktopVideo, DevicesChosenInTheSettingsAreSentAtOnceAndComeBackAtTheNextStart)
{
    const QStringList sameMachine{"--data=" + scratchPath(QUuid::createUuid().toString(QUuid::Id128))};
    Client* host = &startDesktop("host", "Teacher", "7002", sameMachine);
    finishGuide(*host);
    Client& pupil = enterDesktop("normal", "Dora");
    const QString picture = "videoWindowContent/presenterVideo/cell/picture";
    host->tap("row:Teacher/camera");
    ASSERT_TRUE(showsLivePicture(pupil, picture, 0));
    EXPECT_EVENTUALLY(pupil.hears(testsignals::MICROPHONE_PITCHES[0]));

    host->tap("setting");
    host->tap("cameraButton");
    host->tap("cameraList");
    host->tap("cameraList_list/entry#1");
    EXPECT_TRUE(showsLivePicture(pupil, picture, 1)) << "the other camera at once";
    EXPECT_TRUE(showsLivePicture(*host, "cameraSetting/previewBox", 1)) << "the preview follows";
    host->tap("micButton");
    host->tap("micList");
    host->tap("micList_list/entry#1");
    EXPECT_EVENTUALLY(pupil.hears(testsignals::MICROPHONE_PITCHES[1]));
    host->tap("speakerButton");
    host->drag("volumeSlider", {{0.5, 0.5}, {0.3, 0.5}, {0.25, 0.5}});
    const int volume = host->property("volumeSlider", "value").toInt();
    EXPECT_LT(volume, 50);
    host->back();
    host->screenshot("desktop-devices-chosen");

    closeDesktop(*host);
    host = &startDesktop("host", "Teacher", "7002", sameMachine);
    host->advanceClock(2500ms); // past the check, 2 s after the classroom shows
    EXPECT_FALSE(host->has("mediaSettingGuide")) << "the choices were stored";
    host->tap("row:Teacher/camera");
    EXPECT_TRUE(showsLivePicture(pupil, picture, 1));
    EXPECT_EVENTUALLY(pupil.hears(testsignals::MICROPHONE_PITCHES[1]));
    host->tap("setting");
    EXPECT_EQ(host->property("volumeSlider", "value").toInt(), volume);
    host->tap("cameraButton");
    EXPECT_EQ(host->property("cameraList", "currentIndex").toInt(), 1);
}

// The settings' meters in a real window, with the system's sound: PulseAudio's null sink, whose monitor is the
// default microphone.
TEST_F(DesktopVideo, TheSettingsMetersMoveWithRealSound)
{
    const PrivatePulseAudio pulse;
    Client& host = startDesktop("host", "Teacher", {}, {Client::SYSTEM_DEVICES});
    host.skipDeviceGuide();
    host.tap("setting");
    EXPECT_EQ(host.property("speakerSetting", "litBars").toInt(), 0);
    host.tap("playSound");
    EXPECT_EVENTUALLY(host.property("speakerSetting", "litBars").toInt() > 0) << "the test sound";

    host.tap("micButton");
    EXPECT_EQ(host.property("micSetting", "litBars").toInt(), 0);
    Ffmpeg tone("-re -f lavfi -i sine=520,volume=3 -t 20 -f pulse tone");
    EXPECT_EVENTUALLY(host.property("micSetting", "litBars").toInt() > 3) << "what the sink plays";
    EXPECT_EVENTUALLY(host.has("micSuccess"));
    host.screenshot("desktop-meters-real-sound");
    closeDesktop(host); // before its sound server goes
}

// A silent microphone keeps the guide's microphone step locked, and its help says why; the skip button still ends
// the guide.
TEST_F(DesktopVideo, TheGuidesMicrophoneStepWaitsForSoundAndSaysWhyItHearsNone)
{
    setTextLocale("en_US");
    Client& pupil = startDesktop("normal", "Dora", {}, {"--microphone-pitch=0"});
    pupil.waitFor("mediaSettingGuide");
    EXPECT_EVENTUALLY(pupil.property("mediaSettingGuide/ableButton", "enabled").toBool()) << "the speaker step";
    pupil.tap("mediaSettingGuide/ableButton");
    EXPECT_FALSE(pupil.property("mediaSettingGuide/ableButton", "enabled").toBool());
    EXPECT_EVENTUALLY(pupil.shows(localized("MediaSettingMicReasonSilent"), "mediaSettingGuide"));
    EXPECT_FALSE(pupil.property("mediaSettingGuide/ableButton", "enabled").toBool());
    pupil.screenshot("desktop-guide-silent-microphone");
    pupil.tap("mediaSettingGuide/skipButton");
    EXPECT_EVENTUALLY(!pupil.has("mediaSettingGuide"));
}

TEST_F(DesktopVideo, TheGuideRunsOnTheFirstStartOnly)
{
    const QStringList sameMachine{"--data=" + scratchPath(QUuid::createUuid().toString(QUuid::Id128))};
    finishGuide(startDesktop("normal", "Dora", "7001", sameMachine));
    closeDesktops();

    Client& again = startDesktop("normal", "Dora", "7001", sameMachine);
    again.advanceClock(2500ms); // past the check, 2 s after the classroom shows
    EXPECT_FALSE(again.has("mediaSettingGuide"));
}

} // namespace
} // namespace mirvala::test
