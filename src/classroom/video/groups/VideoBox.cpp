/*
 * Computes a rectangle for each item a box holds and writes it back as the item's size and
 * position. Changes to the layout, the items or the box's size lead to arrange(), which collects
 * the size wishes of the items still parented here and passes them to placesOf(). That method
 * reads only the layout and the box's own size and touches no item, so places() can use it for
 * items that don't exist. Entries hold weak pointers, so prune() must run before entries are
 * dereferenced unchecked.
 */
#include "classroom/video/groups/VideoBox.h"

#include <cmath>

namespace mirvala {
namespace {

using Align = BoxLayout::Align;

// The offset may be negative: a length of 120 centred in a room of 100 starts at -10 and sticks
// out equally on both sides.
qreal aligned(Align align, qreal room, qreal length)
{
    switch (align) {
    case Align::Start:
        return 0;
    case Align::Center:
        return (room - length) / 2;
    case Align::End:
        return room - length;
    }
    return 0;
}

// A fixed length goes before a share, and a share before the item's own length. For example, 25
// percent of a room of 400 is 100, which a maximum of 80 cuts to 80.
qreal lengthOf(std::optional<qreal> fixed, std::optional<qreal> percent, qreal room, qreal own, qreal maximum)
{
    const qreal length = fixed ? *fixed : percent ? room * *percent / 100 : own;
    // The floor comes last, so a negative length or maximum still ends as 0.
    return std::max<qreal>(0, std::min(length, maximum));
}

} // namespace

BoxLayout BoxLayout::row(qreal gap)
{
    BoxLayout layout;
    layout.kind = Kind::Horizontal;
    layout.horizontalGap = gap;
    return layout;
}

BoxLayout BoxLayout::column(qreal gap)
{
    BoxLayout layout;
    layout.kind = Kind::Vertical;
    layout.verticalGap = gap;
    return layout;
}

BoxLayout BoxLayout::tile(int columns, int rows, qreal horizontalGap, qreal verticalGap)
{
    BoxLayout layout;
    layout.kind = Kind::Tile;
    layout.columns = columns;
    layout.rows = rows;
    layout.horizontalGap = horizontalGap;
    layout.verticalGap = verticalGap;
    return layout;
}

BoxLayout& BoxLayout::centred()
{
    horizontalAlign = verticalAlign = Align::Center;
    return *this;
}

BoxLayout& BoxLayout::withMargins(qreal left, qreal top, qreal right, qreal bottom)
{
    margins = {left, top, right, bottom};
    return *this;
}

void ItemSize::setSize(qreal w, qreal h)
{
    width = w;
    height = h;
    // placesOf() recognises a share by this field alone, so a percentage left behind would make a
    // fixed item count as a share.
    percentWidth.reset();
    percentHeight.reset();
}

// Percentages run from 0 to 100. The fixed lengths have to go, because lengthOf() would prefer
// them.
void ItemSize::setPercentSize(qreal w, qreal h)
{
    percentWidth = w;
    percentHeight = h;
    width.reset();
    height.reset();
}

// The limits hold for fixed, relative and own lengths alike, and the other setters leave them in
// place.
void ItemSize::setMaxSize(qreal w, qreal h)
{
    maxWidth = w;
    maxHeight = h;
}

VideoBox::VideoBox(QQuickItem* parent) : QQuickItem(parent)
{
    setClip(false);
}

void VideoBox::setBoxLayout(const BoxLayout& layout)
{
    m_layout = layout;
    arrange();
}

// The index counts the list without the item itself: moving the first of three items to index 2
// makes it the last. An index past the end appends, and a moved item keeps the size it asked for.
void VideoBox::insert(QQuickItem* item, int index)
{
    if (!item)
        return;
    prune();
    Entry entry{item, {}};
    if (const int at = indexOf(item); at >= 0) {
        entry = m_items[at];
        m_items.erase(m_items.begin() + at);
    }
    const int end = int(m_items.size());
    m_items.insert(m_items.begin() + (index < 0 || index > end ? end : index), entry);
    // Must come before arrange(), which skips items whose parent is not this box.
    item->setParentItem(this);
    arrange();
}

void VideoBox::remove(QQuickItem* item)
{
    const int at = indexOf(item);
    if (at < 0)
        return;
    m_items.erase(m_items.begin() + at);
    // An item that is shown under another parent at the moment stays there and only loses its
    // entry.
    if (item->parentItem() == this)
        item->setParentItem(nullptr);
    arrange();
}

void VideoBox::clear()
{
    // The list is emptied before the first item is detached, so code that reacts to the detaching
    // finds an empty box. The items are not deleted.
    for (const Entry& entry : std::exchange(m_items, {})) {
        if (entry.item && entry.item->parentItem() == this)
            entry.item->setParentItem(nullptr);
    }
}

int VideoBox::indexOf(const QQuickItem* item) const
{
    for (int index = 0; index < int(m_items.size()); ++index) {
        if (m_items[index].item == item)
            return index;
    }
    return -1;
}

QList<QQuickItem*> VideoBox::items() const
{
    QList<QQuickItem*> all;
    for (const Entry& entry : m_items) {
        if (entry.item)
            all << entry.item;
    }
    return all;
}

// Returns a copy. Changing it has no effect until setSizeOf() stores it, which is what
// changeSizeOf() does.
ItemSize VideoBox::sizeOf(const QQuickItem* item) const
{
    const int at = indexOf(item);
    return at < 0 ? ItemSize{} : m_items[at].size;
}

void VideoBox::setSizeOf(const QQuickItem* item, const ItemSize& size)
{
    if (const int at = indexOf(item); at >= 0) {
        m_items[at].size = size;
        arrange();
    }
}

// A QPointer turns null when its object is destroyed; until this runs, such entries still count in
// indexes and in count().
void VideoBox::prune()
{
    std::erase_if(m_items, [](const Entry& entry) { return !entry.item; });
}

void VideoBox::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    QQuickItem::geometryChange(geometry, previous);
    // Places are relative to the box, so a mere move of the box needs no new arrangement.
    if (geometry.size() != previous.size())
        arrange();
}

