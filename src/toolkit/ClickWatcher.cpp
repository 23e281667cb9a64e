#include "toolkit/ClickWatcher.h"

#include <QMouseEvent>

namespace mirvala {

ClickWatcher::ClickWatcher(QQuickItem* parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setFiltersChildMouseEvents(true);
}

bool ClickWatcher::childMouseEventFilter(QQuickItem*, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        released(static_cast<const QMouseEvent&>(*event));
    return false;
}

void ClickWatcher::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void ClickWatcher::mouseReleaseEvent(QMouseEvent* event)
{
    released(*event);
}

void ClickWatcher::released(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton || (m_heardAny && event.timestamp() == m_lastRelease))
        return;
    m_heardAny = true;
    m_lastRelease = event.timestamp();
    emit clicked();
}

} // namespace mirvala
