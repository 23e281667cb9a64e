#include "meeting/proxies/OwnRows.h"

#include "meeting/proxies/MeetingConnection.h"

namespace mirvala {

using namespace RCApeEvent;
using namespace RCConst_E;

namespace {

struct KeptTable {
    qint32 sessionId;
    qint32 tableId;
};

// The vote, quiz and record rows of the conference table have an owner and a keeper of their own (ClassRequests);
// only rows of nobody's are reported as sent.
constexpr KeptTable KEPT_TABLES[] = {
    {CONFERENCE_SESSION_ID, CONFERENCE_OBJ_TABLE_ID},
    {DOCSHARING_SESSION_ID, DOCSHARING_OBJ_TABLE_ID},
    {DOCSHARING_SESSION_ID, DOCSHARING_OBJ_TABLE_ID_H5},
    {WHITEBOARD_SESSION_ID, WHITEBOARD_OBJ_TABLE_ID},
};

bool isKept(qint32 tableId)
{
    return std::ranges::find(KEPT_TABLES, tableId, &KeptTable::tableId) != std::end(KEPT_TABLES);
}

bool belongsTo(qint32 tableId, qint32 sessionId)
{
    return std::ranges::any_of(
        KEPT_TABLES, [&](const KeptTable& table) { return table.tableId == tableId && table.sessionId == sessionId; });
}

} // namespace

void OwnRows::watch(RCApe& entity)
{
    if (entity.session_id() == CONFERENCE_SESSION_ID) {
        m_held.clear();
        m_serverLostRows.reset();
        m_waiting.clear();
    }
    entity.listen(E_TABLE_ROW_SENT, this, &OwnRows::sent);
    entity.listen(E_TABLE_ROW_REPORTED, this, &OwnRows::reported);
    entity.listen(E_SESSION_DESCRIBED, this, [this, &entity] { described(entity); });
}

void OwnRows::linkGoesDown()
{
    // Nothing in flight outlives its link.
    for (auto& [key, row] : m_rows)
        row.inFlight.clear();
    // A failed attempt to come back reports a lost link too: the classmates are those of the last join.
    const auto& conference = m_connection.entities().conference;
    if (!conference || conference.get() == m_classmatesOf)
        return;
    m_classmatesOf = conference.get();
    m_classmatesBefore.clear();
    const qint32 self = m_connection.conference().node_id();
    for (const qint32 nodeId : conference->node_ids()) {
        if (nodeId != self)
            m_classmatesBefore.insert(nodeId);
    }
}

void OwnRows::sent(const TableRowChange& change)
{
    if (!isKept(change.tableId))
        return;
    const Key key{change.tableId, change.rowId};
    if (!change.bytes) {
        m_rows.erase(key);
        return;
    }
    Row& row = m_rows[key];
    row.bytes = *change.bytes;
    row.inFlight.push_back(*change.bytes);
}

// The server hands this node its own writes back in the order in which it took them. A version that is not the next
// of them came from another node: it is the latest unless some of this node's are still on their way.
void OwnRows::reported(const TableRowChange& change)
{
    const Key key{change.tableId, change.rowId};
    if (change.bytes)
        m_held.insert(key);
    else
        m_held.erase(key);

    const auto kept = m_rows.find(key);
    if (kept == m_rows.end())
        return;
    Row& row = kept->second;
    if (!change.bytes) {
        m_rows.erase(kept);
    } else if (!row.inFlight.empty()) {
        if (row.inFlight.front() == *change.bytes)
            row.inFlight.pop_front();
    } else if (row.bytes != *change.bytes) {
        m_rows.erase(kept);
    }
}

void OwnRows::described(RCApe& entity)
{
    if (entity.session_id() == CONFERENCE_SESSION_ID)
        judgeServer();
    if (!m_serverLostRows) {
        m_waiting.append(&entity);
        return;
    }
    restore(entity);
}

void OwnRows::judgeServer()
{
    const auto& conference = m_connection.entities().conference;
    const QList<qint32> present = conference ? conference->node_ids() : QList<qint32>{};
    m_serverLostRows =
        std::ranges::none_of(present, [this](qint32 nodeId) { return m_classmatesBefore.contains(nodeId); });
    for (const QPointer<RCApe>& waiting : std::exchange(m_waiting, {})) {
        if (waiting)
            restore(*waiting);
    }
}

void OwnRows::restore(RCApe& entity)
{
    for (auto kept = m_rows.begin(); kept != m_rows.end();) {
        const auto& [key, row] = *kept;
        if (!belongsTo(key.first, entity.session_id()) || m_held.contains(key)) {
            ++kept;
        } else if (!*m_serverLostRows) {
            kept = m_rows.erase(kept);
        } else {
            m_log.info(
                QString("OwnRows, the server lost row %1 of table %2: written again").arg(key.second).arg(key.first));
            // Writing puts the bytes in flight, and so changes no entry but this one.
            entity.rewrite_table_item(key.first, key.second, QByteArray(row.bytes));
            ++kept;
        }
    }
}

} // namespace mirvala
