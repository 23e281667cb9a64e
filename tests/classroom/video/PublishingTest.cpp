// A cell that publishes and records, as the media server sees it.
#include "VideoTest.h"
#include "classroom/video/cell/PictureEncoding.h"
#include "classroom/video/link/MediaDataEvent.h"
#include "classroom/video/link/StreamNames.h"
#include "classroom/video/window/VideoUIComponent.h"
#include "connectors/plugins/PluginSocket.h"
#include "meeting/record/RCRecordXmlUpload.h"
#include "runtime/Xml.h"
#include "streaming/TestSignals.h"
#include "streaming/codec/Encoders.h"
#include "support/ScriptedPlugin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mirvala::test {
namespace {

const QString STREAM = "42_983041";

class Publishing : public VideoTest {
protected:
    ~Publishing() override { EXPECT_EVENTUALLY(RCRecordXmlUpload::getInstance().isIdle()); }

    /// Viewers of this node's stream and of its plain copy, in the group's next two cells.
    static void viewBothStreams(RCVideoGroupBase& group)
    {
        group.playStream(FIRST_CHANNEL + 1, {7}, RCClip::CONNECT_TO_FMS, STREAM);
        group.playStream(FIRST_CHANNEL + 2, {8}, RCClip::CONNECT_TO_FMS, STREAM + "_ios");
    }

    static bool bothViewersSee(RCVideoGroupBase& group, QSize size)
    {
        const auto sizeIn = [&](int index) { return group.cell(FIRST_CHANNEL + index)->videoPlayer().videoSize(); };
        return sizeIn(1) == size && sizeIn(2) == size;
    }

    /// The capture plug-in's side as a Quobel host publishes: asked to start the camera and then the class sound, it
    /// says that each has started.
    static void answerCameraAndClassSound(ScriptedPlugin& plugin)
    {
        EXPECT_EQ(plugin.nextCommand(), hex("001a 0100"));
        plugin.reply("0035 0000 00000000 00000000");
        EXPECT_EQ(plugin.nextCommand().first(4), hex("001d 0100"));
        plugin.reply("003b");
    }

    /// As the camera settings do it: the camera takes the new size, then the cells hear of it.
    static void chooseResolution(RCVideoGroupBase& group, int index)
    {
        mediaSettings().resolutionIndex = index;
        mediaSettings().setResolution();
        mediaSettings().action = RCMediaSettings::SET_RESOLUTION;
        group.updateSettings();
    }

