#include "toolkit/PicturePlate.h"

#include "toolkit/skins/SharpItem.h"

#include <QCache>
#include <QJSValue>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QTextLayout>

namespace mirvala {
namespace {

/// What a Text lays out from, read through its meta-object, and what it is drawn again for.
struct TextProperties {
    enum Name {
        Text,
        Font,
        FontInfo,
        Color,
        Truncated,
        HorizontalAlignment,
        VerticalAlignment,
        ContentHeight,
        TopPadding,
        BottomPadding,
        LeftPadding,
        LineCount,
        Style,
        Format,
        Wrap,
        LineHeight,
        Height,
        Count
    };
    static constexpr const char* NAMES[Count] = {
        "text",
        "font",
        "fontInfo",
        "color",
        "truncated",
        "effectiveHorizontalAlignment",
        "verticalAlignment",
        "contentHeight",
        "topPadding",
        "bottomPadding",
        "leftPadding",
        "lineCount",
        "style",
        "textFormat",
        "wrapMode",
        "lineHeight",
        "height",
    };
    QMetaProperty properties[Count];

    static const TextProperties& of(const QMetaObject* type)
    {
        static QHash<const QMetaObject*, TextProperties> known;
        auto found = known.find(type);
        if (found == known.end()) {
            found = known.insert(type, {});
            for (int name = 0; name < Count; ++name)
                found->properties[name] = type->property(type->indexOfProperty(NAMES[name]));
        }
        return *found;
    }

