// Binds the screen-sharing tab to the conference's one screen channel, which one presenter at a time owns.
#pragma once

#include "classroom/screen/RCScreenSharing.h"
#include "classroom/sharing/RCIMediator.h"
#include "meeting/facade/Notifications.h"

namespace mirvala {

class MeetingProxy;
class RCScreenSharingApe;

class ScreenSharingMedator : public RCIMediator {
public:
    /// Requests for a key frame are gathered for this long and then answered as one.
    static constexpr Millis KEY_FRAME_DELAY = 3s;

    ScreenSharingMedator(int tabID, RCScreenSharing& view);

private:
    void Release() override;

    void claimChannel();
    void openChannel(const RCScreenSharingEvent& event);
    void askOwnerForKeyFrame(const RCScreenSharingEvent& event);
    void releaseChannel(const RCScreenSharingEvent& event);

    void onChannelUpdate(const VideoChannelUpdate& update);
    void showWhileOwnerMayShare();
    void onRosterChange(const RosterChange& change);
    void startPublishing(int channel);
    void startPlaying(int channel, const RCVideoChannelData_T& stream);
    void onKeyFrameRequest(const ChannelMessage<RCVideoData_T>& request);

    RCScreenSharingApe* entity() const;
    /// Null unless the channel is known and not released.
    std::shared_ptr<RCVideoChannelInfo_T> takenChannel(int channel) const;
    /// Whether the roster gives the node a role whose view offers the sharing buttons: the host's or the presenter's.
    bool maySharePicture(qint32 nodeId) const;
    bool isOwnNode(qint32 nodeId) const;

    Log log{"ScreenSharingMediator"};
    QPointer<RCScreenSharing> m_view;
    QPointer<MeetingProxy> m_meeting;
    std::optional<int> m_ownChannel;
    /// The channel as another node opened it, and whether its picture is shown.
    struct OpenedByAnother {
        int channel = 0;
        qint32 owner = 0;
        bool shown = false;
    };
    std::optional<OpenedByAnother> m_opened;
    bool m_claimAwaitsLink = false; ///< the user asked for the channel while the link was lost
    bool m_claimUnanswered = false; ///< a claim has gone out and no row has come since
    Timer m_keyFrameTimer;
};

} // namespace mirvala
