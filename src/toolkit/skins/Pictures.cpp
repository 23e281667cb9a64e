/*
 * Paints a named entry of SkinTable in up to three layers: a gradient plate, then a caption, then
 * a glyph. The entry's keys decide which appear, and the glyph's side is worked out before the
 * caption because the two are placed as one group. Every colour, the tint included, passes through
 * the caller's Recolor before it is used. Glyphs are vector outlines, built once at a fixed size,
 * kept, and scaled at each paint.
 */
#include "toolkit/skins/Pictures.h"

#include "foundation/ColorConfig.h"
#include "runtime/Texts.h"
#include "toolkit/Theme.h"
#include "toolkit/skins/SkinTable.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>

namespace mirvala::Pictures {
namespace {

constexpr int OUTLINE_SIZE = 96;
constexpr qreal GLYPH_SHARE_OF_PLATE = 0.6;
constexpr qreal CAPTION_SHARE_OF_HEIGHT = 0.5;

/// The icon font comes as TrueType, WOFF and WOFF2, and fontconfig offers the last, which FreeType must first
/// inflate and rebuild: a tenth of the start-up's work. Given the TrueType file, Qt takes that one for the family.
QString iconFamily()
{
    // Runs once, at the first glyph or at addIconFont(); where the file is not found, the family
    // name alone has to find the font.
    static const QString family = [] {
        const QString name = "Material Icons";
        const QString file =
            QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                   "fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");
        if (!file.isEmpty() && QFontDatabase::addApplicationFont(file) < 0)
            qWarning() << "Cannot read the icon font" << file;
        return name;
    }();
    return family;
}

/// The outline in a square of OUTLINE_SIZE. The font turns a glyph's name into the glyph by a ligature.
const QPainterPath& outlineOf(const QString& glyph)
{
    // The returned reference points into this table, and adding another glyph may move its
    // entries, so use it before asking for the next outline.
    static QHash<QString, QPainterPath> outlines;
    if (!outlines.contains(glyph)) {
        QFont font(iconFamily());
        font.setPixelSize(OUTLINE_SIZE);
        // A name that became its ligature is one square wide, 96 here; a name left as separate
        // letters measures differently.
        if (std::abs(QFontMetricsF(font).horizontalAdvance(glyph) - OUTLINE_SIZE) > 1)
            qWarning() << "The icon font lacks the glyph" << glyph;
        // Winding fill keeps overlapping contours solid where the default odd-even rule would cut
        // holes.
        outlines[glyph].setFillRule(Qt::WindingFill);
        outlines[glyph].addText(0, OUTLINE_SIZE, font, glyph);
    }
    return outlines[glyph];
}

void paintGlyph(QPainter& painter, const QString& glyph, QPointF centre, qreal side, const QColor& color)
{
    QTransform placement = QTransform::fromTranslate(centre.x() - side / 2, centre.y() - side / 2);
    placement.scale(side / OUTLINE_SIZE, side / OUTLINE_SIZE);
    painter.fillPath(placement.map(outlineOf(glyph)), color);
}

void paintPlate(QPainter& painter, const QJsonObject& entry, const QRectF& box, const Recolor& recolor)
{
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, recolor(colorNamed(entry["plate"].toString())));
    fill.setColorAt(1, recolor(colorNamed(entry["plateEnd"].toString(entry["plate"].toString()))));
    const QColor border = recolor(colorNamed(entry["border"].toString()));
    // Capped at half the shorter side: a radius of 50 in a box of 100 by 20 becomes 10.
    const qreal radius = std::min({entry["radius"].toDouble(), box.width() / 2, box.height() / 2});
    // The border is stroked half to each side of its path, so the path moves in by 0.5 to keep a
    // line one wide within the box.
    const qreal inset = border.isValid() ? 0.5 : 0;
    painter.setBrush(fill);
    painter.setPen(border.isValid() ? QPen(border) : Qt::NoPen);
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), radius, radius);
}

} // namespace

void addIconFont()
{
    iconFamily();
}

void paint(QPainter& painter, const QString& name, const QRectF& box, const QColor& tint, const Recolor& given)
{
    const Recolor recolor = given ? given : [](const QColor& color) { return color; };
    const QJsonObject entry = SkinTable::instance().picture(name);
    const QColor color = recolor(tint.isValid() ? tint : colorNamed(entry["color"].toString("text")));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (entry.contains("plate"))
        paintPlate(painter, entry, box, recolor);

    const qreal share = entry["glyphShare"].toDouble(entry.contains("plate") ? GLYPH_SHARE_OF_PLATE : 1);
    // Without a glyph the side is 0, which also removes the caption's lead and skips the glyph
    // below.
    const qreal side = entry.contains("glyph") ? std::min(box.width(), box.height()) * share : 0;
    QPointF centre = box.center();
    if (entry.contains("caption")) {
        const qreal lead = side * 1.2;
        const auto [font, caption] = fitCaption(
            localized(entry["caption"].toString()),
            qRound(box.height() * entry["captionShare"].toDouble(CAPTION_SHARE_OF_HEIGHT)), box.width() - lead);
        const QFontMetricsF metrics(font);
        // Centres glyph and caption as one group: in a box from 0 to 200 with a side of 20, the
        // lead is 24, and a caption 76 wide puts left at 50, the text at 74 and the glyph's centre
        // at 60.
        const qreal left =
            entry["align"] == "left" ? box.left() : centre.x() - (lead + metrics.horizontalAdvance(caption)) / 2;
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(QRectF(left + lead, box.top(), box.width(), box.height()), Qt::AlignVCenter, caption);
        centre.setX(left + side / 2);
    }
    if (side > 0)
        paintGlyph(painter, entry["glyph"].toString(), centre, side, color);
    painter.restore();
}

Caption fitCaption(const QString& text, int pixelSize, qreal room)
{
    QFont font = Theme::font();
    font.setPixelSize(std::max(1, pixelSize));
    // Whole-number division: 20 may shrink to 15, and 18 to 13.
    const int smallest = std::max(1, pixelSize * 3 / 4);
    while (font.pixelSize() > smallest && QFontMetricsF(font).horizontalAdvance(text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    return {font, QFontMetricsF(font).elidedText(text, Qt::ElideRight, room)};
}

QColor colorNamed(const QString& name)
{
    if (name.isEmpty())
        return {};
    if (name.startsWith('@'))
        return QColor(ColorConfig::instance().value(name.mid(1)));
    static const Theme theme;
    // A property of Theme wins over an SVG colour of the same name.
    const QVariant themed = theme.property(qPrintable(name));
    const QColor color = themed.isValid() ? themed.value<QColor>() : QColor::fromString(name);
    if (!color.isValid())
        qWarning() << "There is no colour" << name;
    return color;
}

} // namespace mirvala::Pictures
