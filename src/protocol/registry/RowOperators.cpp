#include "protocol/registry/RowOperators.h"

#include "foundation/Log.h"

namespace mirvala {

RCRegistryTableOperator::RCRegistryTableOperator(RCTableOperatorType_E kind) : _operator_type(kind) {}

void RCRegistryTableOperator::add_item(qint32 rowId, qint32 owner, const std::optional<QByteArray>& bytes)
{
    if (_operator_type == TOT_DELETE) {
        _deletion.itemIdx.append(rowId);
    } else if (bytes) {
        _rows.items.append({rowId, owner, *bytes});
    } else {
        Log("RCRegistryTableOperator")
            .error(QString("RCRegistryTableOperator::add_item channel_data is null with operator_type:%1")
                       .arg(int(_operator_type)));
    }
}

qsizetype RCRegistryTableOperator::item_size() const
{
    return _operator_type == TOT_DELETE ? _deletion.itemIdx.size() : _rows.items.size();
}

RCRegistryTableItemPdu RCRegistryTableOperator::get_item(qsizetype index) const
{
    if (_operator_type == TOT_DELETE)
        return {_deletion.itemIdx.at(index), 0, {}};
    return _rows.items.at(index);
}

QByteArray RCRegistryTableOperator::pack() const
{
    return _operator_type == TOT_DELETE ? encodePdu(_deletion) : encodePdu(_rows);
}

void RCRegistryTableOperator::unpack(const QByteArray& bytes)
{
    if (_operator_type == TOT_DELETE)
        decodePdu(bytes, _deletion);
    else
        decodePdu(bytes, _rows);
}

RCRegistryRosterOperator::RCRegistryRosterOperator(RCRosterOperatorType_E kind, qint32 deleteNodeId)
    : _operator_type(kind)
{
    if (kind == ROT_DELETE)
        _deletion.nodeId = deleteNodeId;
}

void RCRegistryRosterOperator::add_item(qint32 nodeId, const QByteArray& bytes)
{
    if (_operator_type != ROT_DELETE)
        _rows.items.append({nodeId, bytes});
}

QByteArray RCRegistryRosterOperator::pack() const
{
    return _operator_type == ROT_DELETE ? encodePdu(_deletion) : encodePdu(_rows);
}

void RCRegistryRosterOperator::unpack(const QByteArray& bytes)
{
    if (_operator_type == ROT_DELETE)
        decodePdu(bytes, _deletion);
    else
        decodePdu(bytes, _rows);
}

RCRegistryQueueOperator::RCRegistryQueueOperator(RCQueueOperatorType_E kind, qint32 deleteItemId) : _operator_type(kind)
{
    if (kind == TOT_DELETE)
        _deletion.itemId = deleteItemId;
}

void RCRegistryQueueOperator::add_item(qint32 owner, qint32 itemId, const QByteArray& bytes, qint32 position)
{
    if (_operator_type != TOT_DELETE)
        _rows.items.append({owner, itemId, bytes, position});
}

RCQueueNode_T RCRegistryQueueOperator::get_item(qsizetype index) const
{
    const auto& item = _rows.items.at(index);
    return {item.itemId, item.owner, item.itemIdx.value_or(II_INVALID), item.itemData};
}

QByteArray RCRegistryQueueOperator::pack() const
{
    return _operator_type == TOT_DELETE ? encodePdu(_deletion) : encodePdu(_rows);
}

void RCRegistryQueueOperator::unpack(const QByteArray& bytes)
{
    if (_operator_type == TOT_DELETE)
        decodePdu(bytes, _deletion);
    else
        decodePdu(bytes, _rows);
}

} // namespace mirvala
