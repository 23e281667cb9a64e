#include "classroom/participants/SortedRoster.h"

namespace mirvala {

NodeRecord SortedRoster::find(int nodeId) const
{
    const auto rank = m_ranks.constFind(nodeId);
    return rank == m_ranks.cend() ? nullptr : m_records.at(*rank);
}

QList<NodeRecord> SortedRoster::first(int count) const
{
    QList<NodeRecord> records;
    records.reserve(std::min(count, size()));
    for (auto each = m_records.begin(); each != m_records.end() && records.size() < count; ++each)
        records.append(each->second);
    return records;
}

NodeRecord SortedRoster::lastWithRole(int role) const
{
    const auto lowerRoles = m_records.lower_bound({1 - qint64(role), std::numeric_limits<qint64>::min()});
    if (lowerRoles == m_records.begin())
        return nullptr;
    const NodeRecord& last = std::prev(lowerRoles)->second;
    return last->role == role ? last : nullptr;
}

int SortedRoster::countWithStatus(RCNodeStatus_E bit) const
{
    return int(std::ranges::count_if(m_records, [bit](const auto& each) { return each.second->status & bit; }));
}

void SortedRoster::put(const NodeRecord& record)
{
    const Rank rank{-qint64(record->role), m_ordersByStatus ? -qint64(record->status) : 0, record->handUpTime,
                    record->nodeId};
    remove(record->nodeId);
    m_records.emplace(rank, record);
    m_ranks.insert(record->nodeId, rank);
}

void SortedRoster::remove(int nodeId)
{
    if (m_ranks.contains(nodeId))
        m_records.erase(m_ranks.take(nodeId));
    m_misplaced.remove(nodeId);
}

void SortedRoster::clear()
{
    m_records.clear();
    m_ranks.clear();
    m_misplaced.clear();
}

void SortedRoster::setStatus(int nodeId, RCNodeStatus_E bit, bool on)
{
    if (const NodeRecord record = find(nodeId)) {
        record->status = on ? record->status | bit : record->status & ~bit;
        m_misplaced.insert(nodeId);
    }
}

void SortedRoster::sort()
{
    const bool isLarge = size() > THRESHOLD_OF_AUTO_SORT;
    const bool orderChanges = std::exchange(m_ordersByStatus, isLarge) != isLarge;
    for (const int nodeId : orderChanges ? m_ranks.keys() : m_misplaced.values())
        put(find(nodeId));
}

} // namespace mirvala
