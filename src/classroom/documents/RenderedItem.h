// Shows a page, a slide or a frame, which the worker renders at the size at which it finally shows.
#pragma once

#include "runtime/Events.h"

#include <QImage>
#include <QQuickItem>

namespace mirvala {

/// It has one job under way at most, and keeps stretching its last picture until the next is ready.
class RenderedItem : public QQuickItem, public Dispatcher {
public:
    static constexpr Topic<> RENDERED{"item.rendered"};
    static constexpr Topic<QString> FAILED{"item.failed"};

    /// Runs on the worker and may throw.
    using Source = std::function<QImage(QSize pixels)>;

    explicit RenderedItem(QQuickItem* parent = nullptr);

    void setSource(Source source);
    /// For a picture that needs no rendering.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* previous, UpdatePaintNodeData*) override;

private:
    QSize pixelsOnScreen() const;

    Source m_source;
    QSize m_requestedSize;
    bool m_isRendering = false;
    QImage m_picture;
    bool m_isPictureNew = false;
    QMetaObject::Connection m_scaleWatch;
};

} // namespace mirvala
