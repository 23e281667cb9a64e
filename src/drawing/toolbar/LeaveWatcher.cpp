#include "drawing/toolbar/LeaveWatcher.h"

#include <QQuickWindow>

namespace mirvala {

void LeaveWatcher::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change != ItemSceneChange && change != ItemVisibleHasChanged)
        return;

    m_movedInside = false;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = isVisible() ? window() : nullptr;
    if (m_window)
        m_window->installEventFilter(this);
}

void LeaveWatcher::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    QQuickItem::geometryChange(geometry, previous);
    m_movedInside = false;
}

bool LeaveWatcher::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        const bool inside = contains(mapFromScene(static_cast<QMouseEvent*>(event)->position()));
        if (std::exchange(m_movedInside, inside) && !inside)
            emit pointerLeft();
    }
    return false;
}

} // namespace mirvala
