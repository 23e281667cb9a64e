#include "drawing/input/CanvasKeys.h"

#include "drawing/canvas/SkretchCanvas.h"

#include <QQuickWindow>

namespace mirvala {
namespace {

constexpr Millis HOLD_DELAY = 500ms;
constexpr Millis FRAME = 16ms;

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

} // namespace

CanvasKeys::CanvasKeys(SkretchCanvas& canvas)
    : m_canvas(canvas), m_nudgeTimer(HOLD_DELAY, Timer::Once, [this] {
          m_nudgeTimer.restart(FRAME);
          nudgeObjects();
      })
{
}

void CanvasKeys::observe(QQuickWindow* window)
{
    stopNudging();
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = m_canvas.isVisible() ? window : nullptr;
    if (m_window)
        m_window->installEventFilter(this);
}

void CanvasKeys::stopNudging()
{
    m_arrowsHeld.clear();
    m_nudgeTimer.stop();
}

bool CanvasKeys::eventFilter(QObject*, QEvent* event)
{
    // A window that loses the focus never hears the release.
    if (event->type() == QEvent::FocusOut)
        stopNudging();
    if (!m_canvas.canvasEnabled() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;

    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.isAutoRepeat())
        return false;
    m_shiftHeld =
        key.key() == Qt::Key_Shift ? key.type() == QEvent::KeyPress : key.modifiers().testFlag(Qt::ShiftModifier);
    const bool elsewhere = keysAreElsewhere();
    if (key.type() == QEvent::KeyPress && !elsewhere)
        keyPressed(key);
    else if (key.type() == QEvent::KeyRelease)
        keyReleased(key, elsewhere);
    return false;
}

// The keys are the board's while it has the keyboard, or nothing has. Elsewhere they are another control's: the chat's
// input, an address bar, a text box on the board itself, a drop-down list or a question asked over the board. There
// a selected drawing that Delete deleted or the arrows moved would be deleted or moved for the whole class.
bool CanvasKeys::keysAreElsewhere() const
{
    const QQuickItem* focus = m_window ? m_window->activeFocusItem() : nullptr;
    if (!focus || focus == m_window->contentItem())
        return false;
    if (focus->inherits("QQuickTextInput") || focus->inherits("QQuickTextEdit"))
        return true;
    return focus != &m_canvas && !m_canvas.isAncestorOf(focus);
}

void CanvasKeys::keyPressed(const QKeyEvent& event)
{
    if (!isArrow(event.key()))
        return;
    m_arrowsHeld.insert(event.key());
    if (!m_nudgeTimer.isRunning()) {
        m_nudgeTimer.restart(HOLD_DELAY);
        nudgeObjects();
    }
}

void CanvasKeys::keyReleased(const QKeyEvent& event, bool elsewhere)
{
    // An arrow held on the board and let go elsewhere still ends its nudging.
    m_arrowsHeld.remove(event.key());
    if (m_arrowsHeld.isEmpty())
        stopNudging();

    if (event.key() == Qt::Key_Delete && !elsewhere && m_canvas.objectManager().areObjectsSelected()) {
        m_canvas.deleteSelected();
        m_canvas.send(SkretchCanvas::CHANGED_BY_KEY);
    }
}

void CanvasKeys::nudgeObjects()
{
    if (!m_canvas.objectManager().areObjectsSelected())
        return;

    const int step = m_shiftHeld ? OBJECT_SHIFT_NUDGE_AMOUNT : OBJECT_NUDGE_AMOUNT;
    const auto along = [&](int backwards, int forwards) {
        if (m_arrowsHeld.contains(backwards))
            return -step;
        return m_arrowsHeld.contains(forwards) ? step : 0;
    };
    m_canvas.objectManager().moveSelectedObjects(along(Qt::Key_Left, Qt::Key_Right), along(Qt::Key_Up, Qt::Key_Down));
    m_canvas.send(SkretchCanvas::CHANGED_BY_KEY);
}

} // namespace mirvala
