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
    const Rank rank{-qint64(record->role), m_ordersByStatus ? -qint64(record->status) : 0, raiseOrder(*record),
                    raisedSinceStart(record->handUpTime), record->nodeId};
    unrank(record->nodeId);
    m_misplaced.remove(record->nodeId);
    m_records.emplace(rank, record);
    m_ranks.insert(record->nodeId, rank);
}

// A new time on a hand that was up is a new raise, as is any raised hand of a node that the list already held. Such a
// raise is placed by the moment it arrived here; its own time only refines that, when the raiser's clock agrees with
// this one, so that hands raised within the same moment keep the order their raisers gave them.
qint64 SortedRoster::raiseOrder(const RCNodeInfoRecordPdu& record)
{
    if (record.handUpTime == RCNodeInfoRecordPdu::HAND_DOWN_TIME) {
        m_raises.remove(record.nodeId);
        return std::numeric_limits<qint64>::max();
    }
    const auto known = m_raises.constFind(record.nodeId);
    if (known != m_raises.cend() && known->handUpTime == record.handUpTime)
        return known->order;
    qint64 order = 0;
    if (m_ranks.contains(record.nodeId)) {
        // The calendar is read once, so that the order of two agreeing times is exactly theirs. Both times are cut to
        // 32 bits, so their difference is taken in 32 bits too.
        const qint64 arrival = Clock::elapsed().count();
        const qint32 skew = qint32(quint32(record.handUpTime) - quint32(calendarAtStart(arrival) + arrival));
        const bool agrees = std::abs(qint64(skew)) <= AGREEING_CLOCKS.count();
        order = ARRIVALS + arrival + (agrees ? skew : 0);
    }
    m_raises.insert(record.nodeId, {order, record.handUpTime});
    return order;
}

qint64 SortedRoster::calendarAtStart(qint64 elapsed)
{
    if (!m_calendarAtStart)
        m_calendarAtStart = Clock::epochMillis() - elapsed;
    return *m_calendarAtStart;
}

// A hand's time is the calendar cut to 32 signed bits, which every 49.7 days runs from the largest value over to the
// smallest, so a smaller time is not always an earlier one. Told from the list's start, also in 32 bits, hands raised
// within 24 days of it keep the order in which they went up.
qint32 SortedRoster::raisedSinceStart(qint32 handUpTime)
{
    if (handUpTime == RCNodeInfoRecordPdu::HAND_DOWN_TIME)
        return std::numeric_limits<qint32>::max();
    return qint32(quint32(handUpTime) - quint32(calendarAtStart(Clock::elapsed().count())));
}

void SortedRoster::unrank(int nodeId)
{
    if (m_ranks.contains(nodeId))
        m_records.erase(m_ranks.take(nodeId));
}

void SortedRoster::remove(int nodeId)
{
    unrank(nodeId);
    m_misplaced.remove(nodeId);
    m_raises.remove(nodeId);
}

// The same nodes come back after a lost link, their hands where they were. What was kept of nodes that did not come
// back since the link before goes now; while none has come back, as when the first attempt to link again fails too,
// everything stays.
void SortedRoster::clear()
{
    if (!m_ranks.isEmpty())
        m_raises.removeIf([this](const auto& raise) { return !m_ranks.contains(raise.key()); });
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
