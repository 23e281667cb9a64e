// The video mediator's side of a recording, for the roles that do not record a stream themselves.
#include "VideoTest.h"
#include "foundation/MobileValue.h"
#include "meeting/entities/RCVideoApe.h"
#include "meeting/proxies/MeetingProxy.h"
#include "support/frame/BareFrame.h"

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

class RecordRequests : public VideoTest {
protected:
    void SetUp() override
    {
        auto& frame = ui.show<FrameWithVideo>();
        group = frame.video();
        frame.join(servers, UserType::Attendee, "Anna");
        ASSERT_EVENTUALLY(group->clip().connected() && firstRow());
    }

    RCVideoApe::RowPointer firstRow()
    {
        return facade.retrieveProxy<MeetingProxy>()->video_ape()->channelInfo(FIRST_CHANNEL);
    }
    qsizetype uploads() { return servers.documents().http().requests("/DocSharing/xmlStream").size(); }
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
    EXPECT_EVENTUALLY(uploads() == 1);
    EXPECT_TRUE(media().messages("onAppData").isEmpty()) << "a presenter who is not host sends nothing in a stream";
}

TEST_F(RecordRequests, AStartWithoutAnOwnChannelClaimsOneAndIsAnsweredAnyway)
{
    Recorder<NoBody> answered(facade, notify::STARTED_RECORD);
    facade.send(notify::START_RECORD, {.initiator = config().nodeID});
    EXPECT_EQ(answered.size(), 1u);
    EXPECT_EVENTUALLY(firstRow()->owner == config().nodeID);
    EXPECT_FALSE(group->cell(FIRST_CHANNEL)->recorder().recorded());
}

} // namespace
} // namespace mirvala::test
