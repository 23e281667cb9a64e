/*
 * Picks the pointer's picture from the toolbar's selected button and paints it into a cursor. The
 * buttons are tested in turn and the first selected one decides. An empty result leaves the choice
 * of pointer to the caller.
 */
#include "drawing/area/DrawingCursors.h"

#include "drawing/toolbar/PaletteControls.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "toolkit/skins/Pictures.h"

#include <QPainter>

namespace mirvala {
namespace {

struct NamedCursor {
    const char* name;
    QPoint hotSpot;
    /// Where the picture lies in the cursor, so that its tip meets the hot spot.
    QRectF box;
};

// The hot spot counts from the corner of the whole cursor, not of the picture, so it must move
// along with the box. The highlighter's box starts at (5, 3), which puts its hot spot (8, 24) at
// (3, 21) within the picture, the same point as the pencil's.
constexpr NamedCursor PEN_CURSOR{"pencil", {3, 21}, {0, 0, 24, 24}};
constexpr NamedCursor HIGHLIGHTPEN_CURSOR{"highlightpencil", {8, 24}, {5, 3, 24, 24}};
constexpr NamedCursor ERASE_CURSOR{"erase", {6, 20}, {2, 0, 24, 24}};
constexpr NamedCursor LINE_CURSOR{"line", {9, 9}, {0, 0, 19, 19}};
constexpr NamedCursor LASER_PEN_CURSOR{"laserpen", {9, 9}, {0, 0, 19, 19}};

QCursor paintCursor(const NamedCursor& cursor)
{
    // Each box must fit in these 32 pixels; the highlighter's reaches furthest, to 29 across and
    // 27 down.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    Pictures::paint(painter, QString("cursor/") + cursor.name, cursor.box);
    painter.end();
    return QCursor(picture, cursor.hotSpot.x(), cursor.hotSpot.y());
}

} // namespace

std::optional<QCursor> drawingCursorFor(const PaletteControls& palette)
{
    if (Util::isMobilePlatform())
        return {};
    if (palette.highlightBrush_button.selected())
        return paintCursor(HIGHLIGHTPEN_CURSOR);
    if (palette.brush_button.selected())
        return paintCursor(PEN_CURSOR);
    if (palette.delete_button.selected())
        return paintCursor(ERASE_CURSOR);
    for (const PaletteButton* shape : {&palette.line_button, &palette.outlined_rect_button, &palette.rect_button,
                                       &palette.outlined_eclipse_button, &palette.eclipse_button}) {
        if (shape->selected())
            return paintCursor(LINE_CURSOR);
    }
    // Until the laser picture is marked as loaded, the selection tool falls through to the empty
    // result.
    if (palette.selection_button.selected() && config().laserCursorLoaded)
        return paintCursor(LASER_PEN_CURSOR);
    return {};
}

} // namespace mirvala
