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
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;
    void updatePolish() override;

private:
    QMetaObject::Connection m_scaleWatch;
};

} // namespace mirvala
