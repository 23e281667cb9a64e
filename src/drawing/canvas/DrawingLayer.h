// Shows the gesture in progress: a stroke, a shape or the rubber band.
#pragma once

#include "drawing/canvas/CanvasLayer.h"
#include "drawing/objects/Mark.h"

#include <optional>

namespace mirvala {

class DrawingLayer final : public CanvasLayer {
public:
    explicit DrawingLayer(QQuickItem* canvas = nullptr);

    const std::optional<Mark>& mark() const { return m_mark; }

    void replace(Mark mark);

    /// Shows a mark that differs from the present one only around `piece`.
    void extend(Mark mark, const QRectF& piece);

    void clear();

    void paintContent(QPainter& painter, const QRectF& area) const override;

private:
    bool isEmpty() const override { return !m_mark; }

    std::optional<Mark> m_mark;
};

} // namespace mirvala
