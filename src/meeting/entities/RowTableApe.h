// The base of the chat, document and media entities, whose rows belong to nobody and mean nothing to the entity.
#pragma once

#include "meeting/entities/ClassApe.h"

namespace mirvala {

/// Raises one event for every change of its table, the node's own changes included.
class RowTableApe : public ClassApe {
protected:
    struct Table {
        qint32 id;
        Topic<RowChange> event;
        // The event's action for each kind of change.
        const char* inserted;
        const char* updated;
        const char* deleted;
    };

    RowTableApe(const QString& logName, qint32 sessionId, const QString& sessionName, const QString& sessionTag,
                Table table);

    // Nothing is sent for a negative id or without bytes.
    void insertRow(qint32 tableId, qint32 rowId, const std::optional<QByteArray>& bytes);
    void updateRow(qint32 tableId, qint32 rowId, const std::optional<QByteArray>& bytes);

private:
    void _on_table_insert(qint32 objectId, qint32 owner, qint32 rowId, const QByteArray& bytes) override;
    void _on_table_update(qint32 objectId, qint32 owner, qint32 rowId, const QByteArray& bytes) override;
    void _on_table_delete(qint32 objectId, qint32 rowId) override;
    void raise(qint32 objectId, RowChange change);

    Table m_table;
};

} // namespace mirvala
