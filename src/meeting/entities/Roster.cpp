#include "meeting/entities/Roster.h"

#include "foundation/Config.h"

namespace mirvala {

void Roster::insert(qint32 nodeId, const NodeRecord& record)
{
    if (record->role == NR_MASTER)
        setHost(record->nodeId, record->userId);
    else if (record->role == NR_SLAVE)
        setPresenter(record->nodeId, record->userId);
    m_records.insert(nodeId, record);
}

// An assistant who presented for a while goes back to assisting, with nobody presenting after her, so her row ends
// the presenter's role as a pupil's does. The host's role ends only with a pupil's row, or with another host's.
void Roster::update(qint32 nodeId, const NodeRecord& record)
{
    if (record->role == NR_NORMAL)
        dismissIfHost(record->nodeId);
    if (record->role == NR_NORMAL || record->role == NR_MASTER || record->role == NR_ASSISTANT)
        dismissIfPresenter(record->nodeId);
    insert(nodeId, record);
}

// The row's role does not count: a host who has reconnected leaves a stale host row behind, which goes later.
void Roster::remove(qint32 nodeId)
{
    if (!m_records.remove(nodeId))
        return;
    dismissIfHost(nodeId);
    dismissIfPresenter(nodeId);
}

void Roster::setHost(qint32 nodeId, const std::optional<QString>& userId)
{
    m_host = config().hostID = nodeId;
    config().hostUserID = userId;
}

void Roster::setPresenter(qint32 nodeId, const std::optional<QString>& userId)
{
    m_presenter = config().presenterID = nodeId;
    config().presenterUserID = userId;
}

void Roster::dismissIfHost(qint32 nodeId)
{
    if (nodeId == m_host)
        setHost(RCConst_E::INVALIDATE_NODE_ID, "");
}

void Roster::dismissIfPresenter(qint32 nodeId)
{
    if (nodeId == m_presenter)
        setPresenter(RCConst_E::INVALIDATE_NODE_ID, "");
}

} // namespace mirvala