    void endBothStreams(RCVideoGroupBase& group)
    {
        group.release();
        EXPECT_EVENTUALLY(!media().isPublished(STREAM) && !media().isPublished(STREAM + "_ios"));
    }
};

TEST_F(Publishing, ADesktopSendsH264AndAPlainCopyAndFollowsTheSettings)
{
    config().sendIOSStream = true;
    RCVideoGroupBase& group = connectGroup();
    group.publishStream(FIRST_CHANNEL, {config().nodeID}, true, true);
    viewBothStreams(group);
    EXPECT_EVENTUALLY(bothViewersSee(group, QSize(320, 240)));
    EXPECT_EQ(group.getCellInUseNum(), 3);

    mediaSettings().resolutionIndex = 3;
    mediaSettings().action = RCMediaSettings::SET_RESOLUTION;
    group.updateSettings();
    // The copy follows too: kept at its first size, it would show phones the wide picture cut at both sides.
    EXPECT_EVENTUALLY(bothViewersSee(group, QSize(1280, 720)));
    const VideoSettings encoding = group.cell(FIRST_CHANNEL)->publisher().encoding().h264();
    EXPECT_EQ(encoding.profile, VideoSettings::Profile::Baseline);
    EXPECT_EQ(encoding.bandwidth, 1200 * 128);

    group.release();
    EXPECT_FALSE(mediaSettings().camera->capturing() || mediaSettings().microphone->capturing());
    EXPECT_EVENTUALLY(!media().isPublished(STREAM) && !media().isPublished(STREAM + "_ios"));
}

// Without H.264 the main stream keeps the camera's size, which the settings change; the copy must follow it too.
TEST_F(Publishing, WithoutH264ThePlainCopyFollowsTheCamerasNewSize)
{
    config().sendIOSStream = true;
    config().useAVC = false;
    RCVideoGroupBase& group = connectGroup();
    group.publishStream(FIRST_CHANNEL, {config().nodeID}, true, true);
    viewBothStreams(group);
    EXPECT_EVENTUALLY(bothViewersSee(group, QSize(320, 240)));

    chooseResolution(group, 3);
    EXPECT_EVENTUALLY(bothViewersSee(group, QSize(1280, 720)));

    endBothStreams(group);
}

// A size chosen while only the microphone is sent holds for the camera once it is turned on, in both streams.
TEST_F(Publishing, ACameraTurnedOnAfterAChangeOfResolutionIsSentInTheNewSize)
{
    config().sendIOSStream = true;
    RCVideoGroupBase& group = connectGroup();
    group.publishStream(FIRST_CHANNEL, {config().nodeID}, false, true);
    ASSERT_EVENTUALLY(media().isPublished(STREAM) && media().isPublished(STREAM + "_ios"));

    chooseResolution(group, 3);
    group.cell(FIRST_CHANNEL)->publisher().publishCamera();
    viewBothStreams(group);
    EXPECT_EVENTUALLY(bothViewersSee(group, QSize(1280, 720)));

    endBothStreams(group);
}

// A level below what the size needs makes strict decoders refuse the stream.
TEST(PictureEncoding, DeclaresTheH264LevelThatThePictureNeeds)
{
    for (const auto& [size, least] :
         {std::pair{QSize(320, 240), 12}, {QSize(640, 480), 22}, {QSize(1280, 720), 31}, {QSize(1920, 1080), 40}}) {
        const PictureEncoding encoding{.size = size};
        VideoEncoder encoder(encoding.h264());
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        const QList<QByteArray> bodies = encoder.encode(VideoFrame::fromImage(picture));
        ASSERT_EQ(bodies.size(), 2) << "the configuration comes first";
        // The FLV head of five bytes, then the version, the profile, its constraints and the level.
        const int level = quint8(bodies.first().at(8));
        EXPECT_GE(level, least) << size.width() << "x" << size.height();
        EXPECT_LE(level, 51);
    }
}

TEST_F(Publishing, ANameThatIsTakenEndsIt)
{
    connectCell().publisher().publish();
    ASSERT_EVENTUALLY(media().isPublished(STREAM));
    RCVideoWndCell& second = connectCell();
    second.publisher().publish();
    EXPECT_EVENTUALLY(!second.isPublished());
}

// A name still held by a stream on its way out: the cell publishes once the name is free, and the class's recording
// goes on on the stream that has it.
TEST_F(Publishing, ANameThatIsFreedLaterIsTakenAndRecorded)
{
    config().enableRecord = true;
    RCVideoWndCell& first = connectCell();
    first.publisher().publish();
    ASSERT_EVENTUALLY(media().isPublished(STREAM) && media().messages("startRecord").size() == 1);
    RCVideoWndCell& second = connectCell();
    second.publisher().publish();
    ASSERT_EVENTUALLY(!second.isPublished());

    first.close();
    ASSERT_EVENTUALLY(!media().isPublished(STREAM));
    const qsizetype asked = media().messages("startRecord").size();
    EXPECT_EVENTUALLY(media().isPublished(STREAM) || (Clock::advance(1s), false));
    EXPECT_TRUE(second.isPublished());
    EXPECT_EVENTUALLY(media().messages("startRecord").size() > asked) << "the recording goes on";
    // Ended here, the recording's record is sent while the servers are still there, and not after the test.
    second.close();
}

// The media link drops while the cell waits for its name, and comes back once the name is free.
TEST_F(Publishing, ACellThatWaitsForItsNameOverALinkThatDropsPublishesOnceBoth)
{
    RCVideoWndCell& first = connectCell();
    first.publisher().publish();
    ASSERT_EVENTUALLY(media().isPublished(STREAM));
    RCVideoGroupBase& group = connectGroup();
    RCVideoWndCell& second = *group.cell(FIRST_CHANNEL);
    second.publisher().publish();
    ASSERT_EVENTUALLY(!second.isPublished());

    group.clip().disconnect();
    first.close();
    ASSERT_EVENTUALLY(!media().isPublished(STREAM));
    Clock::advance(4s);
    group.clip().connectMediaServer();
    ASSERT_EVENTUALLY(group.clip().connected());
    EXPECT_EVENTUALLY(media().isPublished(STREAM) || (Clock::advance(1s), false));
    EXPECT_TRUE(second.isPublished());
}

TEST_F(Publishing, TheMediaServerIsToldWhenARecordingStartsAndEnds)
{
    config().enableRecord = true;
    Clock::setFrozen(true);
    const QString name = streamnames::recordingOf(STREAM);
    const QDateTime now = Clock::now();
    EXPECT_TRUE(name.endsWith(QString("-%1-%2").arg(now.time().minute()).arg(now.time().second())));

    RCVideoWndCell& cell = connectCell();
    cell.publisher().publish();
    cell.recorder().startRecord("twice");
    cell.recorder().sendRecordData({{"type", "chat.notify"}});
    ASSERT_EVENTUALLY(fieldOf("onAppData", "type") == QStringList{"chat.notify"});
    EXPECT_EQ(fieldOf("startRecord", "recordName"), QStringList{name});

    // Both ways in which the stream can end.
    cell.publisher().closeCamera();
    cell.publisher().closeMicrophone();
    EXPECT_EVENTUALLY(fieldOf("stopRecord", "recordName") == QStringList{name});
    cell.publisher().publish();
    ASSERT_EVENTUALLY(media().messages("startRecord").size() == 2);
    cell.close();
    EXPECT_EVENTUALLY(fieldOf("stopRecord", "confID") == QStringList{"42", "42"});
    EXPECT_GT(config().endRecordTimestamp, 0);
}

TEST_F(Publishing, TheRecordStreamCarriesExactlyTheOpenDevices)
{
    config().enableRecordServer = true;
    RCVideoGroupBase& group = connectGroup();
    RCVideoWndCell& cell = *group.cell(FIRST_CHANNEL);
    ASSERT_EVENTUALLY(cell.clips().record.connected());
    cell.publisher().publish(false, true);
    cell.recorder().startRecord("lesson");
    ASSERT_EVENTUALLY(media().isPublished("lesson"));

    cell.publisher().publishCamera();
    group.playStream(FIRST_CHANNEL + 1, {7}, RCClip::CONNECT_TO_FMS, "lesson");
    EXPECT_EVENTUALLY(!group.cell(FIRST_CHANNEL + 1)->videoPlayer().videoSize().isEmpty());
    cell.recorder().sendRecordData({{"type", "chat.notify"}});
    EXPECT_EVENTUALLY(media().messages("onAppData").size() == 2);

    cell.publisher().closeMicrophone();
    EXPECT_FALSE(mediaSettings().microphone->capturing());
    cell.publisher().publishMicrophone();
    cell.publisher().closeCamera();
    EXPECT_FALSE(mediaSettings().camera->capturing());

    cell.close();
    EXPECT_EVENTUALLY(!media().isPublished("lesson"));
    EXPECT_TRUE(QFile::exists(media().recordingPath("lesson")));
}

// The record server's file starts when the recording does, however long the camera was on before: the description's
// start and end must be on the clock of the actions between them, or the replay puts every message before its time.
TEST_F(Publishing, ARecordServersDescriptionTimesItsStartAndEndLikeItsActions)
{
    config().enableRecordServer = true;
    RCVideoWndCell& cell = connectCell();
    ASSERT_EVENTUALLY(cell.clips().record.connected());
    cell.publisher().publish();
    ASSERT_EVENTUALLY(media().isPublished(STREAM));
    ASSERT_EVENTUALLY(cell.publisher().stream()->time() > 2);

    cell.recorder().startRecord("lesson");
    ASSERT_EVENTUALLY(media().isPublished("lesson"));
    settle(300ms);
    cell.recorder().sendRecordData({{"type", "chat.notify"}});
    settle(300ms);
    const double published = cell.publisher().stream()->time();
    cell.close();
    ASSERT_EVENTUALLY(RCRecordXmlUpload::getInstance().isIdle());

    QMap<QString, double> times;
    double startTimestamp = -1;
    for (const HttpRequest& post : servers.documents().http().requests("/DocSharing/xmlStream")) {
        const auto description = XmlElement::parse(post.body);
        ASSERT_TRUE(description);
        const XmlElement* action = description->child("content")->child("action");
        ASSERT_TRUE(action);
        times[action->value("type")] = action->value("timestamp").toDouble();
        startTimestamp = description->value("startTimestamp").toDouble();
    }
    ASSERT_EQ(times.keys(), (QStringList{"chat.notify", "record.start", "record.stop"}));
    EXPECT_LT(times["record.start"], 1);
    EXPECT_EQ(startTimestamp, times["record.start"]);
    EXPECT_GT(times["chat.notify"], times["record.start"]);
    EXPECT_GT(times["record.stop"], times["chat.notify"]);
    EXPECT_LT(times["record.stop"], published - 1.5);
}

// The record link drops and comes back while the class is kept. The new record stream's clock starts at 0 again, but
// the description must go on on the recording's one clock: the message after the drop comes after the one before, and
// the end after both, or the replay shows the later message at the start and takes the recording for a few seconds.
TEST_F(Publishing, ARecordServersDescriptionKeepsOneClockOverADroppedRecordLink)
{
    config().enableRecordServer = true;
    RCVideoWndCell& cell = connectCell();
    RCClip& recordClip = cell.clips().record;
    ASSERT_EVENTUALLY(recordClip.connected());
    cell.publisher().publish();
    cell.recorder().startRecord("lesson");
    ASSERT_EVENTUALLY(media().isPublished("lesson"));
    settle(1500ms);
    cell.recorder().sendRecordData({{"type", "chat.notify"}, {"param1", "before"}});

    recordClip.disconnect();
    ASSERT_EVENTUALLY(!media().isPublished("lesson"));
    recordClip.connectRecordServer();
    ASSERT_EVENTUALLY(media().isPublished("lesson"));
    cell.recorder().sendRecordData({{"type", "chat.notify"}, {"param1", "after"}});
    cell.close();
    ASSERT_EVENTUALLY(RCRecordXmlUpload::getInstance().isIdle());

    QStringList order;
    QList<double> times;
    double endTimestamp = -1;
    for (const HttpRequest& post : servers.documents().http().requests("/DocSharing/xmlStream")) {
        const auto description = XmlElement::parse(post.body);
        ASSERT_TRUE(description);
        const XmlElement* action = description->child("content")->child("action");
        ASSERT_TRUE(action);
        order << action->value("type") + ' ' + action->value("param1");
        times << action->value("timestamp").toDouble();
        endTimestamp = description->value("endTimestamp").toDouble();
    }
    ASSERT_EQ(order, (QStringList{"record.start ", "chat.notify before", "chat.notify after", "record.stop "}));
    EXPECT_GT(times[1], times[0] + 1);
    EXPECT_GT(times[2], times[1]) << "the message after the drop";
    EXPECT_GE(times[3], times[2]) << "the end";
    EXPECT_GT(times[3] - times[0], 1.5) << "the recording's length";
    EXPECT_EQ(endTimestamp, times[3]);
    // Inside the new stream the message keeps that stream's own time.
    std::optional<double> inStream;
    for (const MediaServer::Published& published : media().messages("onAppData")) {
        if (published.stream == "lesson" && published.message.argument()["param1"].toString() == "after")
            inStream = published.message.argument()["timestamp"].toNumber();
    }
    ASSERT_TRUE(inStream);
    EXPECT_LT(*inStream, times[2] - 1);
}

// On both roads a media server that cannot write the recording answers the stream that asked, and the stream goes on
// live; the cell passes the refusal on, with the name it refused.
class RefusedRecording : public Publishing, public testing::WithParamInterface<bool> {};

TEST_P(RefusedRecording, IsPassedOnAndTheStreamGoesOnLive)
{
    config().enableRecordServer = GetParam();
    const QString folder = QFileInfo(media().recordingPath("probe")).absolutePath();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile plain(folder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly) && plain.write("not a folder") > 0);
    plain.close();

