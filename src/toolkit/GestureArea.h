// Recognises taps, pans, swipes and pinches over its children, from fingers or from a mouse.
#pragma once

#include "runtime/Clock.h"
#include "runtime/Events.h"

#include <QPointer>
#include <QPointingDevice>
#include <QQuickItem>

namespace mirvala {

struct Gesture {
    enum Type { Tap, DoubleTap, Pan, Swipe, Zoom, Rotate };
    enum Phase { All, Begin, Update, End };

    Type type;
    Phase phase = All;
    QPointF position;     ///< in the area's own coordinates, so a turned frame turns its gestures too
    QPointF offset;       ///< Pan: since the last report. Swipe: -1, 0 or 1 on each axis.
    qreal scale = 1;      ///< Zoom: the factor since the last report
    qreal rotation = 0;   ///< Rotate: degrees since the last report
    bool onChild = false; ///< a control inside the area took the press

    /// For the log.
    QString toString() const;
};

/// Sent on the view that the area lies in.
inline constexpr Topic<Gesture> GESTURE{"gesture"};

/// Controls inside it keep working. A sideways drag or a second finger takes the press away from them, unless they
/// keep the grab, as a scrolling list, a slider or a drawing canvas does. A mouse drag is a pan that ends in a swipe,
/// and the wheel is a pinch.
class GestureArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GestureArea(QQuickItem* parent = nullptr);

signals:
    // For layouts with several areas; views mostly listen to GESTURE.
    void tapped();
    void doubleTapped();
    void swiped(int x, int y);

protected:
    bool childMouseEventFilter(QQuickItem* child, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override { track(*event, nullptr); }
    void mouseMoveEvent(QMouseEvent* event) override { track(*event, nullptr); }
    void mouseReleaseEvent(QMouseEvent* event) override { track(*event, nullptr); }
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void mouseUngrabEvent() override { m_points.clear(); }
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override { m_points.clear(); }
    void wheelEvent(QWheelEvent* event) override;

private:
    enum class State { Pressed, Panning, Pinching };

    void watchGrabs(const QPointerEvent& event);
    void onGrabChanged(QObject* grabber, QPointingDevice::GrabTransition transition, const QPointerEvent*,
                       const QEventPoint& point);
    /// Whether a control inside holds a finger and keeps it, so that the other fingers make no gesture.
    bool isHeldByChild() const;
    void track(const QPointerEvent& event, QQuickItem* child);
    void press(int id, QPointF position, bool onChild);
    void move(int id, QPointF position);
    void release(int id, QPointF position);
    void report(Gesture gesture);

    QMap<int, QPointF> m_points;
    QHash<int, QPointer<QQuickItem>> m_childGrabs;
    State m_state = State::Pressed;
    QPointF m_start;
    bool m_onChild = false;
    std::optional<std::pair<Millis, QPointF>> m_lastTap;
};

} // namespace mirvala
