/*
 * Builds the toolbar's tools with their starting look and spreads each later setting over the
 * tools that share it. The tools are changed in place behind shared pointers, so whoever already
 * holds one sees the new value without being handed a new tool. The constructor runs the same
 * setters as later choices do, then sets the fills apart.
 */
#include "drawing/toolbar/PaletteTools.h"

namespace mirvala {
namespace {

constexpr double INITIAL_WIDTH = 2;
constexpr double INITIAL_TRANSLUCENCY = 0.5;
constexpr int INITIAL_TEXT_SIZE = 16;
constexpr double HIGHLIGHTER_EXTRA_SIZE = 10;

} // namespace

PaletteTools::PaletteTools(const FontDescriptor* font)
    : pen(BrushTool::makePen()), highlighter(BrushTool::makePen()), selection(std::make_shared<SelectionTool>()),
      rectangle(std::make_shared<ShapeTool>(ShapeType::RECTANGLE, LayerType::OBJECT_LAYER)),
      ellipse(std::make_shared<ShapeTool>(ShapeType::OVAL, LayerType::OBJECT_LAYER)),
      outlinedRectangle(std::make_shared<ShapeTool>(ShapeType::RECTANGLE, LayerType::OBJECT_LAYER)),
      outlinedEllipse(std::make_shared<ShapeTool>(ShapeType::OVAL, LayerType::OBJECT_LAYER)),
      line(std::make_shared<LineTool>(LineType::SOLID, LayerType::OBJECT_LAYER)),
      text(std::make_shared<TextTool>(TextSettings{font, {.size = INITIAL_TEXT_SIZE, .color = INITIAL_COLOR}})),
      eraser(std::make_shared<DeleteTool>())
{
    setBrushSize(INITIAL_WIDTH);
    setShapeStrokeWidth(INITIAL_WIDTH);
    setTranslucency(INITIAL_TRANSLUCENCY);
    setShapeColor(INITIAL_COLOR);
    // Has to follow setShapeColor(), which colours fill and outline alike and would replace
    // INITIAL_FILL_COLOR with INITIAL_COLOR.
    rectangle->fillColor = ellipse->fillColor = INITIAL_FILL_COLOR;
    outlinedRectangle->fillColor = outlinedEllipse->fillColor = NO_COLOR;
}

void PaletteTools::setBrushColor(int color)
{
    pen->color = highlighter->color = color;
}

void PaletteTools::setBrushSize(double size)
{
    pen->size = size;
    // A size of 2 gives a pen of 2 and a highlighter of 12.
    highlighter->size = size + HIGHLIGHTER_EXTRA_SIZE;
}

void PaletteTools::setTranslucency(double alpha)
{
    highlighter->alpha = rectangle->fillAlpha = ellipse->fillAlpha = alpha;
    // An outlined shape that is given a fill later takes it at the chosen translucency, as the filled ones do.
    outlinedRectangle->fillAlpha = outlinedEllipse->fillAlpha = alpha;
}

void PaletteTools::setShapeColor(int color)
{
    // A later choice sets the fill too, so the separate starting fill is lost; the outlined shapes
    // below keep theirs.
    rectangle->fillColor = rectangle->strokeColor = color;
    ellipse->fillColor = ellipse->strokeColor = color;
    outlinedRectangle->strokeColor = outlinedEllipse->strokeColor = color;
    line->color = color;
}

void PaletteTools::setShapeStrokeWidth(double width)
{
    rectangle->setStrokeWidth(width);
    ellipse->setStrokeWidth(width);
    outlinedRectangle->setStrokeWidth(width);
    outlinedEllipse->setStrokeWidth(width);
    line->setLineWidth(width);
}

} // namespace mirvala
