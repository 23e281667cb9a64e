// Replay as live in the video mediator: the host plays a recording on its own row as if it were its camera, and the
// others play the same recording and follow the host's pause, resume and seek through the class's action row.
#include "classroom/video/RCVideoGroupBase.h"
#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/video/link/MediaDataEvent.h"
#include "classroom/video/mediator/VideoPlayerMediator.h"
#include "foundation/Config.h"
#include "meeting/entities/RCConferenceApe.h"
#include "meeting/entities/RCVideoApe.h"
#include "meeting/proxies/MeetingProxy.h"
#include "meeting/values/Commands.h"
#include "protocol/pdu/PduCodec.h"

namespace mirvala {
namespace {

constexpr Millis HELD_ACTIONS_DELAY = 500ms;

enum ShamLiveAction {
    INIT = 0,
    PAUSE = 1,
    RESUME = 2,
    SEEK = 3,
    THUMB_CHANGES = 4,
    THUMB_PRESS = 5,
    THUMB_RELEASE = 6
};

bool isAvailable()
{
    return config().isAvailableShamlive;
}

bool isRunning()
{
    return config().isAvailableShamlive && config().isOpenShamLive;
}

bool isRecordPlayer()
{
    return config().clientType == Config::CT_RECORDPLAYER;
}

} // namespace

void VideoPlayerMediator::followShamLive()
{
    facade().listen(notify::SHAMLIVE_CONNECTTED, this, [this] {
        m_log.info("onShamLiveConnectted CONNECTTED...");
        m_group.initShamLiveStreams(config().confID.value_or(""));
    });
    facade().listen(notify::CAMERAMIC_UNRELEASE_CLOSE, this, &VideoPlayerMediator::onCloseCameraAndMicNotRelease);

    // The pause carries the host's place: the class hears no other word of it while the replay is held, and a pupil
    // who comes in meanwhile would hold it at its start. Viewers that read no time with a pause simply pause.
    facade().listen(notify::RECORD_VIDEO_PAUSE, this, [this] {
        const double place = config().shamLiveHostTime;
        hostControl("pauseStream", PAUSE, place > 0 ? std::optional(place) : std::nullopt,
                    [](int, RCVideoWndCell& cell) { cell.pause(); });
    });
    facade().listen(notify::RECORD_VIDEO_RESUME, this, [this] {
        hostControl("resumeStream", RESUME, {}, [](int, RCVideoWndCell& cell) { cell.resume(); });
    });
    facade().listen(notify::RECORD_VIDEO_SEEK, this, [this](double position) {
        hostControl("seekStream", SEEK, position,
                    [position](int, RCVideoWndCell& cell) { cell.player().seek(position); });
    });
    facade().listen(notify::RECORD_VIDEO_THUMBPRESS, this, [this] {
        hostControl("thumbPress", THUMB_PRESS, {}, [](int, RCVideoWndCell& cell) { cell.timeline().thumbPress(); });
    });
    // Whether a drag leaves the replay held or playing on, its release does not say: the class heard the press, but
    // whoever comes in later finds only the release in the row, which keeps the latest action alone. What it leaves
    // follows, as a pause or a seek to the same place.
    facade().listen(notify::RECORD_VIDEO_THUMBRELEASE, this, [this](double position) {
        std::optional<bool> held;
        hostControl("thumbRelease", THUMB_RELEASE, position, [&held, position](int, RCVideoWndCell& cell) {
            held = cell.timeline().pausedAtPress();
            cell.timeline().thumbRelease(position);
        });
        if (held)
            sendShamliveAction(*held ? PAUSE : SEEK, toText(position));
    });
    facade().listen(notify::RECORD_VIDEO_THUMBCHANGES, this, [this](double position) {
        hostControl("thumbChanges", THUMB_CHANGES, position,
                    [position](int, RCVideoWndCell& cell) { cell.timeline().thumbChanges(position); });
    });

    facade().listen(notify::RECEIVE_SHAMLIVE_ACTION, this, [this](const OwnedRow& row) {
        try {
            onReceiveShamliveAction(decodePdu<RCShamLiveActionInfoPdu>(row.bytes));
        } catch (const DecodeError& error) {
            m_log.error(QString("onReceiveShamliveAction, a damaged action: %1").arg(error.what()));
        }
    });
    facade().listen(notify::RECEIVE_SHAMLIVE_UNACTION, this, [this](int) {
        Config& c = config();
        if (!isAvailable() || c.isHost())
            return;
        c.isOpenShamLive = false;
        c.streamNameOfShamLive.clear();
        c.shamLiveHostTime = 0;
        _delayShamLiveMessages.clear();
        m_log.info("onReceiveShamliveUnAction, the replay as live has ended");
    });
    facade().listen(notify::RECORD_VIDEO_RESET, this, &VideoPlayerMediator::endShamLiveOnHost);

    // The host's play time goes to the class every five seconds; the others' cells keep within two seconds of it.
    m_group.clipTcp().listen(MediaDataEvent::SHAMLIVE_TIME_UPDATE, this, [this](double position) {
        if (isRunning() && config().isHost() && !isRecordPlayer())
            m_meeting.requests().SendCMDRequest(0, NT_SHAMLIVE_TIME_SYNC, toText(position));
    });
    facade().listen(notify::UPDATE_SHAMLIVETIME, this, [this](const QString& position) {
        if (config().isHost())
            return;
        const double time = position.toDouble();
        const auto channel = getHostChannel();
        RCVideoWndCell* cell = channel ? m_group.cell(*channel) : nullptr;
        if (cell && cell->showsShamLive())
            cell->timeline().hostTimeCame(time);
        else
            config().shamLiveHostTime = time;
    });
}

void VideoPlayerMediator::onCloseCameraAndMicNotRelease(int nodeId)
{
    m_log.info("onCloseCameraAndMicNotRelease ApplicationFacade.CAMERAMIC_UNRELEASE_CLOSE");
    Config& c = config();
    countNuReleased = 0;
    if (m_own.wishesDevices()) {
        facade().send(notify::CLOSE_RECORD_ONRECORDING, 4);
        facade().send(notify::RECORD_VIDEO_RESETHSLIDER);
        return;
    }
    const RCVideoApe* table = m_meeting.video_ape();
    for (int index = 0; table && index < c.maxVideoChannels; ++index) {
        const auto row = table->channelInfo(RCVideoGroupBase::theNthChannelID(index));
        if (row && row->status != CGS_RELEASED && row->owner != c.hostID)
            ++countNuReleased;
    }
    if (countNuReleased >= c.maxVideoChannels) {
        facade().send(notify::CLOSE_RECORD_ONRECORDING, 3);
        facade().send(notify::RECORD_VIDEO_RESETHSLIDER);
        return;
    }

    c.isOpenShamLive = true;
    sendShamliveAction(INIT);
    if (const auto channel = m_own.channelOf(nodeId)) {
        const auto row = table ? table->channelInfo(*channel) : nullptr;
        if (row && row->status == CGS_GRABBING)
            return;
        if (RCConferenceApe* roster = m_meeting.conference_ape())
            roster->updateShamLiveStatus(true, c.streamNameOfShamLive, *channel);
        const ChannelOwner owner{nodeId, m_meeting.get_node_name(nodeId), NR_MASTER,
                                 m_meeting.get_node_deviceType(nodeId), m_meeting.get_node_mobileDirection(nodeId)};
        playShamLive(*channel, owner, 0);
        m_log.info("onCloseCameraAndMicNotRelease,host channel is owned needn't grab");
        showRecordingStart();
        return;
    }
    if (m_own.grabChannel()) {
        m_log.info("onCloseCameraAndMicNotRelease,grabChannel successed");
        showRecordingStart();
        return;
    }
    // Without a row nothing would play: the replay does not begin, at the host or in the class.
    m_log.info("onCloseCameraAndMicNotRelease,grabChannel failed");
    c.isOpenShamLive = false;
    m_meeting.requests().stopShamLiveRequest();
    facade().send(notify::RECORD_VIDEO_RESETHSLIDER);
}

// What the class showed when the recording began is written at its first instant, which the stream's time marks never
// name: the replay brings it to the class as it starts.
void VideoPlayerMediator::showRecordingStart()
{
    facade().send(notify::SEEK_XML_DOTDATA, 0.0);
}

void VideoPlayerMediator::playShamLive(int channelId, const ChannelOwner& owner, int liveType)
{
    if (config().streamNameOfShamLive.isEmpty())
        return;
    Q_UNUSED(liveType)
    ChannelOwner master = owner;
    master.role = NR_MASTER;
    m_group.playStream(channelId, master, RCClip::CONNECT_TO_FMS);
}

void VideoPlayerMediator::sendShamliveAction(int code, const QString& time)
{
    RCShamLiveActionInfoPdu action;
    action.xmlName = config().streamNameOfShamLive;
    action.type = code;
    action.time = time;
    m_meeting.requests().startShamLiveRequest(action);
}

std::optional<int> VideoPlayerMediator::getHostChannel() const
{
    const RCVideoApe* table = m_meeting.video_ape();
    const RCConferenceApe* roster = m_meeting.conference_ape();
    if (!table || !roster)
        return std::nullopt;
    for (int index = 0; index < config().maxVideoChannels; ++index) {
        const int channelId = RCVideoGroupBase::theNthChannelID(index);
        const auto row = table->channelInfo(channelId);
        if (!row || row->status == CGS_RELEASED || row->owner != roster->host_node_id())
            continue;
        if (row->status == CGS_GRABBING)
            return std::nullopt;
        return channelId;
    }
    return std::nullopt;
}

void VideoPlayerMediator::hostControl(const char* what, int code, std::optional<double> position,
                                      const std::function<void(int, RCVideoWndCell&)>& action)
{
    if (!isRunning() || !config().isHost() || isRecordPlayer())
        return;
    const auto channel = getHostChannel();
    m_log.info(QString("%1, host channel: %2").arg(what, channel ? QString::number(*channel) : QString()));
    if (RCVideoWndCell* cell = channel ? m_group.cell(*channel) : nullptr)
        action(*channel, *cell);
    sendShamliveAction(code, position ? toText(*position) : QString());
}

void VideoPlayerMediator::onReceiveShamliveAction(const RCShamLiveActionInfoPdu& action)
{
    Config& c = config();
    if (!isAvailable())
        return;
    if (c.isHost()) {
        // The host never hears its own actions: this row was left by a host who lost the class in a replay, and the
        // class would go on taking the host's row for the recording.
        if (!c.isOpenShamLive) {
            m_log.info("onReceiveShamliveAction, a replay that no host runs is ended");
            m_meeting.requests().stopShamLiveRequest();
        }
        return;
    }
    if (c.hostID == 0) {
        m_log.info(QString("onReceiveShamliveAction hostID: %1").arg(c.hostID));
        return;
    }
    c.streamNameOfShamLive = action.xmlName;
    c.isOpenShamLive = true;
    if (!m_group.clipTcp().connected()) {
        m_group.initShamLiveStreams(c.confID.value_or(""));
        if (!m_group.clipTcp().connected() && action.type != INIT) {
            _delayShamLiveMessages.push_back(action);
            m_log.info("onReceiveShamliveAction clip or clipTcp:Not connected");
            return;
        }
    }
    m_log.info(QString("onReceiveShamliveAction, type: %1").arg(action.type));
    const auto channel = getHostChannel();
    if (action.type != INIT && !channel) {
        m_log.error(QString("onReceiveShamliveAction channel_id is null,type: %1").arg(action.type));
        return;
    }
    applyShamLiveAction(channel.value_or(0), action);
}

void VideoPlayerMediator::applyShamLiveAction(int channelId, const RCShamLiveActionInfoPdu& action)
{
    const double position = action.time.toDouble();
    RCVideoWndCell* cell = m_group.cell(channelId);
    switch (action.type) {
    case INIT:
        m_log.info(QString("ShamLive init, channel: %1").arg(channelId));
        config().streamNameOfShamLive = action.xmlName;
        config().isOpenShamLive = true;
        return;
    case PAUSE:
        if (cell && !action.time.isEmpty())
            return cell->timeline().holdAt(position);
        return cell ? cell->pause() : void();
    case RESUME:
        return cell ? cell->resume() : void();
    case SEEK:
        return cell ? cell->player().seek(position) : void();
    case THUMB_CHANGES:
        return cell ? cell->timeline().thumbChanges(position) : void();
    case THUMB_PRESS:
        return cell ? cell->timeline().thumbPress() : void();
    case THUMB_RELEASE:
        return cell ? cell->timeline().thumbRelease(position) : void();
    default:
        m_log.error(QString("onReceiveShamliveAction, unknown type: %1").arg(action.type));
    }
}

// Held actions are applied in the order they came: a pause and then a resume must leave the stream playing.
void VideoPlayerMediator::replayHeldShamLiveActions()
{
    callLater(this, HELD_ACTIONS_DELAY, [this] {
        while (isRunning() && !_delayShamLiveMessages.empty()) {
            m_log.info("onShamLiveConnectSuccess, _delayShamLiveMessages");
            const RCShamLiveActionInfoPdu action = _delayShamLiveMessages.front();
            _delayShamLiveMessages.pop_front();
            onReceiveShamliveAction(action);
        }
    });
}

void VideoPlayerMediator::endShamLiveOnHost()
{
    Config& c = config();
    if (!isRunning() || !c.isHost() || isRecordPlayer())
        return;
    // The music that the replay started plays in the class: it stops with the replay, as the record player's does.
    sendPauseAllMusicEvent("0");
    const auto channel = getHostChannel();
    if (!channel)
        return;
    m_group.closeStream(*channel);
    if (RCConferenceApe* roster = m_meeting.conference_ape())
        roster->updateShamLiveStatus(false, c.streamNameOfShamLive, *channel);
    if (RCVideoApe* table = m_meeting.video_ape())
        table->release_channel(*channel);
    facade().send(notify::LOADING_HIDE, {});
}

} // namespace mirvala
