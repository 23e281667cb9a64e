/*
 * Pairs a left press with the next left release and emits clicked() when they lie within the drag
 * distance. Children's events come through the filter, the item's own through its handlers; both
 * meet in see(), which keeps the pending press in m_press.
 */
#include "toolkit/ClickWatch.h"

#include <QGuiApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QStyleHints>

namespace mirvala {

ClickWatch::ClickWatch(QQuickItem* parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setFiltersChildMouseEvents(true);
}

bool ClickWatch::childMouseEventFilter(QQuickItem*, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
        see(static_cast<QMouseEvent&>(*event));
    return false;
}

void ClickWatch::see(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    if (event.type() == QEvent::MouseButtonPress) {
        m_press = event.scenePosition();
        return;
    }
    // Taking the press out lets a release that arrives twice emit only once.
    const std::optional<QPointF> press = std::exchange(m_press, std::nullopt);
    if (press && QLineF(*press, event.scenePosition()).length() <= QGuiApplication::styleHints()->startDragDistance())
        emit clicked();
}

} // namespace mirvala
