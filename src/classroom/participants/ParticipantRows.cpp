/*
 * Turns each new list of records into the removals, insertions, moves and changes that lead to it,
 * so that a Qt view keeps its delegates. Rows that are gone leave first, then one walk settles the
 * positions from the top. The index from node to position is dropped at each such step and rebuilt
 * on demand. Reading a look through data() also stores it, and refreshAll() compares against that.
 */
#include "classroom/participants/ParticipantRows.h"

#include <QSet>

namespace mirvala {

int ParticipantRows::positionOf(int nodeId) const
{
    if (m_positions.isEmpty()) {
        m_positions.reserve(m_rows.size());
        for (int position = 0; position < size(); ++position)
            m_positions.insert(m_rows[position]->nodeId, position);
    }
    return m_positions.value(nodeId, -1);
}

NodeRecord ParticipantRows::recordOf(int nodeId) const
{
    const int position = positionOf(nodeId);
    return position < 0 ? nullptr : m_rows[position];
}

// One pass in the new order. Where the row in place is not the one wanted, either it has moved further down (the
// next row is the one wanted) or the wanted one comes up from below; both cost one move, so a participant who
// changes places costs one move whichever way they go.
void ParticipantRows::assign(const QList<NodeRecord>& rows)
{
    // Each node may occur only once in the new list, since rows are matched by node.
    QHash<int, int> wanted;
    wanted.reserve(rows.size());
    for (int position = 0; position < rows.size(); ++position)
        wanted.insert(rows[position]->nodeId, position);

    // Backwards, so that a removal does not shift the rows still to be checked.
    for (int position = size() - 1; position >= 0; --position) {
        if (const int nodeId = m_rows[position]->nodeId; !wanted.contains(nodeId)) {
            beginRemoveRows({}, position, position);
            m_rows.removeAt(position);
            // Before the end call, whose signal may lead a listener to ask for a position.
            forgetPositions();
            m_shownLooks.remove(nodeId);
            endRemoveRows();
        }
    }

    QList<int> changed;
    for (int position = 0; position < rows.size();) {
        const NodeRecord& record = rows[position];
        if (position < size() && m_rows[position]->nodeId == record->nodeId) {
            if (m_rows[position] != record) {
                m_rows[position] = record;
                // Reported only after the walk. Later steps touch only rows below this one, so the
                // position stays right.
                changed.append(position);
            }
            ++position;
            continue;
        }
        const int from = positionOf(record->nodeId);
        if (from < 0) {
            // Runs before the insertion is announced, as a view may read the new row at once.
            m_source.taken(*record);
            beginInsertRows({}, position, position);
            m_rows.insert(position, record);
            forgetPositions();
            endInsertRows();
            ++position;
            continue;
        }
        // Rows above already match, so the wanted one lies further down and this position exists.
        // A move does not advance the walk: the next round checks the row again and takes its new
        // record.
        const int displaced = m_rows[position]->nodeId;
        const bool movedDown = position + 1 < size() && m_rows[position + 1]->nodeId == record->nodeId;
        if (movedDown) {
            // Capped because rows still to be inserted are not counted yet: from 1, 2, 3 to 2, 9,
            // 3, 1, node 1 is wanted at 3 but moves to 2, and inserting 9 pushes it to 3.
            const int to = std::min(int(wanted.value(displaced)), size() - 1);
            // Qt counts the destination before the row is taken out, hence one more than the final
            // index when moving down.
            beginMoveRows({}, position, position, {}, to + 1);
            m_rows.move(position, to);
        } else {
            beginMoveRows({}, from, from, {}, position);
            m_rows.move(from, position);
        }
        forgetPositions();
        endMoveRows();
    }
    for (const int position : changed) {
        m_source.taken(*m_rows[position]);
        emit dataChanged(index(position), index(position));
    }
}

void ParticipantRows::refreshAll()
{
    for (int position = 0; position < size(); ++position) {
        const RCNodeInfoRecordPdu& record = *m_rows[position];
        // A row that no delegate has read yet is read afresh when one is made for it.
        const auto shown = m_shownLooks.constFind(record.nodeId);
        if (shown != m_shownLooks.cend() && *shown != m_source.look(record))
            emit dataChanged(index(position), index(position), {LookRole});
    }
}

void ParticipantRows::refresh(int nodeId, Role role)
{
    if (const int position = positionOf(nodeId); position >= 0)
        emit dataChanged(index(position), index(position), {role});
}

QVariant ParticipantRows::data(const QModelIndex& at, int role) const
{
    if (!at.isValid() || at.row() >= size())
        return {};
    const RCNodeInfoRecordPdu& record = *m_rows[at.row()];
    switch (role) {
    case LookRole:
        // Only a read updates the stored look, so a reported row that nobody reads again is
        // reported at the next refreshAll() too, while it still differs.
        return m_shownLooks[record.nodeId] = m_source.look(record);
    case MicStepRole:
        return m_source.micStep(record.nodeId);
    case NodeRole:
        return record.nodeId;
    default:
        return {};
    }
}

QHash<int, QByteArray> ParticipantRows::roleNames() const
{
    return {{LookRole, "look"}, {MicStepRole, "micStep"}, {NodeRole, "nodeId"}};
}

} // namespace mirvala
