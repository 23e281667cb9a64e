// The upper part of the phone classroom: owns the sharing groups and shows the one that holds the current tab.
#pragma once

#include "phone/RCMobileEvent.h"
#include "phone/sharing/RCSharingGroupMobile.h"
#include "phone/sharing/SharingList.h"

namespace mirvala {

/// What the groups ask for bubbles on to the frame.
class MobileSharingArea : public View {
    Q_OBJECT

public:
    /// A tap on the shown content, in this view's coordinates.
    static constexpr Topic<QPointF> TAPPED{"sharing.area.tapped"};
    /// Any press, also one that a drawing canvas keeps to itself.
    static constexpr Topic<> PRESSED{"sharing.area.pressed"};

    /// The group of a SharingComType. Web pages are collected but never shown, and the chat group stays empty.
    RCSharingGroupMobile* group(const QString& type) const { return m_groups.value(type); }
    SharingList& sharingList() { return m_sharingList; }

    int currentTabID() const;
    /// Shows the tab if one of the shown kinds holds it. Returns the title for that kind.
    QString makeCurrent(int tabID);
    /// Lists a view that has been added to one of the groups.
    void itemAdded(int tabID);
    /// Where a chosen picture will open.
    void showDocuments();
    /// The picture did not come: the area shows again what it showed before, unless a tab has been made current since.
    void pictureNotChosen();

    void initAllWindows();
    void startSharing(bool on);
    void disableSharing(bool locked);
    /// Offers the annotation menus to a host or presenter and to nobody else.
    void applyMenuRule();
    void refactorMenus();
    bool showsMenu() const { return m_shown->showsMenu(); }

    void setLandscape(bool landscape);
    /// The video has taken the whole screen, or given it back.
    void followVideoFullScreen();
    void prepareForQuit();

protected:
    void init() override;
    bool childMouseEventFilter(QQuickItem* child, QEvent* event) override;
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

private:
    RCSharingGroupMobile* documents() const { return group(SharingComType::document); }
    RCSharingGroupMobile* whiteboards() const { return group(SharingComType::whiteboard); }
    QList<RCSharingGroupMobile*> controlledGroups() const;
    void relayEventsOf(RCSharingGroupMobile& group);
    void show(RCSharingGroupMobile* group);

    QHash<QString, RCSharingGroupMobile*> m_groups;
    RCSharingGroupMobile* m_shown = nullptr;
    RCSharingGroupMobile* m_shownBeforePicture = nullptr;
    SharingList m_sharingList;
};

/// Whether the user may choose and annotate what the class is shown.
bool userPresents();

} // namespace mirvala
