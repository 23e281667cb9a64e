#include "phone/sharing/RCSharingGroupMobile.h"

#include "classroom/sharing/RCMainFrameEvent.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "phone/MobileAdapter.h"
#include "phone/RCMobileEvent.h"
#include "toolkit/GestureArea.h"

namespace mirvala {

RCSharingGroupMobile::RCSharingGroupMobile(const QString& type) : RCSharingGroupBase(type)
{
    setObjectName(type.isEmpty() ? "emptyGroup" : type.section('.', -1) + "Group");
}

void RCSharingGroupMobile::init()
{
    m_menuBar = makeView<RCMenuBarMobile>(this);
    m_menuBar->setType(type());
    connect(this, &RCSharingGroupBase::itemsChanged, this, [this] {
        m_menuBar->setTabId(currentAppearID());
        emit changed();
    });
    listen(RCMobileEvent::SWITCH_ANNOTATION_SHOW, this, [this](bool show) { foldMenu(!show); });
    listen(GESTURE, this, [this](const Gesture& gesture) {
        if (gesture.type != Gesture::Tap && gesture.type != Gesture::DoubleTap)
            bubble(RCMobileEvent::SWITCH_TITLE_SATATE);
    });
    // The menu of a group that has never been on the screen arms no pen.
    listen(RCMainFrameEvent::ACTIVATE_TOOL, this, [this] { return parentItem() ? Reply::Pass : Reply::Consume; });
}

void RCSharingGroupMobile::setCurrentAppearID(int tabID)
{
    RCSharingGroupBase::setCurrentAppearID(tabID);
    foldMenu(shownView() && shownView()->isPPTFlash());
}

bool RCSharingGroupMobile::removeItemAt(int tabID)
{
    if (!RCSharingGroupBase::removeItemAt(tabID))
        return false;
    if (items().isEmpty())
        setMenuVisible(false);
    foldMenu(shownView() && shownView()->isPPTFlash());
    return true;
}

void RCSharingGroupMobile::setLandscape(bool landscape)
{
    m_isLandscape = landscape;
    emit changed();
}

void RCSharingGroupMobile::setMenuVisible(bool visible)
{
    m_isMenuVisible = visible;
    m_menuBar->setVisible(visible);
    emit changed();
}

// The class may move on to any kind of content while the screen is turned, and the way back must stay.
bool RCSharingGroupMobile::hasScreenSwitch() const
{
    return m_isLandscape || type() == SharingComType::document || type() == SharingComType::whiteboard ||
           type() == SharingComType::screen;
}

// On a turned iPhone the frame reaches beyond the left edge of the display.
int RCSharingGroupMobile::screenSwitchInset() const
{
    const int inset = MobileAdapter::SwitchScreenBtnLeft();
    return m_isLandscape && Util::isiPhone5UpPlatform() ? inset * 5 / 2 : inset;
}

QString RCSharingGroupMobile::placeholderPicture() const
{
    return config().customerMobileKestrin ? "main/kestrinNoSharing" : "main/noSharing";
}

void RCSharingGroupMobile::switchScreen()
{
    send(RCMobileEvent::SWITCH_SHARING_SCREEN);
}

void RCSharingGroupMobile::foldMenu(bool folded)
{
    m_menuBar->setFolded(folded);
    emit changed();
}

} // namespace mirvala