namespace {

// The axes are resolved separately, so an item can have a fixed width and a relative height.
QSizeF measured(const ItemSize& s, QSizeF own, QSizeF room)
{
    return {lengthOf(s.width, s.percentWidth, room.width(), own.width(), s.maxWidth),
            lengthOf(s.height, s.percentHeight, room.height(), own.height(), s.maxHeight)};
}

} // namespace

// Where the box would place items that ask these sizes (and have these lengths of their own), in its own units.
std::vector<QRectF> VideoBox::placesOf(const std::vector<ItemSize>& sizes, const std::vector<QSizeF>& own) const
{
    const BoxLayout& l = m_layout;
    // Margins wider than the box leave a content size of 0, not a negative one.
    const QSizeF content(std::max<qreal>(0, width() - l.margins.left() - l.margins.right()),
                         std::max<qreal>(0, height() - l.margins.top() - l.margins.bottom()));
    const QPointF origin(l.margins.left(), l.margins.top());
    const size_t count = sizes.size();
    const auto measure = [&](size_t index, QSizeF room) { return measured(sizes[index], own[index], room); };
    std::vector<QRectF> places;

    // Free items all start at the same corner and may overlap; the alignment is not applied to
    // them.
    if (l.kind == BoxLayout::Kind::Free) {
        for (size_t index = 0; index < count; ++index)
            places.emplace_back(origin, measure(index, content));
    } else if (l.kind == BoxLayout::Kind::Horizontal || l.kind == BoxLayout::Kind::Vertical) {
        const bool across = l.kind == BoxLayout::Kind::Horizontal;
        const qreal gap = across ? l.horizontalGap : l.verticalGap;
        const auto along = [across](QSizeF size) { return across ? size.width() : size.height(); };
        // Shares are of what the fixed items and the gaps leave.
        qreal fixed = gap * std::max(0, int(count) - 1);
        for (size_t index = 0; index < count; ++index) {
            const bool isShare = across ? bool(sizes[index].percentWidth) : bool(sizes[index].percentHeight);
            if (!isShare)
                fixed += along(measure(index, content));
        }
        // Shares that add up to more than the whole are scaled down to it.
        qreal shares = 0;
        for (const ItemSize& size : sizes)
            shares += (across ? size.percentWidth : size.percentHeight).value_or(0);
        // In a row 400 wide with 100 taken by fixed items, 300 is left. Shares of 60 and 90 add up
        // to 150, so the base becomes 200 and the items get 120 and 180, exactly 300.
        const qreal left = std::max<qreal>(0, along(content) - fixed) * (shares > 100 ? 100 / shares : 1);
        const QSizeF shared = across ? QSizeF(left, content.height()) : QSizeF(content.width(), left);
        std::vector<QSizeF> lengths;
        // Summed again from the final lengths: a share cut by its maximum leaves room, which goes
        // to the alignment and not to the other shares.
        qreal total = gap * std::max(0, int(count) - 1);
        for (size_t index = 0; index < count; ++index) {
            QSizeF size = measure(index, shared);
            if (across)
                size.setHeight(measure(index, content).height());
            else
                size.setWidth(measure(index, content).width());
            lengths.push_back(size);
            total += along(size);
        }
        qreal cursor = aligned(across ? l.horizontalAlign : l.verticalAlign, along(content), total);
        for (const QSizeF size : lengths) {
            // The cursor runs along the main axis, while each item is aligned by itself on the
            // other one.
            const QPointF at = across ? QPointF(cursor, aligned(l.verticalAlign, content.height(), size.height()))
                                      : QPointF(aligned(l.horizontalAlign, content.width(), size.width()), cursor);
            places.emplace_back(origin + at, size);
            cursor += along(size) + gap;
        }
    } else {
        // At least one column, as the count is divided by it. The rows grow when too few are asked
        // for: 7 items in 3 columns take 3 rows.
        const int columns = std::max(1, l.columns);
        const int rows = std::max(l.rows, int(std::ceil(double(count) / columns)));
        QSizeF slot(l.columnWidth, l.rowHeight);
        for (size_t index = 0; index < count; ++index) {
            const QSizeF size = measure(index, content);
            if (l.columnWidth <= 0)
                slot.setWidth(std::max(slot.width(), size.width()));
            if (l.rowHeight <= 0)
                slot.setHeight(std::max(slot.height(), size.height()));
        }
        qreal horizontalGap = l.horizontalGap;
        qreal verticalGap = l.verticalGap;
        // Three slots of 100 in a width of 400 get gaps of 50. The gap never drops below the one
        // set, and a single column has no gap to widen, so it is left out before the division by
        // columns - 1.
        if (l.justify && columns > 1)
            horizontalGap = std::max(horizontalGap, (content.width() - columns * slot.width()) / (columns - 1));
        if (l.justify && rows > 1)
            verticalGap = std::max(verticalGap, (content.height() - rows * slot.height()) / (rows - 1));
        for (size_t index = 0; index < count; ++index) {
            // Slots fill row by row: with 3 columns, the item at index 4 goes to column 1 of row
            // 1, counted from 0.
            const int column = int(index) % columns;
            const int row = int(index) / columns;
            const QPointF at(column * (slot.width() + horizontalGap), row * (slot.height() + verticalGap));
            // A share is now of the slot, so 100 percent fills it. A smaller item sits at the
            // slot's top left.
            places.emplace_back(origin + at, measure(index, slot));
        }
    }
    // Each item starts on a whole unit: an item half a unit off the grid has its picture resampled half a pixel over
    // and the edges of its grounds blended into their neighbours, and the window repaints those edges with every
    // new picture. The sizes stay as they are.
    for (QRectF& place : places)
        place.moveTopLeft({std::round(place.x()), std::round(place.y())});
    return places;
}

