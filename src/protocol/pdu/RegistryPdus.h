// The messages that register and change a conference's rosters, tables, queues and counters.
#pragma once

#include "protocol/pdu/PduCodec.h"
#include "protocol/pdu/PduCodes.h"

#include <QList>
#include <QString>

#include <optional>

namespace mirvala {

enum RCItemIndex_E : qint32 { II_INVALID = 65535 };

struct RCAdapterItemPdu {
    qint32 type = PDU_UNSET;
    QByteArray itemData;
};

/// The container of all registry traffic.
struct RCAdapterPdu {
    qint32 type = PDU_UNSET;
    QList<RCAdapterItemPdu> item;
};

struct RCRegistryRegisterKeyPdu {
    qint32 type = PDU_UNSET;
    qint32 id = 0;
    QString name;
    QString tag;
    QByteArray userData;
};

struct RCRegistryRegisterObjPdu {
    qint32 type = PDU_UNSET; ///< The kind of object: roster, counter, table or queue.
    qint32 objId = 0;
    QString name;
    QString tag;
    qint32 owner = 0;
    QByteArray userData;
};

struct RCRegistryUpdateObjPdu {
    qint32 type = PDU_UNSET;
    qint32 subType = PDU_UNSET; ///< Says which operation `userData` holds.
    qint32 objId = 0;
    QByteArray userData;
};
using RCRegistryRequestObjPdu = RCRegistryUpdateObjPdu;
using RCRegistryResponseObjPdu = RCRegistryUpdateObjPdu;

struct RCRegistryCounterRequestPdu {
    qint32 type = PDU_UNSET;
    qint32 count = 0;
};

struct RCRegistryCounterResponsePdu {
    qint32 type = PDU_UNSET;
    qint32 start = 0;
    qint32 end = 0; ///< Exclusive.
};

struct RCRegistryTableItemPdu {
    qint32 itemIdx = 0; ///< The row id.
    qint32 owner = 0;
    QByteArray itemData;
};

struct RCRegistryTableUpdateItemPdu {
    qint32 type = PDU_UNSET;
    QList<RCRegistryTableItemPdu> items;
};
using RCRegstryTableInsertItemPdu = RCRegistryTableUpdateItemPdu;

struct RCRegistryTableDeleteItemPdu {
    qint32 type = PDU_UNSET;
    QList<qint32> itemIdx;
};

struct RCRegistryRosterItemPdu {
    qint32 nodeId = 0;
    QByteArray nodeData; ///< An RCNodeInfoRecordPdu.
};

struct RCRegistryRosterUpdateItemPdu {
    qint32 type = PDU_UNSET;
    QList<RCRegistryRosterItemPdu> items;
};
using RCRegstryRosterInsertItemPdu = RCRegistryRosterUpdateItemPdu;

struct RCRegistryRosterDeleteItemPdu {
    qint32 type = PDU_UNSET;
    qint32 nodeId = 0;
};

struct RCRegistryQueueItemPdu {
    qint32 owner = 0;
    qint32 itemId = 0;
    QByteArray itemData;
    std::optional<qint32> itemIdx = 0; ///< The position in the queue.
};

struct RCRegistryQueueUpdateItemPdu {
    qint32 type = PDU_UNSET;
    QList<RCRegistryQueueItemPdu> items;
};
using RCRegstryQueueInsertItemPdu = RCRegistryQueueUpdateItemPdu;

struct RCRegistryQueueDeleteItemPdu {
    qint32 type = PDU_UNSET;
    qint32 itemId = 0;
};

} // namespace mirvala
