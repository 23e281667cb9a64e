/*
 * Changes an item's properties, transform or clipping over time. Property, transform and wipe
 * effects each become a step function given to play, which makes a timed child of the object it
 * animates and names it after the effect's kind. Scaling and 3D turning work on one transform kept
 * on the item, a wipe on a temporary clipping parent. An effect replaced midway stops where it
 * stands, and its done is not called.
 */
#include "toolkit/effects/UIEffects.h"

#include <QEasingCurve>
#include <QMatrix4x4>

#include <cmath>

namespace mirvala::UIEffects {
namespace {

constexpr Millis FRAME = 16ms;

class Effect : public QObject {
public:
    Effect(QObject* target, Millis length, std::function<void(qreal)> step, Done done)
        : QObject(target), m_length(length), m_step(std::move(step)), m_done(std::move(done))
    {
        // The start values are set within the call that makes the effect, before the timer first
        // fires.
        m_step(0);
        m_timer.start();
    }

private:
    void advance()
    {
        const Millis passed = Clock::elapsed() - m_start;
        if (passed < m_length) {
            // The last wait is cut to what is left: 290 ms into a 300 ms effect it is 10 ms, not a
            // whole frame.
            m_timer.restart(std::min(FRAME, m_length - passed));
            m_step(QEasingCurve(QEasingCurve::InOutSine).valueForProgress(qreal(passed.count()) / m_length.count()));
            return;
        }
        m_step(1);
        // The effect is gone before done runs, so done may start another of the same kind or
        // delete the target. It is moved out first because the member goes with the effect.
        const Done done = std::move(m_done);
        delete this;
        if (done)
            done();
    }

    const Millis m_start = Clock::elapsed();
    Millis m_length;
    std::function<void(qreal)> m_step;
    Done m_done;
    // Declared last, since its first wait is worked out from m_length.
    Timer m_timer{std::min(FRAME, m_length), Timer::Once, [this] { advance(); }};
};

/// The scaling and turning that an item has no properties for.
class Distortion : public QQuickTransform {
public:
    static Distortion& of(QQuickItem* item)
    {
        // One transform serves all scaling and turning of an item, and keeps its values between
        // effects for UNASSIGNED to refer to. The class has no Q_OBJECT, hence the dynamic_cast.
        for (QObject* child : item->children()) {
            if (auto* existing = dynamic_cast<Distortion*>(child))
                return *existing;
        }
        auto* made = new Distortion(item);
        made->appendToItem(item);
        return *made;
    }

    void animate(QVector3D Distortion::*vector, const QString& kind, QVector3D from, QVector3D to, Millis length)
    {
        // Each axis is settled by itself: one with neither start nor end gets its present value as
        // both and stands still. UNASSIGNED survives the vector's floats exactly, so the
        // comparison holds.
        for (int axis = 0; axis < 3; ++axis) {
            from[axis] = from[axis] == UNASSIGNED ? (this->*vector)[axis] : from[axis];
            to[axis] = to[axis] == UNASSIGNED ? (this->*vector)[axis] : to[axis];
        }
        // The effect belongs to the transform, not to the item, so the captured this outlives it.
        play(this, kind, length, [=, this](qreal progress) {
            this->*vector = from + (to - from) * progress;
            update();
        });
    }

    void applyTo(QMatrix4x4* matrix) const override
    {
        // The matrix is multiplied from the right, so a point is scaled first and then turned.
        matrix->rotate(QQuaternion::fromEulerAngles(angles));
        matrix->scale(factors);
    }

    QVector3D factors{1, 1, 1};
    QVector3D angles;

private:
    using QQuickTransform::QQuickTransform;
};

/// Lends the target a clipping parent for as long as it lives.
class Curtain {
public:
    explicit Curtain(QQuickItem* target) : m_target(target), m_parent(target->parentItem())
    {
        // Stacking works only among siblings, so the clipping item joins the parent first, then
        // takes the target's place in the order.
        m_window.setParentItem(m_parent);
        if (m_parent)
            m_window.stackBefore(target);
        m_window.setClip(true);
        m_origin.setParentItem(&m_window);
        target->setParentItem(&m_origin);
    }

    ~Curtain()
    {
        // A target that has gone, or that was given another parent meanwhile, is left alone.
        // Otherwise it returns to its place before the two items here are destroyed.
        if (!m_target || m_target->parentItem() != &m_origin)
            return;
        m_target->setParentItem(m_parent);
        if (m_parent)
            m_target->stackBefore(&m_window);
    }

