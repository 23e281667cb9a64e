// Measures and paints the layers of a skin in one state.
#pragma once

#include "toolkit/skins/SkinTable.h"

#include <QColor>
#include <QFont>
#include <QMarginsF>

#include <functional>
#include <optional>

class QPainter;

namespace mirvala {

/// What a skin takes from the control that wears it.
struct SkinHost {
    QString label;
    int fontSize = 14;
    QColor color;
    /// Tints the skin where its row takes the chrome colour from the control.
    QColor chromeColor;
    /// Rectangles that the control gives the layers with a "place": the k-th layer's picture is drawn in the k-th.
    /// Without any, such layers keep their own size and alignment.
    QList<QRectF> places;
};

class SkinPainter {
public:
    SkinPainter(SkinLook look, SkinHost host);

    /// The opacity of the skin as a whole, which paint() leaves to the caller.
    qreal alpha() const { return m_look.skin["alpha"].toDouble(1); }
    /// Whether the row takes a chrome colour.
    bool isTinted() const { return m_look.skin.contains("chrome"); }
    QSizeF implicitSize() const;
    /// The texts of the labels that are shown.
    QString shownText() const;
    void paint(QPainter& painter, const QRectF& box) const;
    /// Where paint() draws the pictures, bottom up.
    QList<QRectF> pictureAreas(const QRectF& box) const;
    /// Whether the look has no layer at all, so that paint() would leave the box untouched.
    bool paintsNothing() const { return m_look.layers.isEmpty(); }
    /// The colour of a look that is one plain rectangle over the whole box; none for any other.
    std::optional<QColor> plainFill() const;

private:
    QSizeF sizeOf(const QJsonValue& value) const;
    QMarginsF marginsOf(const QJsonValue& value) const;
    QColor colorOf(const QJsonValue& value) const;
    /// The colour as the chrome colour tints it, unless the layer is left out of the tint.
    QColor tinted(const QColor& color, const QJsonObject& layer) const;
    QString textOf(const QJsonObject& layer) const;
    QFont fontOf(const QJsonObject& layer) const;

    bool isStacked(const QJsonObject& layer) const;
    QSizeF naturalSize(const QJsonObject& layer) const;
    QSizeF stackSize() const;
    QRectF placeFreely(const QJsonObject& layer, const QRectF& box) const;
    /// Gives every layer that shows its area, bottom up.
    void placeLayers(const QRectF& box, const std::function<void(const QJsonObject&, const QRectF&)>& each) const;
    void paintLayer(QPainter& painter, const QJsonObject& layer, const QRectF& area) const;

    SkinLook m_look;
    SkinHost m_host;
    qreal m_unit;
    QString m_stack;
    /// How far the chrome colour lies from the neutral grey, by channel; zero for a skin without one.
    int m_chromeOffset[3] = {0, 0, 0};
};

} // namespace mirvala
