#include "classroom/sharing/groups/RCSharingGroupZivOr.h"

#include "drawing/toolbar/RCToolBarEvent.h"
#include "foundation/Config.h"
#include "foundation/Log.h"
#include "foundation/Util.h"
#include "runtime/Texts.h"

namespace mirvala {
namespace {

const Log logger("RCSharingGroupZivOr");

/// The title each kind starts with, as a text key.
QString initialTitleOf(const QString& type)
{
    static const QHash<QString, QString> titles{
        {SharingComType::browser, "WebSharing"},    {SharingComType::document, "DocSharing"},
        {SharingComType::whiteboard, "Whiteboard"}, {SharingComType::screen, "ScreenSharing"},
        {SharingComType::info, "NewInfo"},          {SharingComType::media, "MediaSharing"},
    };
    return titles.value(type);
}

} // namespace

RCSharingGroupZivOr::RCSharingGroupZivOr(const QString& type)
    : RCSharingGroupBase(type), m_titleBarHeight(Config::ToolBarHeight())
{
    setObjectName(type.section('.', -1) + "Group");
}

void RCSharingGroupZivOr::init()
{
    m_calloutList = makeView<RCCalloutList>(this);
    connect(m_calloutList, &QQuickItem::heightChanged, this, &RCSharingGroupZivOr::changed);
    m_toolBar = makeView<RCToolBarBase>(this);
    m_toolBar->listen(RCToolBarBase::CLICK, this, &RCSharingGroupZivOr::onClickHandler);
    m_toolBar->listen(RCToolBarEvent::SWITCH, this, [this](PaletteButton* toggle) {
        onClickTitleHandler(toggle);
        return Reply::Consume;
    });
    connect(this, &RCSharingGroupBase::itemsChanged, this, &RCSharingGroupZivOr::present);

    if (config().customer == Config::customerLive) {
        setBackgroundSkin("live/SharingGroupLiveBgSkin");
        setTitleBarShown(false);
        setTitleBarTakesRoom(false);
    } else {
        setBackgroundSkin("live/SharingGroupBgSkin");
        createTitleBar();
    }

    PaletteButton& title = m_toolBar->ownTitleButton();
    if (type() == SharingComType::document)
        title.setSkin("shared/DocShareTitleButtonSkin");
    else if (type() == SharingComType::media)
        title.setSkin("shared/MediaShareTitleButtonSkin");
    else if (type() == SharingComType::screen)
        title.setVisible(false);
    else if (type() == SharingComType::video)
        setTitleBarShown(false);
    if (const QString key = initialTitleOf(type()); !key.isEmpty())
        showTitle(localized(key));
}

void RCSharingGroupZivOr::createTitleBar()
{
    m_toolBar->setSkin("live/SharingGroupTitleBgSkin");
    setTitleBarHeight(Config::ToolBarHeight());
}

int RCSharingGroupZivOr::shownTitleBarHeight() const
{
    return Config::ToolBarHeight();
}

void RCSharingGroupZivOr::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    RCSharingGroupBase::geometryChange(geometry, previous);
    if (geometry.size() != previous.size() && m_listOpen) {
        logger.debug(QString("onContentResize, %1x%2 to %3x%4")
                         .arg(previous.width())
                         .arg(previous.height())
                         .arg(geometry.width())
                         .arg(geometry.height()));
        hideBrowserWindow();
    }
}

void RCSharingGroupZivOr::addItem(RCSharingBase* view, const QString& title)
{
    logger.info("addItem, title:" + title);
    const bool showsNow = view->addToStage || !shownView();
    if (RCCalloutListItem* old = entryOf(view->tabID()))
        old->discard();

    auto* entry = makeView<RCCalloutListItem>(m_calloutList, view->tabID());
    entry->setTitleText(title);
    entry->setSelected(true);
    const int tabID = view->tabID();
    entry->listen(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLICK, this,
                  [this, tabID] { onClickCalloutItemSelectHandler(tabID); });
    entry->listen(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, this,
                  [this, tabID] { onClickCalloutItemCloseHandler(tabID); });
    m_calloutList->addElementAt(entry, 0);

    RCSharingGroupBase::addItem(view, title);
    if (showsNow) {
        setTitleBarHeight(shownTitleBarHeight());
        showTitle(title);
    }
}

bool RCSharingGroupZivOr::removeItemAt(int tabID)
{
    const auto item = std::ranges::find(items(), tabID, &Item::tabID);
    if (item == items().end())
        return false;
    if (item->view && m_destroysRemovedViews)
        item->view->destroy();
    const bool wasShown = item->view && item->view == shownView();

    RCSharingGroupBase::removeItemAt(tabID);
    if (RCCalloutListItem* entry = entryOf(tabID))
        entry->discard();
    if (!wasShown)
        return true;
    if (shownView()) {
        showTitle(items().first().title);
        syncTabID();
    } else {
        // A list left open over no tab would count as content, and the group would not read as empty.
        hideBrowserWindow();
        emptyTitleBar();
    }
    return true;
}

void RCSharingGroupZivOr::setCurrentAppearID(int tabID)
{
    if (tabID == currentAppearID())
        return;
    RCSharingGroupBase::setCurrentAppearID(tabID);
    if (const RCCalloutListItem* entry = entryOf(tabID); entry && currentAppearID() == tabID)
        showTitle(entry->titleText());
}

void RCSharingGroupZivOr::updateTitle(const RCUpdateTitleInfo_T& info)
{
    RCSharingGroupBase::updateTitle(info);
    if (shownView() && QString::number(currentAppearID()) == info.id)
        showTitle(info.title);
    closeFastEntriesBut(info);
}

