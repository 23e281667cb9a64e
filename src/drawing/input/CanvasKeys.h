// The keys of a canvas: Delete removes the selection, and the arrows nudge it.
#pragma once

#include "runtime/Clock.h"

#include <QPointer>
#include <QSet>

class QKeyEvent;
class QQuickWindow;

namespace mirvala {

class SkretchCanvas;

/// It watches the whole window and takes no key away from it. Keys pressed while another control has the keyboard, a
/// text field, a list or a question, are that control's: Delete and the arrows then leave the selection alone.
class CanvasKeys final : public QObject {
public:
    static constexpr int OBJECT_NUDGE_AMOUNT = 1;
    static constexpr int OBJECT_SHIFT_NUDGE_AMOUNT = 5;

    explicit CanvasKeys(SkretchCanvas& canvas);

    /// Call whenever the canvas enters or leaves a window, is shown or is hidden.
    void observe(QQuickWindow* window);
    void stopNudging();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool keysAreElsewhere() const;
    void keyPressed(const QKeyEvent& event);
    void keyReleased(const QKeyEvent& event, bool elsewhere);
    void nudgeObjects();

    SkretchCanvas& m_canvas;
    QPointer<QQuickWindow> m_window;
    QSet<int> m_arrowsHeld;
    bool m_shiftHeld = false;
    Timer m_nudgeTimer;
};

} // namespace mirvala
