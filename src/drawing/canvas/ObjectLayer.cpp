/*
 * Paints the manager's objects in list order, later ones on top, and repaints only the area that
 * an appearance event names.
 */
#include "drawing/canvas/ObjectLayer.h"

#include "drawing/objects/SkretchObjectManager.h"

namespace mirvala {

ObjectLayer::ObjectLayer(SkretchObjectManager& manager, QQuickItem* canvas)
    : CanvasLayer("object_layer", canvas), m_manager(manager)
{
    manager.listen(SkretchObjectManager::APPEARANCE_CHANGED, this, &ObjectLayer::invalidate);
}

void ObjectLayer::paintContent(QPainter& painter, const QRectF& area) const
{
    for (const SkretchObjectPtr& object : m_manager.objectList()) {
        // paintedArea() must cover all that paint() draws, or a partial repaint leaves gaps.
        if (object->paintedArea().intersects(area))
            object->paint(painter);
    }
}

bool ObjectLayer::isEmpty() const
{
    return m_manager.objectList().empty();
}

} // namespace mirvala
