// Everybody in the class, kept in the order of the participant list at logarithmic cost for each change.
#pragma once

#include "meeting/entities/Roster.h"
#include "runtime/Clock.h"

#include <QSet>

#include <map>

namespace mirvala {

/// The order is: role descending, in a large class status descending, earlier raised hand, node id. A small class
/// leaves the status out so that rows do not jump whenever a microphone goes on.
///
/// A hand's time comes from its raiser's computer, whose clock may be hours or years off; so the hands that go up while
/// the list looks on stand in the order in which they reached it, behind those already up when their nodes were first
/// seen, which only their times can order.
class SortedRoster {
public:
    static constexpr int THRESHOLD_OF_AUTO_SORT = 15;

    int size() const { return int(m_records.size()); }
    NodeRecord find(int nodeId) const;
    /// The first records in order, at most `count`.
    QList<NodeRecord> first(int count) const;
    QList<NodeRecord> all() const { return first(size()); }
    NodeRecord lastWithRole(int role) const;
    int countWithStatus(RCNodeStatus_E bit) const;

    /// Adds the record, in place of any other of its node.
    void put(const NodeRecord& record);
    void remove(int nodeId);
    /// Empties the list, keeping the places of the raised hands for the nodes that come back.
    void clear();
    /// Changes a listed node's status. Its record keeps its place until the next sort().
    void setStatus(int nodeId, RCNodeStatus_E bit, bool on);
    /// Brings the order up to date with the size of the class and with setStatus().
    void sort();

private:
    struct Raise {
        qint64 order = 0;
        qint32 handUpTime = 0;
    };
    /// Clocks this close are taken to agree; the link's delay is well below it, a clock set by hand rarely is.
    static constexpr Millis AGREEING_CLOCKS = 10s;
    /// Puts every hand seen going up behind those that were up when their nodes came.
    static constexpr qint64 ARRIVALS = qint64(1) << 40;
    qint64 raiseOrder(const RCNodeInfoRecordPdu& record);
    /// The calendar's milliseconds at the elapsed time 0, read once, at the given elapsed time.
    qint64 calendarAtStart(qint64 elapsed);
    qint32 raisedSinceStart(qint32 handUpTime);
    void unrank(int nodeId);

    struct Rank {
        qint64 negatedRole = 0;
        qint64 negatedStatus = 0;
        qint64 raiseOrder = 0;
        qint32 raisedSinceStart = 0;
        qint32 nodeId = 0;

        auto operator<=>(const Rank&) const = default;
    };

    std::map<Rank, NodeRecord> m_records;
    QHash<int, Rank> m_ranks; // by node id
    QSet<int> m_misplaced;
    QHash<int, Raise> m_raises;              // by node id, of raised hands only
    std::optional<qint64> m_calendarAtStart; // the calendar's milliseconds at the elapsed time 0
    bool m_ordersByStatus = false;
};

} // namespace mirvala
