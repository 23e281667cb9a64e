/*
 * Turns mouse, touch and wheel events into gestures. Presses, moves and releases come in through
 * the child filter when a control inside is their target, otherwise through the item's own
 * handlers, and both ways feed track(), which sorts each point into press(), move() or release().
 * These keep the fingers that are down in m_points and step m_state from Pressed to Panning or
 * Pinching. What they recognise goes through report() to the signals and the enclosing view. Grabs
 * noted in m_childGrabs decide beforehand whether a control keeps the touch to itself, in which
 * case the points are dropped.
 */
#include "toolkit/GestureArea.h"

#include "toolkit/Stage.h"
#include "toolkit/Theme.h"
#include "toolkit/View.h"

#include <QLineF>

#include <cmath>

namespace mirvala {
namespace {

// Slops and the swipe distance go through Theme::px before they are compared with item
// coordinates.
constexpr qreal TAP_SLOP = 20;
constexpr qreal DOUBLE_TAP_SLOP = 60;
constexpr qreal SWIPE_DISTANCE = 90;
constexpr Millis DOUBLE_TAP_TIME = 400ms;
constexpr qreal ZOOM_PER_WHEEL_STEP = 1.1;

bool isSideways(QPointF travel)
{
    // An exact diagonal such as (30, 30) counts as vertical.
    return std::abs(travel.x()) > std::abs(travel.y());
}

} // namespace

QString Gesture::toString() const
{
    // Indexed by the enum values, so the order must follow Gesture::Type and, below,
    // Gesture::Phase.
    static constexpr const char* types[] = {"gestureTap",   "gestureDoubleTap", "gesturePan",
                                            "gestureSwipe", "gestureZoom",      "gestureRotate"};
    static constexpr const char* phases[] = {"all", "begin", "update", "end"};
    // %5 stands twice because arg() fills both places with the one scale.
    return QString("onGesturePan type %1, phase %2, offsetX %3, offsetY %4, scaleX %5, scaleY %5")
        .arg(types[type], phases[phase])
        .arg(offset.x())
        .arg(offset.y())
        .arg(scale);
}

GestureArea::GestureArea(QQuickItem* parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    setFiltersChildMouseEvents(true);
}

bool GestureArea::childMouseEventFilter(QQuickItem* child, QEvent* event)
{
    static const QSet<QEvent::Type> tracked{QEvent::MouseButtonPress, QEvent::MouseMove,   QEvent::MouseButtonRelease,
                                            QEvent::TouchBegin,       QEvent::TouchUpdate, QEvent::TouchEnd};
    // The cast below relies on this set, which holds pointer events only.
    if (!isEnabled() || !tracked.contains(event->type()))
        return false;
    auto& pointerEvent = static_cast<QPointerEvent&>(*event);
    // Must precede isHeldByChild(): a new press clears the grabs of the last touch, which would
    // otherwise still block it.
    watchGrabs(pointerEvent);
    // A touch update that brings a second finger is a begin event too, but the first finger stays with the control
    // that holds it: a palm or a second finger on a board must not end the stroke being drawn.
    if (isHeldByChild() || (!pointerEvent.isBeginEvent() && (child->keepMouseGrab() || child->keepTouchGrab()))) {
        // The gesture stops without an End report, and later moves of these fingers are ignored
        // until they are pressed anew.
        m_points.clear();
        return false;
    }
    track(pointerEvent, child);

    if (m_points.isEmpty() || qobject_cast<GestureArea*>(child))
        return false;
    // A vertical pan stays with the child; only a sideways one or a pinch is taken from it.
    const bool takesOver =
        m_state == State::Pinching || (m_state == State::Panning && isSideways(m_points.first() - m_start));
    if (takesOver && pointerEvent.isSinglePointEvent())
        pointerEvent.setExclusiveGrabber(pointerEvent.point(0), this);
    return takesOver;
}

void GestureArea::touchEvent(QTouchEvent* event)
{
    watchGrabs(*event);
    if (event->type() == QEvent::TouchCancel) {
        m_points.clear();
        m_childGrabs.clear();
    } else if (isHeldByChild()) {
        m_points.clear();
        event->ignore();
    } else {
        track(*event, nullptr);
    }
}

void GestureArea::watchGrabs(const QPointerEvent& event)
{
    // The first finger of a touch finds every grab of the last one gone.
    if (event.type() == QEvent::TouchBegin || event.type() == QEvent::MouseButtonPress)
        m_childGrabs.clear();
    // Runs for every event, so the unique connection keeps onGrabChanged() from being called
    // several times per change.
    connect(event.pointingDevice(), &QPointingDevice::grabChanged, this, &GestureArea::onGrabChanged,
            Qt::UniqueConnection);
}

void GestureArea::onGrabChanged(QObject* grabber, QPointingDevice::GrabTransition transition, const QPointerEvent*,
                                const QEventPoint& point)
{
    auto* item = qobject_cast<QQuickItem*>(grabber);
    if (!item || item == this || !isAncestorOf(item))
        return;
    // An ungrab counts only for the item on record, so if another control has already taken the
    // point, its entry survives the old holder's ungrab.
    if (transition == QPointingDevice::GrabExclusive)
        m_childGrabs.insert(point.id(), item);
    else if (m_childGrabs.value(point.id()) == item &&
             (transition == QPointingDevice::UngrabExclusive || transition == QPointingDevice::CancelGrabExclusive))
        m_childGrabs.remove(point.id());
}

bool GestureArea::isHeldByChild() const
{
    // A plain grab, such as a button's, does not count; the item must also ask to keep it. Items
    // destroyed meanwhile read as null.
    return std::any_of(m_childGrabs.begin(), m_childGrabs.end(), [](const QPointer<QQuickItem>& item) {
        return item && (item->keepMouseGrab() || item->keepTouchGrab());
    });
}

void GestureArea::wheelEvent(QWheelEvent* event)
{
    // A delta of 120 gives 1.1, 240 gives 1.21 and -120 about 0.91, so equal turns back and forth
    // cancel out.
    report({.type = Gesture::Zoom,
            .position = event->position(),
            .scale = std::pow(ZOOM_PER_WHEEL_STEP, event->angleDelta().y() / 120.0)});
}

void GestureArea::track(const QPointerEvent& event, QQuickItem* child)
{
    // A finger whose release went to a list or a popup must not count as still down.
    if (event.isBeginEvent() && (event.isSinglePointEvent() || Stage::current()->fingersDown() == 1))
        m_points.clear();
    for (const QEventPoint& point : event.points()) {
        const QPointF position = mapFromScene(point.scenePosition());
        if (point.state() == QEventPoint::Pressed)
            press(point.id(), position, child != nullptr);
        else if (m_points.contains(point.id()) && point.state() == QEventPoint::Released)
            release(point.id(), position);
        else if (m_points.contains(point.id()))
            move(point.id(), position);
    }
}

void GestureArea::press(int id, QPointF position, bool onChild)
{
    // Only the first finger sets the start and onChild for the whole gesture. A third finger finds
    // the state already Pinching and reports no second Begin.
    m_points[id] = position;
    if (m_points.size() == 1) {
        m_state = State::Pressed;
        m_start = position;
        m_onChild = onChild;
    } else if (std::exchange(m_state, State::Pinching) != State::Pinching) {
        report({Gesture::Zoom, Gesture::Begin, position});
    }
}

void GestureArea::move(int id, QPointF position)
{
    // Taken before the point is updated. The map is sorted by id, so a pinch is measured between
    // the lowest and the highest id, whatever fingers lie between.
    const QLineF before(m_points.first(), m_points.last());
    const QPointF previous = std::exchange(m_points[id], position);
    if (position == previous)
        return;

    if (m_state == State::Pinching) {
        const QLineF after(m_points.first(), m_points.last());
        // With one finger left of a pinch both ends are the same point; returning here avoids a
        // division by zero and keeps that finger from starting a pan.
        if (before.isNull() || after.isNull())
            return;
        report({Gesture::Zoom, Gesture::Update, after.center(), {}, after.length() / before.length()});
        // The remainder takes the short way round: from 350 to 10 degrees the difference of 340
        // becomes -20.
        if (const qreal turn = std::remainder(before.angle() - after.angle(), 360); turn != 0)
            report({Gesture::Rotate, Gesture::Update, after.center(), {}, 1, turn});
    } else if (m_state == State::Panning) {
        report({Gesture::Pan, Gesture::Update, position, position - previous});
    } else if (QLineF(m_start, position).length() > Theme::px(TAP_SLOP)) {
        m_state = State::Panning;
        // Begin carries the whole travel since the press, so the offsets of a pan add up to its
        // full distance.
        report({Gesture::Pan, Gesture::Begin, position, position - m_start});
    }
}

void GestureArea::release(int id, QPointF position)
{
    // Nothing ends until the last finger lifts.
    m_points.remove(id);
    if (!m_points.isEmpty())
        return;

    const QPointF travel = position - m_start;
    if (m_state == State::Pinching) {
        report({Gesture::Zoom, Gesture::End, position});
    } else if (m_state == State::Panning) {
        report({Gesture::Pan, Gesture::End, position});
        // The longer axis decides: travel of (-120, 30) gives a distance of -120 and, if that
        // reaches the threshold, a swipe of (-1, 0) after the pan's End.
        const qreal distance = isSideways(travel) ? travel.x() : travel.y();
        const qreal direction = distance > 0 ? 1 : -1;
        if (std::abs(distance) >= Theme::px(SWIPE_DISTANCE))
            report({Gesture::Swipe, Gesture::All, position,
                    isSideways(travel) ? QPointF(direction, 0) : QPointF(0, direction)});
    } else {
        const bool isSecond = m_lastTap && Clock::elapsed() - m_lastTap->first <= DOUBLE_TAP_TIME &&
                              QLineF(m_lastTap->second, position).length() <= Theme::px(DOUBLE_TAP_SLOP);
        // A completed pair is forgotten, so a third quick tap starts a new pair. A double tap thus
        // reports Tap, Tap, DoubleTap.
        m_lastTap = isSecond ? std::nullopt : std::optional(std::pair(Clock::elapsed(), position));
        report({Gesture::Tap, Gesture::All, position});
        if (isSecond)
            report({Gesture::DoubleTap, Gesture::All, position});
    }
}

void GestureArea::report(Gesture gesture)
{
    gesture.onChild = m_onChild;
    // Taps on a child raise no signal here but still reach the view, marked onChild; swipes raise
    // theirs either way.
    if (gesture.type == Gesture::Tap && !m_onChild)
        emit tapped();
    else if (gesture.type == Gesture::DoubleTap && !m_onChild)
        emit doubleTapped();
    else if (gesture.type == Gesture::Swipe)
        emit swiped(int(gesture.offset.x()), int(gesture.offset.y()));

    // Only the nearest View above receives the gesture; without one, just the signals go out.
    for (QQuickItem* item = parentItem(); item; item = item->parentItem()) {
        if (auto* view = qobject_cast<View*>(item)) {
            view->send(GESTURE, gesture);
            return;
        }
    }
}

} // namespace mirvala
