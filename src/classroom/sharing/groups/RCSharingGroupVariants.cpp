/*
 * Gives three variants of the desktop sharing group their title bars, and in the newer frame
 * switches between title bar, strip and the empty state of a document group. The base's init calls
 * createTitleBar except for the live customer, so each variant sets its look there. In
 * RCSharingGroupWebNew a shown view puts the strip and empty state away, and removing the last tab
 * brings them back for a host or presenter. m_hideTitleToolbar carries the stay in the video
 * window from one call to the next.
 */
#include "classroom/sharing/groups/RCSharingGroupVariants.h"

#include "classroom/sharing/RCMainFrameEvent.h"
#include "foundation/Config.h"

namespace mirvala {
namespace {

constexpr QRgb CLASS_TITLE_FILL = 0xF9F9F9;
constexpr QRgb CLASS_TITLE_BORDER = 0xDAE4DE;

bool isLive()
{
    return config().customer == Config::customerLive;
}

} // namespace

void RCSharingGroupWebNew::init()
{
    // With this false, the base's removeItemAt drops the tab without calling the view's destroy().
    m_destroysRemovedViews = false;
    RCSharingGroupZivOr::init();
    // The base init has just set a background skin of its own, so this must come after it; the
    // live customer keeps the base's.
    if (!isLive())
        setBackgroundSkin("webNew/SharingGroupBgSkin");
    createNoSharingBg();
}

void RCSharingGroupWebNew::createTitleBar()
{
    m_toolBar->setSkin("webNew/SharingGroupTitleBgSkin");
    setTitleBarHeight(Config::ToolBarNewHeight());
}

void RCSharingGroupWebNew::createNoSharingBg()
{
    m_newFileButtonShown = hasEmptyState();
    if (hasStrip())
        showStrip(true);
    if (hasEmptyState()) {
        setEmptyStateShown(true);
        setTitleBarShown(false);
        setTitleBarTakesRoom(false);
    }
}

void RCSharingGroupWebNew::newFlieClickHandler()
{
    send(RCMainFrameEvent::OPEN_DOCUMENT, {});
}

void RCSharingGroupWebNew::addItem(RCSharingBase* view, const QString& title)
{
    RCSharingGroupZivOr::addItem(view, title);
    if (!shownView())
        return;
    setEmptyStateShown(false);
    showStrip(false);
    // While the group lies in the video window, a new tab leaves the bar hidden; showTitleToolbar
    // brings it back later.
    if (!m_hideTitleToolbar && !isLive()) {
        setTitleBarShown(true);
        setTitleBarTakesRoom(true);
    }
}

bool RCSharingGroupWebNew::removeItemAt(int tabID)
{
    // From here on shownView() and items() describe the tabs that are left.
    if (!RCSharingGroupZivOr::removeItemAt(tabID))
        return false;
    if (shownView()) {
        setEmptyStateShown(false);
        showStrip(false);
    } else if (items().isEmpty() && (config().isHost() || config().isPresenter())) {
        // An attendee keeps the emptied title bar; a presenter gets the way to a new file back.
        setTitleBarShown(false);
        setTitleBarTakesRoom(false);
        setEmptyStateShown(hasEmptyState());
        showStrip(hasStrip());
    }
    return true;
}

// An attendee made presenter in an emptied document group would see its new-file button nowhere: the strip that
// holds it went with the last tab. The group takes the empty state back, the strip waiting while the group lies in
// the video window.
void RCSharingGroupWebNew::restoreEmptyState()
{
    if (!hasEmptyState() || !items().isEmpty() || m_emptyStateShown)
        return;
    setTitleBarShown(false);
    setTitleBarTakesRoom(false);
    setEmptyStateShown(true);
    if (!m_hideTitleToolbar)
        showStrip(true);
}

void RCSharingGroupWebNew::hideTitleToolbar()
{
    m_hideTitleToolbar = true;
    // exchange stores the new value and returns the old one, so this signal goes out only when the
    // compact state really changes.
    if (config().maxVideoChannels == 1 && std::exchange(m_compactEmptyState, true) != true)
        emit changed();
    setTitleBarShown(false);
    setTitleBarTakesRoom(false);
    m_stripOpacity = 0;
    m_stripInLayout = false;
    emit changed();
    forEachView([](RCSharingBase& each) { each.setToolBarVisible(false); });
}

void RCSharingGroupWebNew::showTitleToolbar()
{
    m_hideTitleToolbar = false;
    if (config().maxVideoChannels == 1 && std::exchange(m_compactEmptyState, false) != false)
        emit changed();
    // A document group without a view keeps its bar hidden, while an empty whiteboard group gets
    // both bar and strip back.
    const bool emptyDocuments = !shownView() && type() == SharingComType::document;
    if (!isLive()) {
        setTitleBarShown(!emptyDocuments);
        setTitleBarTakesRoom(!emptyDocuments);
    }
    showStrip(!shownView() && hasStrip());
    // Only those who may use the tools get them back.
    forEachView([this](RCSharingBase& each) { each.setToolBarVisible(!isLocked()); });
}

void RCSharingGroupWebNew::presenterViewPort()
{
    m_newFileButtonShown = hasEmptyState();
    emit changed();
    RCSharingGroupZivOr::presenterViewPort();
    restoreEmptyState();
}

void RCSharingGroupWebNew::normalViewPort()
{
    m_newFileButtonShown = false;
    emit changed();
    RCSharingGroupZivOr::normalViewPort();
}

// Asking for the strip on a kind that has none hides it: showStrip(true) on a screen group gives
// opacity 0.
void RCSharingGroupWebNew::showStrip(bool shown)
{
    m_stripInLayout = shown && hasStrip();
    m_stripOpacity = m_stripInLayout ? 1 : 0;
    emit changed();
}

void RCSharingGroupWebNew::setEmptyStateShown(bool shown)
{
    m_emptyStateShown = shown && hasEmptyState();
    emit changed();
}

void RCSharingGroupWebClass::createTitleBar()
{
    // QColor ignores the alpha bits of a QRgb, so 0xF9F9F9 becomes an opaque 249, 249, 249
    // although its top byte is 0.
    m_toolBar->setPlainLook(QColor(CLASS_TITLE_FILL), QColor(CLASS_TITLE_BORDER));
    setTitleBarHeight(Config::ToolBarHeight());
}

void RCSharingGroupWebP2P::createTitleBar()
{
    // The base sets the height and also its own skin, so the edition's skin has to be set
    // afterwards.
    RCSharingGroupZivOr::createTitleBar();
    m_toolBar->setSkin("P2P/SharingGroupTitleBgSkin");
}

} // namespace mirvala
