// The envelope of every frame, and the messages that join a conference, a session or a channel.
#pragma once

#include "protocol/pdu/PduCodec.h"
#include "protocol/pdu/PduCodes.h"

#include <QList>
#include <QString>

#include <optional>

namespace mirvala {

struct RCSendDataPdu {
    qint32 type = PDU_UNSET;
    qint32 subType = PDU_UNSET; ///< Says which message `data` holds.
    qint32 initiator = 0;
    qint32 confId = 0;
    qint32 sessionId = 0;
    qint32 channelId = 0;
    bool upward = false;
    bool reliability = false;
    qint32 priority = PDU_UNSET;
    QByteArray data;
    qint32 peer = 0; ///< The addressed node; 0 for none.
    qint32 seg = PDU_UNSET;
    qint32 totalSize = 0;
    qint32 siteId = 0;

    // Filled only in the conference join request.
    std::optional<QString> userId = QString();
    QString userName;
    std::optional<QString> userRole = QString();
    QString deviceType;
    QString site;
};

struct RCConferenceDescriptorPdu {
    qint32 id = 0;
    QByteArray name;
    QByteArray description;
    qint32 mode = 0;
    QString password;
    qint32 capacity = 0;
    QByteArray userData;
};

struct RCConferenceJoinRequestPdu {
    qint32 type = PDU_UNSET;
    qint32 initiator = 0;
    qint32 nodeType = PDU_UNSET;
    std::optional<RCConferenceDescriptorPdu> confDesc;
};

struct RCConferenceJoinResponsePdu {
    qint32 type = PDU_UNSET;
    qint32 confId = 0;
    qint32 result = PDU_UNSET;
    std::optional<RCConferenceDescriptorPdu> confDesc;
};

struct RCConferenceLeaveRequestPdu {
    qint32 type = PDU_UNSET;
    qint32 reason = PDU_UNSET;
};

struct RCSessionJoinRequestPdu {
    qint32 type = PDU_UNSET;
    qint32 id = 0;
    QString name;
    QString tag;
    QByteArray sessionData; ///< An RCAdapterPdu that registers the session's objects.
};

struct RCSessionJoinResponsePdu {
    qint32 type = PDU_UNSET;
    qint32 id = 0;
    QByteArray responseData;
};

struct RCChannelJoinRequestPdu {
    qint32 type = PDU_UNSET;
    qint32 initiator = 0;
    qint32 channelId = 0;
};

struct RCChannelJoinResponsePdu {
    qint32 type = PDU_UNSET;
    qint32 initiator = 0;
    qint32 requestedChannelId = 0;
    qint32 result = PDU_UNSET;
};

struct RCChannelLeaveRequestPdu {
    qint32 type = PDU_UNSET;
    qint32 initiator = 0;
    QList<qint32> channelIds;
};

} // namespace mirvala
