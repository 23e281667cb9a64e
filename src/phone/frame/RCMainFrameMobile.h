// The phone classroom: a sharing area above three tabs, under a title bar. Either half can fill the turned screen.
#pragma once

#include "classroom/frame/RCMainFrameBase.h"
#include "phone/RCMobileEvent.h"
#include "phone/chat/RCChatMobile.h"
#include "phone/frame/ClassExit.h"
#include "phone/frame/MobileTabArea.h"
#include "phone/frame/MobileTitleBar.h"
#include "phone/participants/RCPopupOperateUsersWindow.h"
#include "phone/participants/RCUserListMobile.h"
#include "phone/popups/RCWifiAlert.h"
#include "phone/sharing/MobileSharingArea.h"
#include "phone/sharing/RCPopupUploadSharingWindow.h"
#include "phone/video/RCVideoGroupMobile.h"

#include <QSet>

namespace mirvala {

/// It makes the parts and joins them up; each has its own behaviour.
class RCMainFrameMobile : public RCMainFrameBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* sharingArea READ sharingArea CONSTANT)
    Q_PROPERTY(QQuickItem* tabArea READ tabArea CONSTANT)
    Q_PROPERTY(QQuickItem* titleBar READ titleBar CONSTANT)
    Q_PROPERTY(QQuickItem* sharingList READ sharingList CONSTANT)
    Q_PROPERTY(QQuickItem* userPanel READ userPanel CONSTANT)
    Q_PROPERTY(bool isInClass MEMBER m_isInClass NOTIFY changed)
    Q_PROPERTY(QString welcome MEMBER m_welcome NOTIFY changed)
    Q_PROPERTY(bool showsSharing READ showsSharing NOTIFY changed)
    Q_PROPERTY(bool showsTabs READ showsTabs NOTIFY changed)

public:
    // For the class entry screen.
    void initAllWindows() { m_sharingArea->initAllWindows(); }
    // Sets mobileEnterMainFrame before LOG_IN goes out, so the listeners to that event already
    // find it set.
    void joinMeeting();
    // Only the first call shows the notice, since m_hasShownHeadsetNotice is set then and is not
    // cleared by this class.
    void headsetNotice();

    RCVideoGroupBase* video() const override { return m_videoGroup; }
    RCChat* chat() const override { return m_chat; }
    RCUserListBase* userlist() const override { return m_userlist; }
    // This and the other group accessors go through m_sharingArea, which is null until init() has
    // made it.
    RCSharingGroupBase* docShare() const override { return m_sharingArea->group(SharingComType::document); }
    RCSharingGroupBase* whiteboard() const override { return m_sharingArea->group(SharingComType::whiteboard); }
    RCSharingGroupBase* webpage() const override { return m_sharingArea->group(SharingComType::browser); }
    RCSharingGroupBase* mediaShare() const override { return m_sharingArea->group(SharingComType::media); }
    RCSharingGroupBase* screenShare() const override { return m_sharingArea->group(SharingComType::screen); }
    RCSharingGroupBase* chatGroup() const override { return m_sharingArea->group(SharingComType::chat); }

    RCMediaSharing* createMedia() override;
    RCBrowserBase* createBrowser() override;

    void showConnectingServerView() override;
    void showMainframeView() override;
    void joinConferenceFailed(int error) override;
    void online() override;
    void offline(const LinkFailure&) override;

    // Announces the wish to leave and does nothing else. joinConferenceFailed() also ends here,
    // after it has put "false" in m_logout.joinState.
    void logoutClickEventHandler() override { send(RCMainFrameEvent::PRE_LOG_OUT); }
    // The flag is ignored, because every way of leaving goes through m_exit.
    void logout(bool /*fromPage*/ = false) override { m_exit.leave(); }
    void kickedNotice() override;
    void prepareForQuit() override;
    // The base class quits first; LOG_OUT then carries m_logout, so a join that failed is reported
    // with it.
    void quitMeeting() override;

    RCDocSharing* createDocshare() override;
    void addWorkspaceItem(Topic<> page, RCSharingBase* view) override;
    // Reads the current tab before the base class removes the item, and again afterwards. If tab 5
    // is on view, closed here by a presenter and replaced by tab 3, SYNC_TABID goes out with 3.
    void removeWorkspaceItemAt(int tabID) override;
    int currentTabID() const override { return m_sharingArea->currentTabID(); }
    // Changes the title and the list's mark on this phone only. A choice that the class should
    // follow also needs SYNC_TABID, which switchSharingGroup() sends.
    void setCurrentTabID(int tabID) override;
    void updateDocumentTitle(const RCUpdateTitleInfo_T& info) override;

    void startSharing(bool start) override { m_sharingArea->startSharing(start); }
    void disableSharing(bool disable) override;
    void updateLayout() override;

    void chatMessageReceived() override { m_tabArea->chatMessageReceived(); }
    void showHandDown() override { m_chat->lowerHand(); }
    void updateUserNum(int count) override;

