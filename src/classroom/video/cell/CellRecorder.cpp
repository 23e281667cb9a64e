#include "classroom/video/cell/CellRecorder.h"

#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/video/link/MediaDataEvent.h"
#include "classroom/video/link/StreamNames.h"
#include "foundation/Config.h"
#include "foundation/DateUtil.h"
#include "foundation/Util.h"
#include "foundation/XMLUtil.h"
#include "meeting/record/RCRecordXmlUpload.h"

#include <cmath>

namespace mirvala {
namespace {

void stampAndSend(amf::Object& object, NetStream* stream)
{
    if (!stream)
        return;
    object.set("timestamp", stream->time());
    stream->sendMessage("onAppData", object);
}

} // namespace

void CellRecorder::startRecord(const QString& name)
{
    if (std::exchange(m_recorded, true))
        return;

    // Unasked, a cell records only because the class is recording already: on a stream that replaced one the media
    // server lost, or in a cell that the lost conference link or closed devices made anew. The recording goes on
    // under a new name, and whoever keeps the record of it hears that the part before has ended.
    const QString previous = name.isEmpty() && config().enableRecord ? config().streamNameOfRecord : QString();
    m_streamNameOfRecord =
        name.isEmpty() ? streamnames::recordingOf(streamnames::addOwnerRoleToStreamNameForPublish(m_cell.streamName()))
                       : name;
    config().streamNameOfRecord = m_streamNameOfRecord;

    if (config().enableRecordServer) {
        m_serverHasBegun = false;
        m_recordClockBase = 0;
        publishRecordStream();
    } else {
        tellMediaServer("startRecord", publishedTime());
    }
    // Whoever keeps the record hears of the part before while the end it noted is still there.
    if (!previous.isEmpty() && previous != m_streamNameOfRecord)
        m_cell.clips().live.send(MediaDataEvent::RECORD_CONTINUED, previous);
    const double time = recordTime();
    if (writesDescription()) {
        // The head goes out with the action, and the server keeps the head of the latest post. What ended before
        // this part began does not end it: a host whose program dies before the stop leaves the head as it is.
        config().startRecordTimestamp = time;
        config().endRecordTimestamp = 0;
        config().recordEndTime.clear();
        addRecordXMLNode({{"type", "record.start"}, {"timestamp", time}});
    }
}

void CellRecorder::closeRecord()
{
    const double time = recordTime();
    const CellPublisher& publisher = m_cell.publisher();
    if (!config().enableRecordServer)
        tellMediaServer("stopRecord", publishedTime());
    else if (!config().enableRecord || !(publisher.publishesVideo() || publisher.publishesAudio()))
        m_streamRecord.reset();

    if (writesDescription()) {
        config().endRecordTimestamp = time;
        // A stop from the frame has noted when the recording ended. A recording that goes on, as after a lost link, has
        // not: the part that ends here notes it, or its head would keep the end of whatever was recorded before it.
        if (config().enableRecord)
            config().recordEndTime = DateUtil::getTime();
        addRecordXMLNode({{"type", "record.stop"}, {"timestamp", time}});
    }
    m_recorded = false;
}

void CellRecorder::sendAppData(amf::Object object)
{
    stampAndSend(object, m_cell.publisher().stream());
}

void CellRecorder::sendRecordData(amf::Object object)
{
    stampAndSend(object, m_cell.publisher().stream());
    if (m_streamRecord) {
        stampAndSend(object, m_streamRecord.get());
        object.set("timestamp", onRecordClock(object["timestamp"].toNumber()));
    }
    addRecordXMLNode(object);
}

void CellRecorder::addRecordXMLNode(const amf::Object& object)
{
    XMLUtil::addRecordXMLNode(XMLUtil::recordObjectToXMLNode(object));
    RCRecordXmlUpload::getInstance().uploadRecordXMLFile();
}

void CellRecorder::attachDevices()
{
    if (!m_streamRecord)
        return;
    m_streamRecord->attachCamera(m_cell.publisher().camera());
    m_streamRecord->attachMicrophone(m_cell.publisher().microphone());
}

void CellRecorder::finish()
{
    if (m_recorded)
        closeRecord();
    m_streamRecord.reset();
}

void CellRecorder::continueOnNewStream()
{
    if (config().enableRecordServer)
        return;
    m_recorded = false;
    if (config().enableRecord)
        startRecord();
}

void CellRecorder::reviveStream()
{
    if (m_recorded && m_streamRecord && m_streamRecord->isDead()) {
        m_recordClockBase = recordTime();
        publishRecordStream();
    }
}

// Refused, the stream goes on live and nothing keeps the class: whoever started the recording must hear of it. The
// recording ends the usual way, from the frame, so that a new start can try again.
void CellRecorder::hear(const NetStatus& status)
{
    if (status.code != netstatus::RECORD_FAILED || !m_recorded)
        return;
    m_cell.log().error("the media server cannot record " + m_streamNameOfRecord + ": " + status.description);
    m_cell.clips().live.send(MediaDataEvent::RECORD_FAILED, m_streamNameOfRecord);
}

void CellRecorder::publishRecordStream()
{
    RCClip& clip = m_cell.clips().record;
    m_streamRecord = m_cell.makeStream(clip, RCClip::CONNECT_TO_FMS, "record_");
    m_streamRecord->listen(NET_STATUS, &m_cell, [this](const NetStatus& status) { hear(status); });
    if (!Util::isMobilePlatform())
        m_streamRecord->setVideoSettings(m_cell.publisher().encoding().h264());
    attachDevices();

    // Asking for a recording a second time would overwrite what the server has.
    m_streamRecord->publish(m_streamNameOfRecord,
                            m_serverHasBegun ? NetStream::PublishMode::Live : NetStream::PublishMode::Record);
    m_serverHasBegun = m_serverHasBegun || clip.connected();
}

double CellRecorder::publishedTime() const
{
    const NetStream* stream = m_cell.publisher().stream();
    return stream ? stream->time() : 0;
}

// The recording's start and end are on the clock of the actions between them: a record server's file begins at 0
// when the recording does, and the published stream may have run long before. A record stream that replaces a lost
// one starts at 0 again; the recording's clock goes on from where the lost one had come.
double CellRecorder::recordTime() const
{
    return m_streamRecord ? onRecordClock(m_streamRecord->time()) : publishedTime();
}

/// Stream times are whole milliseconds, and so are the recording's.
double CellRecorder::onRecordClock(double streamTime) const
{
    return std::round((m_recordClockBase + streamTime) * 1000) / 1000;
}

void CellRecorder::tellMediaServer(const QString& message, double time)
{
    if (NetStream* stream = m_cell.publisher().stream()) {
        stream->sendMessage(message, amf::Object{{"recordName", m_streamNameOfRecord},
                                                 {"confID", config().confID.value_or("")},
                                                 {"timestamp", time}});
    }
}

bool CellRecorder::writesDescription() const
{
    const bool isOwn = m_cell.nodeId > 0 && m_cell.nodeId == config().nodeID;
    return isOwn && config().isHost() && (m_cell.publisher().stream() || m_streamRecord);
}

} // namespace mirvala
