/*
 * Holds the rows of one registry object and decides which changes to them count. The three kinds
 * differ only in their PDUs: rowsIn() and deletedIdsIn() decode them, addRows() and remove()
 * encode them, and the rules in between work on plain Rows. store() stamps rows with a rising
 * revision, from which describe() later rebuilds the order of changes. Nothing is sent from here;
 * outcomes are added to the caller's operators.
 */
#include "devserver/conference/RegistryObject.h"

#include "protocol/RCConst.h"
#include "protocol/registry/RCRegistryApeOperator.h"

namespace mirvala {

using namespace RCConst_E;

void RegistryObject::apply(const RCRegistryUpdateObjPdu& operation, qint32 writer, RCRegistryOperator& report,
                           RCRegistryOperator& reply)
{
    const Codes code = codes();
    // Noted before the operation is looked at, so a node whose rows are all turned down is listed
    // too.
    if (!m_writers.contains(writer))
        m_writers.append(writer);
    if (operation.subType == code.remove) {
        for (const qint32 rowId : deletedIdsIn(operation.userData))
            remove(rowId, report);
        return;
    }
    if (operation.subType != code.insert && operation.subType != code.update)
        return;

    // Each row is judged by itself, so one operation can end up partly in the report and partly in
    // the reply.
    QList<Row> accepted;
    QList<Row> taken;
    for (Row row : rowsIn(operation.userData)) {
        if (isChannelTable()) {
            // A missing row comes back with owner 0 and so counts as free. If node 7 owns the row,
            // node 9 gets the current row back and nothing is stored.
            const Row current = m_rows.value(row.id);
            if (current.owner != 0 && current.owner != writer) {
                taken.append(current);
                continue;
            }
            // A writer can release a channel with 0 or take it for itself; any other owner it
            // names is replaced by its own id.
            row.owner = row.owner == 0 ? 0 : writer;
        }
        store(row);
        accepted.append(row);
    }
    addRows(report, RCPduType_E(operation.subType), accepted);
    addRows(reply, code.update, taken);
}

void RegistryObject::addMissingRows(const RCRegistryUpdateObjPdu& operation, RCRegistryOperator& report)
{
    if (operation.subType != codes().insert)
        return;

    QList<Row> rows = rowsIn(operation.userData);
    // What is there wins over what a later node brings along. Two new rows with the same id in one
    // operation both pass, and the second one stays.
    rows.removeIf([this](const Row& row) { return m_rows.contains(row.id); });
    for (const Row& row : rows)
        store(row);
    addRows(report, codes().update, rows);
}

void RegistryObject::forget(qint32 nodeId, RCRegistryOperator& report)
{
    if (m_kind == RCPDU_REG_REGISTER_ROSTER)
        remove(nodeId, report);
    // Rows of ordinary tables and queues outlive the node that wrote them.
    if (!isChannelTable())
        return;

    QList<Row> released;
    for (Row& row : m_rows) {
        if (row.owner != nodeId)
            continue;
        // The row stays, without an owner, so that the next writer can take it and members hear of
        // the release as an update.
        row.owner = 0;
        row.bytes = m_id == AUDIO_OBJ_TABLE_ID ? RCRegistryApeOperator::pack_audio_channel_info(CGS_RELEASED)
                                               : RCRegistryApeOperator::pack_video_channel_info(CGS_RELEASED);
        released.append(row);
    }
    addRows(report, codes().update, released);
}

void RegistryObject::describe(RCRegistryOperator& reply) const
{
    // In the order of their last change, so that a late joiner ends up where the others are.
    QList<Row> rows = m_rows.values();
    // If rows 1, 2 and 3 are stored in turn and then 1 again, the order is 2, 3, 1, and row 1 is
    // the last that a newcomer hears of. Channel rows stay in the order of their ids.
    if (!isChannelTable())
        std::ranges::sort(rows, {}, &Row::revision);

    // Clients learn channels and a document's current page only from updates, and web pages only from inserts.
    addRows(reply, m_id == WEBSHARING_OBJ_TABLE_ID ? codes().insert : codes().update, rows);
}

RegistryObject::Codes RegistryObject::codes() const
{
    switch (m_kind) {
    case RCPDU_REG_REGISTER_ROSTER:
        return {RCPDU_REG_ROSTER_INSERT_PDU, RCPDU_REG_ROSTER_UPDATE_PDU, RCPDU_REG_ROSTER_DELETE_PDU};
    case RCPDU_REG_REGISTER_QUEUE:
        return {RCPDU_REG_QUEUE_INSERT_PDU, RCPDU_REG_QUEUE_UPDATE_PDU, RCPDU_REG_QUEUE_DELETE_PDU};
    // Any other kind counts as a table. The decoding and encoding methods fall back in the same
    // way and have to agree with this.
    default:
        return {RCPDU_REG_TABLE_INSERT_PDU, RCPDU_REG_TABLE_UPDATE_PDU, RCPDU_REG_TABLE_DELETE_PDU};
    }
}

QList<qint32> RegistryObject::drawnRowIds() const
{
    // A roster's rows are named by node ids, which must not push the counter in
    // HostedConference::drawIds() upwards.
    return m_kind == RCPDU_REG_REGISTER_ROSTER || isChannelTable() ? QList<qint32>{} : rowIds();
}

bool RegistryObject::isChannelTable() const
{
    return m_id == AUDIO_OBJ_TABLE_ID || m_id == VIDEO_OBJ_TABLE_ID || m_id == SCREENSHARING_OBJ_TABLE_ID;
}

QList<RegistryObject::Row> RegistryObject::rowsIn(const QByteArray& operation) const
{
    QList<Row> rows;
    if (m_kind == RCPDU_REG_REGISTER_ROSTER) {
        // The node id serves as both row id and owner, which lets forget() remove a roster row by
        // node id.
        for (const auto& item : decodePdu<RCRegistryRosterUpdateItemPdu>(operation).items)
            rows.append({item.nodeId, item.nodeId, item.nodeData});
    } else if (m_kind == RCPDU_REG_REGISTER_QUEUE) {
        for (const auto& item : decodePdu<RCRegistryQueueUpdateItemPdu>(operation).items)
            rows.append({item.itemId, item.owner, item.itemData, item.itemIdx.value_or(II_INVALID)});
    } else {
        for (const auto& item : decodePdu<RCRegistryTableUpdateItemPdu>(operation).items)
            rows.append({item.itemIdx, item.owner, item.itemData});
    }
    return rows;
}

QList<qint32> RegistryObject::deletedIdsIn(const QByteArray& operation) const
{
    if (m_kind == RCPDU_REG_REGISTER_ROSTER)
        return {decodePdu<RCRegistryRosterDeleteItemPdu>(operation).nodeId};
    if (m_kind == RCPDU_REG_REGISTER_QUEUE)
        return {decodePdu<RCRegistryQueueDeleteItemPdu>(operation).itemId};
    return decodePdu<RCRegistryTableDeleteItemPdu>(operation).itemIdx;
}

void RegistryObject::store(Row row)
{
    // The counter does not go back when rows are removed, so a later change always has the higher
    // revision.
    row.revision = ++m_revision;
    m_rows.insert(row.id, row);
}

void RegistryObject::remove(qint32 rowId, RCRegistryOperator& report)
{
    // A row that was not there leaves no trace in the report. Each removed row gets an operation
    // of its own, even if one request named several.
    if (!m_rows.remove(rowId))
        return;

    QByteArray operation;
    if (m_kind == RCPDU_REG_REGISTER_ROSTER)
        operation = encodePdu(RCRegistryRosterDeleteItemPdu{.nodeId = rowId});
    else if (m_kind == RCPDU_REG_REGISTER_QUEUE)
        operation = encodePdu(RCRegistryQueueDeleteItemPdu{.itemId = rowId});
    else
        operation = encodePdu(RCRegistryTableDeleteItemPdu{.itemIdx = {rowId}});
    report.add_update_obj(codes().remove, m_id, operation);
}

void RegistryObject::addRows(RCRegistryOperator& message, RCPduType_E code, const QList<Row>& rows) const
{
    // An operation without rows would still make a message, so none is added.
    if (rows.isEmpty())
        return;

    if (m_kind == RCPDU_REG_REGISTER_ROSTER) {
        RCRegistryRosterUpdateItemPdu operation;
        for (const Row& row : rows)
            operation.items.append({row.id, row.bytes});
        message.add_update_obj(code, m_id, encodePdu(operation));
    } else if (m_kind == RCPDU_REG_REGISTER_QUEUE) {
        // A queue item starts with the owner and a table item with the row id, so the two lists
        // below cannot be swapped.
        RCRegistryQueueUpdateItemPdu operation;
        for (const Row& row : rows)
            operation.items.append({row.owner, row.id, row.bytes, row.position});
        message.add_update_obj(code, m_id, encodePdu(operation));
    } else {
        RCRegistryTableUpdateItemPdu operation;
        for (const Row& row : rows)
            operation.items.append({row.id, row.owner, row.bytes});
        message.add_update_obj(code, m_id, encodePdu(operation));
    }
}

} // namespace mirvala
