#include "StreamingTest.h"
#include "devserver/media/Recording.h"
#include "streaming/FlvFile.h"
#include "streaming/StreamPublisher.h"
#include "streaming/codec/Decoder.h"
#include "streaming/codec/FlvMedia.h"
#include "streaming/codec/Resampler.h"
#include "support/Environment.h"
#include "support/MediaPeers.h"

namespace mirvala::test {
namespace {

using namespace netstatus;
using RecordedStreamTest = StreamingTest;

TEST_F(RecordedStreamTest, WhatIsRecordedOnRequestReplaysWithItsMessagesInTime)
{
    Stream publisher(connectTo());
    publisher.setVideoSettings(H264);
    publishDevices(publisher, "cam");
    ASSERT_EVENTUALLY(publisher.time() > 0.5);
    publisher.sendMessage("onAppData", "before");
    publisher.sendMessage("startRecord", amf::Object{{"recordName", "lesson"}});
    const double start = publisher.time();
    ASSERT_EVENTUALLY(publisher.time() > start + 1);
    const double sentAfter = publisher.time() - start;
    publisher.sendMessage("onAppData", "during");
    ASSERT_EVENTUALLY(publisher.time() > start + sentAfter + 1);
    const double length = publisher.time() - start;
    publisher.sendMessage("stopRecord", amf::Object());
    publisher.sendMessage("onAppData", "after");
    publisher.close();
    ASSERT_EVENTUALLY(!server.isPublished("cam"));

    Stream player(connectTo());
    player.play("lesson");
    ASSERT_EVENTUALLY(player.reports(PLAY_START));
    ASSERT_FALSE(player.messages.empty());
    const double duration = player.messages[0].argument()["duration"].toNumber();
    EXPECT_NEAR(duration, length, 0.6);

    ASSERT_EVENTUALLY(player.messages.size() >= 2);
    EXPECT_GT(player.time(), sentAfter - 0.3);
    EXPECT_EQ(player.messages[1].argument(), amf::Value("during"));
    EXPECT_TRUE(showsPictureSince(player.video(), 0));

    ASSERT_EVENTUALLY(player.reports(PLAY_STOP));
    EXPECT_DOUBLE_EQ(player.time(), duration);
    ASSERT_EQ(player.messages.size(), 3u);
    EXPECT_EQ(player.messages[2].name, "onPlayStatus");
}

// The stepping microphone changes its loudness at known moments of real time; each change that the recording holds
// must carry the stamp of that moment, whether the device's clock runs fast or slow.
TEST_F(RecordedStreamTest, TheSoundKeepsItsMomentThoughTheMicrophonesClockRunsFastOrSlow)
{
    constexpr auto& peaks = testsignals::STEPPING_MICROPHONE_PEAKS;
    constexpr qint64 STEP_MS = testsignals::STEPPING_MICROPHONE_STEP_MS;
    const std::shared_ptr<void> restore(nullptr, [](void*) { MediaDevices::setTestMicrophoneClock(1); });
    for (const double ratio : {1.02, 0.98}) {
        SCOPED_TRACE(ratio);
        MediaDevices::setTestMicrophoneClock(ratio);
        const QString name = QString("drift%1").arg(qRound(ratio * 100));
        Stream publisher(connectTo());
        publisher.attachMicrophone(MediaDevices::microphone(2));
        publisher.publish(name, NetStream::PublishMode::Record);
        // The recording's time begins at its first tag, this message.
        const qint64 originMs = mediaNowMs();
        publisher.sendMessage("onAppData", "begin");
        ASSERT_EVENTUALLY(publisher.time() > 14);
        publisher.close();
        ASSERT_EVENTUALLY(!server.isPublished(name));

        flv::Unpacker unpacker;
        Decoder decoder;
        Resampler resampler(16000, 1);
        std::vector<FlvTag> tags = FlvReader().read(readFile(server.recordingPath(name)));
        ASSERT_FALSE(tags.empty());
        const qint64 firstMs = tags.front().timestamp;
        int lastStep = -1;
        std::vector<qint64> errors;
        for (const FlvTag& tag : tags) {
            const auto packet = tag.type == FlvTag::Audio ? unpacker.audio(tag.payload, tag.timestamp) : std::nullopt;
            for (const auto& frame : packet ? decoder.decode(*packet) : Decoder::Frames()) {
                const Samples samples =
                    resampler.convert({frame->sample_rate, frame->ch_layout.nb_channels, frame->format},
                                      frame->extended_data, frame->nb_samples);
                const double loudness = testsignals::loudness(samples);
                const auto step = std::ranges::find_if(
                    peaks, [loudness](double peak) { return std::abs(loudness - peak / std::sqrt(2.0)) < 0.03; });
                if (step == std::end(peaks))
                    continue;
                const int index = int(step - std::begin(peaks));
                if (lastStep >= 0 && index == (lastStep + 1) % int(std::size(peaks))) {
                    // The change nearest to the stamp's moment, of the changes to this step.
                    const qint64 momentMs = originMs + tag.timestamp - firstMs;
                    qint64 changeMs = momentMs / STEP_MS * STEP_MS;
                    while (changeMs / STEP_MS % qint64(std::size(peaks)) != index)
                        changeMs -= STEP_MS;
                    if (momentMs - changeMs > STEP_MS * qint64(std::size(peaks)) / 2)
                        changeMs += STEP_MS * qint64(std::size(peaks));
                    errors.push_back(momentMs - changeMs);
                }
                lastStep = index;
            }
        }
        ASSERT_GE(errors.size(), 10u);
        for (const qint64 error : errors)
            EXPECT_LT(std::abs(error), 80) << "a change of loudness stamped " << error << " ms off its moment";
    }
}

TEST(SoundFrameClock, FollowsRealTimeClosely)
{
    constexpr qint64 FRAME_MS = 20;
    for (const double ratio : {1.02, 0.98, 1.005}) {
        SCOPED_TRACE(ratio);
        SoundFrameClock clock;
        const qint64 startMs = 1'000'000;
        // The first frame is stamped at its beginning.
        EXPECT_EQ(clock.next(startMs, FRAME_MS), startMs - FRAME_MS);

        // A microphone whose clock runs fast or slow completes a frame a little before or after each 20 ms.
        double realMs = double(startMs);
        qint64 lastStamp = 0;
        double furthestMs = 0;
        for (int frame = 1; frame < 1000; ++frame) {
            realMs += FRAME_MS / ratio;
            const qint64 nowMs = qint64(realMs);
            const qint64 stamp = clock.next(nowMs, FRAME_MS);
            EXPECT_GT(stamp, lastStamp);
            lastStamp = stamp;
            if (frame >= 500)
                furthestMs = std::max(furthestMs, std::abs(double(stamp - (nowMs - FRAME_MS))));
        }
        // Each frame closes a twenty-fifth of the difference, so it settles at 25 times what each frame adds.
        EXPECT_LE(furthestMs, 25 * FRAME_MS * std::abs(1 - 1 / ratio) + 2);

        // A stall is taken at once.
        const qint64 afterStallMs = qint64(realMs) + 300;
        EXPECT_EQ(clock.next(afterStallMs, FRAME_MS), afterStallMs - FRAME_MS);
    }
}

TEST_F(RecordedStreamTest, PausesAndSeeksToTheFrame)
{
    QFile::copy(makeMediaFile("clip.flv"), server.recordingPath("clip"));
    Stream player(connectTo());
    player.setBufferTime(1);
    player.play("clip");
    ASSERT_EVENTUALLY(testsignals::mixerPlays(880));

    player.pause();
    const double pausedAt = player.time();
    ASSERT_EVENTUALLY(player.reports(PAUSE_NOTIFY) && mixerLoudness() == 0);
    EXPECT_EQ(player.time(), pausedAt);

    for (const double target : {6.5, 2.0}) {
        player.seek(9);
        player.seek(target);
        EXPECT_EQ(player.time(), target);
        ASSERT_EVENTUALLY(std::abs(timeShownBy(player.video().picture()) - target) < 0.25) << target;
    }
    EXPECT_EQ(player.reports(SEEK_NOTIFY), 4);

    player.resume();
    ASSERT_EVENTUALLY(timeShownBy(player.video().picture()) > 3 && testsignals::mixerPlays(880));
    EXPECT_EQ(player.reports(PLAY_STOP), 0);
    player.seek(9.5);
    EXPECT_EVENTUALLY(player.reports(PLAY_STOP));
}

TEST_F(RecordedStreamTest, ARecordingsNameCannotLeaveTheFolder)
{
    const QDir folder = QFileInfo(server.recordingPath("x")).dir();
    const QString outside = scratchPath("escaped");
    for (const QString& name : {QString("../escaped"), outside}) {
        Stream publisher(connectTo());
        publisher.publish(name, NetStream::PublishMode::Record);
        ASSERT_EVENTUALLY(publisher.reports(PUBLISH_START));
    }
    EXPECT_EQ(folder.entryList(QDir::Files).size(), 2);
    EXPECT_FALSE(QFile::exists(outside + ".flv"));
}

// A disk that fills up while a picture is written keeps part of it; once there is room again, the next picture went
// after that part, where a reader took it for the rest of the cut one, and the class recorded from then on was lost.
TEST(ServersRecording, ARecordingOnADiskThatFillsUpStaysReadable)
{
    const QString path = scratchPath("filled-up.flv");
    const auto picture = [](quint32 at, char fill) { return FlvTag{FlvTag::Video, at, QByteArray(100, fill)}; };
    {
        Recording recording(path);
        ASSERT_TRUE(recording.isOpen());
        recording.write(picture(0, 'a'));
        {
            const FullDisk full(flvFileHeader().size() + flvTagBytes(picture(0, 'a')).size() + 50);
            recording.write(picture(40, 'b'));
        }
        recording.write(picture(80, 'c'));
    }
    QByteArray fills;
    for (const FlvTag& tag : FlvReader().read(readFile(path)))
        fills += tag.payload.front();
    EXPECT_EQ(fills, "ac");

    // One that the disk has no room for at all is refused, rather than begun without its header.
    QFile::remove(path);
    const FullDisk full(5);
    EXPECT_FALSE(Recording(path).isOpen());
    EXPECT_FALSE(QFile::exists(path));
}

// The codecs' configurations come once, first: a recording begun with room for its header alone, whose pictures and
// sound find room later, would hold pictures and sound that nothing can decode.
TEST_F(RecordedStreamTest, ARecordingBegunWithNoRoomForItsCodecsPlaysOnceThereIsRoom)
{
    const std::vector<FlvTag> tags = FlvReader().read(readFile(makeMediaFile("begun-full-source.flv", 2)));
    const auto firstMedia = std::ranges::find_if(tags, [](const FlvTag& tag) {
        return (tag.type == FlvTag::Video && !flv::isVideoConfiguration(tag.payload)) ||
               (tag.type == FlvTag::Audio && !flv::isAudioConfiguration(tag.payload));
    });
    ASSERT_NE(firstMedia, tags.begin());
    const QString path = scratchPath("begun-full.flv");
    {
        Recording recording(path);
        ASSERT_TRUE(recording.isOpen());
        {
            const FullDisk full(flvFileHeader().size());
            for (auto tag = tags.begin(); tag != firstMedia; ++tag)
                recording.write(*tag);
        }
        for (auto tag = firstMedia; tag != tags.end(); ++tag)
            recording.write(*tag);
    }

    Stream player(nullptr);
    player.playAppended();
    player.appendBytes(readFile(path));
    player.endAppended();
    ASSERT_EVENTUALLY(player.reports(BUFFER_EMPTY));
    EXPECT_NEAR(timeShownBy(player.video().picture()), 2, 0.2);
}

TEST_F(RecordedStreamTest, PlaysBytesThatTheOwnerAppends)
{
    const QByteArray file = readFile(makeMediaFile("short.flv", 2));
    Stream player(nullptr);
    player.playAppended();
    for (qsizetype offset = 0; offset < file.size(); offset += 777)
        player.appendBytes(file.mid(offset, 777));
    player.endAppended();
    ASSERT_EVENTUALLY(player.reports(BUFFER_EMPTY));
    EXPECT_NEAR(timeShownBy(player.video().picture()), 2, 0.2);
    EXPECT_EQ(player.messages.at(0).name, "onMetaData");

    player.playAppended();
    player.appendBytes("certainly no film");
    EXPECT_EVENTUALLY(player.reports(PLAY_FAILED));
}

} // namespace
} // namespace mirvala::test
