/*
 * Measures and draws the layers of one look, whose choices by state are already made. The
 * constructor settles the unit, the stacking direction and the chrome offset, and the const
 * methods then work from these, the look and the host. Painting and listing the picture areas both
 * go through placeLayers(), so a reported area is the one that is painted. Measuring and placing
 * share naturalSize() and stackSize(), so a box of the implicit size has room for the whole stack.
 * A layer's keys decide its kind: "picture" goes before "label", and a layer with neither is a
 * shape.
 */
#include "toolkit/skins/SkinPainter.h"

#include "runtime/Texts.h"
#include "toolkit/Theme.h"
#include "toolkit/skins/Pictures.h"

#include <QFontMetricsF>
#include <QJsonArray>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace mirvala {
namespace {

// In the skin's units, as naturalSize() passes it through sizeOf(). It counts for measuring and
// stacking; a picture without a "size" that placeFreely() places fills its room instead.
constexpr qreal DEFAULT_PICTURE_SIDE = 24;
/// The chrome colour that leaves a skin as it is drawn.
constexpr QRgb NEUTRAL_CHROME = 0xCCCCCC;

// Shapes are not content: they take no place in the stack and add nothing to the implicit size.
bool isContent(const QJsonObject& layer)
{
    return layer.contains("picture") || layer.contains("label");
}

bool hasLineBreak(const QString& text)
{
    return std::ranges::any_of(text, [](QChar character) {
        return character == '\n' || character == '\r' || character == QChar::LineSeparator ||
               character == QChar::ParagraphSeparator;
    });
}

} // namespace

// The initialisers of m_unit and m_stack read m_look, so m_look must stay declared before them in
// the class.
SkinPainter::SkinPainter(SkinLook look, SkinHost host)
    : m_look(std::move(look)), m_host(std::move(host)),
      m_unit(m_look.skin.value("scaled").toBool() ? Theme::unit() : 1), m_stack(m_look.skin.value("stack").toString())
{
    // The tint moves every colour by the chrome colour's distance from the neutral grey, channel by channel.
    const QColor chrome = colorOf(m_look.skin["chrome"]);
    if (chrome.isValid()) {
        // A chrome red of 220 against the neutral 204 gives an offset of +16. Without a valid
        // chrome colour the offsets stay 0 and tinted() changes nothing.
        const QColor neutral(NEUTRAL_CHROME);
        m_chromeOffset[0] = chrome.red() - neutral.red();
        m_chromeOffset[1] = chrome.green() - neutral.green();
        m_chromeOffset[2] = chrome.blue() - neutral.blue();
    }
}

QColor SkinPainter::tinted(const QColor& color, const QJsonObject& layer) const
{
    // An invalid colour comes back invalid, so that callers can still test for "no fill" or "no
    // stroke". Only an explicit false switches the tint off; a missing key does not.
    if (!color.isValid() || layer["tint"] == false)
        return color;
    // Clamping keeps a channel in range: 250 with an offset of +16 becomes 255, not 266.
    const auto shift = [](int channel, int offset) { return std::clamp(channel + offset, 0, 255); };
    return QColor(shift(color.red(), m_chromeOffset[0]), shift(color.green(), m_chromeOffset[1]),
                  shift(color.blue(), m_chromeOffset[2]), color.alpha());
}

QSizeF SkinPainter::sizeOf(const QJsonValue& value) const
{
    // Indexing a plain number yields nothing, so both sides fall back to the number itself: 24
    // gives 24 x 24, and [30, 10] gives 30 x 10, each times the unit. A missing value gives 0 x 0.
    return QSizeF(value[0].toDouble(value.toDouble()), value[1].toDouble(value.toDouble())) * m_unit;
}

// One number for all sides, [horizontal, vertical], or [left, top, right, bottom].
QMarginsF SkinPainter::marginsOf(const QJsonValue& value) const
{
    // The index wraps around the array: [6, 2] gives left 6, top 2, right 6, bottom 2. A count of
    // 0 means a plain number, or a missing value that becomes 0, and also keeps the modulo from
    // dividing by zero.
    const qsizetype count = value.toArray().size();
    const auto side = [&](int index) { return (count ? value[index % count] : value).toDouble() * m_unit; };
    return {side(0), side(1), side(2), side(3)};
}

QColor SkinPainter::colorOf(const QJsonValue& value) const
{
    // The two reserved words are tested before the named colours, so a named colour called "host"
    // or "chrome" could not be reached.
    if (value == "host")
        return m_host.color;
    if (value == "chrome")
        return m_host.chromeColor;
    return Pictures::colorNamed(value.toString());
}

QString SkinPainter::textOf(const QJsonObject& layer) const
{
    // A label that is not a string, such as true, stands for the control's own label, which is not
    // localized here.
    return layer["label"].isString() ? localized(layer["label"].toString()) : m_host.label;
}

