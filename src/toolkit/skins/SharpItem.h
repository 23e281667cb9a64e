// A painted item that paints at the size at which it finally shows, so that scaling the screen never blurs it.
#pragma once

#include <QQuickPaintedItem>

namespace mirvala {

class SharpItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit SharpItem(QQuickItem* parent = nullptr);

protected:
    /// Paints the whole item into a new picture of its texture's size and shows that. Qt's own node for a painted
    /// item hands its picture to the texture before it paints, so every paint first copied the whole picture.
    QSGNode* paintedPictureNode(QSGNode* oldNode);

    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;
    void updatePolish() override;

private:
    QMetaObject::Connection m_scaleWatch;
};

} // namespace mirvala
