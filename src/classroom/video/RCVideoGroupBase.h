// The classroom's video area: one cell for each media channel, and the connections that they share.
#pragma once

#include "classroom/video/link/ClipMonitor.h"
#include "classroom/video/link/RCClip.h"
#include "toolkit/View.h"

#include <map>

namespace mirvala {

class RCVideoWndCell;
class RCVideoWndCellP2p;
struct CellClips;

/// The participant who holds a channel.
struct ChannelOwner {
    int nodeID = 0;
    QString userName;
    int role = NR_GUEST;
    int deviceType = 0;      ///< see MobileValue
    int mobileDirection = 0; ///< likewise
    int liveType = 0;
};

/// Where the cells go on the screen is left to subclasses. An operation on a channel without a cell does nothing.
/// Status messages, its own and its cells', are raised as AppInfoEvent::NAME.
class RCVideoGroupBase : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    using Cells = std::map<int, RCVideoWndCell*>;

    ~RCVideoGroupBase() override;

    static int theNthChannelID(int index);
    static int indexOfChannelID(int channelID);

    /// Makes new cells and connects to the media server. It follows every join.
    virtual void initStreams(const QString& confID);
    void initShamLiveStreams(const QString& confID);
    /// Ends the cells and the connections, until the next initStreams().
    void release();

    RCClip& clip() { return m_clip; }
    RCClip& clipTcp() { return m_clipTcp; }
    /// Lets the connections look up who owns a channel.
    void setEntities(RCConferenceApe* conference, RCVideoApe* video);

    /// By channel id.
    const Cells& streams() const { return m_streams; }
    /// Makes a cell that sends a file in place of the camera on that channel, on the live connection. No layout of
    /// the classroom asks for one; the video mediator drives it where a group holds one.
    RCVideoWndCellP2p& addRelayCell(const QString& confID, int channelID);
    /// Null for a channel that has none.
    RCVideoWndCellP2p* relayCell(int channelID) const;
    /// Null for a channel that has none.
    RCVideoWndCell* cell(int channelID) const;
    bool isSelfVideoCell(int channelID, int nodeID) const;
    bool isPublished() const;
    int getCellInUseNum() const;

    /// A cell that publishes already is left alone.
    void publishStream(int channelID, ChannelOwner self, bool video, bool audio);
    void playStream(int channelID, const ChannelOwner& owner, const QString& peerID, const QString& streamName = {});
    void closeStream(int channelID);

    // The roster says that a node's device has gone on or off.
    virtual void receiveVideo(int channelID, const ChannelOwner& owner, bool on);
    void receiveAudio(int channelID, int nodeID, bool on);
    /// A node's role has changed, which changes the names of its streams in one edition.
    void followRoleOf(int nodeID, int role);
    /// Turns the picture of a node's phone.
    virtual void changeMobileVideoState(bool /*landscape*/, int /*nodeID*/) {}

    /// Applies the last change of the device settings.
    virtual void updateSettings();

    /// Takes every cell off the screen.
    virtual void removeAllVideoCell() {}
    /// For a layout that lets the user choose which stream to see.
    virtual void playReceivedVideoCell(const QString& /*peer*/, const QString& /*stream*/) {}

protected:
    RCVideoGroupBase();

    virtual RCVideoWndCell* makeCell(const CellClips& clips, const QString& confID, int channelID);
    /// Puts a cell on the screen, or takes it off.
    virtual void addVideoCell(RCVideoWndCell&, const ChannelOwner&) {}
    virtual void removeVideoCell(int /*channelID*/) {}

    Log m_log{"RCVideoGroupBase"};

private:
    void show(RCVideoWndCell& cell, const ChannelOwner& owner);
    void discardCells();

    RCClip m_clip;
    RCClip m_clipTcp{RCClip::Kind::ShamLive};
    RCClip m_clipRecord;
    ClipMonitor m_monitor;
    ClipMonitor m_shamLiveMonitor;
    Cells m_streams;
    std::map<int, RCVideoWndCellP2p*> m_relayCells;
};

} // namespace mirvala