QFont SkinPainter::fontOf(const QJsonObject& layer) const
{
    QFont font = Theme::font();
    // A layer's own size is in the skin's units, while the host's is already in pixels and is not
    // scaled. The lower bound is there because Qt does not accept a pixel size of 0.
    font.setPixelSize(
        std::max(1, layer.contains("fontSize") ? qRound(layer["fontSize"].toDouble() * m_unit) : m_host.fontSize));
    font.setBold(layer["bold"].toBool());
    return font;
}

QString SkinPainter::shownText() const
{
    QStringList texts;
    for (const QJsonObject& layer : m_look.layers) {
        if (layer.contains("label"))
            texts.append(textOf(layer));
    }
    return texts.join(' ');
}

// An "align" takes a picture or label out of the stack, and placeFreely() then places it by
// itself.
bool SkinPainter::isStacked(const QJsonObject& layer) const
{
    return !m_stack.isEmpty() && isContent(layer) && !layer.contains("align");
}

QSizeF SkinPainter::naturalSize(const QJsonObject& layer) const
{
    // An explicit size goes before any measuring, for labels too.
    if (layer.contains("size"))
        return sizeOf(layer["size"]);
    if (!layer.contains("label"))
        return layer.contains("picture") ? sizeOf(DEFAULT_PICTURE_SIDE) : QSizeF(0, 0);
    const QFontMetricsF metrics(fontOf(layer));
    // Rounding up and the extra pixel keep paintLayer() from eliding a text that just fits. The
    // height is that of one line, even for a text with line breaks.
    return {std::ceil(metrics.horizontalAdvance(textOf(layer))) + 1, std::ceil(metrics.height())};
}

QSizeF SkinPainter::stackSize() const
{
    const qreal gap = m_look.skin["gap"].toDouble() * m_unit;
    // Starting one gap below zero leaves gaps only between layers: widths 20 and 30 with a gap of
    // 4 give -4 + 24 + 34 = 54. An empty stack ends at -gap, which the later max() lifts to 0.
    qreal along = -gap;
    qreal across = 0;
    for (const QJsonObject& layer : m_look.layers) {
        if (!isStacked(layer))
            continue;
        // A column is measured as a row lying on its side, so that width is the stacking direction
        // in both cases; the result is turned back at the end.
        const QSizeF size = m_stack == "row" ? naturalSize(layer) : naturalSize(layer).transposed();
        along += gap + size.width();
        across = std::max(across, size.height());
    }
    const QSizeF size(std::max(along, 0.0), across);
    return m_stack == "row" ? size : size.transposed();
}

QSizeF SkinPainter::implicitSize() const
{
    QSizeF content = stackSize();
    for (const QJsonObject& layer : m_look.layers) {
        if (!isStacked(layer) && isContent(layer))
            content = content.expandedTo(naturalSize(layer).grownBy(marginsOf(layer["inset"])));
    }
    // The padding is added before the comparison, so the row's "size" is a minimum for the whole
    // skin, padding included.
    return content.grownBy(marginsOf(m_look.skin["padding"])).expandedTo(sizeOf(m_look.skin["size"]));
}

QRectF SkinPainter::placeFreely(const QJsonObject& layer, const QRectF& box) const
{
    const QRectF room = box - marginsOf(layer["inset"]);
    const QSizeF wanted = layer.contains("label") ? QSizeF(naturalSize(layer)) : sizeOf(layer["size"]);
    // A wanted side of 0 fills the room. The width is capped at the room but the height is not:
    // [120, 0] in a room of 100 x 40 becomes 100 x 40.
    QRectF area(0, 0, wanted.width() > 0 ? std::min(wanted.width(), room.width()) : room.width(),
                wanted.height() > 0 ? wanted.height() : room.height());
    area.moveCenter(room.center());

    // The words may be combined, as in "top left"; a direction that is not named stays centred.
    const QString align = layer["align"].toString();
    if (align.contains("left"))
        area.moveLeft(room.left());
    if (align.contains("right"))
        area.moveRight(room.right());
    if (align.contains("top"))
        area.moveTop(room.top());
    if (align.contains("bottom"))
        area.moveBottom(room.bottom());
    return area;
}

