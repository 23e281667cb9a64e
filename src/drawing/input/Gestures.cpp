/*
 * Decides what a press on the canvas starts, and carries it through the moves to the release or
 * the cancel. Gesture::begin checks drag mode first, then the kind of the active tool, and returns
 * the object that takes the later events, or null when nothing is left to follow. Strokes and the
 * selection frame are shown on the canvas's drawing layer, which their gestures empty when they
 * end. Lasting results go to the bitmap or to the object manager, and text presses hand the caret
 * to the canvas's text editor.
 */
#include "drawing/input/Gestures.h"

#include "drawing/canvas/DrawingLayer.h"
#include "drawing/canvas/SkretchCanvas.h"
#include "drawing/input/TextBoxEditor.h"
#include "drawing/objects/TextObject.h"
#include "drawing/tools/BitmapTool.h"
#include "drawing/tools/PointerTools.h"

namespace mirvala {
namespace {

class DrawingGesture final : public Gesture {
public:
    DrawingGesture(SkretchCanvas& canvas, std::shared_ptr<BitmapTool> tool, QPointF start)
        : m_canvas(canvas), m_tool(std::move(tool)), m_layer(canvas.drawingLayerFor(m_tool->layerType())),
          m_prevPoint(start)
    {
        // Must come before the first preview: a new object starts with nothing else selected, and
        // deselecting also ends a text edit.
        if (makesObjects())
            m_canvas.objectManager().deselectAll();
        // Applies the tool from the start to itself, so a press without a move already goes
        // through the tool.
        draw(start);
    }

    void move(const PointerState& pointer) override
    {
        draw(m_tool->constrain(m_prevPoint, pointer.point, pointer.shiftHeld()));
    }

    void finish(const PointerState&) override
    {
        // The release point is ignored, because the result is what the last draw left. The burn
        // has to come before clearPreview, which empties the layer it reads. makeObject may give
        // null, and then no object is added.
        if (!makesObjects())
            m_canvas.burnPreview(m_tool->mode);
        else if (const SkretchObjectPtr object = m_tool->makeObject())
            m_canvas.objectManager().addObject(object);
        clearPreview();
        m_canvas.writeToHistory();
    }

    void cancel() override { clearPreview(); }

private:
    bool makesObjects() const { return m_tool->layerType() == LayerType::OBJECT_LAYER; }

    void draw(QPointF point)
    {
        m_tool->apply(m_layer, m_prevPoint, point);
        // A press at x 10 with moves to 20 and 30 applies 10-20 and 10-30 for a click-drag tool,
        // but 10-20 and 20-30 for a continuous one.
        if (m_tool->renderType() != ToolRenderType::CONTINUOUS)
            return;

        m_prevPoint = point;
        // Erasing shows only in the bitmap itself, so each step is burned at once and the layer
        // emptied for the next.
        if (m_tool->mode == ToolMode::ERASE) {
            m_canvas.burnPreview(ToolMode::ERASE);
            clearPreview();
        }
    }

    void clearPreview()
    {
        m_layer.clear();
        m_tool->resetTool();
    }

    SkretchCanvas& m_canvas;
    // Declared before m_layer, whose initializer asks this tool for its layer type.
    std::shared_ptr<BitmapTool> m_tool;
    DrawingLayer& m_layer;

    /// The press for a click-drag tool; the last step for a continuous one.
    QPointF m_prevPoint;
};

class RubberBand final : public Gesture {
public:
    RubberBand(SkretchCanvas& canvas, const SelectionTool& tool)
        : m_manager(canvas.objectManager()), m_layer(canvas.drawingLayerFor(tool.layerType())), m_tool(tool)
    {
    }

    void move(const PointerState& pointer) override
    {
        m_layer.replace(Mark::frame(stretchTo(pointer), SkretchObject::SELECTED_COLOR));
    }

    void finish(const PointerState& pointer) override
    {
        m_layer.clear();
        m_manager.setSelectionByRectangle(stretchTo(pointer));
    }

    void cancel() override { m_layer.clear(); }

private:
    // Relies on the start point that pressWithSelectionTool set before the tool was copied;
    // without one there would be no rectangle to dereference.
    QRectF stretchTo(const PointerState& pointer)
    {
        m_tool.setEndSelectionPoint(pointer.point);
        return *m_tool.selectionRectangle();
    }

    SkretchObjectManager& m_manager;
    DrawingLayer& m_layer;
    SelectionTool m_tool;
};

// Moves the whole selection as the pointer goes, so a release has nothing left to do. Each event
// passes on only the difference: from 10 to 14 to 19 gives 4 and 5, and a cancel then gives -9.
class ObjectDrag final : public Gesture {
public:
    ObjectDrag(SkretchObjectManager& manager, QPointF start) : m_manager(manager), m_start(start), m_last(start) {}

    void move(const PointerState& pointer) override { dragTo(pointer.point); }
    void cancel() override { dragTo(m_start); }

private:
    void dragTo(QPointF point)
    {
        const QPointF step = point - std::exchange(m_last, point);
        m_manager.moveSelectedObjects(step.x(), step.y());
    }

