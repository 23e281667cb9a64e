#include "VideoTest.h"
#include "classroom/video/file/FileNetStream.h"
#include "classroom/video/file/RCVideoWndCellP2p.h"
#include "classroom/video/link/MediaDataEvent.h"
#include "devserver/http/HttpServer.h"
#include "streaming/FlvFile.h"
#include "support/MediaPeers.h"

#include <QFile>

namespace mirvala::test {
namespace {

class FileStream : public VideoTest {
protected:
    FileStream()
    {
        path = makeMediaFile("relay.flv", 5);
        web.route("/relay.flv", [this](const HttpRequest&) { return HttpReply::file(path); });
        EXPECT_TRUE(web.listen());
    }

    /// The tags of the file, as they lie in it.
    std::vector<FlvTag> fileTags() const
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return FlvReader().read(file.readAll());
    }

    /// The index of the last key frame at this time.
    static quint32 keyFrameAt(const FileNetStream& stream, quint32 ms)
    {
        quint32 found = 0;
        for (const RCKeyframePosition& point : stream.seekPoints())
            found = point.timestamp == ms ? point.position : found;
        return found;
    }

    static bool isKeyFrame(const FlvTag& tag) { return tag.type == FlvTag::Video && quint8(tag.payload[0]) >> 4 == 1; }

