#include "toolkit/PicturePlate.h"

#include "toolkit/skins/SharpItem.h"

#include <QCache>
#include <QJSValue>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>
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
        ContentHeight,
        // These seldom change: they are read when the plate watches the Text.
        HorizontalAlignment,
        VerticalAlignment,
        FitMode,
        TopPadding,
        BottomPadding,
        LeftPadding,
        Style,
        Format,
        Wrap,
        LineHeight,
        Count
    };
    static constexpr Name FIRST_SETTING = HorizontalAlignment;
    static constexpr const char* NAMES[Count] = {
        "text",
        "font",
        "fontInfo",
        "color",
        "truncated",
        "contentHeight",
        "effectiveHorizontalAlignment",
        "verticalAlignment",
        "fontSizeMode",
        "topPadding",
        "bottomPadding",
        "leftPadding",
        "style",
        "textFormat",
        "wrapMode",
        "lineHeight",
    };
    QMetaProperty properties[Count];

    /// The properties are Qt's own Text's, which the library holds for as long as the program runs; the types that
    /// scripts derive from it come and go with their engines.
    static const TextProperties& of(const QMetaObject* type)
    {
        while (type && qstrcmp(type->className(), "QQuickText") != 0)
            type = type->superClass();
        static const QMetaObject* const text = type;
        static const TextProperties known = [] {
            TextProperties properties;
            for (int name = 0; name < Count; ++name)
                properties.properties[name] = text->property(text->indexOfProperty(NAMES[name]));
            return properties;
        }();
        return known;
    }

    QVariant read(const QObject* text, Name name) const { return properties[name].read(text); }
};

struct LaidOut {
    QList<QGlyphRun> runs;
    qreal width = 0;
};

/// A name comes back as a list scrolls and people move in it: its laid-out glyphs are kept for then.
const LaidOut& glyphsOf(const QString& text, const QFont& font)
{
    static QCache<QString, LaidOut> laidOut(500);
    const QString key = font.key() + QChar(0) + text;
    if (const LaidOut* known = laidOut.object(key))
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
    auto* known = new LaidOut{layout.glyphRuns(), line.naturalTextWidth()};
    laidOut.insert(key, known);
    return *known;
}

} // namespace

/// What a Text's look depends on and seldom changes.
struct PicturePlate::TextSettings {
    bool drawable = false; ///< plain, unstyled, one line, laid out from the left
    bool fits = false;     ///< the type may shrink to fit the width
    int vertical = 0;
    qreal top = 0;
    qreal bottom = 0;
    qreal left = 0;
};

