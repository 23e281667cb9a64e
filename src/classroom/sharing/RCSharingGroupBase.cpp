#include "classroom/sharing/RCSharingGroupBase.h"

namespace mirvala {

void RCSharingGroupBase::addItem(RCSharingBase* view, const QString& title)
{
    m_items.removeIf([view](const Item& item) { return item.tabID == view->tabID(); });
    m_items.prepend({view->tabID(), title, view});
    if (view->addToStage || !m_shown)
        m_shown = view;
    emit itemsChanged();
    applyLock(*view);
}

bool RCSharingGroupBase::removeItemAt(int tabID)
{
    const qsizetype index = indexOf(tabID);
    if (index < 0)
        return false;

    if (m_items.takeAt(index).view == m_shown)
        m_shown = m_items.value(0).view;
    emit itemsChanged();
    return true;
}

void RCSharingGroupBase::updateTitle(const RCUpdateTitleInfo_T& info)
{
    const qsizetype index = indexOf(toInt32(info.id));
    if (index < 0)
        return;
    m_items[index].title = info.title;
    emit itemsChanged();
}

void RCSharingGroupBase::setCurrentAppearID(int tabID)
{
    const qsizetype index = indexOf(tabID);
    if (index < 0 || m_items[index].view == m_shown)
        return;
    m_shown = m_items[index].view;
    emit itemsChanged();
}

void RCSharingGroupBase::startSharing(bool on)
{
    m_isSharing = on;
    syncTabID();
}

void RCSharingGroupBase::disable(bool locked)
{
    m_disableSharingControl = locked;
    m_isSharing = !locked;
    forEachView([this](RCSharingBase& view) { applyLock(view); });
}

void RCSharingGroupBase::presenterViewPort()
{
    startSharing(true);
    disable(false);
}

void RCSharingGroupBase::normalViewPort()
{
    startSharing(false);
    disable(true);
}

void RCSharingGroupBase::pause()
{
    forEachView(&RCSharingBase::pause);
}

void RCSharingGroupBase::resume()
{
    forEachView(&RCSharingBase::resume);
}

void RCSharingGroupBase::prepareForQuit()
{
    m_items.clear();
    m_shown.clear();
    emit itemsChanged();
}

void RCSharingGroupBase::syncTabID()
{
    if (m_isSharing && parentItem())
        send(RCSharingGroupEvent::SYNC_TABID, {currentAppearID()});
}

qsizetype RCSharingGroupBase::indexOf(int tabID) const
{
    const auto item = std::ranges::find(m_items, tabID, &Item::tabID);
    return item == m_items.end() ? -1 : item - m_items.begin();
}

void RCSharingGroupBase::applyLock(RCSharingBase& view) const
{
    view.disableSharingControl(m_disableSharingControl);
    view.setToolBarVisible(!m_disableSharingControl);
}

// Walks a copy, since a view may answer by closing its tab.
void RCSharingGroupBase::forEachView(const std::function<void(RCSharingBase&)>& visit) const
{
    for (const Item& item : QList(m_items)) {
        if (item.view)
            visit(*item.view);
    }
}

} // namespace mirvala
