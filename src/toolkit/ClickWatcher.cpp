/*
 * Turns left presses and releases into clicked(), whether they come through the child filter or
 * the item's own handlers. Both routes share m_pressed and m_pressedAt, so a press seen on one can
 * be ended on the other.
 */
#include "toolkit/ClickWatcher.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace mirvala {

ClickWatcher::ClickWatcher(QQuickItem* parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setFiltersChildMouseEvents(true);
}

bool ClickWatcher::childMouseEventFilter(QQuickItem*, QEvent* event)
{
    // A double click counts as a press too, so the release after it finds m_pressed set.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        pressed(static_cast<const QMouseEvent&>(*event));
    else if (event->type() == QEvent::MouseButtonRelease)
        released(static_cast<const QMouseEvent&>(*event));
    return false;
}

void ClickWatcher::mousePressEvent(QMouseEvent* event)
{
    pressed(*event);
    event->accept();
}

void ClickWatcher::mouseDoubleClickEvent(QMouseEvent* event)
{
    pressed(*event);
    event->accept();
}

void ClickWatcher::mouseReleaseEvent(QMouseEvent* event)
{
    released(*event);
}

void ClickWatcher::pressed(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_pressedAt = event.scenePosition();
}

// Whichever items a release reaches, the press it ends counts once; a stroke or a drag is no click.
void ClickWatcher::released(const QMouseEvent& event)
{
    // The button is tested first: a right release must not use up a pending left press.
    if (event.button() != Qt::LeftButton || !std::exchange(m_pressed, false))
        return;
    // With a drag distance of 10, moving 6 across and 5 down gives 11 and no click.
    if ((event.scenePosition() - m_pressedAt).manhattanLength() > QGuiApplication::styleHints()->startDragDistance())
        return;
    emit clicked();
}

} // namespace mirvala
