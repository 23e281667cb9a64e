#include "protocol/UniqueIdPool.h"

namespace mirvala {

void UniqueIdPool::add(qint32 start, qint32 end)
{
    // A negative id means "none" to the entities.
    if (0 <= start && start < end)
        m_ranges.append({start, end});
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

qint64 UniqueIdPool::size() const
{
    qint64 count = 0;
    for (const Range& range : m_ranges)
        count += range.end - range.start;
    return count;
}

} // namespace mirvala
