#include "protocol/UniqueIdPool.h"

#include <algorithm>

namespace mirvala {

void UniqueIdPool::add(qint32 start, qint32 end)
{
    // A negative id means "none" to the entities.
    if (0 <= start && start < end) {
        m_ranges.append({start, end, m_added++});
        dropRetired();
    }
}

std::optional<qint32> UniqueIdPool::take()
{
    if (m_ranges.isEmpty())
        return std::nullopt;

    Range& oldest = m_ranges.first();
    const qint32 id = --oldest.end;
    if (id == oldest.start)
        m_ranges.removeFirst();
    return id;
}

void UniqueIdPool::retireBefore(qint64 mark)
{
    m_retiredBefore = std::max(m_retiredBefore, mark);
    dropRetired();
}

void UniqueIdPool::dropRetired()
{
    const auto retired = [this](const Range& range) { return range.order < m_retiredBefore; };
    if (!std::ranges::all_of(m_ranges, retired))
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
