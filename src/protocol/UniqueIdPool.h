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

    /// How many ranges have been kept so far: a mark for retireBefore().
    qint64 added() const { return m_added; }
    /// Gives up the ranges kept before `mark`, as soon as one kept since is there to take their place, so that the
    /// pool runs no drier than it was.
    void retireBefore(qint64 mark);

private:
    void dropRetired();
    bool isSpent(qint32 id) const;

    struct Range {
        qint32 start;
        qint32 end;
        qint64 order;
        /// Where the range ended when it was kept.
        qint32 top;
    };
    QList<Range> m_ranges;
    /// Ranges taken up whole, until they are retired.
    QList<Range> m_used;
    /// The ids taken from retired ranges: a server that hands them out again hands out ids of rows already made.
    QList<Range> m_spent;
    qint64 m_added = 0;
    qint64 m_retiredBefore = 0;
};

} // namespace mirvala
