// A toolbar above a drawing area of 600 by 400 pixels on a desktop's screen, worked with real input events.
#pragma once

#include "drawing/area/RCDrawingArea.h"
#include "drawing/toolbar/RCPalette.h"
#include "support/ui/Ui.h"

#include <QTest>

namespace mirvala {

class DrawingBoard : public testing::Test, public IRCDrawingCallback {
protected:
    DrawingBoard();
    ~DrawingBoard() override;

    void onChanged() override { ++changes; }

    QWindow* window() { return &ui.stage(); }
    SkretchCanvas& canvas() { return *area->canvas(); }
    SkretchObjectManager& manager() { return canvas().objectManager(); }
    const SkretchObjects& objects() { return manager().objectList(); }

    // Points are in the area's coordinates.
    void press(QPoint point, Qt::KeyboardModifiers modifiers = {});
    void moveTo(QPoint point, Qt::KeyboardModifiers modifiers = {});
    void release(QPoint point, Qt::KeyboardModifiers modifiers = {});
    void drag(const QList<QPoint>& track, Qt::KeyboardModifiers modifiers = {});
    QRgb pixelOnScreen(QPoint point);

    /// Draws a square of 40 pixels.
    SkretchObjectPtr drawRectangle(QPoint corner);

    int changes = 0;
    test::Ui ui{"desktop"};
    RCPalette* palette;
    RCDrawingArea* area;

private:
    QPoint inWindow(QPoint point) const { return area->mapToScene(point).toPoint(); }
};

} // namespace mirvala
