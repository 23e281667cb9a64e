#include "StreamingTest.h"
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
