// Build or read one insert, update or delete on a table, a roster or a queue.
#pragma once

#include "protocol/EntityRecords.h"
#include "protocol/pdu/RegistryPdus.h"

namespace mirvala {

enum RCTableOperatorType_E { TOT_INSERT = 0, TOT_UPDATE = 1, TOT_DELETE = 2 };
enum RCRosterOperatorType_E { ROT_INSERT = 0, ROT_UPDATE = 1, ROT_DELETE = 2 };
using RCQueueOperatorType_E = RCTableOperatorType_E;

class RCRegistryTableOperator {
public:
    explicit RCRegistryTableOperator(RCTableOperatorType_E kind);

    /// A delete uses only the row id. An insert or update without bytes is logged and dropped.
    void add_item(qint32 rowId, qint32 owner = 0, const std::optional<QByteArray>& bytes = {});
    qsizetype item_size() const;
    RCRegistryTableItemPdu get_item(qsizetype index) const;

    QByteArray pack() const;
    void unpack(const QByteArray& bytes);

private:
    RCTableOperatorType_E _operator_type;
    RCRegistryTableUpdateItemPdu _rows;
    RCRegistryTableDeleteItemPdu _deletion;
};

class RCRegistryRosterOperator {
public:
    explicit RCRegistryRosterOperator(RCRosterOperatorType_E kind, qint32 deleteNodeId = II_INVALID);

    /// Ignored by a delete, which names its node at construction.
    void add_item(qint32 nodeId, const QByteArray& bytes);
    qsizetype item_size() const { return _rows.items.size(); }
    RCRegistryRosterItemPdu get_item(qsizetype index) const { return _rows.items.at(index); }
    qint32 get_delete_item_id() const { return _deletion.nodeId; }

    QByteArray pack() const;
    void unpack(const QByteArray& bytes);

private:
    RCRosterOperatorType_E _operator_type;
    RCRegistryRosterUpdateItemPdu _rows;
    RCRegistryRosterDeleteItemPdu _deletion;
};

class RCRegistryQueueOperator {
public:
    explicit RCRegistryQueueOperator(RCQueueOperatorType_E kind, qint32 deleteItemId = II_INVALID);

    /// Ignored by a delete, which names its item at construction.
    void add_item(qint32 owner, qint32 itemId, const QByteArray& bytes, qint32 position);
    qsizetype item_size() const { return _rows.items.size(); }
    RCQueueNode_T get_item(qsizetype index) const;
    qint32 get_delete_item_id() const { return _deletion.itemId; }

    QByteArray pack() const;
    void unpack(const QByteArray& bytes);

private:
    RCQueueOperatorType_E _operator_type;
    RCRegistryQueueUpdateItemPdu _rows;
    RCRegistryQueueDeleteItemPdu _deletion;
};

} // namespace mirvala
