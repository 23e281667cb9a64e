// Claiming, opening and releasing the rows of the video, audio and screen tables.
#include "ScriptedClass.h"
#include "protocol/registry/RCRegistryApeOperator.h"

namespace mirvala::test {
namespace {

// Plays the server's part in a meeting: each test reports table rows, calls the channel
// operations, and compares their result codes and the rows or envelopes that went out. Reading
// what went out also takes it away, so a later check sees just what was sent since the last one. A
// claim is a request that the server settles by reporting the row back, so many checks turn on
// whether that report has come yet. The tests enter as host, apart from the pupil fixture, because
// the role decides what a claim says about the replay.
constexpr int VIDEO = VIDEO_OBJ_TABLE_ID, AUDIO = AUDIO_OBJ_TABLE_ID, SCREEN = SCREENSHARING_OBJ_TABLE_ID;

class Channels : public ScriptedClass {
protected:
    void SetUp() override { enterAs("host"); }

    // The owner travels beside the packed bytes, not in them. Screen rows go through here as well,
    // since they are packed like video rows.
    void reportChannel(int table, int rowId, int owner, int status)
    {
        reportRow(UPDATE, table, rowId, RCRegistryApeOperator::pack_video_channel_info(status), owner);
    }

    /// The one row that has been written, with its owner stamp.
    std::pair<int, RCVideoChannelInfo_T> writtenChannel()
    {
        // Exactly one row must have been written since the last reading: none or two fail the
        // test, so a test has to read or discard each write before it makes the next.
        const Rows rows = written();
        EXPECT_EQ(rows.size(), 1u);
        RCVideoChannelInfo_T channel{.owner = rows.at(0).owner};
        RCRegistryApeOperator::unpack_video_channel_info(channel, rows[0].bytes);
        return {rows[0].rowId, channel};
    }

