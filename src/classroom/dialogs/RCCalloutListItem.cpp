/*
 * Turns the user's choices on the entries into sharing-group events and announces changed texts
 * and states through changed().
 */
#include "classroom/dialogs/RCCalloutListItem.h"

#include "classroom/sharing/RCSharingGroupEvent.h"
#include "foundation/Util.h"
#include "runtime/Texts.h"

namespace mirvala {

void RCCalloutListItem::setSelected(bool selected)
{
    m_selected = selected;
    emit changed();
}

void RCCalloutListItem::setTitleText(const QString& title)
{
    m_title = title;
    emit changed();
}

void RCCalloutListItem::choose()
{
    // The entry does not select itself: the list hears this event and sets the state of its
    // entries by id.
    send(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLICK, {m_tabId});
}

void RCCalloutListItem::closeThisItem()
{
    send(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, {m_tabId});
}

void RCCalloutListNewItem::setTitle(const QString& title)
{
    m_title = title;
    emit changed();
}

void RCCalloutListNewItem::setButtonSkin(const QString& skin)
{
    m_buttonSkin = skin;
    emit changed();
}

int RCCalloutListNewItem::fontSize() const
{
    // A text that is not a number gives 0.
    return (Util::isMobilePlatform() ? localized("DefaultFontSizeMobile") : localized("DefaultFontSize")).toInt();
}

void RCCalloutListNewItem::choose()
{
    // No tab id goes with this click, as there is no tab yet.
    send(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLICK, {});
}

} // namespace mirvala
