#include "classroom/frame/tabs/TabBar.h"

#include "foundation/Config.h"
#include "runtime/Clock.h"
#include "runtime/LocalStore.h"

#include <QJsonObject>

#include <cmath>

namespace mirvala {
namespace {

constexpr Millis ID_RETRY_DELAY = 1000ms;
constexpr char GIFT_WRITERS[] = "giftWriters";
// Far longer than any lesson: a count is only taken back by a program started again while its lesson goes on.
constexpr qint64 GIFT_WRITER_LIFE_MS = 24 * 60 * 60 * 1000;

/// The class and the user, whose node changes with every start of the program.
QString giftWriterKey()
{
    const Config& c = config();
    return c.confID && c.userID ? *c.confID + '/' + *c.userID : QString();
}

/// Every class that this user was given gifts in would stay in the store: a writer that no lesson still going on can
/// ask about goes. One without its moment, from an earlier build, stays.
void forgetOldGiftWriters(LocalStore& writers)
{
    const double now = double(Clock::epochMillis());
    for (const QString& key : writers.keys()) {
        const QJsonValue writtenAt = writers.object(key).value("writtenAt");
        if (writtenAt.isDouble() && std::abs(now - writtenAt.toDouble()) > double(GIFT_WRITER_LIFE_MS))
            writers.remove(key);
    }
}

} // namespace

TabBar::TabBar(RCMainFrameBase& frame) : FrameCollaborator(frame)
{
    frame.listen(RCSharingGroupEvent::SYNC_TABID, this, [this](const GroupTab& tab) { syncTab(tab.tabID); });
    frame.listen(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, this, &TabBar::closeTab);
    frame.listen(RCMainFrameEvent::SWITCH_VIDEO_SHARE, this, [this](const QString& direction) {
        writeSpecialRow({.type = direction, .tabID = Config::SWITCH_VIDEO_SHARE_ID});
    });

    m_facade.listen(notify::UPDATE_SERVER_GITF_STATUS, this, [this] {
        const bool written = writeSpecialRow({.type = nameOf(RCMainFrameEvent::UPDATE_GIFT_STATUS),
                                              .tabID = Config::GIFT_STATUS_ID,
                                              .flowers = config().selfFlowerGiftNum,
                                              .eggs = config().selfEggGiftNum});
        if (const QString key = giftWriterKey(); written && !key.isEmpty()) {
            LocalStore writers(GIFT_WRITERS);
            forgetOldGiftWriters(writers);
            writers.set(key, QJsonObject{{"node", ownNode()},
                                         {"lesson", config().beginTime},
                                         {"writtenAt", double(Clock::epochMillis())},
                                         {"flowers", config().selfFlowerGiftNum},
                                         {"eggs", config().selfEggGiftNum}});
            writers.saveLater();
        }
    });
    m_facade.listen(notify::SYNC_TAB, this, [this](int tabID) {
        if (config().customer != Config::customerZendry)
            hideAllBut(tabID);
    });
    m_facade.listen(notify::STARTED_RECORD, this, &TabBar::initRecordData);
}

void TabBar::withTabID(std::function<void(int)> use)
{
    if (const auto tabID = m_meeting.conference().unique_id())
        use(*tabID);
    else
        later(ID_RETRY_DELAY, [this, use] { withTabID(use); });
}

void TabBar::newTab(const QString& type, int tabID, bool visible)
{
    if (!m_meeting.requests().canSend()) {
        m_log.error("sendNotificationToAll, connect down");
        return;
    }
    if (tabID < 0) {
        m_log.error(QString("sendNotificationToAll, tabid=%1").arg(tabID));
        return;
    }

    const TabBarItem item{type, tabID, ownNode(), visible, ownNode()};
    store(item);
    m_meeting.requests().SendNewTabBarRequest(tabID, item.toText());
    if (type != nameOf(notify::NEW_MUSICSHARING))
        syncTab(tabID);
}

void TabBar::syncTab(int tabID)
{
    if (tabID <= 0) {
        m_log.debug(QString("syncTab, selectID=%1").arg(tabID));
        return;
    }
    hideAllBut(tabID);
    if (const auto row = m_tabArray.find(tabID); row != m_tabArray.end() && row->second)
        rewrite(*row->second, true);
}

bool TabBar::wasClosed(int tabID) const
{
    const auto row = m_tabArray.find(tabID);
    return row != m_tabArray.end() && !row->second;
}

// Music plays beside the tabs, and is never the one shown.
std::optional<int> TabBar::shownToClass() const
{
    std::optional<int> shown;
    for (const auto& [id, item] : m_tabArray) {
        if (!item || !item->visible || item->type == nameOf(notify::NEW_MUSICSHARING))
            continue;
        if (shown)
            return std::nullopt;
        shown = id;
    }
    return shown;
}

// The view and its mediator go when the deletion comes back.
void TabBar::closeTab(const GroupTab& tab)
{
    m_log.info(QString("MainFrameMediator::closeTab:%1").arg(tab.tabID));
    markClosed(tab.tabID);
    m_meeting.requests().SendDeleteTabBarRequest(tab.tabID);
}

void TabBar::hideAllBut(int tabID)
{
    for (auto& [id, item] : m_tabArray) {
        if (id != tabID && item && item->visible)
            rewrite(*item, false);
    }
}

void TabBar::rewrite(TabBarItem& item, bool visible)
{
    item.sendID = ownNode();
    item.visible = visible;
    m_meeting.requests().SendUpdateTabBarRequest(item.tabID, item.toText(), visible);
}

// The two rows that are no tabs are only ever replaced, never inserted.
bool TabBar::writeSpecialRow(TabBarItem item)
{
    if (!m_meeting.requests().canSend())
        return false;
    item.ownerID = ownNode();
    rewrite(item, false);
    store(item);
    return true;
}

// Node ids are not given twice in one lesson, and the row goes with the lesson's conference. The row keeps only its
// last writer's counts: where others write it too, as where every pupil tells his flowers, the counts come from the
// store, which an earlier build filled without them. A class entered without its lesson's time, as a phone enters
// by a link, has only the row to tell that they are of this lesson.
std::optional<std::pair<int, int>> TabBar::giftsToldBefore(const TabBarItem& giftRow)
{
    const QString key = giftWriterKey();
    if (key.isEmpty())
        return std::nullopt;
    const QJsonObject writer = LocalStore(GIFT_WRITERS).object(key);
    if (!writer.contains("node") || writer.value("lesson").toString() != config().beginTime)
        return std::nullopt;
    const bool rowIsItsOwn = writer.value("node").toInt(-1) == giftRow.sendID;
    if (!rowIsItsOwn && config().beginTime.isEmpty())
        return std::nullopt;
    std::pair<int, int> told{0, 0};
    if (!config().beginTime.isEmpty())
        told = {std::max(writer.value("flowers").toInt(0), 0), std::max(writer.value("eggs").toInt(0), 0)};
    if (rowIsItsOwn)
        told = {std::max(told.first, giftRow.flowers.value_or(0)), std::max(told.second, giftRow.eggs.value_or(0))};
    return told;
}

// A recording holds only what is sent while it runs, so the state of the class is sent again.
void TabBar::initRecordData()
{
    for (const auto& [id, item] : m_tabArray) {
        if (!item)
            continue;
        m_log.info("syncTab, sync all tab, xml = " + item->toText());
        m_meeting.requests().SendNewTabBarRequest(id, item->toText());
    }
    m_frame.sharegroup_sync_tabInfo();
    m_facade.send(notify::INIT_RECORD_DATA);
    m_meeting.requests().saveMediaSharingRequest(0, "notify.media.update", {}, ClassRequests::BACKGROUND_MUSIC, true);
}

} // namespace mirvala