    RCVideoApe& video() { return *meeting->video_ape(); }
};

TEST_F(Channels, AVideoRowIsClaimedOpenedAndReleased)
{
    Recorder known(facade, notify::INIT_CHANEL_OVER);
    reportChannel(VIDEO, VIDEO, PUPIL, CGS_OPENNED);
    reportChannel(VIDEO, VIDEO + 1, 0, CGS_OPENNED); // without an owner it is free, whatever it says
    EXPECT_EQ(known.size(), 1u);
    // A row of another owner, a row that was never reported and a release of another's row each
    // fail in their own way, and none of them writes anything, or the single row read further down
    // would not be single.
    EXPECT_EQ(video().grab_assigned_channel(VIDEO), R_CHANNEL_HAS_OWNER);
    EXPECT_EQ(video().grab_assigned_channel(VIDEO + 2), R_CHANNEL_NOT_EXIST);
    EXPECT_EQ(video().release_channel(VIDEO), R_ERROR);

    // The claim takes effect here before the server answers: the second grab finds no free row and
    // the owner already reads SELF. Opening still fails until the server has reported the row as
    // SELF's.
    EXPECT_EQ(video().grab_channel(), R_OK);
    EXPECT_EQ(video().grab_channel(), R_CHANNEL_ALL_HAS_OWNER);
    EXPECT_EQ(video().open_channel(VIDEO + 1, {}), R_ERROR);
    EXPECT_EQ(video().channelInfo(VIDEO + 1)->owner, SELF);
    const auto [claimedId, claimed] = writtenChannel();
    EXPECT_EQ(std::tuple(claimedId, claimed.owner, claimed.status), std::tuple(VIDEO + 1, SELF, CGS_PENDING));

    reportChannel(VIDEO, VIDEO + 1, SELF, CGS_PENDING);
    EXPECT_EQ(video().open_channel(VIDEO + 1, {.peer_id = "peer"}), R_OK);
    const auto opened = writtenChannel().second;
    EXPECT_EQ(std::tuple(opened.owner, opened.status, opened.data.peer_id.value()),
              std::tuple(SELF, CGS_OPENNED, "peer"));

    EXPECT_EQ(video().release_channel(VIDEO + 1), R_OK);
    const auto released = writtenChannel().second;
    EXPECT_EQ(std::tuple(released.owner, released.status), std::tuple(0, CGS_RELEASED));
    // The release has only been sent. The local row keeps its owner until the server reports the
    // change.
    EXPECT_EQ(video().channelInfo(VIDEO + 1)->owner, SELF);
}

TEST_F(Channels, TheRowsAreKnownOnceTheFirstTableMessageHasRaisedThemAll)
{
    QStringList heard;
    QObject listener;
    facade.listen(notify::UPDATE_TABLE, &listener,
                  [&](const VideoChannelUpdate& update) { heard << QString::number(update.channelId - VIDEO); });
    facade.listen(notify::INIT_CHANEL_OVER, &listener, [&] {
        heard << "known";
        // Claiming from inside the notification shows that the table can be used at that moment.
        // The claim takes the first row, although the second was the last one raised.
        EXPECT_EQ(video().grab_channel(), R_OK);
    });
    for (int message = 0; message < 2; ++message) {
        RCRegistryTableOperator rows(TOT_UPDATE);
        for (const int rowId : {VIDEO, VIDEO + 1})
            rows.add_item(rowId, 0, RCRegistryApeOperator::pack_video_channel_info(CGS_RELEASED));
        report(VIDEO, UPDATE, rows.pack());
    }
    // The first message raises both rows and then the notification; the second raises the rows
    // alone.
    EXPECT_EQ(heard.join(' '), "0 1 known 0 1");
    EXPECT_EQ(writtenChannel().first, VIDEO);
}

TEST_F(Channels, RandomClaimsNeverRepeatAPositionAndCarryTheReplay)
{
    config().isOpenShamLive = true;
    config().streamNameOfShamLive = "lesson";
    int previous = 0;
    for (int round = 0; round < 12; ++round) {
        // Both rows are freed again in each round, so the choice is limited by the previous
        // position and not by a row still claimed.
        reportChannel(VIDEO, VIDEO, 0, CGS_RELEASED);
        reportChannel(VIDEO, VIDEO + 1, 0, CGS_RELEASED);
        video().grab_random_channel();
        const auto [rowId, row] = writtenChannel();
        // The exchange stores this round's row and yields the one before; the starting 0 is no row
        // id. Two independent picks would pass all eleven real comparisons once in 2048 runs.
        EXPECT_NE(rowId, std::exchange(previous, rowId));
        EXPECT_EQ(std::tuple(row.livetype, row.shamlive.value()), std::tuple(1, "lesson"));
    }
}

TEST_F(Channels, ARandomClaimTakesTheOnlyFreeRowWhereverTheLastOneWas)
{
    reportChannel(VIDEO, VIDEO, 0, CGS_RELEASED);
    reportChannel(VIDEO, VIDEO + 1, PUPIL, CGS_OPENNED);
    // Avoiding the last position gives way when no other row is free, or the second claim would
    // fail with a free row in the table.
    for (int round = 0; round < 2; ++round) { // the second time the last position is the only one
        EXPECT_EQ(video().grab_random_channel(), R_OK);
        EXPECT_EQ(writtenChannel().first, VIDEO);
        reportChannel(VIDEO, VIDEO, 0, CGS_RELEASED);
    }
    reportChannel(VIDEO, VIDEO, PRESENTER, CGS_PENDING);
    EXPECT_EQ(video().grab_random_channel(), R_CHANNEL_ALL_HAS_OWNER);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(Channels, TheHostsFirstFreeClaimAnnouncesTheReplayAsLiveType0)
{
    config().isOpenShamLive = true;
    config().streamNameOfShamLive = "lesson";
    // The free row still holds an earlier replay, so the claim has to replace both values and not
    // merely fill in missing ones.
    const RCVideoChannelInfo_T earlier{.livetype = 1, .shamlive = "old"};
    reportRow(UPDATE, VIDEO, VIDEO, RCRegistryApeOperator::pack_video_channel_info(CGS_RELEASED, &earlier));
    EXPECT_EQ(video().grab_channel(), R_OK);
    const RCVideoChannelInfo_T claimed = writtenChannel().second;
    EXPECT_EQ(std::tuple(claimed.livetype, claimed.shamlive), std::tuple(0, std::optional<QString>("lesson")));
}

class PupilChannels : public Channels {
protected:
    void SetUp() override { enterAs("normal"); }
};

TEST_F(PupilChannels, APupilsClaimNeverCarriesTheReplay)
{
    config().isOpenShamLive = true;
    config().streamNameOfShamLive = "lesson";
    const RCVideoChannelInfo_T earlier{.livetype = 1, .shamlive = "old"};
    // Both ways of claiming are tried on the same single row. Neither the configured "lesson" nor
    // the row's "old" may come through.
    for (const bool random : {false, true}) {
        reportRow(UPDATE, VIDEO, VIDEO, RCRegistryApeOperator::pack_video_channel_info(CGS_RELEASED, &earlier));
        EXPECT_EQ(random ? video().grab_random_channel() : video().grab_channel(), R_OK);
        const RCVideoChannelInfo_T claimed = writtenChannel().second;
        EXPECT_EQ(std::tuple(claimed.livetype, claimed.shamlive), std::tuple(1, std::optional<QString>(""))) << random;
    }
}

TEST_F(Channels, AudioAndScreenClaimsHaveNoOwnerUntilTheServerSaysSo)
{
    Recorder videoRows(facade, notify::UPDATE_TABLE);
    reportRow(UPDATE, AUDIO, AUDIO, RCRegistryApeOperator::pack_audio_channel_info(CGS_RELEASED));
    EXPECT_EQ(meeting->audio_ape()->grab_channel(), R_OK);
    // Unlike a video claim, this one leaves the local row without an owner, so there is nothing to
    // release until the server reports it.
    EXPECT_EQ(meeting->audio_ape()->release_channel(AUDIO), R_ERROR);
    EXPECT_EQ(written(), (Rows{{UPDATE, AUDIO, AUDIO, SELF, hex("0801 1000 1800 2000 2800")}}));
    EXPECT_TRUE(videoRows.empty());

    RCScreenSharingApe& screen = *meeting->screensharing_ape();
    // A table with no reported rows answers as a full one does.
    EXPECT_EQ(screen.grab_channel(), R_CHANNEL_ALL_HAS_OWNER);
    reportChannel(SCREEN, SCREEN, 0, CGS_RELEASED);
    EXPECT_EQ(screen.grab_channel(), R_OK);
    EXPECT_EQ(screen.release_channel(SCREEN), R_ERROR);
    // Discards the screen claim, so that the update below is the one row written.
    sent();

    reportChannel(SCREEN, SCREEN, SELF, CGS_PENDING);
    EXPECT_EQ(screen.update_channel(SCREEN, {.width = 640}), R_OK);
    EXPECT_EQ(writtenChannel().second.data.width, 640);
    screen.stop();
    EXPECT_EQ(sent().size(), 2); // the release, and leaving the channels
}

TEST_F(Channels, MediaPiecesGoUnreliablyToTheWholeChannel)
{
    video().send_video(VIDEO + 1, {SELF, true, 3, 4, "v"});
    meeting->screensharing_ape()->send_screen(SCREEN, {SELF, false, 5, 6, "s"});
    meeting->audio_ape()->send_audio(AUDIO, {SELF, "a"});

    using Piece = std::tuple<int, int, int, int, QByteArray>;
    std::vector<Piece> pieces;
    for (const RCSendDataPdu& envelope : sent()) {
        EXPECT_EQ(std::tuple(envelope.type, envelope.reliability, envelope.peer), std::tuple(120, false, 0));
        pieces.emplace_back(envelope.subType, envelope.sessionId, envelope.channelId, envelope.priority, envelope.data);
    }
    // A channel id is the session id times 65536 plus the row's position: 15 * 65536 + 2 = 983042
    // is the second video row. No row is claimed here first, and the pieces go out all the same.
    EXPECT_EQ(pieces, (std::vector<Piece>{{260, 15, 983042, 3, hex("0807 1001 1803 2004 2a0176")},
                                          {260, 20, 1310721, 3, hex("0807 1000 1805 2006 2a0173")},
                                          {261, 14, 917505, 2, hex("0807 120161")}}));
}

TEST_F(Channels, AKeyFrameRequestGoesToTheOwnerAlone)
{
    meeting->screensharing_ape()->requestKeyFrame(SCREEN, PRESENTER);
    const RCSendDataPdu request = sent().at(0);
    // The request names PRESENTER as its peer, where media pieces carry 0.
    EXPECT_EQ(std::tuple(request.type, request.subType, request.sessionId, request.channelId, request.peer),
              std::tuple(120, 260, 20, SCREEN, PRESENTER));
    EXPECT_EQ(request.data, hex("0800 1001 1800 2000 2a00"));

    Recorder requests(facade, notify::SCRSHARING);
    // The payload does not say who asks; the initiator is taken from the sender of the envelope.
    receive(SCREENSHARING_SESSION_ID, RCPDU_VIDEO_SEND_DATA_REQUEST, hex("1001"), PUPIL);
    EXPECT_EQ(requests.at(0).data._initiator, PUPIL);
    EXPECT_TRUE(requests.at(0).data._is_key_frame);
}

} // namespace
} // namespace mirvala::test
