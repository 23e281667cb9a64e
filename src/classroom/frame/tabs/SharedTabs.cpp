#include "classroom/frame/tabs/SharedTabs.h"

#include "classroom/documents/RCDocSharing.h"
#include "classroom/documents/mediators/DocSharingMediator.h"
#include "classroom/frame/tabs/TabKinds.h"
#include "classroom/recording/RCRecordPlayer.h"
#include "classroom/sharing/RCIMediator.h"
#include "foundation/Config.h"
#include "meeting/entities/RCDocSharingApe.h"
#include "meeting/entities/RCMediaSharingApe.h"
#include "protocol/RCConst.h"

namespace mirvala {

using namespace RCMainFrameEvent;

SharedTabs::SharedTabs(RCMainFrameBase& frame, TabBar& tabBar) : FrameCollaborator(frame), m_tabBar(tabBar)
{
    announceOn(frame, NEW_WHITEBOARD_PAGE, notify::NEW_WHITEBOARD, true);
    announceOn(m_facade, notify::NEW_WHITEBOARD, notify::NEW_WHITEBOARD, true);
    announceOn(frame, NEW_BROWSER_PAGE, notify::NEW_BROWSER, false);
    announceOn(frame, NEW_INFO_PAGE, notify::NEW_INFO, false);
    announceOn(frame, NEW_SCREENSHARING_PAGE, notify::NEW_SCREENSHARE, false);
    announceOn(frame, NEW_VIDEOSHARE_PAGE, notify::NEW_VIDEO, false);
    forward(OPEN_DOCUMENT, notify::OPEN_DOCUMENT);
    forward(NEW_MEDIASHARING_PAGE, notify::OPEN_MEDIA);
    forward(NEW_MEDIASHARING_PAGE_FAST, notify::OPEN_MEDIA_FAST);

    m_facade.listen(notify::NEW_TAB_BAR, this, &SharedTabs::onNewRow);
    m_facade.listen(notify::UPDATE_TAB_BAR, this, &SharedTabs::onUpdatedRow);
    m_facade.listen(notify::DELETE_TAB_BAR, this, &SharedTabs::onDeletedRow);
    m_facade.listen(notify::WBD_UPDATE, this, [this](const DrawingChange& change) {
        // A stroke finished just as its board was closed has made the server hold the drawing again; left there, it
        // would bring the board back to everybody who enters later. A board only taken down here may still be the
        // class's, with its drawing.
        if (m_tabBar.wasClosed(change.rowId)) {
            if (!m_meeting.requests().tookDownUnclosed(change.rowId))
                m_meeting.requests().dropClosedBoardDrawing(change.rowId);
        }
        // The new mediator does not hear the notification that is being delivered.
        else if (openForContent(notify::NEW_WHITEBOARD, change.rowId))
            m_facade.send(notify::WBD_UPDATE, change);
    });
}

bool SharedTabs::openForContent(Topic<> type, int tabID)
{
    if (isMediatorExist(tabID) || m_tabBar.wasClosed(tabID))
        return false;
    openTabBar({.type = nameOf(type), .tabID = tabID, .visible = true});
    return isMediatorExist(tabID);
}

// The veto tells the view that the link is down, so that nothing can be announced.
void SharedTabs::announceOn(Dispatcher& source, Topic<> request, Topic<> type, bool visible)
{
    source.listen(request, this, [this, type, visible] {
        if (!m_meeting.requests().canSend())
            return Reply::Veto;
        m_tabBar.withTabID([this, type, visible](int tabID) { m_tabBar.newTab(nameOf(type), tabID, visible); });
        return Reply::Pass;
    });
}

std::optional<TabBarItem> SharedTabs::take(const TabRow& row, const char* occasion, bool isNew)
{
    const auto item = TabBarItem::read(row);
    if (!item)
        return std::nullopt;
    if (item->tabID < 0) {
        m_log.error(QString("handleNotification %1, tabiD illegal : %2").arg(occasion).arg(item->tabID));
        return std::nullopt;
    }
    const bool backAfterTakeDown =
        m_tabBar.wasClosed(item->tabID) && m_meeting.requests().tookDownUnclosed(item->tabID);
    m_tabBar.store(*item);
    // Only a new row brings a document that the record player holds anew; one that shows or hides it leaves its page.
    if (isNew || !replayedDocument(*item))
        openTabBar(*item);
    // A tab taken down here lost what it showed with its view, and what came for it meanwhile was not shown. A board
    // built again empty would send the class an empty board with the next stroke drawn on it; a document or film
    // would wait for a record, and a web tab for a page, that the class already has. Each gets what the server holds
    // for it, as whoever enters now does.
    if (backAfterTakeDown && isMediatorExist(item->tabID)) {
        if (const auto drawing = m_meeting.requests().heldBoardDrawing(item->tabID))
            m_facade.send(notify::WBD_UPDATE, {RCConst_E::WHITEBOARD_SESSION_ID, item->tabID, *drawing});
        const OwnRows& held = m_meeting.requests().ownRows();
        if (const auto document = held.held(RCConst_E::DOCSHARING_OBJ_TABLE_ID, item->tabID))
            m_facade.send(notify::DOC_UPDATE, {RCDocSharingApe::NT_DOC_UPDATE, item->tabID, *document});
        if (const auto medium = held.held(RCConst_E::MEDIA_OBJ_TABLE_ID, item->tabID))
            m_facade.send(notify::MEDIASHARING, {RCMediaSharingApe::NT_MEDIA_UPDATE, item->tabID, *medium});
        if (const auto page = held.heldPage(item->tabID))
            m_facade.send(notify::BROWSER, {RCConst_E::WEBSHARING_SESSION_ID, page->id, *page});
    }
    return item;
}

void SharedTabs::onNewRow(const TabRow& row)
{
    const auto announced = TabBarItem::read(row);
    const bool isRepeated = announced && replayedDocument(*announced);
    const auto item = take(row, "NEW_TAB_BAR", true);
    // The record player opens every tab of the recording at its start, a document with its wait for the upload among
    // them; shown then, the last one would stand for what the class showed until the first tab that the recording
    // itself shows. Each is shown when the recording comes to it.
    const bool ahead = config().clientType == Config::CT_RECORDPLAYER && RCRecordPlayer::opensTabsAhead();
    if (item && item->visible && !isRepeated && !ahead)
        m_frame.setCurrentTabID(item->tabID);
}

void SharedTabs::onUpdatedRow(const TabRow& row)
{
    // A switch written just as the tab was closed has made the server hold the tab again; left there, it would give
    // the tab back to the whole class and to everybody who enters later. A tab only taken down here, after a restart,
    // is the class's again when its row comes, and is shown again.
    if (const auto written = TabBarItem::read(row);
        written && m_tabBar.wasClosed(written->tabID) && !m_meeting.requests().tookDownUnclosed(written->tabID)) {
        m_meeting.requests().dropClosedTab(written->tabID);
        return;
    }
    const auto item = take(row, "UPDATE_TAB_BAR", false);
    if (item && item->visible && item->sendID != ownNode() && item->type != nameOf(notify::NEW_MUSICSHARING))
        m_frame.setCurrentTabID(item->tabID);
}

void SharedTabs::onDeletedRow(int tabID)
{
    m_facade.removeMediator(RCIMediator::nameFor(tabID));
    m_tabBar.markClosed(tabID);
    m_frame.removeWorkspaceItemAt(tabID);
}

// Gifts are counted where they arrive, and the count starts at nought with the program: taken back from what this
// user's last program in the class told it, the next gift does not tell the class a count begun again.
void SharedTabs::takeBackOwnGifts(const TabBarItem& item)
{
    if (item.sendID == ownNode())
        return;
    const auto told = TabBar::giftsToldBefore(item);
    if (!told)
        return;
    Config& c = config();
    c.selfFlowerGiftNum = std::max(c.selfFlowerGiftNum, told->first);
    c.selfEggGiftNum = std::max(c.selfEggGiftNum, told->second);
    m_log.info(QString("takeBackOwnGifts, %1 flowers and %2 eggs, the row written by node %3")
                   .arg(c.selfFlowerGiftNum)
                   .arg(c.selfEggGiftNum)
                   .arg(item.sendID));
}

void SharedTabs::openTabBar(const TabBarItem& item)
{
    if (RCDocSharing* document = replayedDocument(item)) {
        document->hideView();
        document->showWaitText();
    } else if (isMediatorExist(item.tabID)) {
        m_log.info(QString("openTabBar, mediator already done. tabid=%1").arg(item.tabID));
    } else if (item.type == nameOf(MOVE_SHARE_TO_VIDEOWINDOW)) {
        m_frame.moveShareToVideoWindow();
    } else if (item.type == nameOf(MOVE_VIDEO_TO_VIDEOWINDOW)) {
        m_frame.moveVideoToVideoWindow();
    } else if (item.type == nameOf(UPDATE_GIFT_STATUS)) {
        takeBackOwnGifts(item);
        m_facade.send(notify::UPDATE_LOCAL_GIFT_STATUS, {item.sendID, item.flowers.value_or(0), item.eggs.value_or(0)});
    } else if (const TabKind* kind = TabKind::of(item.type)) {
        RCSharingBase* view = kind->build(m_frame, item);
        // A mediator may end its tab as it starts.
        if (view && kind->page && isMediatorExist(item.tabID)) {
            view->addToStage = item.visible;
            m_frame.addWorkspaceItem(*kind->page, view);
        }
    }
}

RCDocSharing* SharedTabs::replayedDocument(const TabBarItem& item) const
{
    if (config().clientType != Config::CT_RECORDPLAYER || item.type != nameOf(notify::NEW_DOCUMENT))
        return nullptr;
    const auto* mediator = m_facade.retrieveMediator<DocSharingMediator>(RCIMediator::nameFor(item.tabID));
    return mediator ? &mediator->view() : nullptr;
}

bool SharedTabs::isMediatorExist(int tabID) const
{
    return m_facade.hasMediator(RCIMediator::nameFor(tabID));
}

} // namespace mirvala
