// The video mediator's side of a recording, for the roles that do not record a stream themselves.
#include "VideoTest.h"
#include "foundation/MobileValue.h"
#include "meeting/entities/RCVideoApe.h"
#include "meeting/proxies/MeetingProxy.h"
#include "support/MediaPeers.h"
#include "support/frame/BareFrame.h"
#include "support/ui/Lesson.h"

#include <QFile>

namespace mirvala::test {
namespace {

class RecordRequests : public VideoTest {
protected:
    // The wait covers both the stream link and the first row of the channel list, since the tests
    // dereference firstRow() and look up cells without a check of their own.
    void SetUp() override
    {
        auto& frame = ui.show<FrameWithVideo>();
        group = frame.video();
        frame.join(servers, UserType::Attendee, "Anna");
        ASSERT_EVENTUALLY(group->clip().connected() && firstRow());
    }

    // Looked up anew at each call, so a polled expectation sees the current owner. The result
    // tests as false until the row exists, which SetUp relies on.
    RCVideoApe::RowPointer firstRow()
    {
        return facade.retrieveProxy<MeetingProxy>()->video_ape()->channelInfo(FIRST_CHANNEL);
    }
    qsizetype uploads() { return servers.documents().http().requests("/DocSharing/xmlStream").size(); }
    // The condition can never hold, so this waits out the full 300 ms. It belongs before an
    // expectation that something did not happen, which would otherwise pass merely because it was
    // checked too early.
    static void settle()
    {
        (void)waitUntil([] { return false; }, 300ms);
    }

    ApplicationFacade& facade = ApplicationFacade::getInstance();
    RCVideoGroupBase* group = nullptr;
};

TEST_F(RecordRequests, APresentersEventsGoIntoTheDescriptionAndAnAttendeesNowhere)
{
    const amf::Object chat{{"type", "chat.notify"}, {"param3", "text"}};
    facade.send(notify::RECORD_DATA, chat);
    settle();
    EXPECT_EQ(uploads(), 0);

    config().userRole = MobileValue::ROLE_PRESENTER;
    facade.send(notify::RECORD_DATA, chat);
    // The count was 0 after the attendee's event, so exactly 1 shows that the presenter's event
    // alone was uploaded.
    EXPECT_EVENTUALLY(uploads() == 1);
    EXPECT_TRUE(media().messages("onAppData").isEmpty()) << "a presenter who is not host sends nothing in a stream";
}

TEST_F(RecordRequests, AStartWithoutAnOwnChannelClaimsOneAndIsAnsweredAnyway)
{
    Recorder<NoBody> answered(facade, notify::STARTED_RECORD);
    facade.send(notify::START_RECORD, {.initiator = config().nodeID});
    // Checked without waiting: the answer has to be given within send(), while the claim on the
    // channel takes a round trip and is polled for below.
    EXPECT_EQ(answered.size(), 1u);
    EXPECT_EVENTUALLY(firstRow()->owner == config().nodeID);
    EXPECT_FALSE(group->cell(FIRST_CHANNEL)->recorder().recorded());
}

// A second start while the cell records changes nothing: the class is told of the recording once, under the name
// that the media server records.
TEST_F(RecordRequests, ASecondStartAnnouncesNothingNew)
{
    // A second member stands for the rest of the class, so the test sees what was announced and
    // not just what the teacher's own side holds.
    Member pia(servers, UserType::Attendee, "Pia");
    pia.arrive();
    config().userRole = MobileValue::ROLE_HOST;
    facade.send(notify::OPEN_CAMERA, config().nodeID);
    ASSERT_EVENTUALLY(group->isPublished());
    facade.send(notify::START_RECORD, {.initiator = config().nodeID});
    ASSERT_EVENTUALLY(media().messages("startRecord").size() == 1);
    const QString recorded = fieldOf("startRecord", "recordName").value(0);
    ASSERT_EVENTUALLY(pia.call("streamNameOfRecord").toString() == recorded);

    // The clock moves on first, so a name made from the time of the second start would differ from
    // the recorded one.
    Clock::advance(2s);
    facade.send(notify::START_RECORD, {.initiator = config().nodeID});
    settle();
    settle();
    EXPECT_EQ(pia.call("streamNameOfRecord").toString(), recorded);
    // Comparing the whole list checks two things at once: the name is unchanged, and no second
    // startRecord went into the stream.
    EXPECT_EQ(fieldOf("startRecord", "recordName"), QStringList{recorded});
}

class Playback : public RecordRequests {
protected:
    /// A recording of the second row that the media server can replay.
    QString storeRecording()
    {
        // The middle part, 983042, is FIRST_CHANNEL + 1, the channel of the cell that second()
        // returns. A name with another channel would leave the tests looking at the wrong cell.
        const QString name = "100001_983042_2026-1-2-3-4-5";
        // QFile::copy does not overwrite, so a file already stored under this name makes the
        // expectation fail.
        EXPECT_TRUE(QFile::copy(makeMediaFile("recorded.flv", 4), media().recordingPath(name)));
        return name;
    }
    RCVideoWndCell& second() { return *group->cell(FIRST_CHANNEL + 1); }
};

TEST_F(Playback, TheRecordPlayerPlaysTheRecordedHostAndDrivesEveryCellFromTheSlider)
{
    config().clientType = Config::CT_RECORDPLAYER;
    config().isShowProcessHslider = 1;
    config().streamNameOfRecord = storeRecording();
    Recorder<double> maximum(facade, notify::RECORD_HSLIDER_MAXIMUM);
    Recorder<MusicPause> music(facade, notify::MUSIC_PAUSE_OTHER);
    Recorder<LoadingNotice> hidden(facade, notify::LOADING_HIDE);

    facade.send(notify::RECORD_VIDEO_PALY);
    ASSERT_TRUE(second().isPlayed());
    EXPECT_EQ(second().streamName(), config().streamNameOfRecord);
    // The length is known only after playback has begun, hence the wait. The file is made with
    // length 4, and the tolerance of 1 accepts 3 to 5.
    ASSERT_EVENTUALLY(!maximum.empty());
    EXPECT_NEAR(maximum.front(), 4, 1) << "the duration in whole seconds";

    facade.send(notify::RECORD_VIDEO_PAUSE);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music.front().other, "0");
    EXPECT_EQ(music.front().type, MusicPause::LOCALLY);
    facade.send(notify::RECORD_VIDEO_RESUME);
    // The recorder keeps counting across the steps: pausing gives the first notice, resuming adds
    // none, and the reset below gives the second.
    EXPECT_EQ(music.size(), 1u);