namespace {

PicturePlate::TextSettings settingsOf(const QQuickItem& text)
{
    using P = TextProperties;
    const P& read = P::of(text.metaObject());
    PicturePlate::TextSettings settings;
    settings.drawable = read.read(&text, P::Wrap).toInt() == QTextOption::NoWrap &&
                        read.read(&text, P::Format).toInt() == Qt::PlainText &&
                        read.read(&text, P::Style).toInt() == 0 && read.read(&text, P::LineHeight).toReal() == 1 &&
                        read.read(&text, P::HorizontalAlignment).toInt() == Qt::AlignLeft;
    settings.fits = read.read(&text, P::FitMode).toInt() != 0;
    settings.vertical = read.read(&text, P::VerticalAlignment).toInt();
    settings.top = read.read(&text, P::TopPadding).toReal();
    settings.bottom = read.read(&text, P::BottomPadding).toReal();
    settings.left = read.read(&text, P::LeftPadding).toReal();
    return settings;
}

/// A text's glyphs over a plain ground, kept: a row that shows someone again, or changes beside its name, copies them.
QImage namePicture(const LaidOut& glyphs, const QString& text, const QFont& font, const QColor& color,
                   const QColor& ground, const QPointF& origin, const QRect& ink)
{
    static QCache<QString, QImage> drawn(2 * 1024 * 1024);
    const QPointF offset = origin - ink.topLeft();
    const QString key = QString("%1|%2|%3|%4|%5|%6|")
                            .arg(font.key())
                            .arg(font.pixelSize())
                            .arg(color.rgba())
                            .arg(ground.rgba())
                            .arg(offset.x())
                            .arg(offset.y()) +
                        text;
    if (const QImage* known = drawn.object(key))
        return *known;
    QImage picture(ink.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(ground);
    QPainter painter(&picture);
    painter.setPen(color);
    for (const QGlyphRun& run : glyphs.runs)
        painter.drawGlyphRun(offset, run);
    painter.end();
    drawn.insert(key, new QImage(picture), int(picture.sizeInBytes()));
    return picture;
}

/// Draws a Text's glyphs as its own node would, or tells that it must draw them itself.
bool drawText(QPainter& painter, const QQuickItem& text, const PicturePlate::TextSettings& settings, const QPointF& at,
              const PicturePlate::Ground& ground)
{
    using P = TextProperties;
    const P& read = P::of(text.metaObject());
    const QString shown = read.read(&text, P::Text).toString();
    if (shown.isEmpty())
        return true;
    // A text cut short, wrapped, styled or laid out from its right is the Text's to draw.
    if (!settings.drawable || shown.isRightToLeft() || shown.contains('\n') || shown.contains(QChar::LineSeparator) ||
        read.read(&text, P::Truncated).toBool())
        return false;

    // The font as the Text fitted it to its width; a text that fits in its own type keeps it.
    QFont font = read.read(&text, P::Font).value<QFont>();
    const LaidOut* glyphs = &glyphsOf(shown, font);
    if (settings.fits && glyphs->width + 1 >= text.width() - settings.left) {
        const int fitted = read.read(&text, P::FontInfo).value<QJSValue>().property("pixelSize").toInt();
        if (fitted > 0 && fitted != font.pixelSize()) {
            font.setPixelSize(fitted);
            glyphs = &glyphsOf(shown, font);
        }
    }
    const qreal room = text.height() - settings.top - settings.bottom;
    const qreal used = read.read(&text, P::ContentHeight).toReal();
    const QPointF origin =
        at + QPointF(settings.left, settings.top + (settings.vertical & Qt::AlignBottom    ? room - used
                                                    : settings.vertical & Qt::AlignVCenter ? (room - used) / 2
                                                                                           : 0));
    const QColor color = read.read(&text, P::Color).value<QColor>();
    QRectF inked;
    for (const QGlyphRun& run : glyphs->runs)
        inked |= run.boundingRect();
    const QRect ink = inked.translated(origin).toAlignedRect();
    // Glyphs over nothing but the ground are the same pixels wherever they were drawn.
    if (painter.opacity() == 1 && ground.plain.contains(ink) &&
        std::ranges::none_of(ground.covered, [&](const QRect& area) { return area.intersects(ink); })) {
        painter.drawImage(ink.topLeft(), namePicture(*glyphs, shown, font, color, ground.color, origin, ink));
    } else {
        painter.setBrush(QBrush());
        painter.setPen(color);
        for (const QGlyphRun& run : glyphs->runs)
            painter.drawGlyphRun(origin, run);
    }
    ground.covered << ink;
    return true;
}

bool isWhole(const QPointF& point)
{
    return point.x() == std::floor(point.x()) && point.y() == std::floor(point.y());
}

} // namespace

struct PicturePlate::Painting {
    QPainter& painter;
    Ground ground;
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
    m_texts.clear();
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
        m_texts.insert(&item, settingsOf(item));
        const QMetaMethod refresh = metaObject()->method(metaObject()->indexOfSlot("refresh()"));
        const QMetaMethod rewatch = metaObject()->method(metaObject()->indexOfSlot("rewatch()"));
        const TextProperties& watched = TextProperties::of(item.metaObject());
        for (int name = 0; name < TextProperties::Count; ++name)
            if (const QMetaProperty& property = watched.properties[name]; property.hasNotifySignal())
                m_watches << connect(&item, property.notifySignal(), this,
                                     name >= TextProperties::FIRST_SETTING ? rewatch : refresh);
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
            if (auto* sharp = qobject_cast<SharpItem*>(&item)) {
                drawn = sharp->drawOn(painter, at);
                painting.ground.covered << QRectF(at, item.size()).toAlignedRect();
            } else if (const auto settings = m_texts.constFind(&item); settings != m_texts.cend()) {
                drawn = drawText(painter, item, *settings, at, painting.ground);
            }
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
    // A hidden plate, such as that of a row waiting to show someone else, paints when it shows again.
    if (!isVisible()) {
        m_hiddenChange = true;
        return;
    }
    m_hiddenChange = false;
    const QSize size(qCeil(width()), qCeil(height()));
    QImage picture;
    QList<QQuickItem*> drawn;
    if (!size.isEmpty()) {
        picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(m_color);
        QPainter painter(&picture);
        if (m_line.isValid())
            painter.fillRect(QRect(0, size.height() - 1, size.width(), 1), m_line);
        // Only what lies on an opaque ground at whole pixels is painted as the software renderer would paint it;
        // other renderers draw text in their own way, and their items keep their nodes.
        const bool paints = m_color.alpha() == 255 && window() && window()->effectiveDevicePixelRatio() == 1 &&
                            window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software &&
                            isWhole(mapToScene(QPointF()));
        bool unscaled = true;
        for (const QQuickItem* step = this; step; step = step->parentItem())
            unscaled = unscaled && step->scale() == 1 && step->rotation() == 0;
        if (m_covered && paints && unscaled && m_covered->parentItem() == parentItem()) {
            Painting painting{
                painter, {m_color, QRect(0, 0, size.width(), size.height() - (m_line.isValid() ? 1 : 0)), {}}, {}};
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
    if (change == ItemSceneChange || (change == ItemVisibleHasChanged && data.boolValue && m_hiddenChange))
        refresh();
}

} // namespace mirvala