signals:
    // Notifies four properties at once. Code that assigns m_isInClass, m_welcome or m_layout
    // directly must emit it, or the QML bindings keep the old value.
    void changed();

protected:
    void init() override;
    QString layoutFile() const override { return "Phone/RCMainFrameMobileLayout.qml"; }

private:
    QQuickItem* sharingArea() const { return m_sharingArea; }
    QQuickItem* tabArea() const { return m_tabArea; }
    QQuickItem* titleBar() const { return m_titleBar; }
    QQuickItem* sharingList() const { return m_showUploadWindow; }
    QQuickItem* userPanel() const { return m_popupOperateUsersWindow; }
    // Portrait makes both this and showsTabs() true; each full-screen layout turns exactly one of
    // them off.
    bool showsSharing() const { return m_layout != FrameLayout::VideoFullScreen; }
    bool showsTabs() const { return m_layout != FrameLayout::SharingFullScreen; }

    void makeTabArea();
    void makeTitleBar();
    void makeSharingList();
    void makeUserPanel();
    // Closes one layer for each call, the host application first, then the user panel, then the
    // sharing list. False means that nothing was open.
    bool closeOpenPanel();

    // The argument counts only when starting from Portrait. From either full screen the call
    // returns to Portrait, whichever one is passed.
    void toggleFullScreen(FrameLayout fullScreen);
    bool isAnnotating() const;
    void onContentTapped(QPointF position);
    // Closes the list as well when it may no longer be offered, so a user who stops presenting is
    // not left with it open.
    void changeShowUploadBtn();
    void showSharingList(bool shown);
    void switchSharingGroup(const SharingChoice& choice);
    void openPicture(const DocumentChoice& choice);

    // The views are null until init(), where order matters: the sharing area comes first because
    // the sharing list is built on it, and the user panel comes after the user list it listens to.
    RCVideoGroupMobile* m_videoGroup = nullptr;
    RCChatMobile* m_chat = nullptr;
    RCUserListMobile* m_userlist = nullptr;
    RCPopupOperateUsersWindow* m_popupOperateUsersWindow = nullptr;
    MobileSharingArea* m_sharingArea = nullptr;
    MobileTabArea* m_tabArea = nullptr;
    MobileTitleBar* m_titleBar = nullptr;
    RCPopupUploadSharingWindow* m_showUploadWindow = nullptr;
    // Gets the frame while it is still under construction, before the views exist.
    ClassExit m_exit{*this};
    RCWifiAlert m_wifiAlert;
    QSet<int> m_closedByHand; ///< tabs whose closing this user asked for, until the class reports them gone

    FrameLayout m_layout = FrameLayout::Portrait;
    bool m_isInClass = false;
    bool m_hasShownHeadsetNotice = false;
    QString m_welcome;
    Logout m_logout;
};

} // namespace mirvala
