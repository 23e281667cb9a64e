/*
 * Holds the entries in display order in m_elements and stacks them from it again whenever one is
 * added, leaves or changes its height, or the list changes its width.
 */
#include "classroom/dialogs/RCCalloutList.h"

#include "classroom/dialogs/RCCalloutListItem.h"
#include "classroom/sharing/RCSharingGroupEvent.h"
#include "foundation/Util.h"

namespace mirvala {
namespace {

constexpr int DESKTOP_WIDTH = 260;
constexpr int MOBILE_WIDTH = 400;

} // namespace

void RCCalloutList::init()
{
    setWidth(Util::isMobilePlatform() ? MOBILE_WIDTH : DESKTOP_WIDTH);
    connect(this, &QQuickItem::widthChanged, this, &RCCalloutList::arrange);
}

View* RCCalloutList::addElementAt(View* element, int index)
{
    // Taking the entry off its parent first turns adding it again into a move: itemChange() drops
    // its old place, so it is not listed twice. With three entries, addElement() on one of them
    // passes 3, which the clamp cuts to 2, the end of the shortened list.
    element->setParentItem(nullptr);
    element->setParentItem(this);
    m_elements.insert(std::clamp(index, 0, int(m_elements.size())), element);
    connect(element, &QQuickItem::heightChanged, this, &RCCalloutList::arrange, Qt::UniqueConnection);
    if (const auto* entry = dynamic_cast<IRCCalloutListItem*>(element); entry && entry->canSelected())
        element->listen(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLICK, this,
                        [this, entry] { setSelectedIndex(entry->itemID()); });
    arrange();
    return element;
}

// An id that no entry has clears the selection.
void RCCalloutList::setSelectedIndex(const QString& itemID)
{
    for (View* element : std::as_const(m_elements)) {
        if (auto* entry = dynamic_cast<IRCCalloutListItem*>(element))
            entry->setSelected(entry->itemID() == itemID);
    }
}

void RCCalloutList::itemChange(ItemChange change, const ItemChangeData& data)
{
    View::itemChange(change, data);
    if (change == ItemChildRemovedChange && m_elements.removeIf([&](QQuickItem* each) { return each == data.item; }))
        arrange();
}

void RCCalloutList::arrange()
{
    // Heights of 30, 30 and 40 give tops at 0, 30 and 60 and a list 100 high.
    qreal bottom = 0;
    for (View* element : std::as_const(m_elements)) {
        element->setPosition({0, bottom});
        element->setWidth(width());
        bottom += element->height();
    }
    setHeight(bottom);
}

} // namespace mirvala
