// The window of one media channel with its streams: it publishes the user's devices, or plays the channel's owner.
#pragma once

#include "classroom/video/cell/CellPlayer.h"
#include "classroom/video/cell/CellPublisher.h"
#include "classroom/video/cell/CellRecorder.h"
#include "classroom/video/cell/CellTimeline.h"
#include "classroom/video/cell/CellWatchdog.h"
#include "classroom/video/window/RCVideoWndCellBase.h"

namespace mirvala {

/// The group's connections, which outlive its cells.
struct CellClips {
    RCClip& live;
    RCClip& shamLive;
    RCClip& record; ///< the live one, unless there is a record server
};

/// The work is done by five collaborators; the cell has the operations that concern several of them. It raises
/// AppInfoEvent::NAME and CANCEL_PLUG_IN_DOWNLOAD besides its own events.
class RCVideoWndCell : public RCVideoWndCellBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    static constexpr Topic<> PLAY_START{"play.start"};
    static constexpr Topic<> META_DATA{"meta.data"};
    static constexpr Topic<> PLAY_STOP{"play.stop"};

    RCVideoWndCell(const CellClips& clips, const QString& confID, int channelID,
                   const QString& logPrefix = "RCVideoWndCell_");
    ~RCVideoWndCell() override;

    CellPublisher& publisher() { return m_publisher; }
    CellPlayer& player() { return m_player; }
    CellRecorder& recorder() { return m_recorder; }
    CellWatchdog& watchdog() { return m_watchdog; }
    CellTimeline& timeline() { return m_timeline; }

    const CellClips& clips() const { return m_clips; }
    const Log& log() const { return m_log; }
    /// Makes a stream whose metadata and microphone levels reach this cell.
    std::unique_ptr<ClipStream> makeStream(RCClip& clip, const QString& peerID, const QString& label);

    /// While a recording is replayed as if live, the host's cell reads as that recording.
    QString streamName() const;
    /// An empty name changes nothing.
    void setStreamName(const QString& name);
    QString streamNameForIOS() const { return m_streamNameForIOS; }
    bool showsShamLive() const;

    bool isPublished() const { return m_publisher.published(); }
    bool isPlayed() const { return m_player.played(); }
    std::optional<StreamInfo> streamInfo() const override;
    int userRole() const { return m_clips.live.getOwnerRoleByChannelid(channel_id()); }
    /// Queues a microphone level of the channel's owner for the participant lists.
    void updateMicLevel(int level);

    // The owner's devices, as the roster reports them. Playing starts with the first and ends with the last.
    void receiveVideo(bool on, bool fromHost);
    void receiveAudio(bool on, bool fromHost);

    void pause();
    void resume();
    void togglePause();

    /// Plays or publishes the stream anew.
    Q_INVOKABLE void toRecontruction();
    /// The owner, this user or another, now has this role.
    void followOwnerRole(int role);
    /// Ends publishing, recording and playing. The cell can be used again.
    void close();
    /// Closes the cell for good.
    void release();

private:
    void followOwnerDevices(bool fromHost);
    void onClipConnected();
    void onNetData(const NetStreamClientEvent& data);
    bool isConnectedFor(const char* operation, const RCClip& clip) const;

    const CellClips m_clips;
    QString m_streamName;
    const QString m_streamNameForIOS;
    bool m_released = false;

    CellPublisher m_publisher{*this};
    CellRecorder m_recorder{*this};
    CellPlayer m_player{*this};
    CellWatchdog m_watchdog{*this};
    CellTimeline m_timeline{*this};
};

} // namespace mirvala
