// What the conference session knows of its conference and of its own node.
#pragma once

#include "protocol/pdu/DataPdus.h"

#include <memory>

namespace mirvala {

struct RCConferenceRecord_T {
    std::optional<QString> _conference_id;
    qint32 _capacity = 0;
    qint32 _mode = 0;
    qint32 _top_node_id = 0; ///< The node that requests to the server are addressed to.
    qint32 _top_node_port = 0;
    QString _conference_name; ///< As the server gives it: in the URL form of Base64.
    QString _description;
    QString _password;
    QString _top_node_addr;
    QByteArray _user_data;
};

struct RCMeetingInfo_T {
    /// The own roster record, which the conference entity holds and changes too.
    std::shared_ptr<RCNodeInfoRecordPdu> self = std::make_shared<RCNodeInfoRecordPdu>();
    RCConferenceRecord_T info;
};

} // namespace mirvala
