// Turns the presses, moves and releases on a canvas into gestures. A finger counts as the pointer.
#pragma once

#include "drawing/input/Gestures.h"
#include "runtime/Clock.h"

class QMouseEvent;

namespace mirvala {

class CanvasPointer final : public QObject {
public:
    explicit CanvasPointer(SkretchCanvas& canvas);

    /// Abandons the gesture in progress, if there is one.
    void cancel();
    /// Ends the gesture in progress as a release where the pointer last was would, so that what it drew stays.
    void finish();

private:
    struct Press {
        Millis time;
        QPointF point;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;
    PointerState stateOf(const QMouseEvent& event) const;

    /// False when the press is left to the items beneath the canvas.
    bool press(const PointerState& pointer);
    void release(const PointerState& pointer);
    void detectDoubleClick(QPointF point);
    void editTextAt(QPointF point);
    void reportMove(QPointF itemPoint);

    SkretchCanvas& m_canvas;
    std::unique_ptr<Gesture> m_gesture;
    std::optional<Press> m_lastPress;
    std::optional<QPointF> m_lastReportedMove;
    /// Of the gesture in progress, in canvas pixels.
    QPointF m_lastPoint;
};

} // namespace mirvala