    RCVideoGroupBase& group = connectGroup();
    RCVideoWndCell& cell = *group.cell(FIRST_CHANNEL);
    ASSERT_EVENTUALLY(cell.clips().record.connected());
    Recorder<QString> refused(cell.clips().live, MediaDataEvent::RECORD_FAILED);
    cell.publisher().publish();
    ASSERT_EVENTUALLY(media().isPublished(STREAM));
    cell.recorder().startRecord("lesson");
    ASSERT_EVENTUALLY(refused.size() == 1);
    EXPECT_EQ(refused.front(), "lesson");
    EXPECT_TRUE(media().isPublished(STREAM));
    EXPECT_EQ(media().isPublished("lesson"), GetParam());

    cell.close();
    ASSERT_TRUE(QFile::remove(folder) && QDir().mkpath(folder));
}

INSTANTIATE_TEST_SUITE_P(Roads, RefusedRecording, testing::Bool());

TEST_F(Publishing, AQuobelHostIsPushedWithTheClassSound)
{
    config().customer = Config::customerQuobel;
    servers.startPlugins();
    RCVideoWndCell& cell = connectCell();
    cell.publisher().publish();
    EXPECT_EVENTUALLY(fieldOf("startPush", "streamType") == QStringList{"6", "3"});
    EXPECT_EVENTUALLY(!media().messages("pushAudioData").isEmpty());
    EXPECT_TRUE(media().isPublished(STREAM + "_tav"));

    cell.publisher().closeCamera();
    EXPECT_EVENTUALLY(fieldOf("startPush", "streamType") == QStringList{"6", "3", "5"});
    EXPECT_EQ(fieldOf("stopPush", "streamType"), QStringList{"3"});
}

