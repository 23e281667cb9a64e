#include "toolkit/controls/FingerSink.h"

#include "toolkit/Stage.h"

namespace mirvala {

FingerSink::FingerSink(QQuickItem* parent) : QQuickItem(parent)
{
    setAcceptTouchEvents(true);
}

void FingerSink::touchEvent(QTouchEvent* event)
{
    // Points that the area or a control already holds are not in the event, so the screen's count tells whether
    // this finger came alone.
    const auto* stage = qobject_cast<Stage*>(window());
    const qsizetype fingers = stage ? stage->fingersDown() : event->pointCount();
    const bool comesAlone = fingers == 1 && event->pointCount() == 1 && event->point(0).state() == QEventPoint::Pressed;
    event->setAccepted(!comesAlone);
}

void FingerSink::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    const bool comesUp =
        (change == ItemVisibleHasChanged && data.boolValue) || (change == ItemSceneChange && data.window);
    if (comesUp && isVisible())
        releaseFingersBeneath();
}

// A list that slides in grows over the fingers that were beside it when it came up.
void FingerSink::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (isVisible() && newGeometry.size() != oldGeometry.size())
        releaseFingersBeneath();
}

// The area's own controls lie beside this, so it is the whole area that covers what lies beneath.
void FingerSink::releaseFingersBeneath()
{
    if (!m_takesFingersBeneath)
        return;
    if (auto* stage = qobject_cast<Stage*>(window()))
        stage->releaseFingersBeneath(parentItem() ? *parentItem() : *this);
}

} // namespace mirvala
