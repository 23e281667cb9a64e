// A painted item that paints at the size at which it finally shows, so that scaling the screen never blurs it.
#pragma once

#include <QImage>
#include <QQuickPaintedItem>

namespace mirvala {

class SharpItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit SharpItem(QQuickItem* parent = nullptr);

    /// What the item shows: painted for its node whenever that is drawn again, and otherwise when first asked for
    /// after redraw(), and kept until the next.
    QImage picture();
    /// Draws what the item's own node would, with its top left corner at `at`. False where the item's look cannot
    /// be drawn so.
    virtual bool drawOn(QPainter& painter, const QPointF& at);

signals:
    /// What the item shows may have changed.
    void redrawn();

protected:
    /// Asks for the picture to be painted again.
    void redraw();

    /// Paints the whole item into a new picture of its texture's size and shows that. Qt's own node for a painted
    /// item hands its picture to the texture before it paints, so every paint first copied the whole picture.
    QSGNode* paintedPictureNode(QSGNode* oldNode);

    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;
    void updatePolish() override;

private:
    /// The item's size in the window's pixels, through every scale above it.
    QSize pixelSize() const;

    QMetaObject::Connection m_scaleWatch;
    QImage m_picture;
    bool m_paintWhenShown = false;
};

} // namespace mirvala
