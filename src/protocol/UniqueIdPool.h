// The conference-wide ids that this node has drawn from the server's counter and not used yet.
#pragma once

#include <QList>

#include <optional>

namespace mirvala {

class UniqueIdPool {
public:
    /// Keeps the ids from `start` up to, but not including, `end`. They are used after the older ones.
    void add(qint32 start, qint32 end);
    /// The highest id of the oldest range.
    std::optional<qint32> take();
    qint64 size() const;

private:
    struct Range {
        qint32 start;
        qint32 end;
    };
    QList<Range> m_ranges;
};

} // namespace mirvala
