// Builds or reads one adapter message, the container of all registry traffic.
#pragma once

#include "protocol/pdu/RegistryPdus.h"

namespace mirvala {

class RCRegistryOperator {
public:
    void add_register_key(qint32 id, const QString& name, const QString& tag, const QByteArray& data = {});
    void add_register_obj(RCPduType_E kind, qint32 objectId, const QString& name, const QString& tag, qint32 owner = 0,
                          const QByteArray& data = {});

    /// `operation` is what a table, roster or queue operator has packed.
    void add_update_obj(RCPduType_E subType, qint32 objectId, const QByteArray& operation);
    void add_request_obj(RCPduType_E subType, qint32 objectId, const QByteArray& request);
    void add_response_obj(RCPduType_E subType, qint32 objectId, const QByteArray& response);

    /// Nothing when there is no item to send.
    std::optional<QByteArray> pack() const;

    /// Appends the items of a received message. Throws DecodeError, as the item getters do.
    void unpack(const QByteArray& bytes);

    qsizetype item_size() const { return _adapter_pdu.item.size(); }
    qint32 get_item_type(qsizetype index) const { return _adapter_pdu.item.at(index).type; }
    QByteArray get_item_data(qsizetype index) const { return _adapter_pdu.item.at(index).itemData; }

    // Each gives nothing for an item of another type.
    std::optional<RCRegistryUpdateObjPdu> get_update_obj_item(qsizetype index) const;
    std::optional<RCRegistryRequestObjPdu> get_request_obj_item(qsizetype index) const;
    std::optional<RCRegistryResponseObjPdu> get_response_obj_item(qsizetype index) const;

private:
    void addObjectItem(RCPduType_E type, RCPduType_E subType, qint32 objectId, const QByteArray& data);
    std::optional<RCRegistryUpdateObjPdu> objectItem(qsizetype index, RCPduType_E type) const;

    RCAdapterPdu _adapter_pdu;
};

} // namespace mirvala
