// The base of every tab's view: a document, a whiteboard, a web page, shared media or a shared screen.
#pragma once

#include "toolkit/View.h"

namespace mirvala {

/// The frame owns the view, a sharing group shows it, and the tab's mediator discards it when the tab ends.
class RCSharingBase : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* toolBar READ toolBar NOTIFY toolBarChanged)

public:
    // Raised by a view when the user loses control of it, and regains it.
    static constexpr Topic<> DISABLE{"disable"};
    static constexpr Topic<> ENABLE{"enable"};

    /// 0 until the view has a tab.
    int tabID() const { return m_tabID; }
    void setTabID(int tabID) { m_tabID = tabID; }

    /// Set before the view is added to a group, which then shows it at once.
    bool addToStage = false;

    /// Null for a view without tools. A desktop group takes it into its title bar; the phone never shows it.
    QQuickItem* toolBar() const { return m_toolBar; }

    // A group calls these two when it takes the view in and whenever its lock changes.
    virtual void disableSharingControl(bool /*locked*/) {}
    /// True asks for the presenter's tools, false for an attendee's.
    virtual void setToolBarVisible(bool /*visible*/) {}

    /// A desktop group has removed the view.
    virtual void destroy() {}
    // The phone has hidden the view's group, or shown it again.
    virtual void pause() {}
    virtual void resume() {}

    /// Whether it shows an animated presentation, which cannot be annotated.
    virtual bool isPPTFlash() const { return false; }

signals:
    void toolBarChanged();

protected:
    /// The bar, `Config::ToolBarHeight()` high, stays the view's own.
    void setToolBar(QQuickItem* toolBar)
    {
        m_toolBar = toolBar;
        emit toolBarChanged();
    }

private:
    int m_tabID = 0;
    QPointer<QQuickItem> m_toolBar;
};

} // namespace mirvala
