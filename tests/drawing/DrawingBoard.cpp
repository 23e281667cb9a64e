/*
 * Sets a palette above a drawing area on one sheet, freezes the clock while the fixture lives, and
 * turns points in the area's coordinates into mouse events on the window. Whole gestures are built
 * from single presses, moves and releases, so they share one conversion, inWindow().
 */
#include "DrawingBoard.h"

#include "foundation/Config.h"

namespace mirvala {

DrawingBoard::DrawingBoard()
{
    Clock::setFrozen(true);
    QQuickItem& sheet = ui.showQml("Rectangle {}");

    palette = makeView<RCPalette>(&sheet);
    palette->setSize({600, qreal(Config::ToolBarHeight())});
    palette->setParentItem(&sheet);

    area = new RCDrawingArea(&sheet);
    area->setPosition({0, 100});
    area->setSize({600, 400});
    area->setToolBar(palette);
    area->Main(this);

    // A new window has the pointer in its corner, where it opens a menu.
    moveTo({700, 0});
    test::settle();
    palette->buttonMouseOver();
}

DrawingBoard::~DrawingBoard()
{
    Clock::setFrozen(false);
}

void DrawingBoard::press(QPoint point, Qt::KeyboardModifiers modifiers)
{
    QTest::mousePress(window(), Qt::LeftButton, modifiers, inWindow(point));
}

// QTest::mouseMove() has no way to hold a key.
void DrawingBoard::moveTo(QPoint point, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseEvent(QTest::MouseMove, window(), Qt::NoButton, modifiers, inWindow(point));
}

void DrawingBoard::release(QPoint point, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseRelease(window(), Qt::LeftButton, modifiers, inWindow(point));
}

// The track must hold at least one point, since first() and last() need one. The loop skips the
// pressed point, so a single point is a click in place without a move.
void DrawingBoard::drag(const QList<QPoint>& track, Qt::KeyboardModifiers modifiers)
{
    press(track.first(), modifiers);
    for (const QPoint point : track.mid(1))
        moveTo(point, modifiers);
    release(track.last(), modifiers);
}

QRgb DrawingBoard::pixelOnScreen(QPoint point)
{
    return ui.stage().grabWindow().pixel(inWindow(point));
}

SkretchObjectPtr DrawingBoard::drawRectangle(QPoint corner)
{
    palette->chooseTool(palette->rect_button);
    drag({corner, corner + QPoint(40, 40)});
    // A new object goes to the end of the list.
    return objects().at(objects().size() - 1);
}

} // namespace mirvala
