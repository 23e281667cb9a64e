// The tab, page and drawing rows that this node wrote last, kept so that a server that restarts gets them back.
#pragma once

#include "meeting/entities/RCConferenceApe.h"

#include <QPointer>

#include <deque>
#include <map>
#include <set>

namespace mirvala {

class MeetingConnection;

/// These rows belong to nobody and live on the conference server for the conference's life: nobody writes them
/// again, so a server that has restarted would show whoever enters afterwards no tabs, pages or drawings. Each node
/// keeps the rows of which it wrote the latest version, and at each join writes again those that the server no
/// longer holds. A row that another node changed or deleted afterwards is that node's affair. When some of the
/// classmates of the lost link are still in the class, the server has kept its rows, and a row that it misses was
/// deleted while this node was away.
class OwnRows : public QObject {
public:
    explicit OwnRows(MeetingConnection& connection) : m_connection(connection) {}

    /// Follows each entity of each join.
    void watch(RCApe& entity);
    /// The classmates of a link that is going down.
    void linkGoesDown();

    /// Whether this node holds the latest version of a row, for the tests.
    bool keeps(qint32 tableId, qint32 rowId) const { return m_rows.contains({tableId, rowId}); }

private:
    using Key = std::pair<qint32, qint32>; ///< table id, row id
    struct Row {
        QByteArray bytes;
        /// What this node has written and the server not yet handed back, oldest first.
        std::deque<QByteArray> inFlight;
    };

    void sent(const TableRowChange& change);
    void reported(const TableRowChange& change);
    void described(RCApe& entity);
    void judgeServer();
    void restore(RCApe& entity);

    MeetingConnection& m_connection;
    std::map<Key, Row> m_rows;
    /// What the server has reported to this join.
    std::set<Key> m_held;
    QSet<qint32> m_classmatesBefore;
    QPointer<RCConferenceApe> m_classmatesOf;
    std::optional<bool> m_serverLostRows;
    /// Sessions described before the roster was.
    QList<QPointer<RCApe>> m_waiting;
    Log m_log{"MeetingProxy"};
};

} // namespace mirvala
