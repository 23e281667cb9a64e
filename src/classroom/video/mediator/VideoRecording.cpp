// The recording side of the video mediator: this node's cell records the class and carries its events.
#include "classroom/video/RCVideoGroupBase.h"
#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/video/link/MediaDataEvent.h"
#include "classroom/video/link/StreamNames.h"
#include "classroom/video/mediator/VideoPlayerMediator.h"
#include "foundation/Config.h"
#include "meeting/entities/RCVideoApe.h"
#include "meeting/proxies/MeetingProxy.h"

namespace mirvala {

// Turns the meeting's record notifications, and the clip's own reports about its recording, into
// calls on a cell's recorder and messages to the class. Start and stop pick the cell by the
// request, while record data and app data go to whichever cell ownCell() finds at that moment, and
// are dropped when it finds none.
void VideoPlayerMediator::followRecordRequests()
{
    facade().listen(notify::START_RECORD, this, &VideoPlayerMediator::onStartRecord);
    facade().listen(notify::STOP_RECORD, this, &VideoPlayerMediator::onStopRecord);
    facade().listen(notify::RECORD_DATA, this, [this](const amf::Object& object) {
        m_log.debug("onRecordData ApplicationFacade.RECORD_DATA");
        // The host writes into its own recording. A presenter who is not the host hands the object
        // to the meeting instead, and other nodes ignore it.
        if (config().isHost()) {
            if (RCVideoWndCell* cell = ownCell())
                cell->recorder().sendRecordData(object);
        } else if (config().isPresenter()) {
            m_meeting.SendXMLRecordData(object);
        }
    });
    // The class's row and the record report follow the new name, and the new part begins with the state of the class.
    m_group.clip().listen(MediaDataEvent::RECORD_CONTINUED, this, [this](const QString& previous) {
        m_log.info("onRecordContinued, " + previous + " goes on as " + config().streamNameOfRecord);
        facade().send(notify::RECORD_CONTINUED, previous);
        // A live streaming client sends no start request here, just as its branch of onStartRecord
        // sends none.
        if (config().clientType != Config::CT_LIVESTREAMING)
            m_meeting.requests().recordStartRequest(
                {.xmlName = config().streamNameOfRecord, .time = config().recordStartTime});
        facade().send(notify::STARTED_RECORD);
    });
    m_group.clip().listen(MediaDataEvent::RECORD_FAILED, this, [this](const QString& name) {
        m_log.info("onRecordFailed, " + name);
        facade().send(notify::RECORD_FAILED, name);
    });
    // Unlike record data, app data is written whatever the node's role, as long as it owns a cell.
    facade().listen(notify::APP_DATA, this, [this](const amf::Object& object) {
        m_log.info("onAppData ApplicationFacade.APP_DATA");
        if (RCVideoWndCell* cell = ownCell())
            cell->recorder().sendAppData(object);
    });
}

// A second start while the cell records announces nothing: the cell goes on under the name it has.
void VideoPlayerMediator::onStartRecord(const RecordRequest& request)
{
    m_log.info("onStartRecord ApplicationFacade.START_RECORD");
    // This client names the channel in the request, and channel 0 means none. Other clients look
    // it up from the initiator.
    if (config().clientType == Config::CT_LIVESTREAMING) {
        if (RCVideoWndCell* cell = request.channel ? m_group.cell(request.channel) : nullptr)
            cell->recorder().startRecord(request.name);
    } else if (const auto channel = m_own.channelOf(request.initiator)) {
        if (RCVideoWndCell* cell = m_group.cell(*channel); cell && !cell->recorder().recorded()) {
            // The recorder and the start request must carry the same name, so it is settled once,
            // before either is used.
            const QString name = request.name.isEmpty() ? streamnames::recordingOf(cell->streamName()) : request.name;
            cell->recorder().startRecord(name);
            m_meeting.requests().recordStartRequest({.xmlName = name, .time = config().recordStartTime});
        }
    } else {
        m_own.grabChannel();
    }
    // Sent on every path, also after the branch that only calls grabChannel.
    facade().send(notify::STARTED_RECORD);
}

void VideoPlayerMediator::onStopRecord(const RecordRequest& request)
{
    m_log.info("onStopRecord ApplicationFacade.STOP_RECORD");
    const auto channel = config().clientType == Config::CT_LIVESTREAMING ? std::optional(request.channel)
                                                                         : m_own.channelOf(request.initiator);
    // A missing channel and a channel without a cell end alike: nothing is closed.
    if (RCVideoWndCell* cell = channel ? m_group.cell(*channel) : nullptr)
        cell->recorder().closeRecord();
}

RCVideoWndCell* VideoPlayerMediator::ownCell() const
{
    const RCVideoApe* table = m_meeting.video_ape();
    if (!table)
        return nullptr;
    const int self = m_meeting.conference().node_id();
    // Only channels that have a cell are searched. If this node is 7 and the rows of channels 1
    // and 2 belong to 5 and 7, the cell of channel 2 is returned. The row's status plays no part.
    for (const auto& [channelId, cell] : m_group.streams()) {
        if (const auto row = table->channelInfo(channelId); row && row->owner == self)
            return cell;
    }
    return nullptr;
}

} // namespace mirvala
