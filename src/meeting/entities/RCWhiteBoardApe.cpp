#include "meeting/entities/RCWhiteBoardApe.h"

#include "foundation/Config.h"
#include "runtime/Numbers.h"
#include "runtime/Zlib.h"

namespace mirvala {

using namespace RCApeEvent;
using namespace RCConst_E;

QByteArray packWhiteBoardRow(const RCWhiteBoardData_T& row)
{
    return zlib::compress(
        ByteWriter().utf(row.tab).u8(quint8(row.action)).i32(row.initiator).bytes(row.data.toUtf8()).data());
}

RCWhiteBoardData_T unpackWhiteBoardRow(qint32 rowId, const QByteArray& bytes)
{
    ByteReader reader(zlib::uncompress(bytes));
    return {.id = rowId,
            .tab = reader.utf(),
            .action = reader.i8(),
            .initiator = reader.i32(),
            .data = QString::fromUtf8(reader.rest())};
}

RCWhiteBoardApe::RCWhiteBoardApe()
    : ClassApe("RCWhiteBoardApe", WHITEBOARD_SESSION_ID, WHITEBOARD_SESSION_NAME, WHITEBOARD_SESSION_TAG)
{
}

RCResult_E RCWhiteBoardApe::start()
{
    return joinSessionAndChannel({{WHITEBOARD_OBJ_TABLE_ID, WHITEBOARD_OBJ_TABLE_NAME, WHITEBOARD_OBJ_TABLE_TAG}});
}

// An update even the first time: the server creates the row.
void RCWhiteBoardApe::add_action(const QString& tab, qint32 action, const QString& data)
{
    const QByteArray row = ownRow(tab, action, data);
    log.debug(QString("add_action, datalen=%1").arg(row.size()));
    wrote(toInt32(tab), row, _update_table_item(WHITEBOARD_OBJ_TABLE_ID, toInt32(tab), row, false));
}

void RCWhiteBoardApe::open_document(const QString& tab)
{
    const QByteArray row = ownRow(tab, OPEN, "");
    wrote(toInt32(tab), row, _insert_table_item(WHITEBOARD_OBJ_TABLE_ID, toInt32(tab), row, false));
}

void RCWhiteBoardApe::close_document(const QString& tab, const QString& xml)
{
    add_action(tab, CLOSE, xml);
}

void RCWhiteBoardApe::delete_whiteboard(qint32 rowId)
{
    _delete_table_item(WHITEBOARD_OBJ_TABLE_ID, rowId);
    m_inFlight.remove(rowId);
}

void RCWhiteBoardApe::laser_pen(const QString& tab, qint32 action, const QString& text)
{
    const QByteArray position = ByteWriter().utf(tab).i32(action).utf(text).data();
    const auto message = RCPduPackage::create_send_conference_data_request_pdu(ownNodeId(), 0, true, position);
    _uniform_send_data(RCPDU_CONFERENCE_SEND_DATA_REQUEST, WHITEBOARD_CHANNEL_ID, true, DP_HIGH, encodePdu(message));
}

QByteArray RCWhiteBoardApe::ownRow(const QString& tab, qint32 action, const QString& data) const
{
    return packWhiteBoardRow({.tab = tab, .action = action, .initiator = ownNodeId(), .data = data});
}

void RCWhiteBoardApe::wrote(qint32 rowId, const QByteArray& bytes, RCResult_E result)
{
    if (result != R_OK || config().clientType == Config::CT_RECORDPLAYER)
        return;
    ++m_writesSent[rowId];
    WritesInFlight& writes = m_inFlight[rowId];
    QList<QByteArray>& rows = m_ownRows[rowId];
    if (writes.node != ownNodeId()) {
        writes = {.node = ownNodeId()};
        rows.clear();
    }
    writes.sentAt = Clock::elapsed();
    // The oldest write forgotten here is no longer matched when it comes back, so it counts as back already: the newer
    // ones, still awaited, hold the row for as long as it could, and what comes in this node's name before them is
    // older.
    rows.append(bytes);
    if (rows.size() > MAX_OWN_ROWS) {
        rows.removeFirst();
        writes.forgotSome = true;
    } else {
        ++writes.count;
    }
}

// The server hands every row back to its writer in the order in which it hands it to everybody, so what arrives
// before the own write's return was stored before it. A write that never comes back, or one made under an earlier
// node id, would hold the row up for good, so one sent long ago counts as arrived.
bool RCWhiteBoardApe::ownWriteInFlight(qint32 rowId) const
{
    constexpr Millis longEnough = 10s;
    const auto writes = m_inFlight.constFind(rowId);
    return writes != m_inFlight.cend() && writes->node == ownNodeId() && writes->count > 0 &&
           Clock::elapsed() - writes->sentAt < longEnough;
}

// The server hands the own rows back in order, so a forgotten write comes back before the remembered ones, however long
// the link stalled. Shown, it would put an earlier state of the board over the user's own later drawing, which her
// next change would then send to everybody.
bool RCWhiteBoardApe::forgottenWriteInFlight(qint32 rowId) const
{
    const auto writes = m_inFlight.constFind(rowId);
    return writes != m_inFlight.cend() && writes->node == ownNodeId() && writes->count > 0 && writes->forgotSome;
}

// A row names its writer itself, and any program can write any row: one in this node's name that this node did not
// write would be shown to everybody but the one it names. The server hands the own rows back in the order written, so
// those before the one that comes back have been replaced on the way.
int RCWhiteBoardApe::ownWritesUpTo(qint32 rowId, const QByteArray& bytes)
{
    const auto rows = m_ownRows.find(rowId);
    if (rows == m_ownRows.end())
        return 0;
    const int count = int(rows->indexOf(bytes)) + 1;
    rows->remove(0, count);
    if (rows->isEmpty())
        m_ownRows.erase(rows);
    return count;
}

void RCWhiteBoardApe::ownWritesReturned(qint32 rowId, int count)
{
    const auto writes = m_inFlight.find(rowId);
    if (writes != m_inFlight.end() && (writes->count -= count) <= 0)
        m_inFlight.erase(writes);
}

// A pupil's class waits for the host's video, while her own writes go out at once. One that goes out while another's
// row waits reaches the server after that row was stored there, so it replaces that row everywhere.
bool RCWhiteBoardApe::rewrittenSince(qint32 rowId, quint64 writesSentBefore) const
{
    if (m_writesSent.value(rowId) == writesSentBefore)
        return false;
    log.info(QString("a row of %1 that an own write sent while it waited replaces is dropped").arg(rowId));
    return true;
}

void RCWhiteBoardApe::_on_table_insert(qint32 objectId, qint32 owner, qint32 rowId, const QByteArray& bytes)
{
    _on_table_update(objectId, owner, rowId, bytes);
}

void RCWhiteBoardApe::_on_table_update(qint32, qint32, qint32 rowId, const QByteArray& bytes)
{
    const RCWhiteBoardData_T row = unpackWhiteBoardRow(rowId, bytes);
    if (row.initiator == ownNodeId()) {
        if (const int writes = ownWritesUpTo(rowId, bytes))
            return ownWritesReturned(rowId, writes);
        if (forgottenWriteInFlight(rowId)) {
            log.info(
                QString("a row of %1 in this node's name, older than its writes on their way, is dropped").arg(rowId));
            return;
        }
        log.warn(QString("a row of %1 in this node's name that it did not write is taken as another's").arg(rowId));
    }
    if (ownWriteInFlight(rowId)) {
        log.info(QString("a row of %1 that the own write on its way replaces is dropped").arg(rowId));
        return;
    }

    const auto rewrittenMeanwhile = [this, rowId, writes = m_writesSent.value(rowId)] {
        return rewrittenSince(rowId, writes);
    };
    switch (row.action) {
    case CHANGE:
        return _notifyAbout(rowId, rewrittenMeanwhile, E_WBD_DATA, {_session_id, rowId, row.data});
    case DOC_ANNOTATION:
        return _notifyAbout(rowId, rewrittenMeanwhile, E_DOC_ANNOTATION, {_session_id, rowId, row.data});
    case LASER_PEN:
        return _notify(E_WBD_LASER_PEN, {row.tab, row.action, row.data, row.initiator});
    default: // OPEN, CLOSE and unknown actions have no event; this is the warning that the base gives for that
        log.warn("RCApe::_notify event_type is null or empty.");
    }
}

void RCWhiteBoardApe::onMessage(const RCSendDataPdu& envelope)
{
    if (envelope.subType != RCPDU_CONFERENCE_SEND_DATA_REQUEST)
        return;
    const auto message = decodePdu<RCConferenceSendDataRequestPdu>(envelope.data);
    const qint32 sender = message.initiator.value_or(envelope.initiator);
    if (sender == ownNodeId())
        return;

    ByteReader reader(message.userData);
    _notify(E_WBD_LASER_PEN, {.tab = reader.utf(), .action = reader.i32(), .text = reader.utf(), .sender = sender});
}

} // namespace mirvala
