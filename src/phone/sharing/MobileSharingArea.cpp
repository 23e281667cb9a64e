/*
 * Keeps one group of tabs for each kind of shared content and has one of them on screen at a time.
 * Requests from the groups pass through relayEventsOf() on their way up, and show() does the
 * switching. The current kind is kept in Config as mobileCurrentSharing, apart from m_shown,
 * because the documents can be on screen for a picture while another tab is still the current one.
 * init() must run first: it creates the groups that the other methods use without a check.
 */
#include "phone/sharing/MobileSharingArea.h"

#include "foundation/Config.h"
#include "foundation/MobileValue.h"
#include "runtime/Texts.h"
#include "toolkit/GestureArea.h"

namespace mirvala {
namespace {

constexpr char NOTHING_SHARED[] = "";

// Ties a group to its name in Config and to its title. Only kinds with a row can become current,
// so a tab in the chat or browser group is not found by makeCurrent().
struct ShownKind {
    const char* type;
    const char* currentSharing;
    const char* titleKey;
};

constexpr ShownKind SHOWN_KINDS[] = {
    {SharingComType::document, MobileValue::SHARINGDOC, QT_TRID_NOOP("DocSharing")},
    {SharingComType::whiteboard, MobileValue::SHARINGBOARD, QT_TRID_NOOP("Whiteboard")},
    {SharingComType::screen, MobileValue::SHARINGSCREEN, QT_TRID_NOOP("ScreenSharing")},
    {SharingComType::media, MobileValue::SHARINGMEDIA, QT_TRID_NOOP("MediaSharing")},
};

} // namespace

bool userPresents()
{
    return config().isHost() || config().isPresenter();
}

void MobileSharingArea::init()
{
    using namespace SharingComType;
    for (const char* type : {document, whiteboard, chat, browser, media, screen, NOTHING_SHARED}) {
        m_groups[type] = makeView<RCSharingGroupMobile>(this, type);
        relayEventsOf(*m_groups[type]);
    }
    // From here on m_shown is not null, which showsMenu() and geometryChange() rely on.
    show(group(NOTHING_SHARED));
    applyMenuRule();
    // Without this, childMouseEventFilter() would not be called and PRESSED would not be sent.
    setFiltersChildMouseEvents(true);
}

void MobileSharingArea::relayEventsOf(RCSharingGroupMobile& group)
{
    using namespace RCSharingGroupEvent;
    for (const auto request : {START_SHARE, STOP_SHARE, CALLOUT_LIST_ITEM_CLOSE})
        group.listen(request, this, [this, request](const GroupTab& tab) { bubble(request, tab); });
    // In a live class only a choice from the sharing list moves the class to another tab. The groups shown before
    // keep their last tabs out of sight: the class is shown only what is on this screen, or every such group in turn
    // would move it on, the last one to a tab that this user no longer looks at.
    group.listen(SYNC_TABID, this, [this, from = &group](const GroupTab& tab) {
        if (config().clientType != Config::CT_LIVEEDUCATION && from == m_shown)
            bubble(SYNC_TABID, tab);
    });
    group.listen(RCMobileEvent::SWITCH_SHARING_SCREEN, this, [this] { bubble(RCMobileEvent::SWITCH_SHARING_SCREEN); });
    group.listen(GESTURE, this, [this](const Gesture& gesture) {
        if (gesture.type == Gesture::Tap)
            send(TAPPED, gesture.position);
    });
}

// Goes by Config and not by m_shown: after showDocuments() during a whiteboard, this still gives
// the whiteboard's tab. It is 0 while none of the shown kinds is current.
int MobileSharingArea::currentTabID() const
{
    for (const ShownKind& kind : SHOWN_KINDS) {
        if (config().mobileCurrentSharing == kind.currentSharing)
            return group(kind.type)->currentAppearID();
    }
    return 0;
}

// If the whiteboards hold tab 7, makeCurrent(7) stores SHARINGBOARD, selects the tab, shows that
// group and returns the whiteboard title. A tab that no shown kind holds changes nothing and gives
// the document title.
QString MobileSharingArea::makeCurrent(int tabID)
{
    for (const ShownKind& kind : SHOWN_KINDS) {
        RCSharingGroupMobile* holder = group(kind.type);
        if (!holder->containsID(tabID))
            continue;

        config().mobileCurrentSharing = kind.currentSharing;
        // A tab chosen by now outranks the return from a picture, so pictureNotChosen() must find
        // nothing to restore.
        m_shownBeforePicture = nullptr;
        holder->setCurrentAppearID(tabID);
        show(holder);
        if (holder->isMenuVisible())
            holder->openPen();
        return localized(kind.titleKey);
    }
    return localized("DocSharing");
}

void MobileSharingArea::showDocuments()
{
    // Null when the documents are already on screen, since there is then nothing to go back to.
    m_shownBeforePicture = m_shown == documents() ? nullptr : m_shown;
    show(documents());
}

void MobileSharingArea::pictureNotChosen()
{
    if (RCSharingGroupMobile* before = std::exchange(m_shownBeforePicture, nullptr); before && m_shown == documents())
        show(before);
}

// Only documents and whiteboards get a row in the sharing list; for a tab of another kind just the
// menu rule is applied again.
void MobileSharingArea::itemAdded(int tabID)
{
    for (const RCSharingGroupMobile* listed : {documents(), whiteboards()}) {
        if (listed->containsID(tabID)) {
            m_sharingList.add({tabID, listed->items().first().title,
                               listed == documents() ? SharingListRow::DOC : SharingListRow::BOARD});
        }
    }
    applyMenuRule();
}

void MobileSharingArea::initAllWindows()
{
    for (auto* each : controlledGroups() + QList{group(SharingComType::media), group(SharingComType::screen)})
        userPresents() ? each->presenterViewPort() : each->normalViewPort();
}

void MobileSharingArea::startSharing(bool on)
{
    for (RCSharingGroupMobile* each : controlledGroups())
        each->startSharing(on);
}

void MobileSharingArea::disableSharing(bool locked)
{
    for (RCSharingGroupMobile* each : controlledGroups())
        each->disable(locked);
}

void MobileSharingArea::applyMenuRule()
{
    // The menus are refactored before they are shown, and no more once both are visible.
    if (!documents()->isMenuVisible() || !whiteboards()->isMenuVisible())
        refactorMenus();
    config().menuBarVisible = userPresents();
    documents()->setMenuVisible(userPresents());
    whiteboards()->setMenuVisible(userPresents());
}

void MobileSharingArea::refactorMenus()
{
    documents()->refactorMenu();
    whiteboards()->refactorMenu();
}

// Hidden groups are told as well, so that one shown later already has the right orientation.
void MobileSharingArea::setLandscape(bool landscape)
{
    for (RCSharingGroupMobile* each : std::as_const(m_groups))
        each->setLandscape(landscape);
}

void MobileSharingArea::followVideoFullScreen()
{
    documents()->followVideoFullScreen();
    whiteboards()->followVideoFullScreen();
}

void MobileSharingArea::prepareForQuit()
{
    for (RCSharingGroupMobile* each : std::as_const(m_groups))
        each->prepareForQuit();
}

bool MobileSharingArea::childMouseEventFilter(QQuickItem*, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)
        send(PRESSED);
    // False lets the press go on to the child; this view only takes note of it.
    return false;
}

void MobileSharingArea::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    View::geometryChange(geometry, previous);
    // Hidden groups keep their old size until show() gives them the current one.
    m_shown->setSize(geometry.size());
}

/// The groups whose content a phone can drive, and which therefore follow the user's role.
QList<RCSharingGroupMobile*> MobileSharingArea::controlledGroups() const
{
    return {documents(), whiteboards(), group(SharingComType::browser)};
}

// A group stays a child once it has been shown, which is how it knows that it may announce its tab.
void MobileSharingArea::show(RCSharingGroupMobile* group)
{
    if (group == m_shown)
        return;
    if (m_shown) {
        m_shown->setVisible(false);
        m_shown->pause();
    }
    // Set before resume(), so that a tab announced during it passes the m_shown test in
    // relayEventsOf().
    m_shown = group;
    group->setSize(size());
    group->setParentItem(this);
    group->setVisible(true);
    group->resume();
}

} // namespace mirvala