// The push was asked for on a stream that went with the media link: the stream that takes its place asks again, for
// what it carries, once the server is back.
TEST_F(Publishing, AQuobelHostIsPushedAgainWhenTheMediaLinkComesBack)
{
    config().customer = Config::customerQuobel;
    servers.startPlugins();
    RCVideoWndCell& cell = connectCell();
    cell.publisher().publish();
    ASSERT_EVENTUALLY(fieldOf("startPush", "streamType") == QStringList({"6", "3"}));

    media().stop();
    ASSERT_EVENTUALLY(!cell.clips().live.connected());
    ASSERT_TRUE(media().listen(media().port()));
    ASSERT_EVENTUALLY(media().isPublished(STREAM + "_tav") || (Clock::advance(1s), false));
    EXPECT_EVENTUALLY(fieldOf("startPush", "streamType") == QStringList({"6", "3", "3"}));
    EXPECT_TRUE(fieldOf("stopPush", "streamType").isEmpty());

    // A host who is no host any more is not pushed at all, link or no link.
    config().setHost(false);
    media().stop();
    ASSERT_EVENTUALLY(!cell.clips().live.connected());
    ASSERT_TRUE(media().listen(media().port()));
    ASSERT_EVENTUALLY(media().isPublished(STREAM + "_sav") || (Clock::advance(1s), false));
    settle(300ms);
    EXPECT_EQ(fieldOf("startPush", "streamType"), QStringList({"6", "3", "3"}));
}

