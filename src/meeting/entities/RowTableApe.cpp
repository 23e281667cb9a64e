/*
 * Passes row writes to the base class and turns the table's inserts, updates and deletions into
 * one event, told apart by the action text given at construction. Writing raises nothing here;
 * events come from the table handlers alone.
 */
#include "meeting/entities/RowTableApe.h"

namespace mirvala {

RowTableApe::RowTableApe(const QString& logName, qint32 sessionId, const QString& sessionName,
                         const QString& sessionTag, Table table)
    : ClassApe(logName, sessionId, sessionName, sessionTag), m_table(table)
{
}

void RowTableApe::insertRow(qint32 tableId, qint32 rowId, const std::optional<QByteArray>& bytes)
{
    // Only a missing value is held back: an empty array still counts as bytes, and 0 is a valid
    // id.
    if (rowId >= 0 && bytes)
        _insert_table_item(tableId, rowId, *bytes, false);
}

void RowTableApe::updateRow(qint32 tableId, qint32 rowId, const std::optional<QByteArray>& bytes)
{
    if (rowId >= 0 && bytes)
        _update_table_item(tableId, rowId, *bytes, false);
}

void RowTableApe::_on_table_insert(qint32 objectId, qint32, qint32 rowId, const QByteArray& bytes)
{
    raise(objectId, {m_table.inserted, rowId, bytes});
}

void RowTableApe::_on_table_update(qint32 objectId, qint32, qint32 rowId, const QByteArray& bytes)
{
    raise(objectId, {m_table.updated, rowId, bytes});
}

void RowTableApe::_on_table_delete(qint32 objectId, qint32 rowId)
{
    raise(objectId, {m_table.deleted, rowId});
}

void RowTableApe::raise(qint32 objectId, RowChange change)
{
    // Changes to an object other than the configured table are dropped silently.
    if (objectId == m_table.id)
        _notify(m_table.event, std::move(change));
}

} // namespace mirvala
