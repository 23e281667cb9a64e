// What a press on a canvas starts: one small class for each way in which the pointer can work.
#pragma once

#include <QPointF>

#include <memory>

namespace mirvala {

class SkretchCanvas;

struct PointerState {
    /// In canvas pixels; beyond the edges when the pointer has left the canvas.
    QPointF point;
    Qt::KeyboardModifiers modifiers;

    bool shiftHeld() const { return modifiers.testFlag(Qt::ShiftModifier); }
};

/// A gesture keeps the tool that it began with. This base only waits for the release.
class Gesture {
public:
    /// Does the work of a press by the canvas's tool or drag mode. Null when the press was all there is to do.
    static std::unique_ptr<Gesture> begin(SkretchCanvas& canvas, const PointerState& pointer);

    virtual ~Gesture() = default;

    virtual void move(const PointerState&) {}
    virtual void finish(const PointerState&) {}

    /// Leaves the drawing as it was before the press.
    virtual void cancel() {}
};

} // namespace mirvala
