/*
 * Drags the shape, line and brush tools over a bare DrawingLayer and checks the geometry they hand
 * back. A shape or line takes one apply call from start to end and is then asked for its
 * definition, which is empty when the drag was too small. The brush takes one call for each step
 * of its track, starting where the last step ended.
 */
#include "drawing/canvas/DrawingLayer.h"
#include "drawing/tools/BrushTool.h"
#include "drawing/tools/LineTool.h"
#include "drawing/tools/ShapeTool.h"
#include "support/Testing.h"

namespace mirvala {
namespace {

std::optional<ShapeDefinition> dragShape(const QString& type, QPointF from, QPointF to)
{
    DrawingLayer layer;
    ShapeTool tool(type);
    tool.apply(layer, from, to);
    return tool.getShapeDefinition();
}

std::optional<LineDefinition> dragLine(const QString& type, double width, QPointF to)
{
    DrawingLayer layer;
    LineTool tool(type);
    tool.setLineWidth(width);
    tool.apply(layer, {}, to);
    return tool.getLineDefinition();
}

QRectF boxOf(const ShapeDefinition& shape)
{
    return {shape.position, QSizeF(shape.width, shape.height)};
}

TEST(ShapeTool, AnOvalsBoxIncludesItsControlPoints)
{
    // Control points outside the curve push the box out by 0.358 on the left and right. Path
    // points are relative to position, so the first one, 200.358, lies at x = 300, the oval's
    // right end.
    const ShapeDefinition oval = dragShape("oval", {100, 100}, {300, 200}).value();
    EXPECT_NEAR(oval.position.x(), 99.642, 0.0005);
    EXPECT_NEAR(oval.position.y(), 99.821, 0.0005);
    EXPECT_NEAR(oval.width, 200.715, 0.0005);
    EXPECT_NEAR(oval.height, 100.358, 0.0005);
    EXPECT_EQ(oval.path.commands.size(), 9u);
    EXPECT_NEAR(oval.path.drawingData[0].x(), 200.358, 0.0005);

    const ShapeDefinition circle = dragShape("circle", {0, 0}, {60, 80}).value();
    EXPECT_EQ(circle.position + circle.path.drawingData[0], QPointF(80, 40));
}

TEST(ShapeTool, ASquareTakesTheLargerSignedDifference)
{
    // Differences are compared with their signs, and the winner's size goes to both axes, each
    // keeping its own direction. For (-50, -10) the larger is -10, so the side is 10, not 50.
    EXPECT_EQ(boxOf(*dragShape("square", {100, 100}, {150, 110})), QRectF(100, 100, 50, 50));
    EXPECT_EQ(boxOf(*dragShape("square", {100, 100}, {50, 90})), QRectF(90, 90, 10, 10));
    EXPECT_EQ(boxOf(*dragShape("square", {100, 100}, {50, 110})), QRectF(90, 100, 10, 10));
}

TEST(Tools, MarksOfTwoPixelsOrLessMakeNoObject)
{
    // A shape needs both sides above two pixels, so 100 by 2 fails; a line needs just one, so 100
    // by 1 passes.
    EXPECT_FALSE(dragShape("rectangle", {10, 10}, {110, 12}));
    EXPECT_TRUE(dragShape("rectangle", {10, 10}, {13, 13}));
    EXPECT_FALSE(dragLine("solid", 2, {2, 2}));
    EXPECT_TRUE(dragLine("solid", 2, {100, 1}));
}

TEST(Tools, BadSettingsAreIgnored)
{
    ShapeTool shape("Oval");
    shape.setStrokeWidth(0);
    shape.setStrokeWidth(-2);
    EXPECT_EQ(shape.type(), "rectangle");
    EXPECT_EQ(shape.strokeWidth(), 1);

    LineTool line("wavy");
    line.setLineWidth(0);
    EXPECT_EQ(line.type(), "solid");
    EXPECT_EQ(line.lineWidth(), 4);
}

TEST(LineTool, DashesAndDotsFollowTheWidth)
{
    // At width 2, dashes of 8 start every 16. A length of 100 cuts the seventh short, at 96 to
    // 100; a length of 90 ends inside a gap, so the last dash stays whole.
    const auto lastDash = [](double length) {
        const std::vector<QPointF> points = dragLine("dashed", 2, {length, 0})->path.drawingData;
        return std::tuple(points.size(), points[points.size() - 2].x(), points.back().x());
    };
    EXPECT_EQ(lastDash(100), std::tuple(15u, 96.0, 100.0));
    EXPECT_EQ(lastDash(90), std::tuple(13u, 80.0, 88.0));

    // One command comes before the dots and each dot takes nine. The counts fit spacings of 4, 2
    // and 1: 20 / 4 + 1 = 6, 10 / 2 + 1 = 6 and 10 / 1 + 1 = 11.
    const auto dots = [](double width, double length) {
        return (dragLine("dotted", width, {length, 0})->path.commands.size() - 1) / 9;
    };
    EXPECT_EQ(dots(2, 20), 6u);
    EXPECT_EQ(dots(1.25, 10), 6u);
    EXPECT_EQ(dots(0.1, 10), 11u);
}

TEST(LineTool, ShiftSnapsToEightDirections)
{
    // A diagonal takes the shorter difference: (30, 20) becomes (20, 20). An offset of (40, 20)
    // goes flat although its angle is nearer to 45 degrees than to 0, so this is not a snap to the
    // nearest angle.
    const std::pair<QPointF, QPointF> cases[] = {{{130, 120}, {120, 120}}, {{70, 120}, {80, 120}},
                                                 {{130, 105}, {130, 100}}, {{105, 130}, {100, 130}},
                                                 {{140, 120}, {140, 100}}, {{70, 75}, {75, 75}}};
    for (const auto& [pointer, end] : cases)
        EXPECT_EQ(LineTool().constrain({100, 100}, pointer, true), end);
}

TEST(BrushTool, ADiamondLeavesNoHolesWhereItsTrackCrossesItself)
{
    DrawingLayer layer;
    BrushTool tool(16, 0, 1, 0, BrushType::DIAMOND);
    // The repeated first point is a press without movement. The points covered below are the
    // crossing, a spot by the closing joint and the middles of both slanting strokes.
    const QPointF track[] = {{0, 50}, {0, 50}, {100, 50}, {50, 0}, {50, 100}, {0, 50}};
    for (size_t index = 1; index < std::size(track); ++index)
        tool.apply(layer, track[index - 1], track[index]);

    const SkretchObjectPtr mark = tool.makeObject();
    EXPECT_EQ(mark->bounds(), QRectF(-8, -8, 116, 116));
    for (const QPointF point : {QPointF(50, 50), QPointF(1, 51), QPointF(75, 25), QPointF(25, 75)})
        EXPECT_TRUE(mark->covers(point));
    EXPECT_FALSE(mark->covers({25, 25}));
}

// The preview covers no more than the stroke needs, so that a full board is not composited under it at every move.
TEST(BrushTool, ALongStrokesPreviewKeepsToTheBandItCrosses)
{
    DrawingLayer layer;
    layer.setView({1280, 720}, {});
    BrushTool tool(2, 0, 1, 0, BrushType::ROUND);
    QPointF from{100, 300};
    for (int move = 1; move <= 100; ++move) {
        const QPointF to(100 + 10 * move, 300 + 15 * (move % 7));
        tool.apply(layer, from, to);
        from = to;
    }
    EXPECT_LE(layer.x(), 100);
    EXPECT_GE(layer.x() + layer.width(), 1100);
    EXPECT_LE(layer.y(), 300);
    EXPECT_GE(layer.y() + layer.height(), 390);
    // The track's y runs from 300 to 390, so the limit is 234, far below the view's 720.
    EXPECT_LT(layer.height(), 90 + 2 * 64 + 16);
}

} // namespace
} // namespace mirvala
