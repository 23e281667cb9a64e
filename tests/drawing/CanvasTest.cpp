/*
 * Drives a canvas directly, without a window or pointer, and checks its zoom, history, fills and
 * snapshots. Fills and drawn images go into the canvas's own bitmap, while underlay, overlay and
 * objects are separate layers that a colour lookup or snapshot can take in or leave out. Changes
 * of zoom are observed through recorded events, the rest through colours, sizes and positions read
 * back.
 */
#include "drawing/canvas/SkretchCanvas.h"
#include "drawing/objects/GeometryObjects.h"
#include "support/Testing.h"

namespace mirvala {
namespace {

constexpr QRgb RED = 0xFFFF0000;
constexpr QRgb GREEN = 0xFF00FF00;
constexpr QRgb BLUE = 0xFF0000FF;
constexpr QRgb WHITE = 0xFFFFFFFF;
// White with no opacity is what an untouched canvas pixel reads as. It differs from plain 0, which
// stands for a point outside the canvas or an empty place in a transparent snapshot.
constexpr QRgb UNPAINTED = 0x00FFFFFF;

QImage plain(QSize size, QRgb color)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(color);
    return image;
}

TEST(Canvas, ZoomKeepsTheMiddleAndStaysWithinItsLimits)
{
    EXPECT_EQ(SkretchCanvas({5000, 300}).canvasWidth(), 4095);
    EXPECT_EQ(SkretchCanvas().maxZoom(), 55);

    SkretchCanvas canvas({1000, 800});
    test::Recorder zooms(canvas, CanvasEvent::ZOOM);
    // Only 2.0 takes effect and is reported. NaN fails every comparison, so a check that merely
    // rejects values too low or too high would let it in.
    for (const double zoom : {2.0, 6.0, 0.5, qQNaN()})
        canvas.setZoom(zoom);
    ASSERT_EQ(zooms.size(), 1u);
    EXPECT_EQ(zooms[0].viewableRect, QRectF(250, 200, 500, 400));

    // At zoom 2 the content is 1600 high in a view of 800, so y may run from -800 to 0. A positive
    // x would uncover the left edge and becomes 0.
    canvas.setCanvasPos({30, -5000});
    EXPECT_EQ(canvas.canvasPos(), QPointF(0, -800));

    canvas.setCanvasSize({3000, 800});
    EXPECT_EQ(zooms.back().zoom, 1);
}

TEST(Canvas, HistoryDropsTheOldestAndWhatWasUndone)
{
    SkretchCanvas canvas({10, 10}, 3);
    const auto state = [&] {
        // The x of 9.9 must be cut to column 9; rounded to 10 it would miss the canvas.
        return std::tuple(canvas.historyLength(), canvas.historyPosition(), canvas.getColorAtPoint({9.9, 0}));
    };
    EXPECT_EQ(state(), std::tuple(1, 0, UNPAINTED));

    // With the blank start these fills make four states. The limit is 3, so the blank one goes and
    // the third undo below stops at red.
    for (const QRgb color : {RED, GREEN, BLUE})
        canvas.fill({0, 0}, color & RGB_MASK, false, false);
    EXPECT_EQ(state(), std::tuple(3, 2, BLUE));

    for (int undo = 0; undo < 3; ++undo)
        canvas.prevHistory();
    EXPECT_EQ(state(), std::tuple(3, 0, RED));

    canvas.setCanvasSize({20, 10});
    canvas.nextHistory();
    EXPECT_EQ(state(), std::tuple(3, 1, GREEN));
    EXPECT_EQ(canvas.getColorAtPoint({15, 0}), UNPAINTED);

    canvas.prevHistory();
    // Clearing is a new state after red, so green and blue can no longer be redone.
    canvas.clearCanvas();
    EXPECT_EQ(state(), std::tuple(2, 1, UNPAINTED));

    canvas.clearHistory();
    canvas.nextHistory();
    EXPECT_EQ(state(), std::tuple(0, 0, UNPAINTED));
}

TEST(Canvas, AFillStopsAtWhatItIsToldToLookAt)
{
    SkretchCanvas canvas({40, 10});
    canvas.setOverlay(plain({20, 10}, BLUE));
    // The last argument makes the fill heed the overlay, whose blue ends at x = 19.
    canvas.fill({30, 5}, RED, true);
    EXPECT_EQ(canvas.getColorAtPoint({39, 9}), RED);
    EXPECT_EQ(canvas.getColorAtPoint({19, 5}), RED) << "smoothing reaches under the edge";
    EXPECT_EQ(canvas.getColorAtPoint({10, 5}), UNPAINTED);
    EXPECT_EQ(canvas.getColorAtPoint({10, 5}, true), BLUE);

    canvas.fill({40, 5}, GREEN);
    EXPECT_EQ(canvas.getColorAtPoint({39, 5}), RED);
    EXPECT_EQ(canvas.getColorAtPoint({40, 5}), 0u);
}

TEST(Canvas, ASnapshotShowsTheLayersAskedForInOrder)
{
    SkretchCanvas canvas({40, 10});
    canvas.setUnderlay(plain({30, 10}, GREEN));
    canvas.setOverlay(plain({20, 10}, BLUE));
    DrawingPath square;
    square.addRectangleSides({}, 10, 10);
    canvas.objectManager().addObject(
        std::make_shared<ShapeObject>(ShapeDefinition{.fillColor = 0xFF0000, .path = square}));
    // A snapshot must ignore the zoom.
    canvas.setZoom(3);

    const auto row = [&](SnapshotOptions options) {
        // The square, overlay, underlay and canvas end at 10, 20, 30 and 40, so each sample has
        // one layer fewer above the background.
        const QImage image = canvas.drawing(options);
        return std::array{image.pixel(5, 5), image.pixel(15, 5), image.pixel(25, 5), image.pixel(35, 5)};
    };
    EXPECT_EQ(row({.overlay = false, .objects = false}), (std::array{GREEN, GREEN, GREEN, WHITE}));
    EXPECT_EQ(row({.transparentBackground = true, .underlay = false}), (std::array{RED, BLUE, 0u, 0u}));
    EXPECT_EQ(row({}), (std::array{RED, BLUE, GREEN, WHITE}));
}

TEST(Canvas, WithoutSizeItDrawsNothing)
{
    // A width of 0 is enough: loading, filling, drawing and zooming must all pass without effect.
    SkretchCanvas canvas({0, 50}, 2);
    canvas.setObjectData(*XmlElement::parse(QString(R"(<Surface><GeometryGroup id="shape_oval_0"/></Surface>)")));
    canvas.fill({0, 0}, RED);
    canvas.drawToCanvas(plain({5, 5}, RED));
    canvas.setZoom(2);

    EXPECT_TRUE(canvas.objectManager().objectList().empty());
    EXPECT_TRUE(canvas.drawing().isNull());
    EXPECT_EQ(canvas.getObjectData(), "");
}

} // namespace
} // namespace mirvala
