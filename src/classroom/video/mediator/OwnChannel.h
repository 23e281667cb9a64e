// Turns the wish for a camera or a microphone into a channel of the video table, and gives that back in the end.
#pragma once

#include "foundation/Log.h"
#include "protocol/ChannelRecords.h"

#include <QObject>

namespace mirvala {

class CellPublisher;
class MeetingProxy;
class RCVideoGroupBase;
struct ChannelOwner;

/// A free row is claimed, confirmed by the server, opened and confirmed again; only then does the cell publish. Wishes
/// that come meanwhile are applied at that moment.
class OwnChannel : public QObject {
public:
    OwnChannel(MeetingProxy& meeting, RCVideoGroupBase& group, const Log& log);

    /// The row that a node holds or has claimed.
    std::optional<int> channelOf(int nodeId) const;

    /// Also opens the microphone.
    void openCamera(int nodeId);
    void openMicrophone(int nodeId);
    void closeCamera(int nodeId);
    void closeMicrophone(int nodeId);
    void closeBoth(int nodeId);
    void wishForBoth() { m_videoOpened = m_audioOpened = true; }
    /// The user wants the camera or the microphone open.
    bool wishesDevices() const { return m_videoOpened || m_audioOpened; }
    /// The channel is gone; no wish survives it.
    void forgetWishes();
    /// The link of this node is gone, and its channel with it. The devices that were open on that channel are kept in
    /// mind for the next join, which gives the node a new id and so no channel.
    void loseLink(int nodeId);
    /// The rows of the new join are known: the devices that were open before the link was lost claim a channel again.
    /// A device closed meanwhile stays closed, and a class without a free row refuses them as it would any request.
    void reclaim();
    /// The class is left; nothing is claimed again.
    void leave();

    // The server's updates of the table.
    void onAnyUpdate(int channelId, const RCVideoChannelInfo_T& row);
    void onClaimConfirmed(int channelId, const RCVideoChannelInfo_T& row);
    /// Every update of a row, as it is applied.
    void onAnswer(int channelId, const RCVideoChannelInfo_T& row);
    void onOpened(int channelId, const ChannelOwner& self);
    /// Sends the devices that were opened while the media server was out of reach.
    void catchUp();
    /// Claims a free row; false when every row is owned.
    bool grabChannel();

private:
    bool isGrabbing(int channelId) const;
    /// Claimed, or opened and not yet answered: a wish waits for the answer that publishes.
    bool isOpening(int channelId) const;
    CellPublisher& publisherOn(int channelId) const;
    void reportAndReleaseIfUnused(int channelId);
    void reportStatus(int channelId);

    MeetingProxy& m_meeting;
    RCVideoGroupBase& m_group;
    const Log& m_log;
    bool m_videoOpened = false;
    bool m_audioOpened = false;
    struct Devices {
        bool video = false;
        bool audio = false;
    };
    Devices m_beforeTheLoss;      ///< open when the link was lost, until the next join claims them again
    std::optional<int> m_claimed; ///< until the server has answered
    std::optional<int> m_opening; ///< opened here, until the server's answer makes the cell publish
};

} // namespace mirvala
