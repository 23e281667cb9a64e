// The sharing group of the desktop frames: the shown tab below a title bar that carries its tools, and a list of
// every tab of the kind, newest first, from which a presenter shows or closes one.
#pragma once

#include "classroom/dialogs/RCCalloutList.h"
#include "classroom/dialogs/RCCalloutListItem.h"
#include "classroom/sharing/RCSharingGroupBase.h"
#include "classroom/sharing/groups/RCToolBarBase.h"

namespace mirvala {

/// Raises RCSharingGroupEvent's SYNC_TABID and CALLOUT_LIST_ITEM_CLOSE. The frame builds it with makeView.
class RCSharingGroupZivOr : public RCSharingGroupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString backgroundSkin READ backgroundSkin NOTIFY changed)
    Q_PROPERTY(QQuickItem* titleBar READ titleBarItem CONSTANT)
    Q_PROPERTY(bool titleBarShown READ isTitleBarShown NOTIFY changed)
    Q_PROPERTY(bool titleBarTakesRoom READ titleBarTakesRoom NOTIFY changed)
    Q_PROPERTY(int titleBarHeight READ titleBarHeight NOTIFY changed)
    Q_PROPERTY(int sideMargin READ sideMargin NOTIFY changed)
    Q_PROPERTY(QQuickItem* calloutList READ calloutListItem CONSTANT)
    Q_PROPERTY(bool listOpen READ isListOpen NOTIFY changed)
    Q_PROPERTY(qreal listHeight READ listHeight NOTIFY changed)

public:
    static constexpr int TITLE_LENGTH = 8;
    static constexpr int MEDIA_SIDE_MARGIN = 10;

    void addItem(RCSharingBase* view, const QString& title = {}) override;
    bool removeItemAt(int tabID) override;
    void setCurrentAppearID(int tabID) override;
    void updateTitle(const RCUpdateTitleInfo_T& info) override;
    /// 2 while the list is open above the shown view.
    int num() const override { return RCSharingGroupBase::num() + (m_listOpen ? 1 : 0); }
    void disable(bool locked) override;

    /// The group has moved into the small video window, and back.
    virtual void hideTitleToolbar();
    virtual void showTitleToolbar();

    RCToolBarBase& toolBar() const { return *m_toolBar; }
    RCCalloutList& calloutList() const { return *m_calloutList; }
    /// Null for a tab that is not listed.
    RCCalloutListItem* entryOf(int tabID) const;
    bool isListOpen() const { return m_listOpen; }
    bool isTitleBarShown() const { return m_toolBar && m_titleBarShown; }
    /// The shown title, cut to TITLE_LENGTH.
    QString title() const { return m_title; }

    /// Closes the list: a click on the title bar or the content area, or the pointer leaving the list.
    Q_INVOKABLE void onClickHandler() { hideBrowserWindow(); }

signals:
    void changed();

protected:
    explicit RCSharingGroupZivOr(const QString& type);
    void init() override;
    QString layoutFile() const override { return "SharingGroups/RCSharingGroupZivOrLayout.qml"; }
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

    /// Builds the title bar; a variant gives it its own height and look.
    virtual void createTitleBar();
    void setBackgroundSkin(const QString& skin);
    void setTitleBarShown(bool shown);
    void setTitleBarTakesRoom(bool takesRoom);
    void setTitleBarHeight(int height);
    /// The height that the bar takes whenever addItem shows a view.
    virtual int shownTitleBarHeight() const;
    /// Hides the title bar's content without taking the bar away, as an emptied attendee group does.
    void emptyTitleBar();

    void showBrowserWindow();
    void hideBrowserWindow();
    void onClickTitleHandler(PaletteButton* toggle);
    void onClickCalloutItemSelectHandler(int tabID);
    void onClickCalloutItemCloseHandler(int tabID);

    RCToolBarBase* m_toolBar = nullptr;
    RCCalloutList* m_calloutList = nullptr;
    /// Whether removeItemAt calls the view's destroy().
    bool m_destroysRemovedViews = true;

private:
    const QString& backgroundSkin() const { return m_backgroundSkin; }
    QQuickItem* titleBarItem() const { return m_toolBar; }
    QQuickItem* calloutListItem() const { return m_calloutList; }
    bool titleBarTakesRoom() const { return m_toolBar && m_titleBarTakesRoom; }
    int titleBarHeight() const { return m_titleBarHeight; }
    int sideMargin() const { return m_sideMargin; }
    qreal listHeight() const { return m_calloutList->height(); }
    void present();
    void showTitle(const QString& title);
    void closeFastEntriesBut(const RCUpdateTitleInfo_T& info);

    QString m_backgroundSkin;
    QString m_title;
    QPointer<RCSharingBase> m_presented;
    bool m_titleBarShown = true;
    bool m_titleBarTakesRoom = true;
    int m_titleBarHeight;
    int m_sideMargin = 0;
    bool m_listOpen = false;
};

} // namespace mirvala