// The own row may bring a new role while the media link is away: the stream that comes back goes out as the user is
// now, with the class sound of one made host, and with none for one who stepped down, whose closing devices then stop
// no push either.
TEST_F(Publishing, AQuobelRoleThatChangedWhileTheMediaLinkWasAwayHoldsWhenItComesBack)
{
    config().customer = Config::customerQuobel;
    config().setHost(false);
    ScriptedPlugin plugin;
    settings().capturePluginPort = plugin.port();
    RCVideoWndCell& cell = connectCell();
    cell.publisher().publish();
    ASSERT_EVENTUALLY(media().isPublished(STREAM + "_sav"));

    const auto comeBackAs = [&](bool host) {
        media().stop();
        ASSERT_EVENTUALLY(!cell.clips().live.connected());
        config().setHost(host);
        cell.followOwnerRole(host ? NR_MASTER : NR_NORMAL);
        ASSERT_TRUE(media().listen(media().port()));
        ASSERT_EVENTUALLY(media().isPublished(STREAM + (host ? "_tav" : "_sav")) || (Clock::advance(1s), false));
    };

    comeBackAs(true);
    ASSERT_EQ(plugin.nextCommand(), hex("001a 0100")) << "the class sound is asked for";
    plugin.reply("0035 0000 00000000 00000000");
    EXPECT_EQ(plugin.nextCommand().first(4), hex("001d 0100"));
    plugin.reply("003b");
    plugin.reply("003f 0000 00000002 0102");
    EXPECT_EVENTUALLY(fieldOf("pushAudioData", "audioData") == QStringList{"AQI="});
    const QStringList started = fieldOf("startPush", "streamType");
    ASSERT_FALSE(started.isEmpty());
    EXPECT_EQ(started, QStringList(started.size(), "3"));

    comeBackAs(false);
    EXPECT_EQ(plugin.nextCommand(), hex("001e 0100"));
    plugin.reply("003e");
    cell.publisher().closeCamera();
    cell.publisher().closeMicrophone();
    settle(300ms);
    EXPECT_EQ(fieldOf("startPush", "streamType"), started);
    EXPECT_TRUE(fieldOf("stopPush", "streamType").isEmpty());
}