    QVariant read(const QObject* text, Name name) const { return properties[name].read(text); }
};

/// A name comes back as a list scrolls and people move in it: its laid-out glyphs are kept for then.
const QList<QGlyphRun>& glyphsOf(const QString& text, const QFont& font)
{
    static QCache<QString, QList<QGlyphRun>> laidOut(500);
    const QString key = font.key() + QChar(0) + text;
    if (const QList<QGlyphRun>* known = laidOut.object(key))
        return *known;
    // As a Text lays out a line that it neither wraps nor cuts short.
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition({0, 0});
    layout.endLayout();
    auto* runs = new QList<QGlyphRun>(layout.glyphRuns());
    laidOut.insert(key, runs);
    return *runs;
}

/// Draws a Text's glyphs as its own node would, or tells that it must draw them itself.
bool drawText(QPainter& painter, const QQuickItem& text, const QPointF& at)
{
    using P = TextProperties;
    const P& read = P::of(text.metaObject());
    const QString shown = read.read(&text, P::Text).toString();
    if (shown.isEmpty())
        return true;
    const QColor color = read.read(&text, P::Color).value<QColor>();
    // A text cut short, wrapped, styled or laid out from its right is the Text's to draw.
    if (shown.isRightToLeft() || read.read(&text, P::Truncated).toBool() ||
        read.read(&text, P::LineCount).toInt() != 1 || read.read(&text, P::Wrap).toInt() != QTextOption::NoWrap ||
        read.read(&text, P::Format).toInt() != Qt::PlainText || read.read(&text, P::Style).toInt() != 0 ||
        read.read(&text, P::LineHeight).toReal() != 1 ||
        read.read(&text, P::HorizontalAlignment).toInt() != Qt::AlignLeft)
        return false;

    // The font as the Text fitted it to its width.
    QFont font = read.read(&text, P::Font).value<QFont>();
    if (const int fitted = read.read(&text, P::FontInfo).value<QJSValue>().property("pixelSize").toInt(); fitted > 0)
        font.setPixelSize(fitted);
    const qreal top = read.read(&text, P::TopPadding).toReal();
    const qreal room = read.read(&text, P::Height).toReal() - top - read.read(&text, P::BottomPadding).toReal();
    const qreal used = read.read(&text, P::ContentHeight).toReal();
    const int vertical = read.read(&text, P::VerticalAlignment).toInt();
    const QPointF origin =
        at + QPointF(read.read(&text, P::LeftPadding).toReal(), top + (vertical & Qt::AlignBottom    ? room - used
                                                                       : vertical & Qt::AlignVCenter ? (room - used) / 2
                                                                                                     : 0));
    painter.setBrush(QBrush());
    painter.setPen(color);
    for (const QGlyphRun& run : glyphsOf(shown, font))
        painter.drawGlyphRun(origin, run);
    return true;
}

bool isWhole(const QPointF& point)
{
    return point.x() == std::floor(point.x()) && point.y() == std::floor(point.y());
}

} // namespace

struct PicturePlate::Painting {
    QPainter& painter;
    QList<QQuickItem*> drawn;
};

PicturePlate::PicturePlate(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

PicturePlate::~PicturePlate()
{
    release();
}

void PicturePlate::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    refresh();
    emit changed();
}

void PicturePlate::setLine(const QColor& line)
{
    if (line == m_line)
        return;
    m_line = line;
    refresh();
    emit changed();
}

void PicturePlate::setCovered(QQuickItem* covered)
{
    if (covered == m_covered)
        return;
    release();
    m_covered = covered;
    rewatch();
    emit changed();
}

QList<QQuickItem*> PicturePlate::kept() const
{
    QList<QQuickItem*> items;
    for (const QPointer<QQuickItem>& item : m_kept)
        if (item)
            items << item;
    return items;
}

void PicturePlate::setKept(const QList<QQuickItem*>& kept)
{
    m_kept.clear();
    for (QQuickItem* item : kept)
        m_kept << item;
    release();
    rewatch();
    emit changed();
}

QList<QQuickItem*> PicturePlate::drawnItems() const
{
    QList<QQuickItem*> items;
    for (const QPointer<QQuickItem>& item : m_drawn)
        if (item)
            items << item;
    return items;
}

void PicturePlate::refresh()
{
    polish();
}

void PicturePlate::rewatch()
{
    for (const QMetaObject::Connection& watch : std::as_const(m_watches))
        disconnect(watch);
    m_watches.clear();
    if (m_covered)
        watch(*m_covered);
    refresh();
}

// Whatever changes what an item shows, or where, paints the plate again; a new or lost item watches anew.
void PicturePlate::watch(QQuickItem& item)
{
    if (m_kept.contains(&item))
        return;
    const auto again = [this](auto signal, QQuickItem& source) {
        m_watches << connect(&source, signal, this, &PicturePlate::refresh);
    };
    again(&QQuickItem::visibleChanged, item);
    again(&QQuickItem::opacityChanged, item);
    again(&QQuickItem::xChanged, item);
    again(&QQuickItem::yChanged, item);
    again(&QQuickItem::zChanged, item);
    again(&QQuickItem::widthChanged, item);
    again(&QQuickItem::heightChanged, item);
    again(&QQuickItem::clipChanged, item);
    m_watches << connect(&item, &QQuickItem::childrenChanged, this, &PicturePlate::rewatch, Qt::UniqueConnection);
    if (auto* sharp = qobject_cast<SharpItem*>(&item)) {
        m_watches << connect(sharp, &SharpItem::redrawn, this, &PicturePlate::refresh);
    } else if (item.inherits("QQuickText")) {
        const QMetaMethod refresh = metaObject()->method(metaObject()->indexOfSlot("refresh()"));
        for (const QMetaProperty& property : TextProperties::of(item.metaObject()).properties)
            if (property.hasNotifySignal())
                m_watches << connect(&item, property.notifySignal(), this, refresh);
    }
    for (QQuickItem* child : item.childItems())
        watch(*child);
}

void PicturePlate::paintItem(Painting& painting, QQuickItem& item, qreal opacity) const
{
    if (!item.isVisible() || m_kept.contains(&item))
        return;
    // A scaled, turned or clipped group draws itself, as its own nodes would be.
    if (item.scale() != 1 || item.rotation() != 0 || item.clip())
        return;
    opacity *= item.opacity();
    if (opacity <= 0)
        return;

    const bool hasContents = (item.flags() & ItemHasContents) || m_drawn.contains(&item);
    if (hasContents) {
        const QPointF at = item.mapToItem(this, QPointF());
        bool drawn = false;
        if (isWhole(at)) {
            QPainter& painter = painting.painter;
            painter.save();
            painter.setOpacity(opacity);
            if (auto* sharp = qobject_cast<SharpItem*>(&item))
                drawn = sharp->drawOn(painter, at);
            else if (item.inherits("QQuickText"))
                drawn = drawText(painter, item, at);
            painter.restore();
        }
        if (drawn)
            painting.drawn << &item;
    }
    QList<QQuickItem*> children = item.childItems();
    std::ranges::stable_sort(children, {}, [](const QQuickItem* child) { return child->z(); });
    for (QQuickItem* child : std::as_const(children))
        paintItem(painting, *child, opacity);
}

void PicturePlate::updatePolish()
{
    const QSize size(qCeil(width()), qCeil(height()));
    QImage picture;
    QList<QQuickItem*> drawn;
    if (!size.isEmpty()) {
        picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(m_color);
        QPainter painter(&picture);
        if (m_line.isValid())
            painter.fillRect(QRect(0, size.height() - 1, size.width(), 1), m_line);
        // Only what lies on an opaque ground at whole pixels is painted as the renderer would paint it.
        const bool paints = m_color.alpha() == 255 && window() && window()->effectiveDevicePixelRatio() == 1 &&
                            isWhole(mapToScene(QPointF()));
        bool unscaled = true;
        for (const QQuickItem* step = this; step; step = step->parentItem())
            unscaled = unscaled && step->scale() == 1 && step->rotation() == 0;
        if (m_covered && paints && unscaled && m_covered->parentItem() == parentItem()) {
            Painting painting{painter, {}};
            paintItem(painting, *m_covered, 1);
            drawn = painting.drawn;
        }
    }

    // The items drawn here leave out their own nodes; those that no longer are draw themselves again.
    for (const QPointer<QQuickItem>& item : std::as_const(m_drawn)) {
        if (item && !drawn.contains(item.data())) {
            item->setFlag(ItemHasContents, true);
            item->update();
        }
    }
    m_drawn.clear();
    // Marked for drawing first, an item that loses its contents has its node taken away at the next sync.
    for (QQuickItem* item : std::as_const(drawn)) {
        if (item->flags() & ItemHasContents) {
            item->update();
            item->setFlag(ItemHasContents, false);
        }
        m_drawn << item;
    }
    m_picture = std::move(picture);
    m_pictureChanged = true;
    update();
}

void PicturePlate::release()
{
    for (const QPointer<QQuickItem>& item : std::as_const(m_drawn)) {
        if (item) {
            item->setFlag(ItemHasContents, true);
            item->update();
        }
    }
    m_drawn.clear();
}

QSGNode* PicturePlate::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    if (m_picture.isNull()) {
        delete oldNode;
        return nullptr;
    }
    auto* node = static_cast<QSGImageNode*>(oldNode);
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Nearest);
        m_pictureChanged = true;
    }
    if (m_pictureChanged) {
        node->setTexture(window()->createTextureFromImage(m_picture));
        node->setRect(QRectF(QPointF(), m_picture.size()));
        m_pictureChanged = false;
    }
    return node;
}

void PicturePlate::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    QQuickItem::geometryChange(geometry, previous);
    if (geometry.size() != previous.size())
        refresh();
}

void PicturePlate::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange)
        refresh();
}

} // namespace mirvala
