// Writes the two messages that carry another message: the envelope and a registry object item.
//
// The servers are used to seeing the carrier with its payload field empty, followed by that field
// once more with the payload. A reader keeps the last occurrence, so decodePdu() reads both forms.
#pragma once

#include "protocol/pdu/RegistryPdus.h"
#include "protocol/pdu/SessionPdus.h"

namespace mirvala {

QByteArray encodeCarrier(RCSendDataPdu envelope);
QByteArray encodeCarrier(RCRegistryUpdateObjPdu item);

} // namespace mirvala
