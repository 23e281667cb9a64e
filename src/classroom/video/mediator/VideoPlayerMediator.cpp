#include "classroom/video/mediator/VideoPlayerMediator.h"

#include "classroom/sharing/RCMainFrameEvent.h"
#include "classroom/video/RCVideoGroupBase.h"
#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/video/file/RCVideoWndCellP2p.h"
#include "classroom/video/link/PlayModes.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/MobileValue.h"
#include "meeting/entities/RCConferenceApe.h"
#include "meeting/entities/RCVideoApe.h"
#include "meeting/proxies/MeetingProxy.h"
#include "protocol/RCConst.h"

namespace mirvala {

VideoPlayerMediator::VideoPlayerMediator(RCVideoGroupBase& group)
    : Mediator(NAME), m_meeting(*facade().retrieveProxy<MeetingProxy>()), m_group(group)
{
    followConnection();
    followDeviceRequests();
    followStreamRequests();
    followRecordRequests();
    followPlayback();
    followShamLive();

    facade().listen(notify::UPDATE_TABLE, this, &VideoPlayerMediator::onUpdateTable);
    facade().listen(notify::UPDATE_ROSTER, this, &VideoPlayerMediator::onUpdateRoster);
    facade().listen(notify::DELETE_ROSTER, this, [this](const ObjectDeletion& deletion) {
        if (const auto channel = m_own.channelOf(deletion.item))
            closeChannel(*channel);
    });
    facade().listen(notify::SEND_DELETE_ROSTER_REQ, this, [this](int nodeId) {
        if (const auto channel = m_own.channelOf(nodeId))
            giveUpChannel(*channel);
    });

    group.listen(AppInfoEvent::NAME, this, [](const AppInfo& info) { facade().send(notify::CHAT_APP_INFO, info); });
    group.listen(AppInfoEvent::CHANGE_MOBILE_VIDEO, this, &VideoPlayerMediator::reportDirection);
    facade().listen(notify::CHAT_APP_INFO, this, [this](const AppInfo& info) {
        if (info.action != AppInfo::APP_ACTION_STREAM_NO_EXIST)
            return;
        giveUpChannel(info.param);
        // The chat only logs a warning, and a recording that cannot be played would leave the bar at its start with
        // no word: the viewer reads why.
        facade().send(notify::CHAT_APP_INFO, AppInfo{.code = AppInfo::APP_EVENT_PROMPT, .info = info.info});
    });
}

void VideoPlayerMediator::followConnection()
{
    m_group.clip().listen(RCClip::NET_CONNECTED, this, &VideoPlayerMediator::delayExecution);
    m_group.clipTcp().listen(RCClip::NET_CONNECTED, this, &VideoPlayerMediator::delayExecution);

    facade().listen(notify::CONNECTTED, this, [this] {
        m_log.info("onConnectted CONNECTTED...");
        m_own.forgetWishes();
        m_group.initStreams(config().confID.value_or(""));
    });
    facade().listen(notify::CONF_INITIALIZED, this,
                    [this] { m_group.setEntities(m_meeting.conference_ape(), m_meeting.video_ape()); });
    facade().listen(notify::SOCKET_DOWN, this, [this](const LinkFailure& failure) {
        m_own.loseLink(failure.nodeID);
        releaseGroup();
    });
    facade().listen(notify::BEFORE_SOCKET_CLOSE, this, [this] {
        m_log.info("onBeforeQuit");
        m_own.leave();
        if (RCVideoApe* table = m_meeting.video_ape())
            table->stop();
        releaseGroup();
    });
    facade().listen(notify::RELEASE_MEETING_RESOURCE, this, [this] {
        m_log.info("onQuitMeeting quiting...");
        m_group.clip().unlisten(this);
        m_group.clipTcp().unlisten(this);
        m_group.removeAllVideoCell();
    });
}

void VideoPlayerMediator::followDeviceRequests()
{
    facade().listen(notify::OPEN_CAMERA, this, [this](int nodeId) { m_own.openCamera(nodeId); });
    facade().listen(notify::CLOSE_CAMERA, this, [this](int nodeId) { m_own.closeCamera(nodeId); });
    facade().listen(notify::OPEN_MIC, this, [this](int nodeId) { m_own.openMicrophone(nodeId); });
    facade().listen(notify::CLOSE_MIC, this, [this](int nodeId) { m_own.closeMicrophone(nodeId); });
    facade().listen(notify::CAMERAMIC_CLOSE, this, [this](int nodeId) { m_own.closeBoth(nodeId); });
    facade().listen(notify::INIT_CHANEL_OVER, this, [this] {
        // An observer's devices would reach nobody, and hold a channel that nobody could close.
        if (config().autoOpenStream && !config().isInvisible())
            facade().send(notify::OPEN_CAMERA, config().nodeID);
        m_own.reclaim();
    });
}

void VideoPlayerMediator::followStreamRequests()
{
    facade().listen(notify::OPEN_STREAM, this, &VideoPlayerMediator::onOpenStream);
    facade().listen(notify::CLOSE_STREAM, this, [this](const StreamRequest& request) {
        m_log.info(QString("onCloseStream, index:%1").arg(request.index));
    });
    facade().listen(notify::SELECT_STREAM, this, [this](const StreamRequest& request) {
        m_group.playReceivedVideoCell(request.peer, request.stream);
    });
    facade().listen(notify::BROADCAST_STREAM, this, [this](const StreamRequest& request) {
        m_log.info(QString("onBroadcastStream, stream:%1, peer:%2, delay:%3")
                       .arg(request.stream, request.peer, toText(request.delay)));
        if (RCConferenceApe* roster = m_meeting.conference_ape())
            roster->update_roster();
    });
    facade().listen(notify::PLAY_VIDEO_RECONTRUCTION, this, [this] {
        for (const auto& [channelId, cell] : m_group.streams())
            cell->toRecontruction();
    });
}

// The channel table

void VideoPlayerMediator::onUpdateTable(const VideoChannelUpdate& update)
{
    if (update.sessionId != RCConst_E::VIDEO_SESSION_ID)
        return;
    if (!update.data)
        return m_log.error("onUpdateTable, channel_info is null");

    // A copy, since the entity goes on to change the row that it keeps.
    const auto row = std::make_shared<RCVideoChannelInfo_T>(*update.data);
    m_own.onAnyUpdate(update.channelId, *row);
    if (isMediaConnected())
        applyUpdate(update.channelId, *row);
    else
        m_delayMessages.push_back({update.sessionId, update.channelId, row});
}

bool VideoPlayerMediator::isMediaConnected() const
{
    return m_group.clip().connected() && (!playmode::isShamLive() || m_group.clipTcp().connected());
}

void VideoPlayerMediator::delayExecution()
{
    while (!m_delayMessages.empty() && isMediaConnected()) {
        m_log.info("onConnectSuccess, _delayMessages");
        const VideoChannelUpdate update = m_delayMessages.front();
        m_delayMessages.pop_front();
        applyUpdate(update.channelId, *update.data);
    }
    if (!isMediaConnected() || !m_meeting.video_ape())
        return;

    // The roster was not held back, so an old release may have closed a cell whose new owner had been reported.
    for (const auto& [channelId, cell] : m_group.streams()) {
        const auto node = cell->isPlayed() ? m_meeting.conference_ape()->get_node_info(cell->nodeId) : nullptr;
        if (node)
            followDevicesOf(*node);
    }
    m_own.catchUp();
    replayHeldShamLiveActions();
}

void VideoPlayerMediator::applyUpdate(int channelId, const RCVideoChannelInfo_T& row)
{
    m_own.onAnswer(channelId, row);
    switch (row.status) {
    case CGS_RELEASED:
        return closeChannel(channelId);
    case CGS_PENDING:
        if (row.owner == m_meeting.conference().node_id())
            m_own.onClaimConfirmed(channelId, row);
        return;
    case CGS_OPENNED:
        return onChannelOpened(channelId, row);
    default:
        m_log.error(QString("onUpdateTable default for status:%1, channel_id:%2").arg(row.status).arg(channelId));
    }
}

void VideoPlayerMediator::onChannelOpened(int channelId, const RCVideoChannelInfo_T& row)
{
    const bool isOwn = row.owner == m_meeting.conference().node_id();
    if (!isOwn && !m_meeting.is_node_exit(row.owner))
        return m_log.info(QString("onUpdateTable, user not exit:%1, channel_id:%2").arg(row.owner).arg(channelId));

    const ChannelOwner owner{row.owner, m_meeting.get_node_name(row.owner), m_meeting.get_node_role(row.owner),
                             m_meeting.get_node_deviceType(row.owner), m_meeting.get_node_mobileDirection(row.owner)};
    const Config& c = config();
    RCConferenceApe* roster = m_meeting.conference_ape();
    // A replay comes with its class events in its own stream's time: only the host's live picture needs them held.
    const bool replayed =
        playmode::isShamLive() && (isOwn ? c.isHost() : roster && row.owner == roster->host_node_id());
    if (isOwn && replayed) {
        // The host's row carries the recording, not the camera.
        playShamLive(channelId, owner, 0);
        if (roster)
            roster->updateShamLiveStatus(true, c.streamNameOfShamLive, channelId);
    } else if (isOwn) {
        m_own.onOpened(channelId, owner);
    } else {
        m_meeting.video_ape()->join_channel(channelId);
        const bool throughServer = config().publishPeerID == PublishMode::ThroughMediaServer;
        m_group.playStream(channelId, owner, throughServer ? RCClip::CONNECT_TO_FMS : row.data.peer_id.value_or(""));
        followOpenDevices(channelId, owner);
    }

    if (!replayed && config().clientType == Config::CT_LIVEEDUCATION && owner.role == NR_MASTER) {
        m_syncedChannel = channelId;
        config().syncDataMedia = true;
    }
}

void VideoPlayerMediator::closeChannel(int channelId)
{
    m_group.closeStream(channelId);
    if (m_syncedChannel == channelId) {
        m_syncedChannel.reset();
        config().syncDataMedia = false;
    }
}

void VideoPlayerMediator::giveUpChannel(int channelId)
{
    closeChannel(channelId);
    if (RCVideoApe* table = m_meeting.video_ape())
        table->release_channel(channelId);
}

void VideoPlayerMediator::releaseGroup()
{
    m_own.forgetWishes();
    m_delayMessages.clear();
    m_syncedChannel.reset();
    config().syncDataMedia = false;
    m_group.release();
}

// The roster

void VideoPlayerMediator::onUpdateRoster(const RosterChange& change)
{
    const RCNodeInfoRecordPdu& node = *change.item;
    if (node.nodeId == config().nodeID)
        config().deviceType = node.deviceType;
    m_group.followRoleOf(node.nodeId, node.role);
    followDevicesOf(node);
}

void VideoPlayerMediator::followDevicesOf(const RCNodeInfoRecordPdu& node)
{
    const ChannelOwner owner{node.nodeId, node.name, node.role, node.deviceType, node.mobileDirection};
    if (!node.shamLives.isEmpty()) {
        receiveVideo(node.shamLives.last().deviceId, owner, node.status & NR_SHAMLIVE_OPEN);
        receiveAudio(node.shamLives.last().deviceId, node.nodeId, node.status & NR_SHAMLIVE_OPEN);
    }
    if (!node.videoRecords.isEmpty())
        receiveVideo(node.videoRecords.last().deviceId, owner, node.status & NR_CAMERA_OPEN);
    if (!node.audioRecords.isEmpty())
        receiveAudio(node.audioRecords.last().deviceId, node.nodeId, node.status & NR_MIC_OPEN);

    m_group.changeMobileVideoState(node.mobileDirection == MobileValue::DEVICE_LANDSCAPE, node.nodeId);
}

// A new owner's record may have named the channel before the table released it from the old owner, and the release
// has closed the cell with the devices that the record had reported.
void VideoPlayerMediator::followOpenDevices(int channelId, const ChannelOwner& owner)
{
    const RCConferenceApe* roster = m_meeting.conference_ape();
    const auto node = roster ? roster->get_node_info(owner.nodeID) : nullptr;
    if (!node)
        return;
    if (!node->videoRecords.isEmpty() && node->videoRecords.last().deviceId == channelId &&
        (node->status & NR_CAMERA_OPEN))
        m_group.receiveVideo(channelId, owner, true);
    if (!node->audioRecords.isEmpty() && node->audioRecords.last().deviceId == channelId &&
        (node->status & NR_MIC_OPEN))
        m_group.receiveAudio(channelId, owner.nodeID, true);
}

// A record goes on naming the channel that its node has given up, and which another may hold by now.
void VideoPlayerMediator::receiveVideo(int channelId, const ChannelOwner& owner, bool on)
{
    if (on || m_group.isSelfVideoCell(channelId, owner.nodeID))
        m_group.receiveVideo(channelId, owner, on);
}

void VideoPlayerMediator::receiveAudio(int channelId, int nodeId, bool on)
{
    if (on || m_group.isSelfVideoCell(channelId, nodeId))
        m_group.receiveAudio(channelId, nodeId, on);
}

// Requests

void VideoPlayerMediator::onOpenStream(const StreamRequest& request)
{
    const int channelID = RCVideoGroupBase::theNthChannelID(request.index);
    const RCMediaSettings& settings = mediaSettings();
    if (RCVideoWndCellP2p* relay = m_group.relayCell(channelID)) {
        if (settings.action == RCMediaSettings::PUBLISH_FILE_STREAM) {
            relay->setSource(settings.source);
            relay->publish();
        } else if (settings.action == RCMediaSettings::PLAY_STREAM) {
            relay->play(RCClip::CONNECT_TO_FMS, settings.streamName);
        }
        return;
    }
    RCVideoWndCell* cell = m_group.cell(channelID);
    if (!cell)
        return;
    if (mediaSettings().action == RCMediaSettings::PLAY_STREAM)
        return cell->player().play(RCClip::CONNECT_TO_FMS, mediaSettings().streamName);
    m_own.wishForBoth();
    cell->publisher().publish();
}

void VideoPlayerMediator::reportDirection()
{
    const int direction = config().mobileLandscapeStatus ? MobileValue::DEVICE_LANDSCAPE : MobileValue::DEVICE_PORTRAIT;
    if (RCConferenceApe* roster = m_meeting.conference_ape())
        roster->update_deviceInfo(config().deviceType, direction);
}

} // namespace mirvala
