#include "toolkit/skins/SharpItem.h"

#include "toolkit/Stage.h"

namespace mirvala {

SharpItem::SharpItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    polish();
}

void SharpItem::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemSceneChange)
        polish();
}

void SharpItem::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    QQuickPaintedItem::geometryChange(geometry, previous);
    if (geometry.size() != previous.size())
        polish();
}

void SharpItem::updatePolish()
{
    if (auto* stage = qobject_cast<Stage*>(window()); stage && !m_scaleWatch)
        m_scaleWatch = connect(stage, &Stage::screenScaleChanged, this, &QQuickItem::polish);

    qreal factor = window() ? window()->effectiveDevicePixelRatio() : 1;
    for (const QQuickItem* item = this; item; item = item->parentItem())
        factor *= item->scale();
    setTextureSize((size() * factor).toSize().expandedTo({1, 1}));
    update();
}

} // namespace mirvala