// Back on a new link before the server has let go of the old one, the host waits for her name, and asks for the push
// once the stream has it.
TEST_F(Publishing, AQuobelHostWhoWaitedForHerNameIsPushedOnceSheHasIt)
{
    config().customer = Config::customerQuobel;
    servers.startPlugins();
    RCVideoWndCell& before = connectCell();
    before.publisher().publish();
    ASSERT_EVENTUALLY(fieldOf("startPush", "streamType") == QStringList({"6", "3"}));
    RCVideoWndCell& after = connectCell();
    after.publisher().publish();
    ASSERT_EVENTUALLY(!after.isPublished());
    settle(500ms);

    before.close();
    ASSERT_EVENTUALLY(!media().isPublished(STREAM + "_tav"));
    const QStringList asked = fieldOf("startPush", "streamType");
    ASSERT_EVENTUALLY(media().isPublished(STREAM + "_tav") || (Clock::advance(1s), false));
    EXPECT_TRUE(after.isPublished());
    EXPECT_EVENTUALLY(fieldOf("startPush", "streamType") == asked + QStringList{"3"});
}

// Made host while she waited for her name, she goes out as host once she has it, with her class sound.
TEST_F(Publishing, AQuobelUserMadeHostWhileSheWaitedForHerNameHasHerClassSoundCaptured)
{
    config().customer = Config::customerQuobel;
    config().setHost(false);
    ScriptedPlugin plugin;
    settings().capturePluginPort = plugin.port();
    RCVideoWndCell& before = connectCell();
    before.publisher().publish();
    ASSERT_EVENTUALLY(media().isPublished(STREAM + "_sav"));
    RCVideoWndCell& after = connectCell();
    after.publisher().publish();
    ASSERT_EVENTUALLY(!after.isPublished());
    settle(500ms);
    before.close();
    ASSERT_EVENTUALLY(!media().isPublished(STREAM + "_sav"));

    config().setHost(true);
    ASSERT_EVENTUALLY(media().isPublished(STREAM + "_tav") || (Clock::advance(1s), false));
    ASSERT_EQ(plugin.nextCommand(), hex("001a 0100")) << "the class sound is asked for";
    plugin.reply("0035 0000 00000000 00000000");
    EXPECT_EQ(plugin.nextCommand().first(4), hex("001d 0100"));
    plugin.reply("003b");
    EXPECT_EVENTUALLY(fieldOf("startPush", "streamType").size() == 2);
    EXPECT_EQ(fieldOf("startPush", "streamType"), QStringList({"3", "3"}));
}

