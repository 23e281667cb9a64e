#include "drawing/toolbar/LeaveWatcher.h"

#include "toolkit/popups/PopUpLayer.h"

#include <QQuickWindow>

namespace mirvala {

void LeaveWatcher::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        m_lastPointer.reset();
        if (m_window)
            m_window->installEventFilter(this);
    }
    if (change == ItemSceneChange || change == ItemVisibleHasChanged)
        m_movedInside = pointerOnOpener();
}

void LeaveWatcher::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    QQuickItem::geometryChange(geometry, previous);
    m_movedInside = pointerOnOpener();
}

bool LeaveWatcher::onOpener(QPointF scenePosition) const
{
    return m_opener && m_opener->isVisible() && m_opener->contains(m_opener->mapFromScene(scenePosition));
}

// The area mostly opens during the very move that brings the pointer over its opener, which this filter has seen
// already: a pointer that crosses the opener in one step leaves without another move there.
bool LeaveWatcher::pointerOnOpener() const
{
    return isVisible() && m_lastPointer && onOpener(*m_lastPointer);
}

bool LeaveWatcher::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::MouseMove)
        m_lastPointer = static_cast<QMouseEvent*>(event)->scenePosition();
    else if (event->type() == QEvent::Leave)
        m_lastPointer.reset();
    if (!isVisible())
        return false;

    // The pointer may go into an open drop-down list outside the area; it counts as leaving once it came back.
    if (event->type() == QEvent::MouseMove && PopUpLayer::openLists() > 0) {
        m_movedInside = false;
    } else if (event->type() == QEvent::MouseMove) {
        const QPointF scenePosition = *m_lastPointer;
        const bool inside = contains(mapFromScene(scenePosition)) || onOpener(scenePosition);
        if (std::exchange(m_movedInside, inside) && !inside)
            emit pointerLeft();
    } else if (event->type() == QEvent::TouchBegin && PopUpLayer::openLists() == 0) {
        // A finger does not move there: it comes down elsewhere, which is where the pointer of a touch screen goes.
        const QPointF scenePosition = static_cast<QTouchEvent*>(event)->points().first().scenePosition();
        const bool onCloser =
            m_closer && m_closer->isVisible() && m_closer->contains(m_closer->mapFromScene(scenePosition));
        if (!contains(mapFromScene(scenePosition)) && !onCloser)
            emit pointerLeft();
    }
    return false;
}

} // namespace mirvala
