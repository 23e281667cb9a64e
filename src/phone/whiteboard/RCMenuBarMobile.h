// The phone's annotation menu: a pen, a clear button and the toggle that opens them, over a document or a whiteboard.
#pragma once

#include "toolkit/View.h"

namespace mirvala {

/// It changes nothing itself, but bubbles RCMainFrameEvent::ACTIVATE_TOOL. It starts open and invisible.
class RCMenuBarMobile : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(bool folded READ isFolded NOTIFY changed)

public:
    /// The SharingComType of the items that the menu acts on.
    void setType(const QString& type) { m_type = type; }
    /// The tab that the clear button clears.
    void setTabId(int tabId) { m_tabId = tabId; }

    bool isOpen() const { return m_open; }

    /// A folded menu neither shows nor takes taps, whether the frame has made it visible or not.
    bool isFolded() const { return m_folded; }
    void setFolded(bool folded);

    /// After a change of role or item: opens the pen for the host and the presenter.
    void refactorMenu();
    /// Puts the menu away while the video fills the screen in landscape, and brings it back otherwise.
    void StateInVideoFullScreen();

    // The three buttons.
    Q_INVOKABLE void openPen();
    Q_INVOKABLE void clear();
    Q_INVOKABLE void toggleMenu();

signals:
    void changed();

protected:
    void init() override { setVisible(false); }
    QString layoutFile() const override { return "Phone/RCMenuBarMobileLayout.qml"; }

private:
    void setOpen(bool open);

    QString m_type;
    int m_tabId = 0;
    bool m_open = true;
    bool m_folded = false;
};

} // namespace mirvala