// The plug-in may send sound after it was told to stop, or fail to stop at all: the class hears a closed microphone no
// more.
TEST_F(Publishing, AQuobelHostsClosedMicrophoneIsNoLongerPushed)
{
    config().customer = Config::customerQuobel;
    ScriptedPlugin plugin;
    settings().capturePluginPort = plugin.port();
    RCVideoWndCell& cell = connectCell();
    cell.publisher().publish();
    answerCameraAndClassSound(plugin);
    plugin.reply("003f 0000 00000002 0102");
    EXPECT_EVENTUALLY(fieldOf("pushAudioData", "audioData") == QStringList{"AQI="});

    cell.publisher().closeMicrophone();
    EXPECT_EQ(plugin.nextCommand(), hex("001e 0100"));
    plugin.reply("003f 0000 00000002 0304");
    plugin.reply("003e");
    plugin.reply("003f 0000 00000002 0506");
    settle(300ms);
    EXPECT_EQ(fieldOf("pushAudioData", "audioData"), QStringList{"AQI="});
    EXPECT_TRUE(media().isPublished(STREAM + "_tav"));
}

// The outside broadcast follows the host: a teacher who steps down is pushed no more, with her class sound, and one
// who is made host while her devices are open is pushed from then on.
TEST_F(Publishing, AQuobelPushFollowsTheHostsRole)
{
    config().customer = Config::customerQuobel;
    ScriptedPlugin plugin;
    settings().capturePluginPort = plugin.port();
    RCVideoWndCell& cell = connectCell();
    cell.publisher().publish();
    answerCameraAndClassSound(plugin);
    EXPECT_EVENTUALLY(fieldOf("startPush", "streamType") == QStringList{"6", "3"});

    // A host who sees another steps down before her own row comes back with the new role.
    config().setHost(false);
    cell.followOwnerRole(NR_NORMAL);
    EXPECT_EVENTUALLY(fieldOf("stopPush", "streamType") == QStringList{"3"});
    EXPECT_EQ(plugin.nextCommand(), hex("001e 0100"));
    plugin.reply("003f 0000 00000002 0102");
    plugin.reply("003e");
    ASSERT_EVENTUALLY(media().isPublished(STREAM + "_sav"));
    cell.followOwnerRole(NR_NORMAL);
    settle(300ms);
    EXPECT_TRUE(media().messages("pushAudioData").isEmpty());
    EXPECT_EQ(fieldOf("stopPush", "streamType"), QStringList{"3"}) << "stopped once";
    EXPECT_EQ(fieldOf("startPush", "streamType"), QStringList({"6", "3"}));

    // The cell may hear of the own row that makes the user host before the frame takes the role from it.
    cell.followOwnerRole(NR_MASTER);
    config().setHost(true);
    ASSERT_EVENTUALLY(media().isPublished(STREAM + "_tav"));
    answerCameraAndClassSound(plugin);
    plugin.reply("003f 0000 00000002 0304");
    EXPECT_EVENTUALLY(fieldOf("pushAudioData", "audioData") == QStringList{"AwQ="});
    const QStringList started = fieldOf("startPush", "streamType");
    ASSERT_GT(started.size(), 2);
    EXPECT_EQ(started.mid(2), QStringList(started.size() - 2, "3"));
    EXPECT_EQ(fieldOf("stopPush", "streamType"), QStringList{"3"});
}

TEST_F(Publishing, AMissingPlugInIsOffered)
{
    config().customer = Config::customerQuobel;
    config().loadSpeedSite = "https://example.org/plugin";
    settings().capturePluginPort = 9;
    connectCell().publisher().publish();
    ui.waitFor("RCPlugInDownLoadWindow");
    ui.advanceClock(1s);
    ui.screenshot("video-plug-in");
    EXPECT_FALSE(ui.has("closeButton"));
    ui.tap("confirmButton");
    EXPECT_EQ(ui.openedLinks(), QStringList{config().loadSpeedSite});
    EXPECT_FALSE(ui.has("RCPlugInDownLoadWindow"));
}

} // namespace
} // namespace mirvala::test
