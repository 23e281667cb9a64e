// One sheet of a canvas, kept as a picture of its own so that a change repaints only a patch of that sheet.
#pragma once

#include "toolkit/skins/SharpItem.h"

#include <QTransform>

namespace mirvala {

/// A layer always fills its canvas on screen and applies stretch, zoom and pan while painting, so
/// its content stays sharp. An empty layer is hidden and costs the renderer nothing.
class CanvasLayer : public SharpItem {
public:
    explicit CanvasLayer(const QString& name, QQuickItem* canvas = nullptr);

    /// Sets the size on screen and the mapping from canvas pixels to it.
    void setView(QSizeF size, const QTransform& canvasToItem);

    /// Paints what lies within `area`; the painter and the area are in canvas pixels.
    virtual void paintContent(QPainter& painter, const QRectF& area) const = 0;

    void paint(QPainter* painter) final;

protected:
    virtual bool isEmpty() const = 0;

    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void updatePolish() override;

    /// Has an area, in canvas pixels, painted again for the next frame.
    void invalidate(const QRectF& area);
    void invalidateAll();

    /// Lets the layer cover only `area`, in canvas pixels, or all of the canvas again when it is empty.
    void coverOnly(const QRectF& area);
    const QRectF& covered() const { return m_covered; }

private:
    /// Whether the layer moved or changed its size.
    bool place();

    QSizeF m_canvasSize;
    QTransform m_canvasToItem;
    QRectF m_covered;
};

/// A picture of the canvas's owner, shown below or above the bitmap.
class PictureLayer final : public CanvasLayer {
public:
    PictureLayer(const QString& name, QImage picture, QQuickItem* canvas);

    void paintContent(QPainter& painter, const QRectF& area) const override;

private:
    bool isEmpty() const override { return m_picture.isNull(); }

    QImage m_picture;
};

} // namespace mirvala
