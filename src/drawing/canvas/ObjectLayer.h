// Shows the drawn objects of a manager.
#pragma once

#include "drawing/canvas/CanvasLayer.h"

namespace mirvala {

class SkretchObjectManager;

class ObjectLayer final : public CanvasLayer {
public:
    ObjectLayer(SkretchObjectManager& manager, QQuickItem* canvas);

    void paintContent(QPainter& painter, const QRectF& area) const override;

private:
    bool isEmpty() const override;

    const SkretchObjectManager& m_manager;
};

} // namespace mirvala
