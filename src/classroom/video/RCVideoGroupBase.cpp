/*
 * Manages the video cells of a conference, one per media channel, and the connections they stream
 * over. initStreams builds the cells and connects; publishStream and playStream then tie a channel
 * to a user's node and start it, and closeStream stops it while keeping the cell for reuse. Later
 * messages about video, audio or roles find their cell by channel or by that node. File cells live
 * in a second map, made on demand by addRelayCell. release ends the cells' work before it
 * disconnects the connections.
 */
#include "classroom/video/RCVideoGroupBase.h"

#include "classroom/sharing/RCMainFrameEvent.h"
#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/video/file/RCVideoWndCellP2p.h"
#include "classroom/video/link/PlayModes.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/MobileValue.h"
#include "protocol/RCConst.h"
#include "streaming/SoundMixer.h"

namespace mirvala {
namespace {

// Applies the one change that settings.action names; an action not listed here does nothing. The
// encoder quality and echo path go to the microphone itself, and are skipped when there is none.
void applyToPublisher(const RCMediaSettings& settings, CellPublisher& publisher)
{
    const QString& action = settings.action;
    if (action == RCMediaSettings::SET_MICROPHONE)
        publisher.setMicrophone();
    else if (action == RCMediaSettings::SET_CAMERA)
        publisher.setCamera();
    else if (action == RCMediaSettings::SET_RESOLUTION)
        publisher.setResolution();
    else if (action == RCMediaSettings::SET_VIDEO_BITRATE)
        publisher.setBitrate(settings.videoBitrate);
    else if (action == RCMediaSettings::SET_CAMERA_SIZE)
        publisher.setSourceSize(settings.camWidth, settings.camHeight);
    else if (action == RCMediaSettings::SET_VIDEO_FRAMERATE)
        publisher.setFramerate(settings.fps);
    else if (action == RCMediaSettings::SET_AUDIO_BITRATE && settings.microphone)
        settings.microphone->setEncodeQuality(settings.audioBitrateIndex);
    else if (action == RCMediaSettings::SET_ECHO_PATH && settings.microphone)
        settings.microphone->setEchoPath(settings.echoPath);
}

} // namespace

RCVideoGroupBase::RCVideoGroupBase()
    : m_monitor(m_clip, [this](const AppInfo& info) { send(AppInfoEvent::NAME, info); }),
      m_shamLiveMonitor(m_clipTcp, [this](const AppInfo& info) { m_log.info("onShamLiveNetStatus, " + info.info); })
{
    for (const Topic<> status :
         {RCClip::NET_CONNECTED, RCClip::NET_CLOSED, RCClip::NET_FAILURE, RCClip::NET_RECONNECT}) {
        // The listeners outlive the loop, so they capture this copy of the name rather than the
        // loop variable.
        const QString name = QLatin1String(status.name.data());
        m_clip.listen(status, this, [this, name] { m_log.info("onNetStatus, " + name); });
        m_clipTcp.listen(status, this, [this, name] { m_log.info("onShamLiveNetStatus, " + name); });
    }
}

// The cells go before the connections that they use.
RCVideoGroupBase::~RCVideoGroupBase()
{
    // A destructor's body runs before the members are destroyed, so deleting the cells here is
    // what puts them ahead of the connections.
    for (const auto& [channelID, cell] : m_streams)
        delete cell;
    for (const auto& [channelID, cell] : m_relayCells)
        delete cell;
}

int RCVideoGroupBase::theNthChannelID(int index)
{
    // Objects count from 1 while indexes count from 0, so index 0 asks for object 1.
    return RCConst_E::objectId(RCConst_E::VIDEO_SESSION_ID, index + 1);
}

int RCVideoGroupBase::indexOfChannelID(int channelID)
{
    // This undoes theNthChannelID as long as objectId numbers its objects consecutively. The range
    // is not checked: an id below the first channel's gives a negative index.
    return channelID - theNthChannelID(0);
}

// Cells and connections

void RCVideoGroupBase::initStreams(const QString& confID)
{
    m_log.info("initStreams");
    const Config& c = config();
    // A repeated call starts from an empty map, so no cell of the previous conference stays
    // behind.
    discardCells();

    // Without a record server the third connection is the main one again, so a cell gets a usable
    // reference in either case.
    const CellClips clips{m_clip, m_clipTcp, c.enableRecordServer ? m_clipRecord : m_clip};
    for (int index = 0; index < c.maxMediaChannels; ++index) {
        RCVideoWndCell* made = makeCell(clips, confID, theNthChannelID(index));
        made->listen(AppInfoEvent::NAME, this, [this](const AppInfo& info) { send(AppInfoEvent::NAME, info); });
        m_streams[made->channel_id()] = made;
    }

    m_clip.connectMediaServer(confID);
    // Only a host in live education opens the record connection, although with a record server
    // enabled the cells of other clients refer to it too.
    if (c.enableRecordServer && c.clientType == Config::CT_LIVEEDUCATION && c.isHost())
        m_clipRecord.connectRecordServer();
}

void RCVideoGroupBase::initShamLiveStreams(const QString& confID)
{
    // initStreams hands this connection to the cells but does not open it; that happens here, and
    // only if the play mode may need it.
    if (playmode::mayUseShamLive())
        m_clipTcp.connectMediaServer(confID);
}

void RCVideoGroupBase::release()
{
    m_log.info("RCVideoGroupBase::release");
    discardCells();
    // Relay cells are closed but stay in their map, so addRelayCell can still return them; the
    // destructor deletes them.
    for (const auto& [channelID, relay] : m_relayCells)
        relay->close();
    for (RCClip* each : {&m_clip, &m_clipRecord, &m_clipTcp})
        each->disconnect();
}

RCVideoWndCell* RCVideoGroupBase::makeCell(const CellClips& clips, const QString& confID, int channelID)
{
    return makeView<RCVideoWndCell>(this, clips, confID, channelID);
}

void RCVideoGroupBase::discardCells()
{
    removeAllVideoCell();
    // The exchange empties m_streams before the first cell is released, so a lookup through cell()
    // during the loop finds null rather than a cell about to go.
    for (const auto& [channelID, cell] : std::exchange(m_streams, {})) {
        cell->release();
        cell->discard();
    }
}

void RCVideoGroupBase::setEntities(RCConferenceApe* conference, RCVideoApe* video)
{
    for (RCClip* each : {&m_clip, &m_clipRecord}) {
        each->setConferenceApe(conference);
        each->setVideoApe(video);
    }
}

RCVideoWndCellP2p& RCVideoGroupBase::addRelayCell(const QString& confID, int channelID)
{
    // A channel has at most one relay cell. When it exists already, confID is not used.
    if (RCVideoWndCellP2p* made = relayCell(channelID))
        return *made;
    auto* made = makeView<RCVideoWndCellP2p>(this, m_clip, confID, channelID);
    m_relayCells[channelID] = made;
    return *made;
}

RCVideoWndCellP2p* RCVideoGroupBase::relayCell(int channelID) const
{
    const auto found = m_relayCells.find(channelID);
    return found == m_relayCells.end() ? nullptr : found->second;
}

RCVideoWndCell* RCVideoGroupBase::cell(int channelID) const
{
    const auto found = m_streams.find(channelID);
    return found == m_streams.end() ? nullptr : found->second;
}

bool RCVideoGroupBase::isSelfVideoCell(int channelID, int nodeID) const
{
    return cell(channelID) && cell(channelID)->nodeId == nodeID;
}

bool RCVideoGroupBase::isPublished() const
{
    return std::ranges::any_of(m_streams, &RCVideoWndCell::isPublished, &Cells::value_type::second);
}

int RCVideoGroupBase::getCellInUseNum() const
{
    // A cell that both publishes and plays counts once, and relay cells are not counted.
    const auto isInUse = [](const RCVideoWndCell* cell) { return cell->isPublished() || cell->isPlayed(); };
    return int(std::ranges::count_if(m_streams, isInUse, &Cells::value_type::second));
}

// Channels

void RCVideoGroupBase::publishStream(int channelID, ChannelOwner self, bool video, bool audio)
{
    RCVideoWndCell* own = cell(channelID);
    // Publishing again on a channel that already sends leaves the running stream and its owner as
    // they are.
    if (!own || own->isPublished())
        return;
    // self is a by-value copy, so filling in the name does not touch the caller's owner.
    self.userName = config().userName;
    // isSelfVideoCell and followRoleOf recognise the cell's user by this id.
    own->nodeId = self.nodeID;
    own->publisher().publish(video, audio);
    show(*own, self);
}

void RCVideoGroupBase::playStream(int channelID, const ChannelOwner& owner, const QString& peerID,
                                  const QString& streamName)
{
    RCVideoWndCell* theirs = cell(channelID);
    if (!theirs)
        return;
    theirs->nodeId = owner.nodeID;
    theirs->player().play(peerID, streamName, owner.role);
    show(*theirs, owner);
}

void RCVideoGroupBase::show(RCVideoWndCell& cell, const ChannelOwner& owner)
{
    addVideoCell(cell, owner);
    // Any direction other than DEVICE_LANDSCAPE is passed on as false.
    changeMobileVideoState(owner.mobileDirection == MobileValue::DEVICE_LANDSCAPE, owner.nodeID);
}

// A file cell on the channel goes with it: it plays or sends for the row's owner as the live cell does.
void RCVideoGroupBase::closeStream(int channelID)
{
    removeVideoCell(channelID);
    // The cell is closed but stays in m_streams, ready for the channel's next user.
    if (RCVideoWndCell* closing = cell(channelID))
        closing->close();
    if (RCVideoWndCellP2p* relay = relayCell(channelID))
        relay->close();
}

void RCVideoGroupBase::receiveVideo(int channelID, const ChannelOwner& owner, bool on)
{
    // The user's own picture does not come back over the network, except in sham live, where the
    // own cell is told like the others.
    if (owner.nodeID == config().nodeID && !playmode::isShamLive())
        m_log.info("receiveVideo, self device, do nothing");
    else if (RCVideoWndCell* theirs = cell(channelID))
        theirs->receiveVideo(on, owner.nodeID == config().hostID);
}

void RCVideoGroupBase::followRoleOf(int nodeID, int role)
{
    for (const auto& [channelID, cell] : m_streams) {
        // The loop goes on after a match, so a user who holds two channels has both cells updated.
        if (cell->nodeId == nodeID)
            cell->followOwnerRole(role);
    }
}

void RCVideoGroupBase::receiveAudio(int channelID, int nodeID, bool on)
{
    // Unlike receiveVideo, this skips the user's own node in sham live too.
    if (nodeID == config().nodeID)
        m_log.info("receiveAudio, self device opened, do nothing");
    else if (RCVideoWndCell* theirs = cell(channelID))
        theirs->receiveAudio(on, nodeID == config().hostID);
}

void RCVideoGroupBase::updateSettings()
{
    const RCMediaSettings& settings = mediaSettings();
    // Volume and gain are set once, outside the loop, so they take effect even while no cell is
    // published.
    if (settings.action == RCMediaSettings::SET_SPEAKER_VOLUME)
        SoundMixer::instance().setVolume(settings.speakerVolume / 100);
    if (settings.action == RCMediaSettings::SET_MICROPHONE_GAIN && settings.microphone)
        settings.microphone->setGain(settings.micGain);

    for (const auto& [channelID, each] : m_streams) {
        // The remaining settings concern a running publisher, so cells that only play or stand
        // idle are passed over.
        if (each->isPublished())
            applyToPublisher(settings, each->publisher());
    }
}

} // namespace mirvala
