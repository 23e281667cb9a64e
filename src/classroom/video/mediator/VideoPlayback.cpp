// The playback side of the video mediator: the record player plays the recorded streams on the cells that their
// names give, drives them all from the progress slider, and passes the streams' playback reports on.
#include "classroom/video/RCVideoGroupBase.h"
#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/video/link/MediaDataEvent.h"
#include "classroom/video/mediator/VideoPlayerMediator.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "meeting/entities/RCConferenceApe.h"
#include "meeting/entities/RCVideoApe.h"
#include "meeting/proxies/MeetingProxy.h"

namespace mirvala {
namespace {

constexpr Millis PUBLISH_DELAY = 200ms;
constexpr Millis UNPUBLISH_DELAY = 100ms;

bool isRecordPlayer()
{
    return config().clientType == Config::CT_RECORDPLAYER;
}

} // namespace

void VideoPlayerMediator::followPlayback()
{
    facade().listen(notify::RECORD_VIDEO_PALY, this, [this] {
        if (!config().streamNameOfRecord.isEmpty())
            playRecorded(config().streamNameOfRecord);
    });
    const auto forEveryCell = [this](const char* what, const std::function<void(int, RCVideoWndCell&)>& action) {
        return [this, what, action] {
            if (!isRecordPlayer())
                return;
            for (const auto& [channelId, cell] : m_group.streams()) {
                m_log.info(QString("%1, channel: %2").arg(what).arg(channelId));
                action(channelId, *cell);
            }
        };
    };
    facade().listen(notify::RECORD_VIDEO_PAUSE, this, [this, forEveryCell] {
        forEveryCell("pauseStream", [](int, RCVideoWndCell& cell) { cell.pause(); })();
        if (isRecordPlayer())
            sendPauseAllMusicEvent("0");
    });
    facade().listen(notify::RECORD_VIDEO_RESUME, this,
                    forEveryCell("resumeStream", [](int, RCVideoWndCell& cell) { cell.resume(); }));
    facade().listen(notify::RECORD_VIDEO_SEEK, this, [forEveryCell](double position) {
        forEveryCell("seekStream", [position](int, RCVideoWndCell& cell) { cell.player().seek(position); })();
    });
    facade().listen(notify::RECORD_VIDEO_THUMBPRESS, this,
                    forEveryCell("thumbPress", [](int, RCVideoWndCell& cell) { cell.timeline().thumbPress(); }));
    facade().listen(notify::RECORD_VIDEO_THUMBRELEASE, this, [forEveryCell](double position) {
        forEveryCell("thumbRelease",
                     [position](int, RCVideoWndCell& cell) { cell.timeline().thumbRelease(position); })();
    });
    facade().listen(notify::RECORD_VIDEO_THUMBCHANGES, this, [forEveryCell](double position) {
        forEveryCell("thumbChanges",
                     [position](int, RCVideoWndCell& cell) { cell.timeline().thumbChanges(position); })();
    });
    facade().listen(notify::RECORD_VIDEO_RESET, this, [this] {
        if (isRecordPlayer())
            resetPlayback();
    });
    facade().listen(notify::PLAY_VIDEO_RECONTRUCTION, this, [this] {
        for (const auto& [channelId, cell] : m_group.streams()) {
            m_log.info(QString("onRecontruction, channel: %1").arg(channelId));
            cell->toRecontruction();
        }
    });

    facade().listen(notify::PUBLISH_STREAM, this, [this](const QString& name) {
        inStreamOrder(name, PUBLISH_DELAY, [this, name] {
            m_log.info("onPublishStream ApplicationFacade.PUBLISH_STREAM " + name);
            playRecorded(name);
        });
    });
    facade().listen(notify::UNPUBLISH_STREAM, this, [this](const QString& name) {
        inStreamOrder(name, UNPUBLISH_DELAY,
                      [this, name] { m_group.closeStream(Util::getChannelIDFromStreamName(name)); });
    });

    relayPlaybackOf(m_group.clip(), true);
    relayPlaybackOf(m_group.clipTcp(), false);
}

void VideoPlayerMediator::relayPlaybackOf(RCClip& clip, bool withLoading)
{
    using namespace MediaDataEvent;
    clip.listen(RECORDED_APP_DATA, this, [this](const amf::Object& data) { m_meeting.onReceivedRecordData(data); });
    clip.listen(RECORDED_XML_DATA, this, [](double time) {
        if (time != 0)
            facade().send(notify::SEEK_XML_FRAME, time);
    });
    clip.listen(RECORDED_BUFFER_FULL, this, [](int duration) {
        if (duration != 0)
            facade().send(notify::RECORD_HSLIDER_MAXIMUM, duration);
    });
    clip.listen(RECORDED_PLAY_TIME, this,
                [](const PlayProgress& progress) { facade().send(notify::RECORD_HSLIDER_VALUE, progress); });
    clip.listen(RECORDED_ACTION_SEEKED, this, [] { facade().send(notify::RECORDED_CALL_SEEKED); });
    clip.listen(RECORDED_ACTION_PAUSED, this, [] { facade().send(notify::RECORDED_CALL_PAUSED); });
    clip.listen(RECORDED_ACTION_CLOSED, this, [this](const PlayProgress& progress) {
        facade().send(notify::RECORD_VIDEO_END, progress);
        if (isRecordPlayer())
            resetPlayback();
        else
            endShamLiveOnHost();
    });
    if (withLoading) {
        clip.listen(LOADING_SHOW, this,
                    [](const LoadingNotice& notice) { facade().send(notify::LOADING_SHOW, notice); });
        clip.listen(LOADING_HIDE, this,
                    [](const LoadingNotice& notice) { facade().send(notify::LOADING_HIDE, notice); });
    }
}

void VideoPlayerMediator::playRecorded(const QString& name)
{
    const int channelId = Util::getChannelIDFromStreamName(name);
    ChannelOwner owner{.role = NR_MASTER};
    if (const RCVideoApe* table = m_meeting.video_ape()) {
        if (const auto row = table->channelInfo(channelId)) {
            owner.nodeID = row->owner;
            if (const auto node = m_meeting.conference_ape()->get_node_info(row->owner)) {
                owner.deviceType = node->deviceType;
                owner.mobileDirection = node->mobileDirection;
            }
        }
    }
    m_log.info(QString("onRecordedFileStream, channel: %1").arg(channelId));
    m_group.playStream(channelId, owner, RCClip::CONNECT_TO_FMS, name);
    m_group.receiveVideo(channelId, owner, true);
}

void VideoPlayerMediator::resetPlayback()
{
    for (const auto& [channelId, cell] : std::map(m_group.streams()))
        m_group.closeStream(channelId);
    sendPauseAllMusicEvent("0");
    facade().send(notify::LOADING_HIDE, {});
}

void VideoPlayerMediator::sendPauseAllMusicEvent(const QString& other)
{
    const Config& c = config();
    const bool withClass = c.isAvailableShamlive && c.isOpenShamLive && c.isHost();
    facade().send(notify::MUSIC_PAUSE_OTHER, {other, withClass ? MusicPause::WITH_CLASS : MusicPause::LOCALLY});
}

// A stop that arrives soon after its stream's start still runs after that start, whatever their delays.
void VideoPlayerMediator::inStreamOrder(const QString& name, Millis delay, std::function<void()> action)
{
    const Millis now = Clock::elapsed();
    Millis due = std::max(now + delay, m_streamSteps.value(name, 0ms) + 1ms);
    m_streamSteps.insert(name, due);
    callLater(this, due - now, std::move(action));
}

} // namespace mirvala
