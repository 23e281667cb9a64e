#include "meeting/record/RecordCapture.h"

#include "foundation/Base64.h"
#include "foundation/Config.h"
#include "meeting/facade/Notifications.h"
#include "meeting/record/RecordData.h"
#include "meeting/values/RCShareDataPack.h"

#include <QtEndian>

namespace mirvala {

using namespace RCApeEvent;
using RCConst_E::CONFERENCE_OBJ_TABLE_ID;
using RCConst_E::CONFERENCE_SESSION_ID;

namespace {

using Captured = std::optional<amf::Object>;

constexpr std::size_t TABS_IN_FLIGHT = 16;

bool isCapturing()
{
    const Config& state = config();
    return state.isHost() && state.enableRecord && state.isSaveOtherRecordData && !state.isOpenShamLive &&
           state.clientType != Config::CT_RECORDPLAYER;
}

struct PresentersTab {
    QString text;
    bool visible;
};

std::optional<PresentersTab> readIfFromPresenter(const TabRow& row)
{
    const QString text = ByteReader(row.bytes).utf();
    const auto tabBar = XmlElement::parse(Base64::decodeToString(text));
    const XmlElement* list = tabBar ? tabBar->child("openList") : nullptr;
    const XmlElement* item = list ? list->child("item") : nullptr;
    if (!item || toInt32(item->value("sendID")) != config().presenterID)
        return std::nullopt;
    return PresentersTab{text, item->value("visible") == "true"};
}

Captured describeNewTab(const TabRow& row)
{
    const auto tab = readIfFromPresenter(row);
    return tab ? RecordData::newTab(row.tabId, tab->text) : Captured();
}

Captured describeUpdatedTab(const TabRow& row)
{
    const auto tab = readIfFromPresenter(row);
    return tab ? RecordData::updatedTab(row.tabId, tab->text, tab->visible) : Captured();
}

Captured describeMedia(const RowChange& change)
{
    if (!change.bytes || RCShareDataPack::unpackMediaData(*change.bytes).initiator != config().presenterID)
        return std::nullopt;
    return RecordData::mediaRow(change);
}

/// A paged document's status begins with the page that it shows.
qint32 pageOf(const QByteArray& status)
{
    return status.size() >= 4 ? qFromBigEndian<qint32>(status.constData()) : 1;
}

/// A presentation keeps its slide and step in the status and the shared editor its text, so every change of it changes
/// what the class sees, as the host's own steps and edits are recorded.
bool turnsPage(const RCDocData_T& row, const QByteArray& seenStatus)
{
    const bool isPaged = row.type != "swf" && !row.type.contains("pptflash") && row.type != "html";
    return isPaged ? pageOf(row.status) != pageOf(seenStatus) : row.status != seenStatus;
}

// The server's rows do not tell whether they turn the page, and the record player lists and restores only the
// turns: a row turns it when what it shows is not what was last seen of that document.
// This node's own editor texts are recorded as they are sent, also those written under the node that it was before a
// reconnect.
Captured describeDocument(const RowChange& change, const std::optional<QByteArray>& seenStatus,
                          const MeetingConnection& connection)
{
    if (!change.bytes)
        return std::nullopt;
    const RCDocData_T row = RCShareDataPack::unpackDocData(*change.bytes);
    // The class follows the presenter through a document, but anybody may write in the shared editor.
    const bool isEditorText = row.type == "html";
    if (isEditorText ? row.from == config().nodeID || connection.wasOwnNode(row.from)
                     : row.from != config().presenterID)
        return std::nullopt;
    return RecordData::documentRow(change, !seenStatus || turnsPage(row, *seenStatus));
}

Captured describeWebPage(const WebChange& change)
{
    const auto& page = change.page;
    return page ? RecordData::webPage(page->tab, page->uri, page->owner) : Captured();
}

} // namespace

RecordCapture::RecordCapture(Dispatcher& notifications, const MeetingConnection& connection)
    : m_notifications(notifications), m_connection(connection)
{
}

void RecordCapture::watch(RCApe& entity)
{
    followOwnTabs(entity);
    saveOtherRoleRecordData(entity, E_TABBAR_NEW,
                            [this](const TabRow& row) { return m_ownTabReported ? Captured() : describeNewTab(row); });
    saveOtherRoleRecordData(entity, E_TABBAR_UPDATE, [this](const TabRow& row) {
        return m_ownTabReported ? Captured() : describeUpdatedTab(row);
    });
    saveOtherRoleRecordData(entity, E_MEDIA_DATA, describeMedia);
    saveOtherRoleRecordData(entity, E_DOC_UPDATE, [this](const RowChange& change) {
        const auto seen = m_shown.find(change.rowId);
        return describeDocument(change, seen == m_shown.end() ? std::nullopt : std::optional(seen->second),
                                m_connection);
    });
    followPages(entity);
    saveOtherRoleRecordData(entity, E_WEB_DATA, describeWebPage);
    saveOtherRoleRecordData(entity, E_WBD_DATA,
                            [](const DrawingChange& change) { return RecordData::drawing(change.rowId, change.text); });
    saveOtherRoleRecordData(entity, E_DOC_ANNOTATION, [](const DrawingChange& change) {
        return RecordData::annotation(change.rowId, change.text);
    });
    saveOtherRoleRecordData(entity, E_WBD_LASER_PEN,
                            [](const LaserPenMove& move) { return RecordData::laserPen(move.tab, move.text); });
    saveOtherRoleRecordData(entity, E_CHAT_NOTIFY, [this](const ChannelMessage<RCChatData_T>& message) {
        return RecordData::chatMessage(message.data, m_connection.nodeName(message.data._initiator));
    });
}

// Whoever turns a page and whether or not the class is recorded, so that a recording knows the page it begins on.
// Heard after the capture, which compares with the page before.
void RecordCapture::followPages(RCApe& entity)
{
    entity.listen(E_DOC_UPDATE, this, [this](const RowChange& change) {
        if (!change.bytes)
            return void(m_shown.erase(change.rowId));
        try {
            m_shown[change.rowId] = RCShareDataPack::unpackDocData(*change.bytes).status;
        } catch (const std::runtime_error&) {
            // A row that cannot be read shows no page.
        }
    });
}

// A tab that the host announces again, as it does when a recording starts, keeps the text that it had, and that
// names the presenter as its sender when the presenter showed it last. Coming back from the server, it would be
// recorded a second time as the presenter's, after the page that it shows: played back, a document tab announced
// anew waits for its document again. The host's own writes are recorded as it makes them, and the server hands them
// back in the order in which it took them.
void RecordCapture::followOwnTabs(RCApe& entity)
{
    if (entity.session_id() == CONFERENCE_SESSION_ID)
        m_tabsInFlight.clear();
    entity.listen(E_TABLE_ROW_SENT, this, [this](const TableRowChange& change) {
        if (change.tableId != CONFERENCE_OBJ_TABLE_ID || !change.bytes)
            return;
        std::deque<QByteArray>& sent = m_tabsInFlight[change.rowId];
        sent.push_back(*change.bytes);
        // A link that went down hands nothing back; what it still held is forgotten with the next join.
        if (sent.size() > TABS_IN_FLIGHT)
            sent.pop_front();
    });
    entity.listen(E_TABLE_ROW_REPORTED, this, [this](const TableRowChange& change) {
        m_ownTabReported = false;
        const auto sent =
            change.tableId == CONFERENCE_OBJ_TABLE_ID ? m_tabsInFlight.find(change.rowId) : m_tabsInFlight.end();
        if (sent == m_tabsInFlight.end())
            return;
        if (!change.bytes)
            return void(m_tabsInFlight.erase(sent));
        if (sent->second.front() == *change.bytes) {
            sent->second.pop_front();
            m_ownTabReported = true;
        }
        if (sent->second.empty())
            m_tabsInFlight.erase(sent);
    });
}

// What cannot be read or encoded is skipped, so that the event's notification always follows.
template <class Body, class Describe>
void RecordCapture::saveOtherRoleRecordData(Dispatcher& entity, Topic<Body> event, Describe describe)
{
    entity.listen(event, this, [this, event, describe](const Body& body) {
        if (!isCapturing())
            return;
        try {
            if (const Captured object = describe(body))
                m_notifications.send(notify::RECORD_DATA, *object);
        } catch (const std::runtime_error& error) {
            m_log.error(QString("Could not record a %1: %2").arg(nameOf(event), error.what()));
        }
    });
}

} // namespace mirvala
