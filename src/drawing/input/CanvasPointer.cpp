#include "drawing/input/CanvasPointer.h"

#include "drawing/canvas/SkretchCanvas.h"
#include "drawing/input/TextBoxEditor.h"
#include "drawing/objects/TextObject.h"
#include "drawing/tools/PointerTools.h"

#include <QCoreApplication>
#include <QPointer>

namespace mirvala {
namespace {

constexpr Millis DOUBLE_CLICK_TIME = 500ms;

/// Qt gives an item hovers of its own while the pointer rests: for every frame, and when the item moves or shows
/// under the pointer, as a board does after a click in a list over it or a page turned by somebody else. Only a move
/// that a window has from the system is the user's, and it counts once, for what the window hands it to then: a board
/// that comes later under a pointer that moved beside it is not pointed at. A press or a release ends it, since what
/// comes under the pointer after a click is not pointed at either.
class PointerMoves final : public QObject {
public:
    static PointerMoves& instance()
    {
        static QPointer<PointerMoves> moves;
        if (!moves)
            moves = new PointerMoves(QCoreApplication::instance());
        return *moves;
    }

    /// Whether the pointer has moved since the last time.
    bool take() { return std::exchange(m_moved, false); }

private:
    explicit PointerMoves(QObject* application) : QObject(application) { application->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWindowType())
            return false;
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::TouchUpdate:
        case QEvent::TabletMove:
            // The window hands the move on before the event loop comes back here.
            if (!std::exchange(m_moved, true))
                QMetaObject::invokeMethod(
                    this, [this] { m_moved = false; }, Qt::QueuedConnection);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchEnd:
            m_moved = false;
            break;
        default:
            break;
        }
        return false;
    }

    bool m_moved = false;
};

} // namespace

CanvasPointer::CanvasPointer(SkretchCanvas& canvas) : m_canvas(canvas)
{
    canvas.setAcceptedMouseButtons(Qt::LeftButton);
    canvas.setAcceptHoverEvents(true);

    // A stroke must not turn into the scrolling of whatever holds the canvas.
    canvas.setKeepMouseGrab(true);
    canvas.setKeepTouchGrab(true);
    canvas.installEventFilter(this);
    PointerMoves::instance(); // so that it sees the first move
}

void CanvasPointer::cancel()
{
    if (const auto gesture = std::exchange(m_gesture, nullptr))
        gesture->cancel();
}

void CanvasPointer::finish()
{
    release({m_lastPoint, {}});
}

bool CanvasPointer::eventFilter(QObject*, QEvent* event)
{
    if (!m_canvas.canvasEnabled() || !m_canvas.canvasToItem().isInvertible())
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonPress:
        event->setAccepted(press(stateOf(static_cast<QMouseEvent&>(*event))));
        return true;
    case QEvent::MouseMove:
        if (m_gesture) {
            const PointerState pointer = stateOf(static_cast<QMouseEvent&>(*event));
            m_lastPoint = pointer.point;
            m_gesture->move(pointer);
        }
        reportMove(static_cast<QMouseEvent&>(*event).position());
        return true;
    case QEvent::MouseButtonRelease:
        release(stateOf(static_cast<QMouseEvent&>(*event)));
        return true;
    case QEvent::MouseButtonDblClick:
        editTextAt(stateOf(static_cast<QMouseEvent&>(*event)).point);
        return true;
    case QEvent::HoverEnter:
        m_canvas.send(SkretchCanvas::POINTER_OVER);
        [[fallthrough]];
    case QEvent::HoverMove:
        reportMove(static_cast<QHoverEvent&>(*event).position());
        return false;
    default:
        return false;
    }
}

PointerState CanvasPointer::stateOf(const QMouseEvent& event) const
{
    return {m_canvas.canvasToItem().inverted().map(event.position()), event.modifiers()};
}

bool CanvasPointer::press(const PointerState& pointer)
{
    cancel();
    m_lastPoint = pointer.point;
    const bool taken = m_canvas.activeTool() || m_canvas.mouseDrag();
    if (taken) {
        // The keys that follow are the board's, not those of a text field used before; a text box that this press
        // makes takes them from the canvas in turn.
        m_canvas.forceActiveFocus(Qt::MouseFocusReason);
        m_gesture = Gesture::begin(m_canvas, pointer);
        m_canvas.send(SkretchCanvas::DRAWING);
    }
    detectDoubleClick(pointer.point);
    return taken;
}

void CanvasPointer::release(const PointerState& pointer)
{
    const auto gesture = std::exchange(m_gesture, nullptr);
    if (!gesture)
        return;
    if (dynamic_cast<DeleteTool*>(m_canvas.activeTool().get()) && pointer.modifiers.testFlag(Qt::ControlModifier))
        m_canvas.clearCanvas();
    gesture->finish(pointer);
    m_canvas.send(SkretchCanvas::DRAWN);
}

void CanvasPointer::detectDoubleClick(QPointF point)
{
    const std::optional<Press> previous = std::exchange(m_lastPress, Press{Clock::elapsed(), point});
    if (previous && previous->point == point && m_lastPress->time - previous->time <= DOUBLE_CLICK_TIME)
        m_canvas.send(SkretchCanvas::DOUBLE_CLICK, point);
}

void CanvasPointer::editTextAt(QPointF point)
{
    const ToolPtr& tool = m_canvas.activeTool();
    if (m_canvas.mouseDrag() || !tool || tool->layerType() != LayerType::OBJECT_LAYER)
        return;
    SkretchObjectManager& manager = m_canvas.objectManager();
    const auto text = std::dynamic_pointer_cast<TextObject>(manager.objectAt(point));
    if (!text || text->editing())
        return;

    // The press beneath the double click is over. The text is selected because deselecting is what ends an edit.
    cancel();
    manager.setSelection({text});
    text->setEditing(true);
    m_canvas.textEditor().placeCaret(point);
}

void CanvasPointer::reportMove(QPointF itemPoint)
{
    if (std::exchange(m_lastReportedMove, itemPoint) != itemPoint && m_canvas.boundingRect().contains(itemPoint) &&
        PointerMoves::instance().take())
        m_canvas.send(SkretchCanvas::POINTER_MOVE, itemPoint);
}

} // namespace mirvala
