#include "classroom/video/mediator/OwnChannel.h"

#include "classroom/video/RCVideoGroupBase.h"
#include "classroom/video/cell/RCVideoWndCell.h"
#include "foundation/Config.h"
#include "meeting/entities/RCConferenceApe.h"
#include "meeting/entities/RCVideoApe.h"
#include "meeting/proxies/MeetingProxy.h"
#include "streaming/MediaDevices.h"

namespace mirvala {
namespace {

constexpr int NO_CHANNEL = 0;

// A live device takes the place of a recording that is replayed as if live.
void endShamLive()
{
    if (config().isAvailableShamlive)
        config().isOpenShamLive = false;
}

// A machine without a camera or a microphone has none to open: the class is told that it stays closed, rather than
// shown one that is on and sends nothing, and no row is taken for a stream that would carry nothing.
bool hasCamera()
{
    return !MediaDevices::cameraNames().isEmpty();
}

bool hasMicrophone()
{
    return !MediaDevices::microphoneNames().isEmpty();
}

} // namespace

OwnChannel::OwnChannel(MeetingProxy& meeting, RCVideoGroupBase& group, const Log& log)
    : m_meeting(meeting), m_group(group), m_log(log)
{
}

std::optional<int> OwnChannel::channelOf(int nodeId) const
{
    if (const RCVideoApe* table = m_meeting.video_ape()) {
        for (const auto& [channelId, cell] : m_group.streams()) {
            const auto row = table->channelInfo(channelId);
            if (row && row->status != CGS_RELEASED && row->owner == nodeId)
                return channelId;
        }
    }
    return std::nullopt;
}

// Wishes

void OwnChannel::openCamera(int nodeId)
{
    endShamLive();
    const auto channel = channelOf(nodeId);
    if (!hasCamera())
        m_log.error("onOpenCamera, no camera");
    if (!channel) {
        if (!hasCamera() && !hasMicrophone()) {
            m_videoOpened = false;
            return reportStatus(NO_CHANNEL);
        }
        if (grabChannel()) {
            wishForBoth();
            m_videoOpened = hasCamera();
            m_audioOpened = hasMicrophone();
            return;
        }
        m_videoOpened = false;
        m_log.error("onOpenCamera, OPEN_CAMERA failed");
        return reportStatus(NO_CHANNEL);
    }

    m_videoOpened = hasCamera();
    if (isOpening(*channel))
        return;
    if (m_audioOpened || !hasMicrophone()) {
        publisherOn(*channel).publishCamera();
    } else {
        m_audioOpened = true;
        publisherOn(*channel).publish();
    }
    reportStatus(*channel);
}

void OwnChannel::openMicrophone(int nodeId)
{
    endShamLive();
    const auto channel = channelOf(nodeId);
    if (!m_audioOpened && !hasMicrophone()) {
        m_log.error("onOpenMic, no microphone");
        return reportStatus(channel.value_or(NO_CHANNEL));
    }
    m_audioOpened = channel || grabChannel();
    if (!m_audioOpened) {
        reportStatus(NO_CHANNEL);
    } else if (channel && !isOpening(*channel)) {
        publisherOn(*channel).publishMicrophone();
        reportStatus(*channel);
    }
}

void OwnChannel::closeCamera(int nodeId)
{
    m_videoOpened = m_beforeTheLoss.video = false;
    if (const auto channel = channelOf(nodeId)) {
        publisherOn(*channel).closeCamera();
        reportAndReleaseIfUnused(*channel);
    }
}

void OwnChannel::closeMicrophone(int nodeId)
{
    m_audioOpened = m_beforeTheLoss.audio = false;
    if (const auto channel = channelOf(nodeId)) {
        publisherOn(*channel).closeMicrophone();
        reportAndReleaseIfUnused(*channel);
    }
}

void OwnChannel::closeBoth(int nodeId)
{
    m_beforeTheLoss = {};
    const auto channel = channelOf(nodeId);
    if (!channel || isGrabbing(*channel))
        return;
    m_videoOpened = m_audioOpened = false;
    publisherOn(*channel).close();
    reportAndReleaseIfUnused(*channel);
}

void OwnChannel::forgetWishes()
{
    m_videoOpened = m_audioOpened = false;
    m_claimed.reset();
    m_opening.reset();
}

// Only a channel makes devices open: a request while the link is down does not count, and a second failure before the
// next join, which finds no channel, keeps what the first one found.
void OwnChannel::loseLink(int nodeId)
{
    if (channelOf(nodeId))
        m_beforeTheLoss = {m_videoOpened, m_audioOpened};
    forgetWishes();
}

void OwnChannel::reclaim()
{
    const Devices devices = std::exchange(m_beforeTheLoss, {});
    if ((!devices.video && !devices.audio) || channelOf(m_meeting.conference().node_id()))
        return;
    m_log.info(QString("reclaim, video:%1, audio:%2").arg(devices.video).arg(devices.audio));
    endShamLive();
    m_videoOpened = devices.video;
    m_audioOpened = devices.audio;
    if (!grabChannel()) {
        forgetWishes();
        m_log.error("reclaim, no channel is free");
        reportStatus(NO_CHANNEL);
    }
}

void OwnChannel::leave()
{
    forgetWishes();
    m_beforeTheLoss = {};
}

// The table

// Two nodes that ask at the same moment claim the same row, and one of them has to try the next.
void OwnChannel::onAnyUpdate(int channelId, const RCVideoChannelInfo_T& row)
{
    if (m_claimed != channelId || row.status == CGS_RELEASED)
        return;
    m_claimed.reset();
    const bool isLost = row.owner != m_meeting.conference().node_id();
    if (isLost && (m_videoOpened || m_audioOpened) && !grabChannel()) {
        forgetWishes();
        reportStatus(NO_CHANNEL);
    }
}

void OwnChannel::onClaimConfirmed(int channelId, const RCVideoChannelInfo_T& row)
{
    // A device that was closed before the answer came has given the row back already. A host who replays a
    // recording as live has claimed the row for the recording, without a device.
    const Config& c = config();
    const bool forReplay = c.isAvailableShamlive && c.isOpenShamLive && c.isHost();
    if (!m_videoOpened && !m_audioOpened && !forReplay)
        return;
    RCVideoChannelData_T data = row.data;
    data.peer_id = m_group.clip().playPeerID();
    if (m_meeting.video_ape()->open_channel(channelId, data) == R_OK)
        m_opening = channelId;
}

// Any answer but the claim's own ends the opening: the row opened for a replay as live, given back, or given to another
// node has no device waiting on it any more.
void OwnChannel::onAnswer(int channelId, const RCVideoChannelInfo_T& row)
{
    const bool isClaim = row.status == CGS_PENDING && row.owner == m_meeting.conference().node_id();
    if (m_opening == channelId && !isClaim)
        m_opening.reset();
}

void OwnChannel::onOpened(int channelId, const ChannelOwner& self)
{
    m_log.info(
        QString("onUpdateTable, role:%1, video:%2, audio:%3").arg(self.role).arg(m_videoOpened).arg(m_audioOpened));
    m_opening.reset();
    m_group.publishStream(channelId, self, m_videoOpened, m_audioOpened);
    reportStatus(channelId);
}

void OwnChannel::catchUp()
{
    const auto channel = channelOf(m_meeting.conference().node_id());
    if (!channel || m_meeting.video_ape()->channelInfo(*channel)->status != CGS_OPENNED)
        return;
    CellPublisher& publisher = publisherOn(*channel);
    const bool lacksCamera = m_videoOpened && !publisher.publishesVideo();
    const bool lacksMicrophone = m_audioOpened && !publisher.publishesAudio();
    if (!lacksCamera && !lacksMicrophone)
        return;
    // The cell may be one that the lost link made anew: it must know whose it is before it publishes, since the row's
    // answer that would have told it finds it published and passes it by, and a recording asks whose cell it is.
    m_group.cell(*channel)->nodeId = m_meeting.conference().node_id();
    publisher.publish(m_videoOpened, m_audioOpened);
    reportStatus(*channel);
}

bool OwnChannel::grabChannel()
{
    RCVideoApe* table = m_meeting.video_ape();
    RCResult_E result = R_ERROR;
    if (table)
        result = config().mediaCDNServerAddr.isEmpty() ? table->grab_channel() : table->grab_random_channel();

    m_log.info(result == R_OK ? "grabChannel, grab channel success" : "grabChannel, grab channel failed");
    m_claimed = channelOf(m_meeting.conference().node_id());
    return result == R_OK;
}

bool OwnChannel::isGrabbing(int channelId) const
{
    return m_meeting.video_ape()->channelInfo(channelId)->status == CGS_GRABBING;
}

// The row is opened here before the server's answer, and only that answer makes the cell publish and show: a device
// sent before it would publish the cell with that device alone, and the answer would find nothing left to do.
bool OwnChannel::isOpening(int channelId) const
{
    return isGrabbing(channelId) || m_opening == channelId;
}

CellPublisher& OwnChannel::publisherOn(int channelId) const
{
    return m_group.cell(channelId)->publisher();
}

void OwnChannel::reportAndReleaseIfUnused(int channelId)
{
    reportStatus(channelId);
    if (!m_videoOpened && !m_audioOpened)
        m_meeting.video_ape()->release_channel(channelId);
}

void OwnChannel::reportStatus(int channelId)
{
    if (RCConferenceApe* roster = m_meeting.conference_ape())
        roster->updateCamMicStatus(m_videoOpened, m_audioOpened, channelId);
}

} // namespace mirvala
