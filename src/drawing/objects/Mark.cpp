/*
 * Turns each kind of definition into a path with a pen, a brush or both, and then measures,
 * hit-tests and paints that path without knowing where it came from. Marks without blur go
 * straight to the painter. Blurred ones are drawn into a temporary image first, which is made anew
 * on each paint.
 */
#include "drawing/objects/Mark.h"

#include "drawing/objects/Blur.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace mirvala {

namespace {

// The width comes from other clients; nothing wider than the largest canvas looks any different.
constexpr double MAX_STROKE_WIDTH = 4096;

enum class Corners { Rounded, Sharp };

QPen strokeOf(int color, double alpha, double width, Corners corners)
{
    const bool sharp = corners == Corners::Sharp;
    return {drawingColor(color, alpha), std::clamp(width, 0.0, MAX_STROKE_WIDTH), Qt::SolidLine,
            sharp ? Qt::SquareCap : Qt::RoundCap, sharp ? Qt::MiterJoin : Qt::RoundJoin};
}

double halfWidth(const QPen& pen)
{
    // A QPen without a style still reports a width of 1, so the style has to be asked first.
    return pen.style() == Qt::NoPen ? 0 : pen.widthF() / 2;
}

QRectF grown(const QRectF& box, double margin)
{
    return box.adjusted(-margin, -margin, margin, margin);
}

void paintCrisp(const Mark& mark, QPainter& painter)
{
    painter.setPen(mark.pen);
    painter.setBrush(mark.brush);
    painter.drawPath(mark.path);
}

void paintBlurred(const Mark& mark, QPainter& painter)
{
    // The margin leaves room for the blur to spread: a blur of 4 gives radius 2, and two passes
    // carry colour 4 pixels outwards. The box is then rounded outwards to whole pixels.
    const QRect area = grown(mark.path.boundingRect(), mark.reach()).toAlignedRect();
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends this painter before the blur writes to the image's pixels directly.
        QPainter imagePainter(&image);
        imagePainter.setRenderHint(QPainter::Antialiasing);
        imagePainter.translate(-area.topLeft());
        paintCrisp(mark, imagePainter);
    }
    blurImage(image, mark.blur, BlurQuality::Medium);
    painter.drawImage(area.topLeft(), image);
}

} // namespace

QColor drawingColor(int rgb, double alpha)
{
    // fromRgb ignores the top byte of the number, so the opacity comes from alpha alone.
    QColor color = QColor::fromRgb(QRgb(rgb));
    color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

Mark Mark::of(const ShapeDefinition& shape)
{
    Mark mark{shape.path.toPainterPath()};
    // NO_COLOR has to be caught here, because drawingColor would turn -1 into white.
    if (shape.strokeColor != NO_COLOR) {
        const Corners corners = ShapeType::isRectangular(shape.type) ? Corners::Sharp : Corners::Rounded;
        mark.pen = strokeOf(shape.strokeColor, shape.strokeAlpha, shape.strokeSize, corners);
    }
    if (shape.fillColor != NO_COLOR)
        mark.brush = drawingColor(shape.fillColor, shape.fillAlpha);
    return mark;
}

Mark Mark::of(const LineDefinition& line)
{
    Mark mark{line.path.toPainterPath()};
    // The pen is solid for dashes too, so the gaps must already be in the path. Dots are filled
    // areas without a pen. A line of an unknown type gets neither and stays invisible.
    if (line.type == LineType::SOLID)
        mark.pen = strokeOf(line.strokeColor, line.strokeAlpha, line.strokeSize, Corners::Rounded);
    else if (line.type == LineType::DASHED)
        mark.pen = strokeOf(line.strokeColor, line.strokeAlpha, line.strokeSize, Corners::Sharp);
    else if (line.type == LineType::DOTTED)
        mark.brush = drawingColor(line.strokeColor, line.strokeAlpha);
    return mark;
}

Mark Mark::of(const BrushDefinition& brushMark)
{
    Mark mark{brushMark.path.toPainterPath()};
    // Every type but round, unknown ones included, is filled as an outline, and its size has no
    // effect here.
    if (brushMark.type == BrushType::ROUND)
        mark.pen = strokeOf(brushMark.color, brushMark.alpha, brushMark.size, Corners::Rounded);
    else
        mark.brush = drawingColor(brushMark.color, brushMark.alpha);
    mark.blur = brushMark.blur;
    return mark;
}

Mark Mark::frame(const QRectF& box, int color)
{
    Mark mark;
    mark.path.addRect(box);
    mark.pen = strokeOf(color, 1, 1, Corners::Sharp);
    return mark;
}

QRectF Mark::bounds() const
{
    return grown(path.boundingRect(), halfWidth(pen));
}

// A stroke of 10 with a blur of 4 reaches 5 * 1.414 + 4 + 1, about 12.1 pixels. The last pixel
// leaves room for antialiasing and rounding.
double Mark::reach() const
{
    // A square cap on a slanted line sticks out by the diagonal of half the width.
    return halfWidth(pen) * M_SQRT2 + blur + 1;
}

bool Mark::covers(QPointF point) const
{
    // The cheap test on the box comes first because building the stroke's outline is costly, and a
    // click is tried against many objects.
    if (!grown(path.boundingRect(), reach()).contains(point))
        return false;
    if (brush.style() != Qt::NoBrush && path.contains(point))
        return true;
    // Without a fill only the stroke counts, so a point in the middle of an empty rectangle misses
    // it.
    return pen.style() != Qt::NoPen && QPainterPathStroker(pen).createStroke(path).contains(point);
}

void Mark::paint(QPainter& painter) const
{
    if (blur > 0)
        paintBlurred(*this, painter);
    else
        paintCrisp(*this, painter);
}

} // namespace mirvala