    QString path;
    HttpServer web;
    QObject owner;
};

TEST_F(FileStream, FeedsTheWholeFileOnceWithTheDecodersConfigurationFirstAndEndsWithAPlayStatus)
{
    FileNetStream stream(web.url("/relay.flv"));
    QByteArray fed = FileNetStream::header();
    QList<QByteArray> announced;
    stream.listen(MediaDataEvent::HOOK_MEDIA_DATA, &owner, [&](const QByteArray& bytes) { announced << bytes; });
    stream.listen(MediaDataEvent::HOOK_SCRIPT_DATA, &owner, [&](const QByteArray& bytes) { announced << bytes; });
    stream.play();
    ASSERT_EVENTUALLY(stream.state() == FileNetStream::HALT);
    for (const QByteArray& bytes : announced)
        fed += bytes;

    const std::vector<FlvTag> original = fileTags();
    const std::vector<FlvTag> replayed = FlvReader().read(fed);
    EXPECT_EQ(stream.tags().size(), original.size());
    ASSERT_GE(stream.seekPoints().size(), 2u);
    EXPECT_GT(keyFrameAt(stream, 4000), 0u) << "every four seconds";

    // The metadata, then the header block before the first key frame (the configuration follows no picture), then
    // the rest of the file and the closing status.
    ASSERT_EQ(replayed.size(), original.size() + 3 + 1);
    for (size_t index = 0; index < 3; ++index)
        EXPECT_EQ(replayed[1 + index].payload, original[1 + index].payload) << index;
    for (size_t index = 1; index < original.size(); ++index) {
        EXPECT_EQ(replayed[index + 3].payload, original[index].payload) << index;
        EXPECT_EQ(replayed[index + 3].timestamp, original[index].timestamp) << index;
    }
    EXPECT_EQ(DataMessage::decode(replayed.back().payload).name, "onPlayStatus");
    EXPECT_EQ(stream.dataTime(), 0);
    EXPECT_EQ(stream.video().size(), QSize(64, 48));
}

TEST_F(FileStream, ASeekGoesToTheKeyFrameBeforeItAndANewViewerGetsTheConfigurationAgain)
{
    FileNetStream stream(web.url("/relay.flv"));
    stream.play();
    ASSERT_EVENTUALLY(stream.state() == FileNetStream::HALT);

    QList<QByteArray> announced;
    stream.listen(MediaDataEvent::HOOK_MEDIA_DATA, &owner, [&](const QByteArray& bytes) { announced << bytes; });
    stream.seek(4.5);
    EXPECT_EQ(stream.position(), keyFrameAt(stream, 4000));
    EXPECT_DOUBLE_EQ(stream.time() - stream.NetStream::time(), 4.5);
    stream.requestHeader();
    ASSERT_EVENTUALLY(stream.state() == FileNetStream::HALT);

    // Three tags in one message, stamped with the key frame's time, and then the key frame.
    ASSERT_GE(announced.size(), 2);
    const std::vector<FlvTag> block = FlvReader(FlvReader::TagsOnly).read(announced[0]);
    ASSERT_EQ(block.size(), 3u);
    for (const FlvTag& tag : block)
        EXPECT_EQ(tag.timestamp, 4000u);
    EXPECT_EQ(block[0].payload, stream.tags()[stream.seekPoints().front().position].payload) << "the configuration";
    const std::vector<FlvTag> next = FlvReader(FlvReader::TagsOnly).read(announced[1]);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_TRUE(isKeyFrame(next[0]));
    EXPECT_EQ(next[0].timestamp, 4000u);

    // The last key frame at the start.
    stream.seek(-3);
    EXPECT_EQ(stream.position(), keyFrameAt(stream, 0));
}

TEST_F(FileStream, ABusyComputerFeedsAsMuchOfTheFileInASecondAsAQuickOne)
{
    Clock::setFrozen(true);
    const size_t all = fileTags().size();
    // Bytes fed in a second of the clock, whose ticks come on time or, on a busy computer, two periods late each.
    // The player plays on real time, which this clock does not move: with its usual buffer its report that the
    // buffer is full comes at a moment of its own and would stop the feeding at a point that only chance chooses.
    // A buffer longer than the second keeps the feeding to its pace alone.
    const auto fedInASecond = [&](bool busy) {
        FileNetStream stream(web.url("/relay.flv"));
        stream.setBufferTime(10);
        qint64 fed = 0;
        stream.listen(MediaDataEvent::HOOK_MEDIA_DATA, &owner, [&](const QByteArray& bytes) { fed += bytes.size(); });
        stream.play();
        EXPECT_EVENTUALLY(stream.tags().size() == all);
        for (int round = 0; round < 20; ++round) {
            if (busy) {
                Clock::stall(50ms);
                settle(1ms);
            } else {
                Clock::advance(50ms);
            }
        }
        stream.close();
        return fed;
    };

    const qint64 quick = fedInASecond(false);
    ASSERT_GT(quick, 10'000);
    // Each tick feeds its last tag whole, so that the quick computer, with twice the ticks, gets a little more.
    EXPECT_GE(fedInASecond(true), quick * 3 / 4);
}

TEST_F(FileStream, AComputerStoppedForAMinuteMakesUpOneSecondOfTicksAndNotTheWholeFileAtOnce)
{
    Clock::setFrozen(true);
    const std::vector<FlvTag> tags = fileTags();
    qsizetype largestTag = 0;
    for (const FlvTag& tag : tags)
        largestTag = std::max(largestTag, flvTagBytes(tag).size());
    FileNetStream stream(web.url("/relay.flv"));
    qint64 fed = 0;
    stream.listen(MediaDataEvent::HOOK_MEDIA_DATA, &owner, [&](const QByteArray& bytes) { fed += bytes.size(); });
    stream.play();
    ASSERT_EVENTUALLY(stream.tags().size() == tags.size());
    for (int tick = 0; tick < 10 && stream.state() != FileNetStream::PLAY; ++tick)
        Clock::advance(FileNetStream::MAIN_TIMEOUT);
    ASSERT_EQ(stream.state(), FileNetStream::PLAY);

    // The next tick is due to feed, and the thread is held up for a minute before it comes.
    fed = 0;
    Clock::stall(1min);
    settle();
    // A second of ticks, of which every other one feeds 960 bytes, makes up two budgets for each of its ticks.
    EXPECT_GT(fed, 960 * 2);
    EXPECT_LE(fed, 960 * 40 + largestTag);
    EXPECT_LT(stream.position(), tags.size()) << "the rest of the file follows at its pace";
    stream.close();
}

// A file cut short or damaged on its way plays what came whole and ends; a missing one feeds nothing.
TEST_F(FileStream, AFileCutShortOrDamagedPlaysWhatCameAndAMissingOneFeedsNothing)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    QByteArray damaged = whole;
    for (qsizetype at = 200; at < damaged.size(); at += 97)
        damaged[at] = char(damaged[at] ^ 0x5a);
    const struct {
        const char* name;
        HttpReply reply;
        bool plays;
    } cases[] = {
        {"/cut.flv", {200, whole.left(whole.size() / 2 + 7), "video/x-flv"}, true},
        {"/damaged.flv", {200, damaged, "video/x-flv"}, true},
        {"/missing.flv", {404, "<html><body>FLV Not Found</body></html>", "text/html"}, false},
        {"/failing.flv", {500, "Internal error", "text/plain"}, false},
    };
    for (const auto& each : cases) {
        web.route(each.name, [&each](const HttpRequest&) { return each.reply; });
        FileNetStream stream(web.url(each.name));
        int announced = 0;
        stream.listen(MediaDataEvent::HOOK_MEDIA_DATA, &owner, [&](const QByteArray&) { ++announced; });
        stream.play();
        if (each.plays) {
            ASSERT_EVENTUALLY(stream.state() == FileNetStream::HALT) << each.name;
            EXPECT_LT(stream.tags().size(), fileTags().size()) << each.name;
            EXPECT_GT(announced, 10) << each.name;
            EXPECT_EQ(stream.video().size(), QSize(64, 48)) << each.name;
        } else {
            EXPECT_FALSE(waitUntil([&] { return !stream.tags().empty(); }, 500ms)) << each.name;
            EXPECT_EQ(stream.state(), FileNetStream::SEEK) << each.name;
            EXPECT_EQ(announced, 0) << each.name;
        }
    }
}

TEST_F(FileStream, ARelayCellSendsEachFedTagToItsViewersAndShowsTheFileItself)
{
    RCVideoGroupBase& group = connectGroup();
    RCVideoWndCellP2p& relay = group.addRelayCell("42", FIRST_CHANNEL + 4);
    NetStream viewer(group.clip().connection());
    QByteArray rebuilt = FileNetStream::header();
    int scripts = 0;
    viewer.listen(STREAM_MESSAGE, &owner, [&](const DataMessage& message) {
        if (message.name == "onMediaData")
            rebuilt += message.argument().toBytes();
        scripts += message.name == "onScriptData";
    });
    viewer.play("42_983045");
    relay.publish();
    EXPECT_FALSE(media().isPublished("42_983045")) << "nothing plays yet without a file";

    relay.setSource(web.url("/relay.flv").toString());
    relay.close();
    relay.publish();
    ASSERT_EVENTUALLY(media().isPublished("42_983045"));
    ASSERT_EVENTUALLY(relay.fileStream()->state() == FileNetStream::HALT);
    // Every tag but the metadata, the header block of three and the closing status.
    const int expected = int(fileTags().size()) - 1 + 3 + 1;
    EXPECT_EQ(relay.fileStream()->video().size(), QSize(64, 48));
    EXPECT_EQ(relay.duration(), 5);

    EXPECT_EVENTUALLY(int(FlvReader().read(rebuilt).size()) == expected);
    EXPECT_EQ(scripts, 1) << "the metadata";

    // After close the file stays, unrelayed, and the cell pauses it.
    relay.close();
    EXPECT_FALSE(relay.isPublished());
    relay.togglePause();
    EXPECT_TRUE(relay.paused());
}

} // namespace
} // namespace mirvala::test