    /// The part of the target to show, in fractions of its size.
    void show(const QRectF& part)
    {
        // The two offsets cancel out, so the target stays still while the clip moves. For a target
        // at y 20, 100 high, a part starting at 0.75 puts the window at 95 and the origin at -95.
        const QRectF whole = m_target->mapRectToItem(&m_origin, m_target->boundingRect());
        m_window.setPosition(whole.topLeft() + QPointF(part.x() * whole.width(), part.y() * whole.height()));
        m_window.setSize({part.width() * whole.width(), part.height() * whole.height()});
        m_origin.setPosition(-m_window.position());
    }

private:
    QPointer<QQuickItem> m_target;
    QPointer<QQuickItem> m_parent;
    QQuickItem m_window;
    QQuickItem m_origin;
};

void stop(QObject* target, const QString& kind)
{
    // Only direct children count, so an effect of the same kind on a nested item runs on.
    delete target->findChild<QObject*>("effect." + kind, Qt::FindDirectChildrenOnly);
}

qreal orElse(qreal value, qreal present)
{
    return value == UNASSIGNED ? present : value;
}

} // namespace

void play(QObject* target, const QString& kind, Millis length, std::function<void(qreal)> step, Done done)
{
    stop(target, kind);
    (new Effect(target, length, std::move(step), std::move(done)))->setObjectName("effect." + kind);
}

void animateEffect(QObject* target, QList<MotionPath> paths, Millis length, Done done)
{
    QString kind;
    // The kind is built before unused paths are dropped, so a move along x alone still replaces a
    // running move along both axes.
    for (const MotionPath& path : paths)
        kind += path.property;
    // A property with neither start nor end is not written at all.
    paths.removeIf([](const MotionPath& path) { return path.from == UNASSIGNED && path.to == UNASSIGNED; });
    for (MotionPath& path : paths) {
        const qreal present = target->property(path.property).toReal();
        path = {path.property, orElse(path.from, present), orElse(path.to, present)};
    }
    // The property names are kept as pointers, so they must outlive the effect, as literals do.
    const auto step = [target, paths](qreal progress) {
        for (const MotionPath& path : paths)
            target->setProperty(path.property, std::lerp(path.from, path.to, progress));
    };
    play(target, kind, length, step, std::move(done));
}

void animateColorEffect(QObject* target, const char* property, qreal from, qreal to, Millis length)
{
    const QRgb present = target->property(property).value<QColor>().rgb();
    const QColor start(QRgb(orElse(from, present)));
    const QColor end(QRgb(orElse(to, present)));
    play(target, property, length, [=](qreal progress) {
        // Channels are blended one by one, as a packed colour would carry from one into the next.
        // Halfway from 0xFF0000 to 0x0000FF, red and blue are both 128.
        const auto channel = [&](int (QColor::*of)() const) {
            return qRound(std::lerp((start.*of)(), (end.*of)(), progress));
        };
        target->setProperty(property, QColor(channel(&QColor::red), channel(&QColor::green), channel(&QColor::blue)));
    });
}

void callActionEffect(QObject* target, Done action, Millis length)
{
    callLater(target, length, std::move(action));
}

void fadeEffect(QQuickItem* target, qreal from, qreal to, Millis length, Done done)
{
    // With only one end given, the other is the present opacity.
    const bool fadesIn = from == UNASSIGNED && to == UNASSIGNED;
    animateEffect(target, {{"opacity", fadesIn ? 0 : from, fadesIn ? 1 : to}}, length, std::move(done));
}

void crossFadeEffect(QQuickItem* from, QQuickItem* to, Millis length)
{
    fadeEffect(from, 1, 0, length);
    fadeEffect(to, 0, 1, length);
}

void moveEffect(QQuickItem* target, qreal xFrom, qreal xTo, qreal yFrom, qreal yTo, Millis length, Done done)
{
    animateEffect(target, {{"x", xFrom, xTo}, {"y", yFrom, yTo}}, length, std::move(done));
}

void resizeEffect(QQuickItem* target, qreal heightFrom, qreal heightTo, qreal widthFrom, qreal widthTo, Millis length)
{
    animateEffect(target, {{"height", heightFrom, heightTo}, {"width", widthFrom, widthTo}}, length);
}

void rotateEffect(QQuickItem* target, qreal from, qreal to, Millis length)
{
    animateEffect(target, {{"rotation", from, to}}, length);
}

void rotate3DEffect(QQuickItem* target, qreal xFrom, qreal xTo, qreal yFrom, qreal yTo, qreal zFrom, qreal zTo,
                    Millis length)
{
    // All three axes share one kind, so a new turn also halts an axis it leaves unassigned.
    // Scaling has its own kind and can run alongside.
    Distortion::of(target).animate(&Distortion::angles, "rotate", QVector3D(xFrom, yFrom, zFrom),
                                   QVector3D(xTo, yTo, zTo), length);
}

void scaleEffect(QQuickItem* target, qreal xFrom, qreal xTo, qreal yFrom, qreal yTo, Millis length)
{
    scale3DEffect(target, xFrom, xTo, yFrom, yTo, UNASSIGNED, UNASSIGNED, length);
}

void scale3DEffect(QQuickItem* target, qreal xFrom, qreal xTo, qreal yFrom, qreal yTo, qreal zFrom, qreal zTo,
                   Millis length)
{
    Distortion::of(target).animate(&Distortion::factors, "scale", QVector3D(xFrom, yFrom, zFrom),
                                   QVector3D(xTo, yTo, zTo), length);
}

void wipeEffect(QQuickItem* target, Direction direction, Millis length, Wipe wipe, Done done)
{
    // The old curtain must give the target back before the new one reads its parent, or it would
    // take the old curtain's inner item for it.
    stop(target, "wipe");
    // Shared because std::function needs a step it can copy. The curtain goes with the effect, so
    // done finds the target back under its parent, after a wipe out too.
    const auto step = [curtain = std::make_shared<Curtain>(target), direction, wipe](qreal progress) {
        const qreal shown = wipe == Wipe::In ? progress : 1 - progress;
        const bool movesOn = direction == Direction::Down || direction == Direction::Right;
        // The direction is the way the edge moves. A quarter through, Down shows the top quarter
        // when wiping in, and leaves out the top quarter when wiping out.
        const qreal start = movesOn == (wipe == Wipe::In) ? 0 : 1 - shown;
        const bool isVertical = direction == Direction::Down || direction == Direction::Up;
        curtain->show(isVertical ? QRectF(0, start, 1, shown) : QRectF(start, 0, shown, 1));
    };
    play(target, "wipe", length, step, std::move(done));
}

} // namespace mirvala::UIEffects
