#include "meeting/record/RecordReplay.h"

#include "foundation/Config.h"
#include "meeting/facade/Notifications.h"
#include "meeting/record/RecordData.h"
#include "protocol/RCConst.h"

#include <cmath>

namespace mirvala {

using namespace RCApeEvent;

namespace {

bool isRecordPlayer()
{
    return config().clientType == Config::CT_RECORDPLAYER;
}

bool isBroadcasting()
{
    return config().isHost() && config().isOpenShamLive && !isRecordPlayer();
}

/// A recording begins with every row of the tab list, the gift counts among them: those are the recorded class's, and
/// a class that a recording is replayed to as live keeps giving its own.
bool isRecordedGifts(int tabId)
{
    return tabId == Config::GIFT_STATUS_ID && !isRecordPlayer();
}

/// The quiz, vote, recording and replay rows share the table of tabs, and no tab is ever given their ids: a recording
/// whose tab names one is damaged, and replayed as live it would end or overwrite what the class is running.
bool isClassWideRow(int rowId)
{
    using namespace RCConst_E;
    return rowId == POLL_OBJ_TABLE_ID || rowId == VOTE_OBJ_TABLE_ID || rowId == RECORD_OBJ_TABLE_ID ||
           rowId == SHAMLIVE_OBJ_TABLE_ID;
}

/// A flag is a boolean or a number in a stream, and any text in a description.
bool isSet(const amf::Value& flag)
{
    const QString text = flag.toString();
    return text == "true" || text == "1";
}

} // namespace

RecordReplay::RecordReplay(Dispatcher& notifications, ClassRequests& requests)
    : m_notifications(notifications), m_requests(requests)
{
}

void RecordReplay::onReceivedRecordData(const amf::Object& object)
{
    if (!isRecordPlayer() && !config().isOpenShamLive)
        return;

    const QString type = object["type"].toString();
    m_log.debug("onReceivedRecordData received AppData:" + type);
    if (type.isEmpty()) {
        m_log.error("onReceivedRecordData, none type");
        return;
    }
    try {
        replay(type, object);
    } catch (const std::runtime_error& error) {
        m_log.error(QString("onReceivedRecordData, dropped a damaged %1: %2").arg(type, error.what()));
    }
}

void RecordReplay::replay(const QString& type, const amf::Object& object)
{
    for (const auto event : {E_STREAM_PUBLISH, E_STREAM_UNPUBLISH, E_SCR_PUBLISH, E_SCR_UNPUBLISH}) {
        if (type == nameOf(event)) {
            m_events.send(event, object["name"].toString());
            return;
        }
    }

    const bool isTabAction =
        type == nameOf(E_TABBAR_NEW) || type == nameOf(E_TABBAR_UPDATE) || type == nameOf(E_TABBAR_DELETE);
    if (isTabAction && isClassWideRow(object["param1"].toInt())) {
        m_log.error(QString("onReceivedRecordData, dropped a %1 of the class-wide row %2")
                        .arg(type)
                        .arg(object["param1"].toInt()));
        return;
    }

    if (type == nameOf(E_TABBAR_NEW))
        replayNewTab(object);
    else if (type == nameOf(E_TABBAR_UPDATE))
        replayUpdatedTab(object);
    else if (type == nameOf(E_TABBAR_DELETE))
        replayClosedTab(object["param1"].toInt());
    else if (type == nameOf(E_CHAT_NOTIFY))
        replayChat(object);
    else if (type == nameOf(E_MEDIA_DATA))
        replayMedia(object);
    else if (type == nameOf(E_DOC_UPDATE))
        replayDocument(object);
    else if (type == nameOf(E_WBD_DATA))
        replayDrawing(E_WBD_DATA, RCWhiteBoardApe::CHANGE, object);
    else if (type == nameOf(E_DOC_ANNOTATION))
        replayDrawing(E_DOC_ANNOTATION, RCWhiteBoardApe::DOC_ANNOTATION, object);
    else if (type == nameOf(E_WBD_LASER_PEN))
        replayLaserPen(object);
    else if (type == nameOf(E_VOTE_SUBMIT))
        m_notifications.send(notify::RECEIVE_VOTE_SUBMIT, {object["param1"].toInt(), object["param3"].toArray()});
    else
        m_log.info("_on_receive_data receive undefine event:" + type);
}

void RecordReplay::replayNewTab(const amf::Object& object)
{
    const int tabId = object["param1"].toInt();
    if (isRecordedGifts(tabId)) {
        m_log.debug("onReceivedRecordData, the class keeps its own gift counts");
        return;
    }
    const QString text = object["param2"].toString();
    if (isBroadcasting()) {
        m_requests.reopenReplayedTab(tabId);
        m_requests.SendNewTabBarRequest(tabId, text);
    }
    m_events.send(E_TABBAR_NEW, {tabId, ByteWriter().utf(text).data()});
}

void RecordReplay::replayUpdatedTab(const amf::Object& object)
{
    const int tabId = object["param1"].toInt();
    if (isRecordedGifts(tabId)) {
        m_log.debug("onReceivedRecordData, the class keeps its own gift counts");
        return;
    }
    const QString text = object["param2"].toString();
    if (isBroadcasting()) {
        const bool visible = isSet(object["visible"]);
        if (visible && config().isAvailableShamlive)
            m_notifications.send(notify::SYNC_TAB, tabId);
        m_requests.SendUpdateTabBarRequest(tabId, text, visible);
    }
    m_events.send(E_TABBAR_UPDATE, {tabId, ByteWriter().utf(text).data()});
}

// A replay as live opens the recording's tabs in the class, and closes them there as the recording does: left open,
// they would stay with the class after the replay, though its host's list no longer shows them to close.
void RecordReplay::replayClosedTab(int tabId)
{
    if (isBroadcasting())
        m_requests.SendDeleteTabBarRequest(tabId);
    m_events.send(E_TABBAR_DELETE, tabId);
}

// Messages and changes of the chat table are recorded under one type; only the latter name an action. A replay as live
// plays in a class that keeps the modes its teacher set: taken from the recording, they would show the teacher modes
// that the class does not have, and the next change of the settings would write them into the class.
void RecordReplay::replayChat(const amf::Object& object)
{
    if (object["param1"].toString().startsWith("notify.chat.")) {
        if (isRecordPlayer())
            m_events.send(E_CHAT_DATA, RecordData::readRowChange(object));
        else
            m_log.debug("onReceivedRecordData, the class keeps its own chat mode");
        return;
    }
    RCChatData_T message = RecordData::readChatMessage(object);
    // A recording watched later shows each message at the time the class saw it; a replay as live shows it now.
    const amf::Value& time = object["time"].isUndefined() ? object["timestamp"] : object["time"];
    if (isRecordPlayer() && config().recordClockOrigin.isValid() && std::abs(time.toNumber()) < 1e9)
        message._sentAt = config().recordClockOrigin.addMSecs(qint64(std::llround(time.toNumber() * 1000)));
    m_events.send(E_CHAT_NOTIFY, {RCConst_E::CHAT_SESSION_ID, RCConst_E::CHAT_CHANNEL_ID, std::move(message)});
}

void RecordReplay::replayMedia(const amf::Object& object)
{
    const RowChange change = RecordData::readRowChange(object);
    if (isBroadcasting()) {
        m_requests.SendMediaSharingRequest(change.rowId, change.action, change.bytes, object["musicType"].toInt(),
                                           true);
        if (change.action == RCMediaSharingApe::NT_MEDIA_UPDATE)
            m_notifications.send(notify::MUSIC_PAUSE_OTHER, {QString::number(change.rowId), MusicPause::WITH_CLASS});
    }
    m_events.send(E_MEDIA_DATA, change);
}

void RecordReplay::replayDocument(const amf::Object& object)
{
    const RowChange change = RecordData::readRowChange(object);
    if (isBroadcasting()) {
        m_requests.SendDocSharingRequest(change.rowId, change.action, change.bytes, isSet(object["subType"]),
                                         RecordData::readBytes(object["param4"]));
    }
    m_events.send(E_DOC_UPDATE, change);
}

void RecordReplay::replayDrawing(Topic<DrawingChange> event, RCWhiteBoardApe::Action action, const amf::Object& object)
{
    const DrawingChange change{RCConst_E::WHITEBOARD_SESSION_ID, object["param2"].toInt(), object["param3"].toString()};
    if (isBroadcasting())
        m_requests.SendWhiteBoardRequest(QString::number(change.rowId), action, change.text);
    m_events.send(event, change);
}

void RecordReplay::replayLaserPen(const amf::Object& object)
{
    const LaserPenMove move{object["param1"].toString(), RCWhiteBoardApe::LASER_PEN, object["param3"].toString()};
    if (isBroadcasting())
        m_requests.SendWhiteBoardRequest(move.tab, move.action, move.text);
    m_events.send(E_WBD_LASER_PEN, move);
}

} // namespace mirvala
