// Holds the views of the open tabs of one kind, shows one of them, and hands the user's rights on to all.
#pragma once

#include "classroom/sharing/RCSharingBase.h"
#include "classroom/sharing/RCSharingGroupEvent.h"
#include "meeting/values/SharedValues.h"

namespace mirvala {

/// A subclass gives it a layout with `Slot { item: root.view.shownView }` and the controls around it.
class RCSharingGroupBase : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* shownView READ shownItem NOTIFY itemsChanged)

public:
    struct Item {
        int tabID = 0;
        QString title;
        QPointer<RCSharingBase> view;
    };

    /// A SharingComType, or "" for a group that never holds anything.
    const QString& type() const { return m_type; }
    /// Newest first.
    const QList<Item>& items() const { return m_items; }
    bool containsID(int tabID) const { return indexOf(tabID) >= 0; }

    /// Shows the view if it asks for that or nothing is shown.
    virtual void addItem(RCSharingBase* view, const QString& title = {});
    /// Whether the group held the tab. The newest remaining view takes the place of a shown one.
    virtual bool removeItemAt(int tabID);
    virtual void updateTitle(const RCUpdateTitleInfo_T& info);

    RCSharingBase* shownView() const { return m_shown; }
    /// 0 when nothing is shown.
    int currentAppearID() const { return m_shown ? m_shown->tabID() : 0; }
    /// Does nothing for a tab that the group does not hold.
    virtual void setCurrentAppearID(int tabID);
    /// The elements of the content area: 0 while nothing is shown.
    virtual int num() const { return m_shown ? 1 : 0; }

    /// The user shows this kind of content to the class, or no longer does.
    void startSharing(bool on);
    virtual void disable(bool locked);
    bool isLocked() const { return m_disableSharingControl; }
    virtual void presenterViewPort();
    virtual void normalViewPort();

    // Passed on to every view.
    void pause();
    void resume();

    /// Lets go of all views, which their mediators release.
    virtual void prepareForQuit();

signals:
    void itemsChanged();

protected:
    explicit RCSharingGroupBase(QString type) : m_type(std::move(type)) {}

    // For a group that offers a switch to take over the sharing.
    void requireStartSharing() { send(RCSharingGroupEvent::START_SHARE, {currentAppearID(), m_type}); }
    void requireStopSharing() { send(RCSharingGroupEvent::STOP_SHARE, {currentAppearID(), m_type}); }
    /// Announces the shown tab, if the user is sharing and the frame has placed this group.
    void syncTabID();
    void applyLock(RCSharingBase& view) const;
    void forEachView(const std::function<void(RCSharingBase&)>& visit) const;
    bool isSharing() const { return m_isSharing; }

private:
    QQuickItem* shownItem() const { return m_shown; }
    qsizetype indexOf(int tabID) const;

    QString m_type;
    QList<Item> m_items;
    QPointer<RCSharingBase> m_shown;
    bool m_isSharing = false;
    bool m_disableSharingControl = false;
};

} // namespace mirvala
