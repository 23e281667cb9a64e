// One roster, table or queue of a conference, and the rules by which its rows change.
#pragma once

#include "protocol/registry/RCRegistryOperator.h"

#include <QMap>

namespace mirvala {

/// Each operation notes what it did in a report for all members, or in a reply for the writer alone.
class RegistryObject {
public:
    RegistryObject(qint32 id, qint32 kind) : m_id(id), m_kind(kind) {}

    /// Updating a missing row creates it, inserting an existing row replaces it, and deleting a missing row is
    /// ignored. A channel row can be changed only by its owner; anybody else is told how it stands.
    void apply(const RCRegistryUpdateObjPdu& operation, qint32 writer, RCRegistryOperator& report,
               RCRegistryOperator& reply);

    /// Takes the first rows that every node brings along when it registers, as far as they are new.
    void addMissingRows(const RCRegistryUpdateObjPdu& operation, RCRegistryOperator& report);

    /// Removes a node from a roster, or frees its channels.
    void forget(qint32 nodeId, RCRegistryOperator& report);

    /// All rows, for a node that joins.
    void describe(RCRegistryOperator& reply) const;

    QList<qint32> rowIds() const { return m_rows.keys(); }
    /// 0 for a row of nobody's, and for a missing one.
    qint32 ownerOf(qint32 rowId) const { return m_rows.value(rowId).owner; }
    /// The nodes that have changed a row of it, in the order of their first change.
    const QList<qint32>& writers() const { return m_writers; }
    /// The rows that may be named by ids drawn from the counter: none of a roster or a channel table.
    QList<qint32> drawnRowIds() const;

private:
    struct Row {
        qint32 id = 0;
        qint32 owner = 0;
        QByteArray bytes;
        qint32 position = 0; ///< Only in a queue.
        quint64 revision = 0;
    };
    struct Codes {
        RCPduType_E insert;
        RCPduType_E update;
        RCPduType_E remove;
    };

    Codes codes() const;
    bool isChannelTable() const;
    QList<Row> rowsIn(const QByteArray& operation) const;
    QList<qint32> deletedIdsIn(const QByteArray& operation) const;
    void store(Row row);
    void remove(qint32 rowId, RCRegistryOperator& report);
    void addRows(RCRegistryOperator& message, RCPduType_E code, const QList<Row>& rows) const;

    qint32 m_id;
    qint32 m_kind;
    QMap<qint32, Row> m_rows;
    QList<qint32> m_writers;
    quint64 m_revision = 0;
};

} // namespace mirvala
