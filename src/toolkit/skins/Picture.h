// Shows one picture of the manifest: `Picture { name: "user/mic_on" }` or `Picture { name: "glyph:mic" }`.
#pragma once

#include "toolkit/skins/SharpItem.h"

#include <QImage>

namespace mirvala {

class Picture : public SharpItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name MEMBER m_name NOTIFY changed)
    /// Replaces the glyph's own colour.
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)
    /// A picture from elsewhere, such as a logo from the portal, shown in place of the named one while it is set.
    /// With `smooth: false` it is enlarged by repeating its pixels, as a code to be scanned must be.
    Q_PROPERTY(QImage image MEMBER m_image NOTIFY changed)
    /// The implicit width and height.
    Q_PROPERTY(qreal side READ implicitWidth WRITE setSide NOTIFY implicitWidthChanged)

public:
    explicit Picture(QQuickItem* parent = nullptr);

    void setSide(qreal side) { setImplicitSize(side, side); }
    void paint(QPainter* painter) override;

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) override { return paintedPictureNode(oldNode); }

signals:
    void changed();

private:
    QString m_name;
    QColor m_color;
    QImage m_image;
};

} // namespace mirvala
