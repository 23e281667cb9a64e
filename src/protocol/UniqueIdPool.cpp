#include "protocol/UniqueIdPool.h"

#include <algorithm>

namespace mirvala {

void UniqueIdPool::add(qint32 start, qint32 end)
{
    // A negative id means "none" to the entities.
    if (0 <= start && start < end) {
        m_ranges.append({start, end, m_added++, end});
        dropRetired();
    }
}

std::optional<qint32> UniqueIdPool::take()
{
    while (!m_ranges.isEmpty()) {
        Range& oldest = m_ranges.first();
        const qint32 id = --oldest.end;
        if (id == oldest.start) {
            m_used.append({oldest.start, oldest.top, oldest.order, oldest.top});
            m_ranges.removeFirst();
        }
        if (!isSpent(id))
            return id;
    }
    return std::nullopt;
}

bool UniqueIdPool::isSpent(qint32 id) const
{
    return std::ranges::any_of(m_spent, [id](const Range& spent) { return spent.start <= id && id < spent.end; });
}

void UniqueIdPool::retireBefore(qint64 mark)
{
    m_retiredBefore = std::max(m_retiredBefore, mark);
    dropRetired();
}

void UniqueIdPool::dropRetired()
{
    const auto retired = [this](const Range& range) { return range.order < m_retiredBefore; };
    if (std::ranges::all_of(m_ranges, retired))
        return;
    // The ids already taken from a retired range may be rows of the class: the server that hands the same range out
    // again must not have them taken a second time.
    for (const Range& range : m_used) {
        if (retired(range))
            m_spent.append({range.start, range.top, range.order, range.top});
    }
    for (const Range& range : m_ranges) {
        if (retired(range) && range.end < range.top)
            m_spent.append({range.end, range.top, range.order, range.top});
    }
    m_used.removeIf(retired);
    m_ranges.removeIf(retired);
}

qint64 UniqueIdPool::size() const
{
    qint64 count = 0;
    for (const Range& range : m_ranges)
        count += range.end - range.start;
    return count;
}

} // namespace mirvala