void SkinPainter::placeLayers(const QRectF& box,
                              const std::function<void(const QJsonObject&, const QRectF&)>& each) const
{
    const QRectF content = box - marginsOf(m_look.skin["padding"]);
    const qreal gap = m_look.skin["gap"].toDouble() * m_unit;
    const QSizeF stack = stackSize();
    // A row that is too long gives up width in its label.
    const qreal excess = m_stack == "row" ? std::max(0.0, stack.width() - content.width()) : 0;
    // The top left corner of the centred stack. A picture of 24, a gap of 4 and a label of 102
    // make 130; in a content width of 100 the excess is 30, the row starts at the left edge and
    // the label shrinks to 72.
    QPointF next = content.center() - QPointF(stack.width() - excess, stack.height()) / 2;
    if (m_look.skin["align"] == "left")
        next.setX(content.left());

    for (const QJsonObject& layer : m_look.layers) {
        // A layer that the control places goes where it is told, and nowhere when the control has no such place.
        if (layer.contains("place") && !m_host.places.isEmpty()) {
            const int place = layer["place"].toInt();
            if (place >= 0 && place < m_host.places.size())
                each(layer, m_host.places[place]);
            continue;
        }
        if (!isStacked(layer)) {
            // A label keeps within the padding, whereas shapes and pictures may cover the whole
            // box.
            each(layer, placeFreely(layer, layer.contains("label") ? content : box));
            continue;
        }
        QRectF area(next, naturalSize(layer));
        if (layer.contains("label")) {
            // In a column the excess is 0 and the cap at the content width does the shortening.
            area.setWidth(std::min(area.width() - excess, content.width()));
            // A label that may wrap takes the row's whole height for the lines that its width or its own line
            // breaks give it.
            if ((excess > 0 || hasLineBreak(textOf(layer))) && layer["wrap"].toBool() && m_stack == "row")
                area.setHeight(content.height());
        }
        if (m_stack == "row") {
            area.moveCenter({area.center().x(), content.center().y()});
            // The step uses the shortened width, so the layers after the label move up with it.
            next.rx() += area.width() + gap;
        } else {
            area.moveCenter({content.center().x(), area.center().y()});
            next.ry() += area.height() + gap;
        }
        each(layer, area);
    }
}

void SkinPainter::paint(QPainter& painter, const QRectF& box) const
{
    placeLayers(box, [&](const QJsonObject& layer, const QRectF& area) { paintLayer(painter, layer, area); });
}

QList<QRectF> SkinPainter::pictureAreas(const QRectF& box) const
{
    QList<QRectF> areas;
    placeLayers(box, [&](const QJsonObject& layer, const QRectF& area) {
        if (layer.contains("picture"))
            areas << area;
    });
    return areas;
}

std::optional<QColor> SkinPainter::plainFill() const
{
    if (m_look.layers.size() != 1)
        return std::nullopt;
    const QJsonObject& layer = m_look.layers.front();
    // Any further key, such as "inset", "radius" or "stroke", could make the drawing differ from a
    // plain filled box.
    const bool plain = std::ranges::all_of(
        layer.keys(), [](const QString& key) { return key == "rect" || key == "alpha" || key == "tint"; });
    QColor fill = plain ? tinted(colorOf(layer["rect"]), layer) : QColor();
    if (!fill.isValid())
        return std::nullopt;
    // Matches the opacity that paintLayer() would set: a colour at 0.5 in a layer at 0.5 gives
    // 0.25. The alpha of the skin as a whole is not included.
    fill.setAlphaF(float(fill.alphaF() * layer["alpha"].toDouble(1)));
    return fill;
}

void SkinPainter::paintLayer(QPainter& painter, const QJsonObject& layer, const QRectF& area) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Multiplies what the caller has set instead of replacing it; save() and restore() keep it
    // from reaching the next layer.
    painter.setOpacity(painter.opacity() * layer["alpha"].toDouble(1));
    if (layer.contains("picture")) {
        Pictures::paint(painter, layer["picture"].toString(), area, colorOf(layer["color"]),
                        [&](const QColor& color) { return tinted(color, layer); });
    } else if (layer.contains("label")) {
        // A label without a "color" takes the host's, and the theme's text colour steps in when
        // the result is invalid. The tint applies to either.
        const QColor own = colorOf(layer["color"].toString("host"));
        const QColor color = tinted(own.isValid() ? own : Theme::text(), layer);
        const QFont font = fontOf(layer);
        painter.setFont(font);
        painter.setPen(color);
        if (layer["wrap"].toBool()) {
            // A word longer than the line breaks where the line ends rather than running out of the area.
            QTextOption lines(Qt::AlignLeft | Qt::AlignVCenter);
            lines.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            painter.drawText(area, textOf(layer), lines);
        } else
            painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip,
                             QFontMetricsF(font).elidedText(textOf(layer), Qt::ElideRight, area.width()));
    } else {
        const QColor fill = tinted(colorOf(layer[layer.contains("ellipse") ? "ellipse" : "rect"]), layer);
        const QColor stroke = tinted(colorOf(layer["stroke"]), layer);
        const qreal width = stroke.isValid() ? layer["strokeWidth"].toDouble(1) * m_unit : 0;
        // The pen is centred on the outline, so moving in by half its width keeps the stroke
        // inside the area: a stroke of 2 moves each side by 1.
        const QRectF shape = area.adjusted(width / 2, width / 2, -width / 2, -width / 2);
        // Capped at half the shorter side: a radius of 20 on a 60 x 24 shape becomes 12 and gives
        // round ends.
        const qreal radius = std::min({layer["radius"].toDouble() * m_unit, shape.width() / 2, shape.height() / 2});
        painter.setBrush(fill.isValid() ? QBrush(fill) : Qt::NoBrush);
        painter.setPen(stroke.isValid() ? QPen(stroke, width) : Qt::NoPen);
        if (layer.contains("ellipse"))
            painter.drawEllipse(shape);
        else
            painter.drawRoundedRect(shape, radius, radius);
    }
    painter.restore();
}

} // namespace mirvala
