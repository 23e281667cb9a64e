// The roster rows as the server last reported them, and which of their nodes are host and presenter.
#pragma once

#include "protocol/RCConst.h"
#include "protocol/pdu/DataPdus.h"

#include <QHash>

#include <memory>

namespace mirvala {

using NodeRecord = std::shared_ptr<RCNodeInfoRecordPdu>;

/// Keeps the ids of host and presenter in Config up to date as well.
class Roster {
public:
    void insert(qint32 nodeId, const NodeRecord& record);
    /// Unlike an insert, an update can also take a role away.
    void update(qint32 nodeId, const NodeRecord& record);
    void remove(qint32 nodeId);

    NodeRecord find(qint32 nodeId) const { return m_records.value(nodeId); }
    QList<qint32> nodeIds() const { return m_records.keys(); }
    qint32 host() const { return m_host; }
    qint32 presenter() const { return m_presenter; }

private:
    void setHost(qint32 nodeId, const std::optional<QString>& userId);
    void setPresenter(qint32 nodeId, const std::optional<QString>& userId);
    void dismissIfHost(qint32 nodeId);
    void dismissIfPresenter(qint32 nodeId);

    QHash<qint32, NodeRecord> m_records;
    qint32 m_host = RCConst_E::INVALIDATE_NODE_ID;
    qint32 m_presenter = RCConst_E::INVALIDATE_NODE_ID;
};

} // namespace mirvala
