#include "meeting/proxies/OwnRows.h"

#include "foundation/Base64.h"
#include "foundation/Config.h"
#include "meeting/entities/RCWebSharingApe.h"
#include "meeting/entities/RCWhiteBoardApe.h"
#include "meeting/facade/Notifications.h"
#include "meeting/proxies/MeetingConnection.h"
#include "meeting/proxies/UserListProxy.h"
#include "meeting/values/RCShareDataPack.h"

namespace mirvala {

using namespace RCApeEvent;
using namespace RCConst_E;

namespace {

struct KeptTable {
    qint32 sessionId;
    qint32 tableId;
};

// The vote, quiz and record rows of the conference table have an owner and a keeper of their own (ClassRequests);
// only rows of nobody's are reported as sent.
constexpr KeptTable KEPT_TABLES[] = {
    {CONFERENCE_SESSION_ID, CONFERENCE_OBJ_TABLE_ID},
    {DOCSHARING_SESSION_ID, DOCSHARING_OBJ_TABLE_ID},
    {DOCSHARING_SESSION_ID, DOCSHARING_OBJ_TABLE_ID_H5},
    {WHITEBOARD_SESSION_ID, WHITEBOARD_OBJ_TABLE_ID},
    {MEDIA_SESSION_ID, MEDIA_OBJ_TABLE_ID},
    {WEBSHARING_SESSION_ID, WEBSHARING_OBJ_TABLE_ID},
};

bool isKept(qint32 tableId)
{
    return std::ranges::find(KEPT_TABLES, tableId, &KeptTable::tableId) != std::end(KEPT_TABLES);
}

bool belongsTo(qint32 tableId, qint32 sessionId)
{
    return std::ranges::any_of(
        KEPT_TABLES, [&](const KeptTable& table) { return table.tableId == tableId && table.sessionId == sessionId; });
}

/// The source kind of a video that the sharer's plug-in streams.
constexpr qint32 PLUGIN_VIDEO = 2;

/// What a row says when it is written again. The last record of a shared medium that plays holds a jump or a place
/// that the class has played past since: written again as it stands, it would set everybody back there. Without them
/// it still tells whoever enters what is shared and that it plays, and the one who drives it reports its place within
/// a second. A file that stands is still where its last record put it. A plug-in's stream has no place to keep, and
/// its last command, come again, would make every player of the stream connect to it anew.
QByteArray writtenAgain(qint32 tableId, const QByteArray& bytes)
{
    if (tableId != MEDIA_OBJ_TABLE_ID)
        return bytes;
    RCMediaData_T medium = RCShareDataPack::unpackMediaData(bytes);
    const bool placed = medium.type == RCMediaData_T::SEEK_TYPE || medium.type == RCMediaData_T::INIT_TYPE;
    if (placed && (medium.status & RCMediaData_T::PAUSE_STATUS) && medium.parentComponet != PLUGIN_VIDEO)
        return bytes;
    medium.type.clear();
    medium.value.clear();
    return RCShareDataPack::packMediaData(medium);
}

/// The tab of a page's row; none for a row that cannot be read, or one of another table.
std::optional<QString> pageTab(qint32 tableId, const QByteArray& bytes)
{
    if (tableId != WEBSHARING_OBJ_TABLE_ID)
        return std::nullopt;
    try {
        return ByteReader(bytes).utf();
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

} // namespace

namespace {

struct TabRowItem {
    QString type;
    std::optional<qint32> writer;
};

std::optional<TabRowItem> readTabRow(const QByteArray& row)
{
    try {
        const auto tabBar = XmlElement::parse(Base64::decodeToString(ByteReader(row).utf()));
        const XmlElement* list = tabBar ? tabBar->child("openList") : nullptr;
        const XmlElement* item = list ? list->child("item") : nullptr;
        if (!item)
            return std::nullopt;
        bool isNumber = false;
        const qint32 writer = item->value("sendID").toInt(&isNumber);
        return TabRowItem{item->value("TabType"), isNumber ? std::optional(writer) : std::nullopt};
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

/// A tab's row as this node writes it: the version is then this node's, as its sender says.
std::optional<QByteArray> writtenBy(const QByteArray& row, qint32 writer)
{
    try {
        auto tabBar = XmlElement::parse(Base64::decodeToString(ByteReader(row).utf()));
        if (!tabBar)
            return std::nullopt;
        const auto named = [](std::vector<XmlElement>& elements, const char* name) {
            const auto found = std::ranges::find(elements, QString(name), &XmlElement::name);
            return found != elements.end() ? &*found : nullptr;
        };
        XmlElement* list = named(tabBar->children, "openList");
        XmlElement* item = list ? named(list->children, "item") : nullptr;
        XmlElement* sender = item ? named(item->children, "sendID") : nullptr;
        if (!sender)
            return std::nullopt;
        sender->text = QString::number(writer);
        return ByteWriter().utf(Base64::encodeString(tabBar->toString())).data();
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

/// Whether two versions of a row show the same. A tab that a host takes over after a restart is the version that she
/// saw last, under her name as its writer: to a choice that replaced that version it is still the one replaced.
bool isSameVersion(qint32 tableId, qint32 rowId, const QByteArray& one, const QByteArray& other)
{
    if (one == other)
        return true;
    if (tableId != CONFERENCE_OBJ_TABLE_ID || !isTab(rowId))
        return false;
    const auto anonymous = writtenBy(one, 0);
    return anonymous && anonymous == writtenBy(other, 0);
}

} // namespace

std::optional<qint32> tabWriter(const QByteArray& row)
{
    const auto item = readTabRow(row);
    return item ? item->writer : std::nullopt;
}

bool isTab(qint32 rowId)
{
    return rowId != Config::SWITCH_VIDEO_SHARE_ID && rowId != Config::GIFT_STATUS_ID;
}

void OwnRows::watch(RCApe& entity)
{
    if (entity.session_id() == CONFERENCE_SESSION_ID) {
        m_held.clear();
        m_serverLostRows.reset();
        m_waiting.clear();
        m_written.clear();
    }
    // A host writes her rows back, the tabs that she takes over among them, before she announces herself: once she
    // has, no take-over of hers is still on its way.
    if (entity.session_id() == CONFERENCE_SESSION_ID) {
        entity.listen(E_UPDATE_ROSTER, this, [this](const RosterChange& change) {
            if (change.item->role != NR_MASTER || change.item->nodeId == m_connection.conference().node_id())
                return;
            for (auto& [key, choice] : m_written)
                choice.takeOverAwaited = false;
        });
    }
    entity.listen(E_TABLE_ROW_SENT, this, &OwnRows::sent);
    entity.listen(E_TABLE_ROW_REPORTED, this,
                  [this, &entity](const TableRowChange& change) { reported(entity, change); });
    entity.listen(E_SESSION_DESCRIBED, this, [this, &entity] { described(entity); });
    // A tab that goes from this node as closed while it was away, though no deletion came, is no longer the class's
    // as far as this node knows.
    entity.listen(E_TABBAR_DELETE, this, [this](qint32 tabId) { m_known.erase({CONFERENCE_OBJ_TABLE_ID, tabId}); });
}

void OwnRows::linkGoesDown()
{
    // Nothing in flight outlives its link. A drawing still on its way may have gone with it, as into a link that had
    // died unnoticed: it is judged on return as one made while the link was down.
    for (auto& [key, row] : m_rows) {
        if (key.first == WHITEBOARD_OBJ_TABLE_ID && !row.inFlight.empty())
            keepChoice(key, row.bytes);
        row.inFlight.clear();
    }
    // A failed attempt to come back reports a lost link too: the classmates are those of the last join.
    const auto& conference = m_connection.entities().conference;
    if (!conference || conference.get() == m_classmatesOf)
        return;
    m_classmatesOf = conference.get();
    m_idsBefore = m_connection.conference().unique_id_ranges();
    m_classmatesBefore.clear();
    m_hostBefore.reset();
    const qint32 self = m_connection.conference().node_id();
    m_ownIdsBefore.insert(self);
    for (const qint32 nodeId : conference->node_ids()) {
        if (nodeId == self)
            continue;
        m_classmatesBefore.insert(nodeId);
        const NodeRecord member = conference->get_node_info(nodeId);
        if (member && member->role == NR_MASTER && !UserListProxy::isGuest(member->userId) && !m_hostBefore)
            m_hostBefore = *member->userId;
    }
}

void OwnRows::notSent(const TableRowChange& change)
{
    if (!isKept(change.tableId) || !change.bytes || isOfClosedTab(change.tableId, change.rowId))
        return;
    keepChoice({change.tableId, change.rowId}, *change.bytes);
}

// The tab is gone for the user who closed it. Written back, it and its medium would come to life again for the class
// on a server that has lost them; a server that has kept them keeps its version, as for any request made while the
// link is down. A close may also go into a link that has died unnoticed. What the tab's views still report until the
// deletion comes back, or the next join tells what became of the tab, a film's place every second among them, goes
// nowhere.
void OwnRows::closed(qint32 tabId)
{
    m_closed.insert(tabId);
    std::erase_if(m_rows, [&](const auto& kept) { return isOfClosedTab(kept.first.first, kept.first.second); });
    std::erase_if(m_notSent, [&](const auto& kept) { return isOfClosedTab(kept.first.first, kept.first.second); });
}

// Web-page rows are keyed by their own ids and outlive their tab.
bool OwnRows::isOfClosedTab(qint32 tableId, qint32 rowId) const
{
    if (tableId == WHITEBOARD_OBJ_TABLE_ID && m_closed.contains(rowId >> 10))
        return true; // a page's drawing
    return tableId != WEBSHARING_OBJ_TABLE_ID && m_closed.contains(rowId);
}

void OwnRows::keepChoice(const Key& key, const QByteArray& bytes)
{
    const auto [choice, first] = m_notSent.try_emplace(key);
    if (first) {
        if (const auto known = m_known.find(key); known != m_known.end())
            choice->second.base = known->second;
    }
    choice->second.bytes = bytes;
}

void OwnRows::sent(const TableRowChange& change)
{
    if (!isKept(change.tableId))
        return;
    const Key key{change.tableId, change.rowId};
    if (!change.bytes) {
        m_rows.erase(key);
        return;
    }
    // This node's own older pages of the tab come before it, wherever the server puts them.
    if (const auto tab = pageTab(key.first, *change.bytes))
        forgetOtherPages(key, *tab, false);
    Row& row = m_rows[key];
    row.bytes = *change.bytes;
    row.inFlight.push_back(*change.bytes);
}

// A tab shows the last of its pages that the server has reported: the others are no longer what anyone sees, and
// written back behind it they would take the class back to them. A page of this node's still on its way is newer.
void OwnRows::forgetOtherPages(const Key& page, const QString& tab, bool keepInFlight)
{
    std::erase_if(m_rows, [&](const auto& kept) {
        const auto& [key, row] = kept;
        return key != page && (!keepInFlight || row.inFlight.empty()) && pageTab(key.first, row.bytes) == tab;
    });
}

// The server hands this node its own writes back in the order in which it took them. A version that is not the next
// of them came from another node: it is the latest unless some of this node's are still on their way.
void OwnRows::reported(RCApe& entity, const TableRowChange& change)
{
    const Key key{change.tableId, change.rowId};
    if (change.bytes) {
        m_held[key] = *change.bytes;
        m_known[key] = *change.bytes;
    } else {
        m_held.erase(key);
        m_known.erase(key);
    }

    // The version that a choice replaced, written again after it by the node that kept that version or by a host who
    // took it over, loses to it.
    if (const auto written = m_written.find(key); written != m_written.end() && change.bytes != written->second.bytes) {
        Choice& choice = written->second;
        if (change.bytes && change.bytes == choice.base) {
            entity.rewrite_table_item(key.first, key.second, QByteArray(choice.bytes));
            return;
        }
        // A host takes a tab over once; the same shown later under another writer is that writer's act.
        if (change.bytes && choice.takeOverAwaited &&
            isSameVersion(key.first, key.second, *change.bytes, *choice.base)) {
            choice.takeOverAwaited = false;
            entity.rewrite_table_item(key.first, key.second, QByteArray(choice.bytes));
            return;
        }
        m_written.erase(written);
    }

    if (const auto tab = change.bytes ? pageTab(key.first, *change.bytes) : std::nullopt) {
        forgetOtherPages(key, *tab, true);
        m_shownPages[*tab] = key;
    } else if (!change.bytes) {
        std::erase_if(m_shownPages, [&](const auto& shown) { return shown.second == key; });
    }
    const auto kept = m_rows.find(key);
    if (kept == m_rows.end())
        return;
    Row& row = kept->second;
    if (!change.bytes) {
        m_rows.erase(kept);
    } else if (!row.inFlight.empty()) {
        if (row.inFlight.front() == *change.bytes)
            row.inFlight.pop_front();
    } else if (row.bytes != *change.bytes) {
        m_rows.erase(kept);
    }
}

void OwnRows::described(RCApe& entity)
{
    if (entity.session_id() == CONFERENCE_SESSION_ID)
        judgeServer();
    if (!m_serverLostRows) {
        m_waiting.append(&entity);
        return;
    }
    restore(entity);
}

void OwnRows::judgeServer()
{
    const auto& conference = m_connection.entities().conference;
    const QList<qint32> present = conference ? conference->node_ids() : QList<qint32>{};
    m_serverLostRows =
        std::ranges::none_of(present, [this](qint32 nodeId) { return m_classmatesBefore.contains(nodeId); });
    // Ids that this node drew from a server that has lost the class are handed out again by the one that took its
    // place: a tab made under one of them would take the place of a classmate's.
    if (const auto idsBefore = std::exchange(m_idsBefore, std::nullopt); *m_serverLostRows && idsBefore)
        m_connection.conference().retire_unique_ids(*idsBefore);
    // The tabs taken over come before the content that goes with them.
    if (*m_serverLostRows && conference)
        adoptTabsOfLeavers(*conference);
    for (const QPointer<RCApe>& waiting : std::exchange(m_waiting, {})) {
        if (waiting)
            restore(*waiting);
    }
}

void OwnRows::restore(RCApe& entity)
{
    for (auto kept = m_rows.begin(); kept != m_rows.end();) {
        const auto& [key, row] = *kept;
        if (!belongsTo(key.first, entity.session_id()) || m_held.contains(key) || m_notSent.contains(key)) {
            ++kept;
        } else if (!*m_serverLostRows) {
            kept = m_rows.erase(kept);
        } else {
            m_log.info(
                QString("OwnRows, the server lost row %1 of table %2: written again").arg(key.second).arg(key.first));
            // Writing puts the bytes in flight, and so changes no entry but this one.
            entity.rewrite_table_item(key.first, key.second, writtenAgain(key.first, row.bytes));
            ++kept;
        }
    }
    if (*m_serverLostRows && (entity.session_id() == MEDIA_SESSION_ID || entity.session_id() == DOCSHARING_SESSION_ID))
        adoptContentOfLeavers(entity);
    if (*m_serverLostRows && entity.session_id() == WHITEBOARD_SESSION_ID)
        adoptDrawingsOfLeavers(entity);
    if (*m_serverLostRows && entity.session_id() == WEBSHARING_SESSION_ID)
        adoptPagesOfLeavers(entity);
    restoreChoices(entity);
}

// A program that ended, by its window or by a crash, takes with it the tabs that it wrote last, though they stay on
// every screen: a teacher who started her program again is back in one that never wrote them. Written back by nobody,
// they would be missing for whoever enters after a restart, or starts her program again, while the class still shows
// them. The host writes them back as she saw them last, and their content then with them; pupils leave them to her,
// so that a class of many does not write each tab many times. A tab whose writer was in the class when the link went
// is that writer's to write back, and one that this program wrote or closed is not taken over. A tab taken over names
// the host as its writer: should she close it while the server is away another time, those who were in the class
// take it down once she is back without it, as they do with her own tabs.
void OwnRows::adoptTabsOfLeavers(RCApe& conference)
{
    if (!config().isHost())
        return;
    for (const auto& [key, bytes] : m_known) {
        if (key.first != CONFERENCE_OBJ_TABLE_ID || !isTab(key.second) || m_rows.contains(key) ||
            m_held.contains(key) || m_notSent.contains(key) || m_closed.contains(key.second))
            continue;
        const auto item = readTabRow(bytes);
        if (!item || !item->writer || m_classmatesBefore.contains(*item->writer) ||
            m_ownIdsBefore.contains(*item->writer) || !outlivesItsWriter(item->type, key.second))
            continue;
        const auto adopted = writtenBy(bytes, m_connection.conference().node_id());
        if (!adopted)
            continue;
        m_log.info(QString("OwnRows, tab %1 lost its writer: written again").arg(key.second));
        conference.rewrite_table_item(key.first, key.second, *adopted);
    }
}

// The host takes over what she knows and has not closed; what she closed while the server was away she does not write
// back, and nothing else will tell the class that it went.
std::optional<QString> OwnRows::hostTakingOver(qint32 tabId) const
{
    const auto row = m_known.find({CONFERENCE_OBJ_TABLE_ID, tabId});
    if (!m_hostBefore || !isTab(tabId) || row == m_known.end())
        return std::nullopt;
    const auto item = readTabRow(row->second);
    if (!item || !item->writer || m_classmatesBefore.contains(*item->writer) ||
        m_ownIdsBefore.contains(*item->writer) || !outlivesItsWriter(item->type, tabId))
        return std::nullopt;
    return m_hostBefore;
}

bool OwnRows::isHostAnnounced() const
{
    const auto& conference = m_connection.entities().conference;
    if (!conference)
        return false;
    const qint32 self = m_connection.conference().node_id();
    return std::ranges::any_of(conference->node_ids(), [&](qint32 nodeId) {
        const NodeRecord member = conference->get_node_info(nodeId);
        return nodeId != self && member && member->role == NR_MASTER;
    });
}

bool OwnRows::mayBeTakenOver(const Key& key, const QByteArray& version) const
{
    if (key.first != CONFERENCE_OBJ_TABLE_ID || !isTab(key.second))
        return false;
    const auto writer = tabWriter(version);
    return writer && !m_classmatesBefore.contains(*writer);
}

// A board is whole without anyone. A document or a film needs its record, and a web tab the page that it shows, which
// their writer writes back if she is still in the class, or else the node that writes the tab back; a plug-in's stream
// went with its sharer. A shared screen and the editor are left as they are.
bool OwnRows::outlivesItsWriter(const QString& type, qint32 tabId) const
{
    if (type == nameOf(notify::NEW_WHITEBOARD))
        return true;
    if (type == nameOf(notify::NEW_BROWSER) || type == nameOf(notify::NEW_INFO)) {
        const auto page = m_shownPages.find(QString::number(tabId));
        return page != m_shownPages.end() && m_known.contains(page->second);
    }
    const bool isMedium = type == nameOf(notify::NEW_MEDIASHARING) || type == nameOf(notify::NEW_MUSICSHARING);
    if (!isMedium && type != nameOf(notify::NEW_DOCUMENT))
        return false;
    const auto record = m_known.find({isMedium ? MEDIA_OBJ_TABLE_ID : DOCSHARING_OBJ_TABLE_ID, tabId});
    if (record == m_known.end())
        return false;
    try {
        if (!isMedium)
            return true;
        const RCMediaData_T medium = RCShareDataPack::unpackMediaData(record->second);
        return medium.parentComponet != PLUGIN_VIDEO || m_classmatesBefore.contains(medium.initiator);
    } catch (const DecodeError&) {
        return false;
    }
}

// A shared file or document stays in the class when its sharer leaves, and nobody writes its record again: the tab
// that this node writes back would come to whoever enters afterwards waiting for its medium for good, or for its
// document until somebody turns a page. Its record, as this node saw it last, is this node's to write back with the
// tab, and a document's companion record with it. A plug-in's stream went with its sharer.
void OwnRows::adoptContentOfLeavers(RCApe& entity)
{
    const auto isAdoptable = [this](const Key& key) {
        return !m_rows.contains(key) && !m_held.contains(key) && !m_notSent.contains(key);
    };
    for (const auto& [key, bytes] : m_known) {
        if ((key.first != MEDIA_OBJ_TABLE_ID && key.first != DOCSHARING_OBJ_TABLE_ID) || !isAdoptable(key) ||
            !m_rows.contains({CONFERENCE_OBJ_TABLE_ID, key.second}))
            continue;
        // Another's record may be one that its program damaged: it stays as it is, and the link with it.
        qint32 writer = 0;
        try {
            if (key.first == DOCSHARING_OBJ_TABLE_ID) {
                writer = RCShareDataPack::unpackDocData(bytes).from;
            } else {
                const RCMediaData_T medium = RCShareDataPack::unpackMediaData(bytes);
                if (medium.parentComponet == PLUGIN_VIDEO)
                    continue;
                writer = medium.initiator;
            }
        } catch (const DecodeError& error) {
            m_log.error(QString("OwnRows, the record of tab %1 cannot be read: %2").arg(key.second).arg(error.what()));
            continue;
        }
        if (m_classmatesBefore.contains(writer))
            continue;
        m_log.info(QString("OwnRows, the record of tab %1 lost its writer: written again").arg(key.second));
        entity.rewrite_table_item(key.first, key.second, writtenAgain(key.first, bytes));
        const Key companion{DOCSHARING_OBJ_TABLE_ID_H5, key.second};
        if (const auto h5 = m_known.find(companion);
            key.first == DOCSHARING_OBJ_TABLE_ID && h5 != m_known.end() && isAdoptable(companion))
            entity.rewrite_table_item(companion.first, companion.second, QByteArray(h5->second));
    }
}

// Whoever drew last on a board holds its whole drawing, and may have left since, as a pupil whose phone closed the
// program does: the board that this node writes back would come to whoever enters afterwards empty. Its drawing, as
// this node saw it last, is this node's to write back with the tab. A drawer still in the class writes her own.
void OwnRows::adoptDrawingsOfLeavers(RCApe& entity)
{
    for (const auto& [key, bytes] : m_known) {
        if (key.first != WHITEBOARD_OBJ_TABLE_ID || m_rows.contains(key) || m_held.contains(key) ||
            m_notSent.contains(key))
            continue;
        RCWhiteBoardData_T drawing;
        try {
            drawing = unpackWhiteBoardRow(key.second, bytes);
        } catch (const DecodeError&) {
            continue;
        }
        const qint32 tab = drawing.action == RCWhiteBoardApe::DOC_ANNOTATION ? key.second >> 10 : key.second;
        if (!m_rows.contains({CONFERENCE_OBJ_TABLE_ID, tab}) || m_classmatesBefore.contains(drawing.initiator))
            continue;
        m_log.info(QString("OwnRows, the drawing of board %1 lost its drawer: written again").arg(key.second));
        entity.rewrite_table_item(key.first, key.second, QByteArray(bytes));
    }
}

// A web tab shows the last page that came for it, and whoever opened that page may have left since: the tab that this
// node writes back would come to whoever enters afterwards without a page for good. That page, as this node saw it
// last, is this node's to write back with the tab; the older pages of the tab are no longer what anyone sees. An
// opener still in the class writes her own.
void OwnRows::adoptPagesOfLeavers(RCApe& entity)
{
    for (const auto& [tab, key] : m_shownPages) {
        bool isNumber = false;
        const qint32 tabId = tab.toInt(&isNumber);
        const auto page = m_known.find(key);
        if (!isNumber || page == m_known.end() || !m_rows.contains({CONFERENCE_OBJ_TABLE_ID, tabId}) ||
            m_rows.contains(key) || m_held.contains(key) || m_notSent.contains(key))
            continue;
        qint32 opener = 0;
        try {
            opener = unpackWebRow(key.second, page->second).owner;
        } catch (const DecodeError& error) {
            m_log.error(QString("OwnRows, the page of tab %1 cannot be read: %2").arg(tab).arg(error.what()));
            continue;
        }
        if (m_classmatesBefore.contains(opener))
            continue;
        m_log.info(QString("OwnRows, the page of tab %1 lost its opener: written again").arg(tab));
        entity.rewrite_table_item(key.first, key.second, QByteArray(page->second));
    }
}

std::optional<RCWebData_T> OwnRows::heldPage(qint32 tabId) const
{
    const auto shown = m_shownPages.find(QString::number(tabId));
    const auto page = shown != m_shownPages.end() ? m_held.find(shown->second) : m_held.end();
    if (page == m_held.end())
        return std::nullopt;
    try {
        return unpackWebRow(page->first.second, page->second);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

// A board's drawing is kept under the tab's id, a page's under (the document's tab id << 10) + the page number.
bool OwnRows::isTabHeld(qint32 drawingId, const QByteArray& drawing) const
{
    const bool isPage = unpackWhiteBoardRow(drawingId, drawing).action == RCWhiteBoardApe::DOC_ANNOTATION;
    return m_held.contains({CONFERENCE_OBJ_TABLE_ID, isPage ? drawingId >> 10 : drawingId});
}

// A server that has lost the rows gets the choices made while the link was down, unless a version other than the one
// they replaced has been written since; one that has kept them keeps its own. A drawing is the exception: it is the
// user's work, not a choice of what to show, and is what the board shows the user that drew it. It goes to a server
// that has kept the board just as the drawing found it; one drawn on, or closed, by another meanwhile keeps its own.
void OwnRows::restoreChoices(RCApe& entity)
{
    for (auto pending = m_notSent.begin(); pending != m_notSent.end();) {
        const auto& [key, choice] = *pending;
        if (!belongsTo(key.first, entity.session_id())) {
            ++pending;
            continue;
        }
        const auto held = m_held.find(key);
        const bool takeOverPossible = choice.base && mayBeTakenOver(key, *choice.base);
        const bool heldIsTakenOver = held != m_held.end() && takeOverPossible && held->second != choice.base &&
                                     isSameVersion(key.first, key.second, held->second, *choice.base);
        const bool replacesTheHeld = held == m_held.end() || held->second == choice.base || heldIsTakenOver;
        const bool foundAsDrawn = held != m_held.end() ? held->second == choice.base : !choice.base;
        const bool drawnOnAKeptBoard = !*m_serverLostRows && key.first == RCConst_E::WHITEBOARD_OBJ_TABLE_ID &&
                                       foundAsDrawn && isTabHeld(key.second, choice.bytes);
        if (drawnOnAKeptBoard) {
            m_log.info(QString("OwnRows, board %1 was drawn on while the link was down: written").arg(key.second));
            entity.rewrite_table_item(key.first, key.second, QByteArray(choice.bytes));
        } else if (*m_serverLostRows && replacesTheHeld) {
            m_log.info(QString("OwnRows, row %1 of table %2 was changed while the link was down: written")
                           .arg(key.second)
                           .arg(key.first));
            m_written[key] = choice;
            m_written[key].takeOverAwaited = takeOverPossible && !heldIsTakenOver && !isHostAnnounced();
            entity.rewrite_table_item(key.first, key.second, QByteArray(choice.bytes));
        } else if (const auto kept = m_rows.find(key);
                   kept != m_rows.end() && (held == m_held.end() || kept->second.bytes != held->second)) {
            m_rows.erase(kept);
        }
        pending = m_notSent.erase(pending);
    }
}

} // namespace mirvala