    facade.send(notify::RECORD_VIDEO_RESET);
    EXPECT_FALSE(second().isPlayed());
    EXPECT_EQ(music.size(), 2u);
    EXPECT_FALSE(hidden.empty());
}

// The client type is left as it was, so playing works by the same notification but pause and reset
// are ignored: the cell still plays at the end.
TEST_F(Playback, TheSliderMovesNothingOutsideTheRecordPlayer)
{
    config().streamNameOfRecord = storeRecording();
    facade.send(notify::RECORD_VIDEO_PALY);
    ASSERT_TRUE(second().isPlayed());
    Recorder<MusicPause> music(facade, notify::MUSIC_PAUSE_OTHER);
    facade.send(notify::RECORD_VIDEO_PAUSE);
    facade.send(notify::RECORD_VIDEO_RESET);
    EXPECT_TRUE(music.empty());
    EXPECT_TRUE(second().isPlayed());
}

TEST_F(Playback, ARecordedStreamStoppedSoonAfterItsStartEndsStopped)
{
    const QString name = storeRecording();
    facade.send(notify::PUBLISH_STREAM, name);
    facade.send(notify::UNPUBLISH_STREAM, name);
    // The start takes effect with a delay, so the cell is looked at 150 ms and again 250 ms after
    // the stop. A start still pending after the stop would show up at the later look.
    Clock::advance(150ms);
    EXPECT_FALSE(second().isPlayed());
    Clock::advance(100ms);
    settle();
    EXPECT_FALSE(second().isPlayed()) << "the stop came after the start";

    // The counterpart without a stop: the same 250 ms are enough for the start to take effect,
    // which proves that the checks above did not simply look too soon.
    facade.send(notify::PUBLISH_STREAM, name);
    Clock::advance(250ms);
    EXPECT_EVENTUALLY(second().isPlayed());
}

} // namespace
} // namespace mirvala::test