QList<QRectF> VideoBox::places(int count, const ItemSize& size) const
{
    // A default QSizeF is -1 by -1, which lengthOf() raises to 0, so an axis with neither a fixed
    // length nor a share takes no room.
    const std::vector<QRectF> all = placesOf(std::vector<ItemSize>(count, size), std::vector<QSizeF>(count));
    return {all.begin(), all.end()};
}

// An item placed by the box may be a box itself, which places its own items from inside this call.
void VideoBox::arrange()
{
    // Resizing an item can lead back into this box; the nested call returns at once and is not
    // made up for later. The flag belongs to one box, so boxes inside it still arrange themselves.
    if (m_arranging)
        return;
    m_arranging = true;
    prune();
    // An item shown elsewhere for a while, such as in full screen, keeps its place here but takes no room.
    std::vector<QQuickItem*> shown;
    std::vector<ItemSize> sizes;
    std::vector<QSizeF> own;
    for (const Entry& entry : m_items) {
        if (entry.item->parentItem() != this)
            continue;
        shown.push_back(entry.item);
        sizes.push_back(entry.size);
        // This is the size that the last arrangement gave, unless something has resized the item
        // since. An item that loses its share therefore keeps its latest length.
        own.push_back(entry.item->size());
    }
    const std::vector<QRectF> places = placesOf(sizes, own);
    for (size_t index = 0; index < shown.size(); ++index) {
        shown[index]->setSize(places[index].size());
        shown[index]->setPosition(places[index].topLeft());
    }
    m_arranging = false;
}

} // namespace mirvala
