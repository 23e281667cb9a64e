// The least frame that takes part in a class: the current tab's desktop view, below its tool bar.
#pragma once

#include "classroom/frame/RCMainFrameBase.h"
#include "support/LocalServers.h"

namespace mirvala {
class Slot;
}

namespace mirvala::test {

/// It runs in the test's own process, with the real mediators, and is asked for things by its view events:
///
///     Ui ui("desktop");
///     auto& host = ui.show<BareFrame>();
///     host.join(servers, UserType::Host, "Teacher");
///     host.send(RCMainFrameEvent::NEW_WHITEBOARD_PAGE);
///
/// Config and the facade exist once, so a process has one such frame at a time.
class BareFrame : public RCMainFrameBase {
public:
    ~BareFrame() override;

    /// Returns once the node is in the roster. `adjust` may change Config before the login.
    void join(LocalServers& servers, UserType type, const QString& name, const std::function<void()>& adjust = {});
    /// Starts the mediators and logs in with Config as it is.
    void login();

    /// The view on the screen; null if there is none or it is of another class.
    template <class T = RCSharingBase>
    T* shown() const
    {
        return m_current ? dynamic_cast<T*>(m_current->shownView()) : nullptr;
    }

    RCSharingGroupBase* docShare() const override { return m_groups[SharingComType::document]; }
    RCSharingGroupBase* whiteboard() const override { return m_groups[SharingComType::whiteboard]; }
    RCSharingGroupBase* webpage() const override { return m_groups[SharingComType::browser]; }
    RCSharingGroupBase* infopage() const override { return m_groups[SharingComType::info]; }
    RCSharingGroupBase* mediaShare() const override { return m_groups[SharingComType::media]; }
    RCSharingGroupBase* screenShare() const override { return m_groups[SharingComType::screen]; }

    RCBrowserBase* createBrowser() override;
    void addWorkspaceItem(Topic<> page, RCSharingBase* view) override;
    int currentTabID() const override { return m_current ? m_current->currentAppearID() : 0; }
    void setCurrentTabID(int tabID) override;
    void updateDocumentTitle(const RCUpdateTitleInfo_T& info) override;
    void disableSharing(bool disable) override;
    void logout(bool = false) override { logoutClickEventHandler(); }
    void prepareForQuit() override;
    void showPlugInDownLoadPrompt(const QString& asker) override
    {
        ++plugInPrompts;
        plugInAsker = asker;
    }

    int plugInPrompts = 0;
    QString plugInAsker;

protected:
    void init() override;
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

private:
    void arrange();

    QHash<QString, RCSharingGroupBase*> m_groups;
    RCSharingGroupBase* m_current = nullptr;
    Slot* m_toolBar = nullptr;
    Slot* m_content = nullptr;
};

} // namespace mirvala::test
