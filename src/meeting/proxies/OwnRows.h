// The tab, page, drawing, shared-medium and web-page rows that this node wrote last, kept so that a server that
// restarts gets them back.
#pragma once

#include "meeting/entities/RCConferenceApe.h"

#include <QPointer>

#include <deque>
#include <map>
#include <set>

namespace mirvala {

class MeetingConnection;

/// The node that wrote a tab's row last, as the row says.
std::optional<qint32> tabWriter(const QByteArray& row);
/// The rows of the shared area and of the gifts, which every node writes, are no tabs.
bool isTab(qint32 rowId);

/// These rows belong to nobody and live on the conference server for the conference's life: nobody writes them
/// again, so a server that has restarted would show whoever enters afterwards no tabs, pages or drawings, shared
/// video and music tabs that wait for their media for good, and web tabs without their page. Of a web tab's history
/// of pages only the one that it shows is kept. Each node keeps the rows of which it wrote the latest
/// version, and at each join writes again those that the server no longer holds. A row that another node changed or
/// deleted afterwards is that node's affair. When some of the classmates of the lost link are still in the class, the
/// server has kept its rows, and a row that it misses was deleted while this node was away.
///
/// A row changed while the link is down cannot reach the server: that newer choice is kept beside, as is a drawing
/// still on its way when the link goes. A server that has kept the class's rows keeps its version, as for any request
/// made while the link is down, but for a drawing on a board or page that nobody else has changed since; one that has
/// lost them gets the newer choice, unless another node has written a version of its own since.
///
/// A tab outlives the program that wrote it last, which may have ended while the class went on: a host takes over such
/// a board, document, film or web page, with its content, and writes it back as its writer.
class OwnRows : public QObject {
public:
    explicit OwnRows(MeetingConnection& connection) : m_connection(connection) {}

    /// Follows each entity of each join.
    void watch(RCApe& entity);
    /// The classmates of a link that is going down.
    void linkGoesDown();
    /// A row of nobody's changed while nothing can be sent.
    void notSent(const TableRowChange& change);
    /// A tab that this node has closed, whether the close could be sent or not.
    void closed(qint32 tabId);
    /// Whether a row goes with a tab that this node has closed since the last join was described.
    bool isOfClosedTab(qint32 tableId, qint32 rowId) const;
    bool wasClosed(qint32 tabId) const { return m_closed.contains(tabId); }
    /// A closed tab that is open again: only a recording replayed as live once more opens a tab id twice.
    void reopened(qint32 tabId) { m_closed.erase(tabId); }
    /// The join has settled what became of those tabs.
    void forgetClosed() { m_closed.clear(); }

    /// Whether the server of this join has lost the class's rows; unknown until its conference session is described.
    std::optional<bool> serverLostRows() const { return m_serverLostRows; }
    /// The version of a row that the server of this join has reported last.
    std::optional<QByteArray> held(qint32 tableId, qint32 rowId) const
    {
        const auto row = m_held.find({tableId, rowId});
        return row != m_held.end() ? std::optional(row->second) : std::nullopt;
    }
    /// The row of the page that a web tab shows, as the server of this join holds it.
    std::optional<RCWebData_T> heldPage(qint32 tabId) const;
    /// The user of the host who was in the class when the link went, should she take a tab over after a restart that
    /// lost the class's rows: its writer had left, and it shows what it held without its writer.
    std::optional<QString> hostTakingOver(qint32 tabId) const;
    /// Whether this node holds the latest version of a row, for the tests.
    bool keeps(qint32 tableId, qint32 rowId) const { return m_rows.contains({tableId, rowId}); }

private:
    using Key = std::pair<qint32, qint32>; ///< table id, row id
    struct Row {
        QByteArray bytes;
        /// What this node has written and the server not yet handed back, oldest first.
        std::deque<QByteArray> inFlight;
    };
    struct Choice {
        QByteArray bytes;
        /// The version that the server held last that this node knows of, when the choice was made.
        std::optional<QByteArray> base;
        /// Whether a host may still write that version back as hers, having taken it over from a writer who left.
        bool takeOverAwaited = false;
    };

    void keepChoice(const Key& key, const QByteArray& bytes);
    void forgetOtherPages(const Key& page, const QString& tab, bool keepInFlight);
    void sent(const TableRowChange& change);
    void reported(RCApe& entity, const TableRowChange& change);
    void described(RCApe& entity);
    void judgeServer();
    void restore(RCApe& entity);
    void restoreChoices(RCApe& entity);
    void adoptTabsOfLeavers(RCApe& conference);
    /// Whether a host may take over a tab's version, its writer not having been among the classmates.
    bool mayBeTakenOver(const Key& key, const QByteArray& version) const;
    /// Whether another node has announced itself as the host in this join, its rows written.
    bool isHostAnnounced() const;
    /// Whether a tab shows what it held without the program that wrote it.
    bool outlivesItsWriter(const QString& type, qint32 tabId) const;
    void adoptContentOfLeavers(RCApe& entity);
    void adoptDrawingsOfLeavers(RCApe& entity);
    void adoptPagesOfLeavers(RCApe& entity);
    /// Whether the server still holds the tab of a drawing, which goes with its tab.
    bool isTabHeld(qint32 drawingId, const QByteArray& drawing) const;

    MeetingConnection& m_connection;
    std::map<Key, Row> m_rows;
    /// What the server has reported to this join.
    std::map<Key, QByteArray> m_held;
    /// The latest version that the server has reported of each row, over every join.
    std::map<Key, QByteArray> m_known;
    /// The page row that each web tab shows, by the tab's name: the one that the server reported last, over every join.
    std::map<QString, Key> m_shownPages;
    /// Changes made while the link was down.
    std::map<Key, Choice> m_notSent;
    std::set<qint32> m_closed;
    /// Those written to the server that lost its rows in this join, until they come back.
    std::map<Key, Choice> m_written;
    QSet<qint32> m_classmatesBefore;
    /// The user of a host among those classmates.
    std::optional<QString> m_hostBefore;
    /// The node ids under which this program was in the class when its links went.
    QSet<qint32> m_ownIdsBefore;
    QPointer<RCConferenceApe> m_classmatesOf;
    std::optional<bool> m_serverLostRows;
    /// How many ranges of ids this node had drawn when its link went, until the server is judged.
    std::optional<qint64> m_idsBefore;
    /// Sessions described before the roster was.
    QList<QPointer<RCApe>> m_waiting;
    Log m_log{"MeetingProxy"};
};

} // namespace mirvala
