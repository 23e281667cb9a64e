#include "phone/frame/RCMainFrameMobile.h"

#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/Config.h"
#include "phone/documents/RCDocSharingMobile.h"
#include "phone/media/RCBrowserAir.h"
#include "phone/media/RCMediaSharingMobile.h"
#include "phone/participants/MobileUserListEvent.h"
#include "phone/popups/ClassInformation.h"
#include "phone/popups/Notices.h"
#include "phone/popups/RCPopupWindow.h"
#include "runtime/Texts.h"
#include "toolkit/GestureArea.h"
#include "toolkit/Stage.h"

namespace mirvala {
namespace {

void showOnce(Popup* popup, Popup::Modality modality)
{
    popup->deleteOnClose();
    popup->open(modality);
}

} // namespace

void RCMainFrameMobile::init()
{
    config().mobileLandscapeStatus = false;
    config().mobileVideoFullScreen = false;
    // A phone sends its picture in portrait.
    mediaSettings().camWidth = 240;
    mediaSettings().camHeight = 320;

    m_sharingArea = makeView<MobileSharingArea>(this);
    m_sharingArea->listen(MobileSharingArea::TAPPED, this, &RCMainFrameMobile::onContentTapped);
    m_sharingArea->listen(MobileSharingArea::PRESSED, this, [this] {
        if (isAnnotating())
            m_titleBar->hide();
    });
    listen(RCMobileEvent::SWITCH_SHARING_SCREEN, this, [this] { toggleFullScreen(FrameLayout::SharingFullScreen); });
    listen(RCMobileEvent::CLASS_NOTIFICATION, this,
           [this] { showOnce(makeView<RCPopupTipWindow>(this), Popup::Modeless); });
    listen(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, this,
           [this](const GroupTab& tab) { m_closedByHand.insert(tab.tabID); });

    makeTabArea();
    makeTitleBar();
    makeSharingList();
    makeUserPanel();
    m_exit.setPanelCloser([this] { return closeOpenPanel(); });
    m_wifiAlert.runOnce();
}

// The back key shuts the panel that lies over the class, as the panel's own cancel would.
bool RCMainFrameMobile::closeOpenPanel()
{
    if (m_popupOperateUsersWindow->closeApplyHostWindow())
        return true;
    if (m_popupOperateUsersWindow->isVisible()) {
        m_popupOperateUsersWindow->dismiss();
        return true;
    }
    if (m_showUploadWindow->isShown()) {
        showSharingList(false);
        return true;
    }
    return false;
}

void RCMainFrameMobile::makeTabArea()
{
    m_chat = makeView<RCChatMobile>(this);
    for (const auto& [request, event] : {std::pair(mobile::RCUserListEvent::HAND_UP, RCMainFrameEvent::HAND_UP),
                                         std::pair(mobile::RCUserListEvent::HAND_DOWN, RCMainFrameEvent::HAND_DOWN)}) {
        m_chat->listen(request, this,
                       [this, topic = event] { return send(topic).vetoed ? Reply::Veto : Reply::Consume; });
    }

    m_userlist = makeView<RCUserListMobile>(this);
    m_userlist->listen(RCMainFrameEvent::PRE_LOG_OUT, this, &RCMainFrameMobile::logoutClickEventHandler);
    m_userlist->listen(RCUserListBase::USERS_CHANGED, this, [this] {
        const NodeRecord presenter = m_userlist->users().lastWithRole(NR_SLAVE);
        m_titleBar->setPresenterName(presenter ? presenter->name : QString());
    });

    m_videoGroup = makeView<RCVideoGroupMobile>(this);
    m_videoGroup->listen(RCMobileEvent::SWITCH_VIDEO_SCREEN, this,
                         [this] { toggleFullScreen(FrameLayout::VideoFullScreen); });

    m_tabArea = makeView<MobileTabArea>(this, m_chat, m_userlist, m_videoGroup);
    m_tabArea->listen(GESTURE, this, [this](const Gesture& gesture) {
        if (gesture.type == Gesture::Tap && !gesture.onChild && m_layout == FrameLayout::VideoFullScreen)
            onContentTapped(gesture.position);
    });
}

void RCMainFrameMobile::makeTitleBar()
{
    m_titleBar = makeView<MobileTitleBar>(this);
    // The way back from the video goes through the video's own switch, which also tells the class that this phone
    // stands upright again: else the others would go on showing its picture as sent sideways.
    m_titleBar->listen(MobileTitleBar::QUIT_TAPPED, this, [this] {
        m_layout == FrameLayout::VideoFullScreen ? m_videoGroup->switchVideoScreenButtonHandler() : m_exit.ask();
    });
    m_titleBar->listen(MobileTitleBar::TITLE_TAPPED, this, [this] { showSharingList(!m_showUploadWindow->isShown()); });
    listen(RCMobileEvent::SWITCH_TITLE_SATATE, this, [this] {
        m_titleBar->hide();
        return Reply::Consume;
    });
}

void RCMainFrameMobile::makeSharingList()
{
    m_showUploadWindow = makeView<RCPopupUploadSharingWindow>(this, m_sharingArea->sharingList());
    m_showUploadWindow->listen(RCMobileEvent::SWITCH_SHARING, this, &RCMainFrameMobile::switchSharingGroup);
    m_showUploadWindow->listen(RCMobileEvent::HIDE_SHARING_CONTROL, this, [this] { showSharingList(false); });
    m_showUploadWindow->listen(RCMainFrameEvent::NEW_WHITEBOARD_PAGE, this, [this] {
        if (send(RCMainFrameEvent::NEW_WHITEBOARD_PAGE).vetoed)
            RCPopupWindow::show(this, localized("SendFailedNetError"));
        m_sharingArea->refactorMenus();
    });
    listen(RCMobileEvent::SHOW_SHARING_CONTROL, this, [this] { showSharingList(true); });
}

void RCMainFrameMobile::makeUserPanel()
{
    auto* panel = m_popupOperateUsersWindow = makeView<RCPopupOperateUsersWindow>(this);
    panel->setVisible(false);
    listen(RCMobileEvent::SHOW_USER_CONTROL, this, [panel](const UserControlRequest& request) {
        panel->showFor(request);
        panel->setVisible(true);
        return Reply::Consume;
    });
    panel->listen(RCMobileEvent::HIDE_USER_CONTROL, this, [panel] { panel->setVisible(false); });
    m_userlist->listen(RCUserListBase::USER_LEFT, this, [panel](int nodeId) { panel->participantLeft(nodeId); });
    panel->listen(RCMainFrameEvent::NEW_PICTURE_PAGE, this, &RCMainFrameMobile::openPicture);
    // The veto tells the panel that the request could not go out.
    panel->listen(RCMainFrameEvent::USER_OPERATION, this, [this](const UserOperation& operation) {
        return send(RCMainFrameEvent::USER_OPERATION, operation).vetoed ? Reply::Veto : Reply::Consume;
    });
}

// Joining and leaving

void RCMainFrameMobile::joinMeeting()
{
    config().mobileEnterMainFrame = 1;
    send(RCMainFrameEvent::LOG_IN);
}

RCMediaSharing* RCMainFrameMobile::createMedia()
{
    return makeView<RCMediaSharingMobile>(this, backgroundMusicList());
}

RCBrowserBase* RCMainFrameMobile::createBrowser()
{
    return makeView<RCBrowserAir>(this);
}

void RCMainFrameMobile::showConnectingServerView()
{
    m_welcome = localized("Welcome") + config().userName;
    emit changed();
}

void RCMainFrameMobile::showMainframeView()
{
    if (std::exchange(m_isInClass, true)) {
        m_log.info("showMainframeView, return");
        return;
    }
    if (!config().enableVideo)
        m_tabArea->removeVideo();
    changeShowUploadBtn();
    m_titleBar->hideSoon();
    emit changed();
    send(RCMainFrameEvent::LOADING_CLOSE);
    sendRecordActionsLeft();
}

void RCMainFrameMobile::joinConferenceFailed(int error)
{
    if (error == 0)
        return;
    m_logout.joinState = "false";
    logoutClickEventHandler();
}

void RCMainFrameMobile::online()
{
    config().mobileOffline = false;
}

void RCMainFrameMobile::offline(const LinkFailure&)
{
    config().mobileOffline = true;
}

void RCMainFrameMobile::headsetNotice()
{
    if (!std::exchange(m_hasShownHeadsetNotice, true))
        showOnce(makeView<RCPopupNoticeWindow>(this, localized("headsetInfo")), Popup::Modal);
}

// The stage owns the notice, since the frame is on its way out.
void RCMainFrameMobile::kickedNotice()
{
    showOnce(makeView<RCPopupNoticeWindow>(Stage::current(), localized("KickOutInfo")), Popup::Modal);
}

void RCMainFrameMobile::prepareForQuit()
{
    m_wifiAlert.stop();
    m_exit.prepareForQuit();
    m_chat->prepareForQuit();
    m_sharingArea->prepareForQuit();
    m_popupOperateUsersWindow->closeApplyHostWindow();
    stopListening(this);
    config().mobileLandscapeStatus = false;
    config().mobileVideoFullScreen = false;
}

void RCMainFrameMobile::quitMeeting()
{
    RCMainFrameBase::quitMeeting();
    send(RCMainFrameEvent::LOG_OUT, m_logout);
}

// Tabs and the sharing list

// A view cancelled before it had a tab was a picture choice that the camera or the library closed without a picture.
RCDocSharing* RCMainFrameMobile::createDocshare()
{
    auto* view = makeView<RCDocSharingMobile>(this);
    view->listen(RCDocSharing::CANNEL_UPLOAD, this, [this, view] {
        if (view->tabID() == 0)
            m_sharingArea->pictureNotChosen();
    });
    return view;
}

void RCMainFrameMobile::addWorkspaceItem(Topic<> page, RCSharingBase* view)
{
    RCMainFrameBase::addWorkspaceItem(page, view);
    m_sharingArea->itemAdded(view->tabID());
}

// The item that takes a closed one's place on a presenter's screen becomes the class's, as a choice from the list
// would: else a pupil who comes in later is shown nothing, while everyone in the class goes on seeing that item.
// Only for a tab closed from this screen: one closed by someone else leaves the class where its closer puts it, and
// the tab on this screen may not be the class's at all (a phone shows no web pages).
void RCMainFrameMobile::removeWorkspaceItemAt(int tabID)
{
    const bool closedHere = m_closedByHand.remove(tabID);
    const bool wasOnView = closedHere && tabID > 0 && currentTabID() == tabID;
    RCMainFrameBase::removeWorkspaceItemAt(tabID);
    m_sharingArea->sharingList().removeTab(tabID);
    const int onView = currentTabID();
    m_showUploadWindow->setCurrentSharingID(onView);
    if (wasOnView && onView > 0 && userPresents())
        send(RCSharingGroupEvent::SYNC_TABID, {onView});
}

void RCMainFrameMobile::setCurrentTabID(int tabID)
{
    m_titleBar->setSharingTitle(m_sharingArea->makeCurrent(tabID));
    m_showUploadWindow->setCurrentSharingID(tabID);
}

void RCMainFrameMobile::updateDocumentTitle(const RCUpdateTitleInfo_T& info)
{
    docShare()->updateTitle(info);
    m_sharingArea->sharingList().rename(toInt32(info.id), info.title);
}

// The open list holds the bar above it. However the list goes, by the title, a row, a new board or a picture, the
// bar then hides by itself again.
void RCMainFrameMobile::showSharingList(bool shown)
{
    if (shown) {
        m_titleBar->hold();
        m_showUploadWindow->setCurrentSharingID(currentTabID());
    } else if (m_showUploadWindow->isShown()) {
        m_titleBar->hideSoon();
    }
    m_titleBar->setListOpen(shown);
    m_showUploadWindow->setShown(shown);
}

void RCMainFrameMobile::switchSharingGroup(const SharingChoice& choice)
{
    setCurrentTabID(choice.id);
    send(RCSharingGroupEvent::SYNC_TABID, {choice.id});
    m_sharingArea->refactorMenus();
}

void RCMainFrameMobile::openPicture(const DocumentChoice& choice)
{
    m_popupOperateUsersWindow->setVisible(false);
    showSharingList(false);
    // The camera or the library may close before the request returns. With the link down no picture is asked for.
    m_sharingArea->showDocuments();
    if (send(RCMainFrameEvent::OPEN_DOCUMENT, choice).vetoed) {
        RCPopupWindow::show(this, localized("SendFailedNetError"));
        m_sharingArea->pictureNotChosen();
    }
    changeShowUploadBtn();
    m_sharingArea->refactorMenus();
}

// Roles and participants

void RCMainFrameMobile::disableSharing(bool disable)
{
    m_sharingArea->disableSharing(disable);
    updateLayout();
}

void RCMainFrameMobile::updateLayout()
{
    m_sharingArea->applyMenuRule();
    changeShowUploadBtn();
    m_popupOperateUsersWindow->followRole();
    m_exit.followRole();
}

void RCMainFrameMobile::changeShowUploadBtn()
{
    const bool offersList = userPresents() && m_layout != FrameLayout::VideoFullScreen;
    m_titleBar->setOffersList(offersList);
    if (!offersList)
        showSharingList(false);
}

void RCMainFrameMobile::updateUserNum(int count)
{
    m_userlist->updateUserNum(count);
    m_tabArea->setUserCount(count);
}

// Layout

void RCMainFrameMobile::toggleFullScreen(FrameLayout fullScreen)
{
    const bool landscape = m_layout == FrameLayout::Portrait;
    m_layout = landscape ? fullScreen : FrameLayout::Portrait;
    config().mobileLandscapeStatus = landscape;
    config().mobileVideoFullScreen = m_layout == FrameLayout::VideoFullScreen;

    m_sharingArea->setLandscape(landscape);
    if (fullScreen == FrameLayout::VideoFullScreen)
        m_sharingArea->followVideoFullScreen();
    m_tabArea->setShowsTitles(!landscape);
    m_titleBar->setFrameLayout(m_layout);
    changeShowUploadBtn();
    emit changed();
    m_videoGroup->reSize();
}

bool RCMainFrameMobile::isAnnotating() const
{
    return annotationState() && showsSharing() && m_sharingArea->showsMenu();
}

// Dots of the pen must not bring the bar down over the drawing.
void RCMainFrameMobile::onContentTapped(QPointF position)
{
    if (!isAnnotating())
        m_titleBar->onContentTapped(position);
}

} // namespace mirvala
