// The channel logic on links that are slow or down, with a real client as the other node.
#include "VideoTest.h"
#include "meeting/entities/RCVideoApe.h"
#include "meeting/proxies/MeetingProxy.h"
#include "support/TcpRelay.h"
#include "support/frame/BareFrame.h"
#include "support/ui/Lesson.h"

namespace mirvala::test {
namespace {

class FrameWithVideo : public BareFrame {
public:
    RCVideoGroupBase* video() const override { return m_video; }

protected:
    void init() override
    {
        BareFrame::init();
        m_video = makeView<RCVideoGroupBase>(this);
    }

private:
    RCVideoGroupBase* m_video = nullptr;
};

class Channels : public VideoTest {
protected:
    void SetUp() override
    {
        auto& frame = ui.show<FrameWithVideo>();
        group = frame.video();
        frame.join(servers, UserType::Attendee, "Anna", [this] {
            config().mcuServerPort = conferenceLine.port();
            config().mediaServerPort = mediaLine.port();
        });
        ASSERT_EVENTUALLY(group->clip().connected() && row(0));
    }

    /// The host enters and takes the first channel.
    void enterHostWithCamera()
    {
        servers.portal().find(Portal::DEMO_CLASS)->setParameter("autoOpenStream", "true");
        host.emplace(servers, UserType::Host, "Teacher");
        ASSERT_EVENTUALLY(media().isPublished("100001_983041"));
    }

    void cutMedia()
    {
        mediaLine.setRefusing(true);
        mediaLine.cut();
        ASSERT_EVENTUALLY(!group->clip().connected());
    }

    void restoreMedia()
    {
        mediaLine.setRefusing(false);
        Clock::advance(5s);
        ASSERT_EVENTUALLY(group->clip().connected());
    }

    void request(Topic<int> device) { facade.send(device, config().nodeID); }
    RCVideoWndCell& cell(int index) { return *group->cell(FIRST_CHANNEL + index); }
    RCVideoApe::RowPointer row(int index)
    {
        return facade.retrieveProxy<MeetingProxy>()->video_ape()->channelInfo(FIRST_CHANNEL + index);
    }

    ApplicationFacade& facade = ApplicationFacade::getInstance();
    TcpRelay conferenceLine{servers.conferences().port()};
    TcpRelay mediaLine{media().port()};
    RCVideoGroupBase* group = nullptr;
    std::optional<Member> host;
};

TEST_F(Channels, HeldUpdatesEndInTheLatestStateAndEventsWaitOnlyForAPresentHost)
{
    cutMedia();
    enterHostWithCamera();
    ASSERT_EVENTUALLY(row(0)->status == CGS_OPENNED && cell(0).hasAudio);
    // As if the channel had been given back and taken again.
    facade.send(notify::UPDATE_TABLE, {15, FIRST_CHANNEL, std::make_shared<RCVideoChannelInfo_T>()});
    facade.send(notify::UPDATE_TABLE, {15, FIRST_CHANNEL, row(0)});
    EXPECT_FALSE(config().syncDataMedia);

    restoreMedia();
    EXPECT_TRUE(cell(0).player().stream() && cell(0).hasVideo && cell(0).hasAudio);
    EXPECT_TRUE(config().syncDataMedia);
    config().bufferLength = 9;
    EXPECT_EVENTUALLY(config().bufferLength < 9);

    host->kill();
    EXPECT_EVENTUALLY(!cell(0).isPlayed() && !config().syncDataMedia);
}

// A host who comes back as a new node: its record names the channel before the table releases the row from the old
// node and opens it for the new one.
TEST_F(Channels, ARowTakenAgainAfterTheRosterKeepsTheDevicesThatTheRosterReported)
{
    enterHostWithCamera();
    ASSERT_EVENTUALLY(row(0)->status == CGS_OPENNED && cell(0).hasVideo && cell(0).hasAudio);
    facade.send(notify::UPDATE_TABLE, {15, FIRST_CHANNEL, std::make_shared<RCVideoChannelInfo_T>()});
    facade.send(notify::UPDATE_TABLE, {15, FIRST_CHANNEL, row(0)});
    EXPECT_TRUE(cell(0).player().stream() && cell(0).hasVideo && cell(0).hasAudio);
}

TEST_F(Channels, ALostClaimMovesOnToTheNextRow)
{
    conferenceLine.setSilent(true);
    enterHostWithCamera();
    request(notify::OPEN_MIC);
    request(notify::OPEN_CAMERA);
    ASSERT_EQ(row(0)->status, CGS_GRABBING);

    conferenceLine.setSilent(false);
    EXPECT_EVENTUALLY(cell(1).publisher().publishesVideo() && cell(1).publisher().publishesAudio());
    EXPECT_EVENTUALLY(cell(0).isPlayed());
    EXPECT_FALSE(cell(0).isPublished());
}

TEST_F(Channels, ADeviceThatClosesBeforeTheAnswerLeavesTheRowFree)
{
    const Recorder updates(facade, notify::UPDATE_TABLE);
    request(notify::OPEN_MIC);
    request(notify::CLOSE_MIC);
    ASSERT_EVENTUALLY(updates.size() >= 2);
    settle(300ms);
    EXPECT_EQ(row(0)->status, CGS_RELEASED);
    EXPECT_FALSE(group->isPublished());
}

TEST_F(Channels, ACameraThatOpensWhileTheMediaServerIsAwayIsSentOnItsReturn)
{
    request(notify::OPEN_MIC);
    ASSERT_EVENTUALLY(group->isPublished());
    cutMedia();
    request(notify::OPEN_CAMERA);
    restoreMedia();
    EXPECT_TRUE(cell(0).publisher().publishesVideo());
    EXPECT_EVENTUALLY(media().isPublished("100001_983041"));

    request(notify::CAMERAMIC_CLOSE);
    EXPECT_EVENTUALLY(row(0)->status == CGS_RELEASED && !media().isPublished("100001_983041"));
}

TEST_F(Channels, ARequestOnALinkThatIsDownDoesNotLinger)
{
    conferenceLine.setRefusing(true);
    conferenceLine.cut();
    ASSERT_EVENTUALLY(group->streams().empty());
    request(notify::OPEN_CAMERA);

    conferenceLine.setRefusing(false);
    Clock::advance(5s);
    ASSERT_EVENTUALLY(group->clip().connected() && row(0));
    request(notify::OPEN_MIC);
    ASSERT_EVENTUALLY(cell(0).publisher().publishesAudio());
    EXPECT_FALSE(cell(0).publisher().publishesVideo());
}

} // namespace
} // namespace mirvala::test
