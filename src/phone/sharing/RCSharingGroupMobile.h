// One sharing area of the phone: the shown view or a placeholder, below the annotation menu and the full-screen switch.
#pragma once

#include "classroom/sharing/RCSharingGroupBase.h"
#include "phone/whiteboard/RCMenuBarMobile.h"

namespace mirvala {

/// Raises SWITCH_SHARING_SCREEN, and GESTURE for taps on its content; any other gesture bubbles SWITCH_TITLE_SATATE.
class RCSharingGroupMobile : public RCSharingGroupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* menuBar READ menuBar CONSTANT)
    Q_PROPERTY(bool showsMenu READ showsMenu NOTIFY changed)
    Q_PROPERTY(bool hasScreenSwitch READ hasScreenSwitch NOTIFY changed)
    Q_PROPERTY(bool isLandscape MEMBER m_isLandscape NOTIFY changed)
    Q_PROPERTY(int screenSwitchInset READ screenSwitchInset NOTIFY changed)
    Q_PROPERTY(QString placeholderPicture READ placeholderPicture CONSTANT)

public:
    void setCurrentAppearID(int tabID) override;
    bool removeItemAt(int tabID) override;
    void setLandscape(bool landscape);

    /// Whether the user is offered the annotation menu. It also needs something that can be annotated to show.
    bool isMenuVisible() const { return m_isMenuVisible; }
    void setMenuVisible(bool visible);
    bool showsMenu() const { return m_isMenuVisible && !m_menuBar->isFolded() && shownView(); }
    /// Arms the pen of a host or presenter.
    void refactorMenu() { m_menuBar->refactorMenu(); }
    void openPen() { m_menuBar->openPen(); }
    void followVideoFullScreen() { m_menuBar->StateInVideoFullScreen(); }

    bool hasScreenSwitch() const;
    int screenSwitchInset() const;
    QString placeholderPicture() const;
    Q_INVOKABLE void switchScreen();

signals:
    void changed();

protected:
    explicit RCSharingGroupMobile(const QString& type);
    void init() override;
    QString layoutFile() const override { return "Phone/RCSharingGroupMobileLayout.qml"; }

private:
    QQuickItem* menuBar() const { return m_menuBar; }
    void foldMenu(bool folded);

    RCMenuBarMobile* m_menuBar = nullptr;
    bool m_isMenuVisible = false;
    bool m_isLandscape = false;
};

} // namespace mirvala
