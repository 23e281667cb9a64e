// Binds the video group to the class: what the channel table and the roster say is published, played and shown.
#pragma once

#include "classroom/video/mediator/OwnChannel.h"
#include "meeting/facade/ApplicationFacade.h"
#include "meeting/facade/Notifications.h"
#include "protocol/pdu/DataPdus.h"

#include <deque>

namespace mirvala {

class RCClip;
class RCVideoWndCell;

class VideoPlayerMediator : public Mediator {
public:
    static inline const QString NAME = "VideoPlayerMediator";

    explicit VideoPlayerMediator(RCVideoGroupBase& group);

private:
    void onRemove() override { m_delayMessages.clear(); }
    void followConnection();
    void followDeviceRequests();
    void followStreamRequests();
    /// The recording of the class: this node's cell records its stream and carries the class's events.
    void followRecordRequests();
    void onStartRecord(const RecordRequest& request);
    void onStopRecord(const RecordRequest& request);
    /// The first cell on a row that this node owns.
    RCVideoWndCell* ownCell() const;
    /// The record player's streams and slider, and the playback reports of the streams.
    void followPlayback();
    void relayPlaybackOf(RCClip& clip, bool withLoading);
    void playRecorded(const QString& name);
    void resetPlayback();
    void sendPauseAllMusicEvent(const QString& other);

    /// Replay as live: the host plays a recording on its own row, the others follow the host's actions.
    void followShamLive();
    void onCloseCameraAndMicNotRelease(int nodeId);
    void showRecordingStart();
    void playShamLive(int channelId, const ChannelOwner& owner, int liveType);
    void sendShamliveAction(int code, const QString& time = {});
    /// The host's row, or none.
    std::optional<int> getHostChannel() const;
    void hostControl(const char* what, int code, std::optional<double> position,
                     const std::function<void(int, RCVideoWndCell&)>& action);
    void onReceiveShamliveAction(const RCShamLiveActionInfoPdu& action);
    void applyShamLiveAction(int channelId, const RCShamLiveActionInfoPdu& action);
    void endShamLiveOnHost();
    void replayHeldShamLiveActions();
    /// Runs the steps of one stream in the order they arrived, each no sooner than its delay.
    void inStreamOrder(const QString& name, Millis delay, std::function<void()> action);

    void onUpdateTable(const VideoChannelUpdate& update);
    bool isMediaConnected() const;
    void delayExecution();
    void applyUpdate(int channelId, const RCVideoChannelInfo_T& row);
    void onChannelOpened(int channelId, const RCVideoChannelInfo_T& row);
    void closeChannel(int channelId);
    void releaseGroup();

    void onUpdateRoster(const RosterChange& change);
    void followDevicesOf(const RCNodeInfoRecordPdu& node);
    void followOpenDevices(int channelId, const ChannelOwner& owner);
    void receiveVideo(int channelId, const ChannelOwner& owner, bool on);
    void receiveAudio(int channelId, int nodeId, bool on);

    void onOpenStream(const StreamRequest& request);
    void giveUpChannel(int channelId);
    void reportDirection();

    Log m_log{NAME};
    MeetingProxy& m_meeting;
    RCVideoGroupBase& m_group;
    OwnChannel m_own{m_meeting, m_group, m_log};

    /// The table's updates wait here while the media server is out of reach.
    std::deque<VideoChannelUpdate> m_delayMessages;
    /// The host's channel, for whose buffered picture the class's events are held back.
    std::optional<int> m_syncedChannel;
    /// When each recorded stream's latest start or stop is due.
    QHash<QString, Millis> m_streamSteps;
    /// Actions that came before the replay's connection was up, in their order.
    std::deque<RCShamLiveActionInfoPdu> _delayShamLiveMessages;
    int countNuReleased = 0;
};

} // namespace mirvala