    SkretchObjectManager& m_manager;
    QPointF m_start;
    QPointF m_last;
};

/// Keeps the pressed point of the canvas under the pointer.
class Pan final : public Gesture {
public:
    Pan(SkretchCanvas& canvas, QPointF held) : m_canvas(canvas), m_held(held) {}

    void move(const PointerState& pointer) override
    {
        // The point is mapped through the view as already panned, so the difference is always from
        // the held point and no last point is kept. At zoom 2, a pointer 3 canvas pixels past it
        // adds 6 to the pan.
        m_canvas.setCanvasPos(m_canvas.canvasPos() + (pointer.point - m_held) * m_canvas.zoom());
        m_canvas.send(CanvasEvent::DRAG, m_canvas.viewState());
    }

private:
    SkretchCanvas& m_canvas;
    QPointF m_held;
};

/// Places the caret in the text being edited, and selects characters from there.
class CharacterSelection final : public Gesture {
public:
    CharacterSelection(TextBoxEditor& editor, QPointF start) : m_editor(editor) { editor.placeCaret(start); }

    void move(const PointerState& pointer) override { m_editor.selectTo(pointer.point); }

private:
    TextBoxEditor& m_editor;
};

void makeTextBox(SkretchObjectManager& manager, const TextTool& tool, QPointF point)
{
    const auto box = std::make_shared<TextObject>(tool.textSettings);
    // Centres the box on the press vertically: one 20 high, pressed at y 100, starts at y 90.
    box->setPosition(point - QPointF(0, box->bounds().height() / 2));
    manager.deselectAll();
    manager.addObject(box);
    box->setEditing(true);
    // The box is selected because deselecting is what ends its editing later.
    manager.addToSelection(box);
}

std::unique_ptr<Gesture> pressWithTextTool(SkretchCanvas& canvas, const TextTool& tool, QPointF point)
{
    SkretchObjectManager& manager = canvas.objectManager();
    const SkretchObjectPtr target = manager.objectAt(point);
    if (!target) {
        // With something selected, a press on an empty spot only drops the selection; the next one
        // makes a box.
        if (manager.areObjectsSelected())
            manager.deselectAll();
        else
            makeTextBox(manager, tool, point);
        return nullptr;
    }

    if (!dynamic_cast<TextObject*>(target.get())) {
        makeTextBox(manager, tool, point);
    } else if (!target->editing()) {
        manager.deselectAll();
        manager.addToSelection(target);
        target->setEditing(true);
    }
    // Reached with a text in editing in each case: a new box over another object, the text just
    // opened, or the one already open.
    return std::make_unique<CharacterSelection>(canvas.textEditor(), point);
}

std::unique_ptr<Gesture> pressWithSelectionTool(SkretchCanvas& canvas, SelectionTool& tool, const PointerState& pointer)
{
    SkretchObjectManager& manager = canvas.objectManager();
    const SkretchObjectPtr target = manager.objectAt(pointer.point);
    tool.setStartSelectionPoint(target ? std::nullopt : std::optional(pointer.point));
    if (!target)
        return std::make_unique<RubberBand>(canvas, tool);

    if (pointer.shiftHeld()) {
        if (target->selected())
            manager.removeFromSelection(target);
        else
            manager.addToSelection(target);
        // Not null, since CanvasPointer sends DRAWN on release only when there is a gesture.
        return std::make_unique<Gesture>();
    }

    // A target already selected keeps the others selected, so that a group can be dragged by one
    // member.
    if (!target->selected())
        manager.deselectAll();
    manager.addToSelection(target);
    if (target->editing())
        return std::make_unique<CharacterSelection>(canvas.textEditor(), pointer.point);
    return std::make_unique<ObjectDrag>(manager, pointer.point);
}

} // namespace

std::unique_ptr<Gesture> Gesture::begin(SkretchCanvas& canvas, const PointerState& pointer)
{
    if (canvas.mouseDrag())
        return std::make_unique<Pan>(canvas, pointer.point);

    // A copy, because a listener to the press may change the canvas's tool.
    const ToolPtr tool = canvas.activeTool();
    // The gesture shares ownership of this tool, so it can finish even if the canvas gets another.
    if (auto drawingTool = std::dynamic_pointer_cast<BitmapTool>(tool))
        return std::make_unique<DrawingGesture>(canvas, std::move(drawingTool), pointer.point);
    if (auto* selection = dynamic_cast<SelectionTool*>(tool.get()))
        return pressWithSelectionTool(canvas, *selection, pointer);
    if (const auto* text = dynamic_cast<TextTool*>(tool.get()))
        return pressWithTextTool(canvas, *text, pointer.point);
    if (const auto* bucket = dynamic_cast<FillBucketTool*>(tool.get()))
        canvas.fill(pointer.point, bucket->fillColor, bucket->useEntireCanvas, bucket->useAdvancedFill,
                    bucket->smoothStrength);
    return nullptr;
}

} // namespace mirvala