// A tab fed by the fast-sharing plug-in takes the place of every other one: their entries ask to be closed.
void RCSharingGroupZivOr::closeFastEntriesBut(const RCUpdateTitleInfo_T& info)
{
    const bool isFast = info.type == RCUpdateTitleInfo_T::TYPE_FAST;
    for (View* element : QList(m_calloutList->elements())) {
        auto* entry = qobject_cast<RCCalloutListItem*>(element);
        if (!entry)
            continue;
        if (entry->itemID() == info.id) {
            entry->setTitleText(info.title);
            entry->setType(info.type.value_or(QString()));
            entry->setVisible(true);
        } else if (isFast && entry->type() == RCUpdateTitleInfo_T::TYPE_FAST) {
            entry->closeThisItem();
        }
    }
}

// A locked user has no way to the list, so an open one closes.
void RCSharingGroupZivOr::disable(bool locked)
{
    if (locked)
        hideBrowserWindow();
    m_toolBar->titleButton()->setVisible(!locked);
    RCSharingGroupBase::disable(locked);
}

void RCSharingGroupZivOr::hideTitleToolbar()
{
    setTitleBarShown(false);
    setTitleBarTakesRoom(false);
    if (type() == SharingComType::media && std::exchange(m_sideMargin, MEDIA_SIDE_MARGIN) != MEDIA_SIDE_MARGIN)
        emit changed();
    forEachView([](RCSharingBase& view) { view.setToolBarVisible(false); });
}

// Only those who may use the tools get them back: a locked attendee keeps the attendee's tools.
void RCSharingGroupZivOr::showTitleToolbar()
{
    setTitleBarShown(true);
    setTitleBarTakesRoom(true);
    forEachView([this](RCSharingBase& view) { view.setToolBarVisible(!isLocked()); });
}

RCCalloutListItem* RCSharingGroupZivOr::entryOf(int tabID) const
{
    for (View* element : m_calloutList->elements()) {
        auto* entry = qobject_cast<RCCalloutListItem*>(element);
        if (entry && entry->itemID() == QString::number(tabID))
            return entry;
    }
    return nullptr;
}

void RCSharingGroupZivOr::setBackgroundSkin(const QString& skin)
{
    m_backgroundSkin = skin;
    emit changed();
}

void RCSharingGroupZivOr::setTitleBarShown(bool shown)
{
    if (std::exchange(m_titleBarShown, shown) != shown)
        emit changed();
}

void RCSharingGroupZivOr::setTitleBarTakesRoom(bool takesRoom)
{
    if (std::exchange(m_titleBarTakesRoom, takesRoom) != takesRoom)
        emit changed();
}

void RCSharingGroupZivOr::setTitleBarHeight(int height)
{
    if (std::exchange(m_titleBarHeight, height) != height)
        emit changed();
}

void RCSharingGroupZivOr::emptyTitleBar()
{
    m_toolBar->removeAllElements();
}

// The title bar holds the tools of the view that is shown. Tools hand their switch toggle over when they are laid
// out or touched; tools that come back at the size they had do neither, so the group takes their toggle itself,
// else the title would go on naming the tab in the toggle of tools no longer in sight. A toggle left lit when its
// tools went out of sight comes back as the list is now, and one that a lock hid while it was the title toggle comes
// back as the lock is now.
void RCSharingGroupZivOr::present()
{
    if (m_presented == shownView())
        return;
    m_presented = shownView();
    QQuickItem* tools = m_presented ? m_presented->toolBar() : nullptr;
    m_toolBar->setContent(tools);
    PaletteButton* toggle = tools ? tools->findChild<PaletteButton*>("switch_doc_button") : nullptr;
    if (toggle)
        toggle->setVisible(!isLocked());
    m_toolBar->setTitleButton(toggle);
    m_toolBar->titleButton()->setSelected(m_listOpen);
}

void RCSharingGroupZivOr::showTitle(const QString& title)
{
    m_title = Util::trimTextLength(title, TITLE_LENGTH);
    m_toolBar->setDocTitle(m_title);
    emit changed();
}

void RCSharingGroupZivOr::showBrowserWindow()
{
    if (isLocked() || m_listOpen)
        return;
    m_calloutList->setSelectedIndex(QString::number(currentAppearID()));
    m_listOpen = true;
    emit changed();
    m_toolBar->titleButton()->setSelected(true);
}

void RCSharingGroupZivOr::hideBrowserWindow()
{
    if (std::exchange(m_listOpen, false))
        emit changed();
    m_toolBar->titleButton()->setSelected(false);
}

// A toggle of the shown tools stands for the list: it opens while the toggle is selected.
void RCSharingGroupZivOr::onClickTitleHandler(PaletteButton* toggle)
{
    if (toggle)
        m_toolBar->setTitleButton(toggle);
    if (m_toolBar->titleButton()->selected())
        showBrowserWindow();
    else
        hideBrowserWindow();
}

void RCSharingGroupZivOr::onClickCalloutItemSelectHandler(int tabID)
{
    const RCCalloutListItem* entry = entryOf(tabID);
    if (!entry || !containsID(tabID))
        return;
    const QString title = entry->titleText();
    RCSharingGroupBase::setCurrentAppearID(tabID);
    showTitle(title);
    hideBrowserWindow();
    syncTabID();
}

// A click on an entry also closes the list, as any click in the content area does.
void RCSharingGroupZivOr::onClickCalloutItemCloseHandler(int tabID)
{
    hideBrowserWindow();
    send(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, {tabID, type()});
}

} // namespace mirvala
