// Plays one display effect on an item in a single call.
#pragma once

#include "runtime/Clock.h"

#include <QQuickItem>

/// Effects run on the Clock and end with their target. A new effect replaces a running one of its kind.
namespace mirvala::UIEffects {

/// As a start or an end it stands for the item's present value.
inline constexpr qreal UNASSIGNED = 16777215;
inline constexpr Millis DEFAULT_LENGTH = 300ms;

using Done = std::function<void()>;

/// The way of one numeric property.
struct MotionPath {
    const char* property;
    qreal from = UNASSIGNED;
    qreal to = UNASSIGNED;
};

/// Calls `step` with a progress that eases from 0 to 1. Every other effect is built on it.
void play(QObject* target, const QString& kind, Millis length, std::function<void(qreal)> step, Done done = {});

void animateEffect(QObject* target, QList<MotionPath> paths, Millis length = DEFAULT_LENGTH, Done done = {});
void animateColorEffect(QObject* target, const char* property, qreal from, qreal to, Millis length = DEFAULT_LENGTH);
/// Calls the action when the length has passed.
void callActionEffect(QObject* target, Done action, Millis length = DEFAULT_LENGTH);

/// With neither start nor end it fades in.
void fadeEffect(QQuickItem* target, qreal from = UNASSIGNED, qreal to = UNASSIGNED, Millis length = DEFAULT_LENGTH,
                Done done = {});
void crossFadeEffect(QQuickItem* from, QQuickItem* to, Millis length = DEFAULT_LENGTH);
void moveEffect(QQuickItem* target, qreal xFrom, qreal xTo, qreal yFrom, qreal yTo, Millis length = DEFAULT_LENGTH,
                Done done = {});
void resizeEffect(QQuickItem* target, qreal heightFrom, qreal heightTo, qreal widthFrom, qreal widthTo,
                  Millis length = DEFAULT_LENGTH);
void rotateEffect(QQuickItem* target, qreal from, qreal to, Millis length = DEFAULT_LENGTH);
void rotate3DEffect(QQuickItem* target, qreal xFrom, qreal xTo, qreal yFrom, qreal yTo, qreal zFrom, qreal zTo,
                    Millis length = DEFAULT_LENGTH);
/// About the top left corner.
void scaleEffect(QQuickItem* target, qreal xFrom, qreal xTo, qreal yFrom, qreal yTo, Millis length = DEFAULT_LENGTH);
void scale3DEffect(QQuickItem* target, qreal xFrom, qreal xTo, qreal yFrom, qreal yTo, qreal zFrom, qreal zTo,
                   Millis length = DEFAULT_LENGTH);

enum class Direction { Down, Up, Right, Left };
enum class Wipe { In, Out };
/// Uncovers or covers an item that no Slot or layout places, such as a popup, behind a moving edge.
void wipeEffect(QQuickItem* target, Direction direction, Millis length = DEFAULT_LENGTH, Wipe wipe = Wipe::In,
                Done done = {});

} // namespace mirvala::UIEffects
