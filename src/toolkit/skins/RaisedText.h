// A line of light text with a dark copy one pixel below it, for labels over moving pictures.
#pragma once

#include "toolkit/skins/SharpItem.h"

#include <QColor>
#include <QFont>

namespace mirvala {

/// Looks as a Text of raised style does, elided on the right and centred from top to bottom, but keeps its
/// drawing in a picture of its own: over a video every new frame repaints what lies above the picture, and a
/// picture is copied for a fraction of what drawing the glyphs twice costs.
class RaisedText : public SharpItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor styleColor READ styleColor WRITE setStyleColor NOTIFY colorChanged)
    /// Whether the text is cut short to fit the width.
    Q_PROPERTY(bool truncated READ truncated NOTIFY truncatedChanged)

public:
    explicit RaisedText(QQuickItem* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QColor styleColor() const { return m_styleColor; }
    void setStyleColor(const QColor& color);
    bool truncated() const { return m_truncated; }

    void paint(QPainter* painter) override;

signals:
    void textChanged();
    void fontChanged();
    void colorChanged();
    void truncatedChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

private:
    void measure();
    /// The text as it fits the present width.
    QString shownText() const;

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    QColor m_styleColor = Qt::black;
    bool m_truncated = false;
};

} // namespace mirvala
