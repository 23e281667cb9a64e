// The application's window, which shows the device's logical screen scaled to fit.
#pragma once

#include "runtime/Events.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace mirvala {

class Slot;

/// A process has one stage, made after the device profile is chosen. Tests of views make their own.
class Stage : public QQuickWindow, public Dispatcher {
    Q_OBJECT
    /// How far the logical screen is scaled into the window. Qt's own popups open in the window's overlay, outside
    /// the screen, and take this scale to keep the size of what they hang from.
    Q_PROPERTY(qreal screenScale READ screenScale NOTIFY screenScaleChanged)

public:
    /// Escape or the device's back key. A listener vetoes or consumes it to keep BACK from following.
    static constexpr Topic<> BACK_KEY{"stage.back.key"};
    /// The back key's default action, which leaves the current screen.
    static constexpr Topic<> BACK{"stage.back"};
    /// The application was started or called with these arguments, the first of which is a launch link.
    static constexpr Topic<QStringList> INVOKE{"stage.invoke"};
    /// Page Up or Page Down, with its key code, that no control with the keys took for itself.
    static constexpr Topic<int> PAGE_KEY{"stage.page.key"};
    /// The user wants to close the window. A veto keeps it open.
    static constexpr Topic<> CLOSING{"stage.closing"};

    Stage();
    ~Stage() override;

    /// Null while there is none.
    static Stage* current();
    /// The window's first size on a monitor with this much room: the logical screen scaled into most of it, and a
    /// resizable window no smaller than its least size.
    static QSize openingSize(QSize logical, QSize available, bool resizable);
    /// The least size of a resizable window, as far as the monitor has room for it.
    static QSize leastSize(QSize available);

    /// The logical screen, in whose units all views are laid out.
    QQuickItem* screenArea() const { return m_screenArea; }
    qreal screenScale() const { return m_screenArea->scale(); }
    /// Above the content, and as large as the screen.
    QQuickItem* popupLayer() const { return m_popupLayer; }
    /// Fills the screen with an item, which keeps its owner.
    void setContent(QQuickItem* content);
    /// Lets the content begin above the screen, where iOS has its status bar.
    void extendContentUpwards(int distance);
    /// How many fingers the touch event that is being delivered has on the whole screen.
    int fingersDown() const { return m_fingersDown; }
    /// A panel or a question that comes up over fingers already down takes them from the items beneath it that hold
    /// them, which would otherwise go on panning, pinching or pressing under it.
    void releaseFingersBeneath(const QQuickItem& cover);
    /// Ends the full screen, back to the window that was there before it: one maximised comes back maximised. A window
    /// that is not full screen, or is minimised, is left as it is.
    void leaveFullScreen();

signals:
    void screenScaleChanged();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitScreen();
    void followScreen(QScreen* screen);
    void watchRoom(QScreen* screen);
    void fitRoom();
    void watchKeys();
    void dropKeysFrom(QQuickItem* field);

    QQuickItem* m_screenArea;
    Slot* m_content;
    QQuickItem* m_popupLayer;
    int m_fingersDown = 0;
    struct HeldFinger {
        QPointer<QQuickItem> holder;
        QPointF scenePosition;
    };
    QList<HeldFinger> m_heldFingers;
    QHash<int, QPointF> m_fingerPlaces;
    const QTouchEvent* m_touchInDelivery = nullptr;
    void notePlaces(const QTouchEvent& touch);
    QList<HeldFinger> heldFingersOf(const QTouchEvent& touch) const;
    QMetaObject::Connection m_roomWatch;
    QMetaObject::Connection m_keysWatch;
    bool m_screenLost = false;
    Qt::WindowState m_stateBeforeFullScreen = Qt::WindowNoState;
    Qt::WindowState m_lastState = Qt::WindowNoState;
    bool m_fitWhenOrdinary = false;
};

} // namespace mirvala
