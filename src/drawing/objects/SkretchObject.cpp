/*
 * Keeps the state that all drawn objects share and tells the owner which area to paint again when
 * it changes. Painting shifts the painter to the object's position, lets the derived class draw
 * its content and then adds the frame for editing or selection.
 */
#include "drawing/objects/SkretchObject.h"

#include "drawing/objects/Mark.h"

#include <QPainter>

namespace mirvala {

namespace {

// Half the width of the widest ring, 3.5, rounded up.
constexpr double GLOW_REACH = 4;

/// A one-pixel frame in a halo of wider, fainter ones.
void paintGlowingFrame(QPainter& painter, const QRectF& box, int color)
{
    struct Ring {
        double width;
        double alpha;
    };
    constexpr Ring RINGS[] = {{7, 0.08}, {4, 0.2}, {1, 1}};

    painter.setBrush(Qt::NoBrush);
    // The widest and faintest ring comes first, so that the sharp line ends up on top.
    for (const Ring& ring : RINGS) {
        painter.setPen(QPen(drawingColor(color, ring.alpha), ring.width, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
        painter.drawRect(box);
    }
}

} // namespace

void SkretchObject::setPosition(QPointF position)
{
    // Reports the area being left; the call after the change reports the new one.
    repaint();
    m_position = position;
    repaint();
}

void SkretchObject::setSelected(bool selected)
{
    m_selected = selected;
    // One call is enough, since the painted area includes room for the frame whether or not it
    // shows.
    repaint();
}

void SkretchObject::setShowSelectionRectangle(bool show)
{
    m_showSelectionRectangle = show;
    repaint();
}

void SkretchObject::deleteSelf()
{
    // shared_from_this requires that a shared pointer already holds the object. It also keeps the
    // object alive until the owner has let go of it.
    if (m_owner)
        m_owner->removeObject(shared_from_this());
}

QRectF SkretchObject::paintedArea() const
{
    const double margin = overhang() + GLOW_REACH;
    return bounds().adjusted(-margin, -margin, margin, margin);
}

void SkretchObject::paint(QPainter& painter) const
{
    const QTransform canvasTransform = painter.transform();
    painter.translate(m_position);

    paintContent(painter);
    // The frame for editing takes precedence and appears even where selection rectangles are
    // switched off.
    if (editing())
        paintGlowingFrame(painter, contentBounds(), EDIT_COLOR);
    else if (m_selected && m_showSelectionRectangle)
        paintGlowingFrame(painter, contentBounds(), SELECTED_COLOR);

    painter.setTransform(canvasTransform);
}

void SkretchObject::repaint() const
{
    if (m_owner)
        m_owner->objectNeedsRepaint(paintedArea());
}

} // namespace mirvala
