// The classic frame's recording: the class in the cloud through the media server, or on this computer through the
// local recording plug-in.
#include "classroom/recording/RCLocalRecord.h"
#include "classroom/video/RCVideoGroupBase.h"
#include "connectors/plugins/PluginCodes.h"
#include "desktop/classic/RCMainFrameZivOr.h"
#include "foundation/Config.h"
#include "foundation/DateUtil.h"
#include "runtime/Texts.h"

namespace mirvala {

// The toggle has flipped already. Only a start is refused: a press that means stop always stops.
void RCMainFrameZivOr::recordButtonClickEvetHandler()
{
    const bool starting = !isSelected("record");
    select("record", starting);
    if (!starting)
        return stopRecord();
    // A host who has begun to leave may still see the class while the portal hears of the recording's end: a
    // recording begun now would outlive the class, and nothing would end it or report its end.
    if (m_logOutFlag) {
        select("record", false);
        return;
    }

    const Config& c = config();
    const auto refuse = [this](const char* reason) {
        send(AppInfoEvent::NAME, {.code = AppInfo::APP_EVENT_PROMPT, .info = localized(reason)});
        select("record", false);
    };
    if (c.isAvailableShamlive && c.isOpenShamLive)
        return refuse("CloseShamLive");
    if (!m_videoGroup || !m_videoGroup->isPublished())
        return refuse("OpenYourDeviceForRecording");
    startRecord();
}

void RCMainFrameZivOr::startRecord()
{
    Config& c = config();
    if (c.enableRecord)
        return;
    const QString now = DateUtil::getTime();
    m_log.info("startRecord, " + now);
    c.enableRecord = true;
    c.recordStartTime = now;
    // The end of an earlier recording of this class is not this one's: until it stops, it has none.
    c.recordEndTime.clear();
    send(RCMainFrameEvent::RECORD_START, {});
    uploadRecordInfo();
}

void RCMainFrameZivOr::stopRecord()
{
    Config& c = config();
    if (!c.enableRecord)
        return;
    const QString now = DateUtil::getTime();
    m_log.info("stopRecord, " + now);
    select("record", false);
    c.enableRecord = false;
    noteRecordEnd(now);
    send(RCMainFrameEvent::RECORD_STOP, {});
    uploadRecordInfo();
}

// The own cell that recorded may have ended the part already, when the lost link or the closed devices took it, and
// noted when: the part ended then, not when the frame hears of it.
void RCMainFrameZivOr::noteRecordEnd(const QString& now)
{
    Config& c = config();
    const bool endedAlready = !(m_videoGroup && m_videoGroup->isPublished()) && !c.recordEndTime.isEmpty() &&
                              c.recordEndTime >= c.recordStartTime;
    if (!endedAlready)
        c.recordEndTime = now;
}

// A media server that has come back holds the recording until then in a file of its own, and the rest goes into a
// new one: the portal hears that the first part has ended and that the next has begun, so that it lists them both.
void RCMainFrameZivOr::continueRecord(const QString& previous)
{
    Config& c = config();
    if (!c.enableRecord)
        return;
    const QString next = c.streamNameOfRecord;
    const QString now = DateUtil::getTime();
    m_log.info("continueRecord, " + previous + " ended and " + next + " begun, " + now);
    c.streamNameOfRecord = previous;
    // The part ended when its cell stopped recording, as when the link dropped, and that cell noted when.
    if (c.recordEndTime.isEmpty() || c.recordEndTime < c.recordStartTime)
        c.recordEndTime = now;
    uploadRecordInfo();
    c.streamNameOfRecord = next;
    c.recordStartTime = now;
    c.recordEndTime.clear();
    uploadRecordInfo();
}

// The button must not go on saying that the class is kept. The portal hears of the end as after a press on stop.
void RCMainFrameZivOr::recordFailed(const QString& name)
{
    if (!config().enableRecord)
        return;
    m_log.error("recordFailed, " + name);
    send(AppInfoEvent::NAME, {.code = AppInfo::APP_EVENT_PROMPT, .info = localized("RecordFailed")});
    stopRecord();
}

void RCMainFrameZivOr::autoRecord()
{
    // A device opened while the class is being left, or after, records nothing: the leave has ended the recording.
    if (m_logOutFlag)
        return;
    m_log.info("autoRecord");
    select("record", true);
    startRecord();
}

void RCMainFrameZivOr::localRecordButtonEventHandler()
{
    const bool starting = !isSelected("localRecord");
    select("localRecord", starting);
    if (!starting) {
        if (_rcLocalRecord)
            _rcLocalRecord->sendWebSocketCmd(WS_CMD_REC_STOP);
        return;
    }
    if (!_rcLocalRecord) {
        _rcLocalRecord = new RCLocalRecord;
        _rcLocalRecord->setParent(this);
        _rcLocalRecord->listen(RCLocalRecord::REC_START_FAILED, this, &RCMainFrameZivOr::onLocalRecordStartFailed);
        _rcLocalRecord->listen(PLUG_IN_DOWNLOAD, this, [this] { showPlugInDownLoadPrompt("localRecord"); });
    }
    _rcLocalRecord->getWebSocketConnect();
}

void RCMainFrameZivOr::onLocalRecordStartFailed()
{
    select("localRecord", false);
}

void RCMainFrameZivOr::stopLocalRecord()
{
    if (!isSelected("localRecord"))
        return;
    select("localRecord", false);
    if (_rcLocalRecord)
        _rcLocalRecord->sendWebSocketCmd(WS_CMD_REC_STOP);
}

} // namespace mirvala
