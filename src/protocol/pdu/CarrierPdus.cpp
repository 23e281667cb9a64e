#include "protocol/pdu/CarrierPdus.h"

#include "protocol/wire/registry.pb.h"
#include "protocol/wire/session.pb.h"

#include <utility>

namespace mirvala {

QByteArray encodeCarrier(RCSendDataPdu envelope)
{
    wire::RCSendDataPdu payloadOnly;
    payloadOnly.set_data(std::exchange(envelope.data, {}).toStdString());
    return encodePdu(envelope) + QByteArray::fromStdString(payloadOnly.SerializeAsString());
}

QByteArray encodeCarrier(RCRegistryUpdateObjPdu item)
{
    wire::RCRegistryUpdateObjPdu payloadOnly;
    payloadOnly.set_user_data(std::exchange(item.userData, {}).toStdString());
    return encodePdu(item) + QByteArray::fromStdString(payloadOnly.SerializeAsString());
}

} // namespace mirvala
