/*
 * Draws one elided line twice, the style colour beneath the main one, into the picture that
 * SharpItem shows. Changes of text, font or width go through measure(), which renews the implicit
 * size and the truncated flag before it redraws; colour changes only redraw. Setting an equal
 * value does nothing.
 */
#include "toolkit/skins/RaisedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSGNode>

namespace mirvala {

RaisedText::RaisedText(QQuickItem* parent) : SharpItem(parent)
{
    // Its picture has the pixels of the screen: drawn without filtering it lands on whole pixels, as glyphs do.
    setSmooth(false);
    measure();
}

void RaisedText::setText(const QString& text)
{
    if (std::exchange(m_text, text) == text)
        return;
    measure();
    emit textChanged();
}

void RaisedText::setFont(const QFont& font)
{
    if (std::exchange(m_font, font) == font)
        return;
    measure();
    emit fontChanged();
}

void RaisedText::setColor(const QColor& color)
{
    if (std::exchange(m_color, color) == color)
        return;
    redraw();
    emit colorChanged();
}

void RaisedText::setStyleColor(const QColor& color)
{
    if (std::exchange(m_styleColor, color) == color)
        return;
    redraw();
    emit colorChanged();
}

void RaisedText::measure()
{
    const QFontMetricsF metrics(m_font);
    // Rounded up so that an item at its implicit width has room for the text: 41.3 asks for 42.
    // Where no width is set this changes the width too, so shownText() must come after it.
    setImplicitSize(std::ceil(metrics.horizontalAdvance(m_text)), std::ceil(metrics.ascent() + metrics.descent()));
    if (const bool truncated = shownText() != m_text; std::exchange(m_truncated, truncated) != truncated)
        emit truncatedChanged();
    redraw();
}

QString RaisedText::shownText() const
{
    return QFontMetricsF(m_font).elidedText(m_text, Qt::ElideRight, width());
}

void RaisedText::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    SharpItem::geometryChange(geometry, previous);
    if (geometry.width() != previous.width())
        measure();
}

QSGNode* RaisedText::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    // The old node must be deleted here, since returning null only drops it from the scene.
    if (m_text.isEmpty()) {
        delete oldNode;
        return nullptr;
    }
    return paintedPictureNode(oldNode);
}

// With a height of 30, ascent 15 and descent 4, the spare 11 halves to 5.5, the top lands on 5 and
// the baseline on 20.
void RaisedText::paint(QPainter* painter)
{
    const QFontMetricsF metrics(m_font);
    // The line's top on a whole pixel, as a text item lays it out.
    const QPointF baseline(0, std::floor((height() - metrics.ascent() - metrics.descent()) / 2) + metrics.ascent());
    const QString shown = shownText();
    painter->setFont(m_font);
    painter->setPen(m_styleColor);
    painter->drawText(baseline + QPointF(0, 1), shown);
    painter->setPen(m_color);
    painter->drawText(baseline, shown);
}

} // namespace mirvala
