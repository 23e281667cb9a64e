#include "protocol/registry/RCRegistryOperator.h"

#include "protocol/pdu/CarrierPdus.h"

namespace mirvala {

void RCRegistryOperator::add_register_key(qint32 id, const QString& name, const QString& tag, const QByteArray& data)
{
    const RCRegistryRegisterKeyPdu key{.id = id, .name = name, .tag = tag, .userData = data};
    _adapter_pdu.item.append({RCPDU_REG_REGISTER_KEY, encodePdu(key)});
}

void RCRegistryOperator::add_register_obj(RCPduType_E kind, qint32 objectId, const QString& name, const QString& tag,
                                          qint32 owner, const QByteArray& data)
{
    const RCRegistryRegisterObjPdu object{kind, objectId, name, tag, owner, data};
    _adapter_pdu.item.append({RCPDU_REG_REGISTER_OBJ, encodePdu(object)});
}

void RCRegistryOperator::add_update_obj(RCPduType_E subType, qint32 objectId, const QByteArray& operation)
{
    addObjectItem(RCPDU_REG_UPDATE_OBJ, subType, objectId, operation);
}

void RCRegistryOperator::add_request_obj(RCPduType_E subType, qint32 objectId, const QByteArray& request)
{
    addObjectItem(RCPDU_REG_REQUEST_OBJ, subType, objectId, request);
}

void RCRegistryOperator::add_response_obj(RCPduType_E subType, qint32 objectId, const QByteArray& response)
{
    addObjectItem(RCPDU_REG_RESPONSE_OBJ, subType, objectId, response);
}

std::optional<QByteArray> RCRegistryOperator::pack() const
{
    if (_adapter_pdu.item.isEmpty())
        return std::nullopt;
    return encodePdu(_adapter_pdu);
}

void RCRegistryOperator::unpack(const QByteArray& bytes)
{
    decodePdu(bytes, _adapter_pdu);
}

std::optional<RCRegistryUpdateObjPdu> RCRegistryOperator::get_update_obj_item(qsizetype index) const
{
    return objectItem(index, RCPDU_REG_UPDATE_OBJ);
}

std::optional<RCRegistryRequestObjPdu> RCRegistryOperator::get_request_obj_item(qsizetype index) const
{
    return objectItem(index, RCPDU_REG_REQUEST_OBJ);
}

std::optional<RCRegistryResponseObjPdu> RCRegistryOperator::get_response_obj_item(qsizetype index) const
{
    return objectItem(index, RCPDU_REG_RESPONSE_OBJ);
}

void RCRegistryOperator::addObjectItem(RCPduType_E type, RCPduType_E subType, qint32 objectId, const QByteArray& data)
{
    const RCRegistryUpdateObjPdu item{.subType = subType, .objId = objectId, .userData = data};
    _adapter_pdu.item.append({type, encodeCarrier(item)});
}

std::optional<RCRegistryUpdateObjPdu> RCRegistryOperator::objectItem(qsizetype index, RCPduType_E type) const
{
    if (get_item_type(index) != type)
        return std::nullopt;
    return decodePdu<RCRegistryUpdateObjPdu>(get_item_data(index));
}

} // namespace mirvala
