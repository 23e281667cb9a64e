// A full whiteboard must not slow the pen down, and taking a drawing in must grow no faster than the drawing.
#include "drawing/area/RCDrawingArea.h"
#include "drawing/tools/BrushTool.h"
#include "support/Bench.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>

#include <random>

namespace mirvala::bench {
namespace {

constexpr QSize BOARD{1280, 720};
constexpr int RUNS = 9;
constexpr int MOVES = 100;

/// Scribbles of 30 points each, all over the board.
QString drawingOf(int strokes)
{
    std::mt19937 random(1);
    std::uniform_real_distribution<double> across(0, BOARD.width()), down(0, BOARD.height()), wiggle(-8, 8);

    SkretchCanvas canvas(BOARD);
    const auto pen = BrushTool::makePen();
    for (int stroke = 0; stroke < strokes; ++stroke) {
        QPointF point{across(random), down(random)};
        for (int step = 0; step < 30; ++step) {
            const QPointF previous = std::exchange(point, point + QPointF{wiggle(random), wiggle(random)});
            pen->apply(canvas.drawingLayerFor(pen->layerType()), previous, point);
        }
        canvas.objectManager().addObject(pen->makeObject());
        pen->resetTool();
    }
    return canvas.getObjectData();
}

/// Every measured step ends with a rendered frame.
class Board {
public:
    Board()
    {
        m_window.resize(BOARD);
        m_window.show();
        m_area.setSize(BOARD);
        m_area.Main(nullptr);
        m_area.onActivateMobileTool(RCDrawingArea::PEN_COMMAND);
        QObject::connect(&m_window, &QQuickWindow::afterRendering, &m_area, [this] { m_rendered = true; });
    }

    void takeIn(const QString& drawing)
    {
        m_area.applyChange(drawing);
        while (m_area.canvas()->objectManager().objectList().empty())
            QCoreApplication::processEvents();
        renderFrame();
    }

    double millisecondsPerMove()
    {
        QTest::mousePress(&m_window, Qt::LeftButton, {}, {100, 300});
        renderFrame();
        const double total = millisecondsOf([this] {
            for (int move = 1; move <= MOVES; ++move) {
                QTest::mouseMove(&m_window, {100 + 10 * move, 300 + 15 * (move % 7)});
                renderFrame();
            }
        });
        QTest::mouseRelease(&m_window, Qt::LeftButton, {}, {100, 300});
        return total / MOVES;
    }

private:
    /// Asks for the frame at once, where the window would idle for some milliseconds first.
    void renderFrame()
    {
        m_rendered = false;
        m_window.update();
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&m_window, &request);
        while (!m_rendered)
            QCoreApplication::processEvents();
    }

    QQuickWindow m_window;
    RCDrawingArea m_area{m_window.contentItem()};
    bool m_rendered = false;
};

double moveCost(int strokes)
{
    const QString drawing = drawingOf(strokes);
    return medianOf(RUNS, [&] {
        Board board;
        if (strokes > 0)
            board.takeIn(drawing);
        return board.millisecondsPerMove();
    });
}

/// The board holds a drawing as large already, as it does in a class.
double intakeCost(int strokes)
{
    const QString drawings[] = {drawingOf(strokes - 1), drawingOf(strokes)};
    Board board;
    return medianOf(RUNS, [&] {
        board.takeIn(drawings[0]);
        return millisecondsOf([&] { board.takeIn(drawings[1]); });
    });
}

} // namespace

void run()
{
    expectRatio({"a pointer move on 2,000 strokes", moveCost(2000)}, {"on an empty board", moveCost(0)}, 1.1, "ms");
    expectRatio({"taking in 2,000 strokes", intakeCost(2000)}, {"200 strokes", intakeCost(200)}, 12, "ms");
}

} // namespace mirvala::bench
