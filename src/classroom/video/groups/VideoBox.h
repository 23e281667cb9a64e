// A container that places its items in a row, a column or a tile, each at a fixed or a relative size.
#pragma once

#include <QMarginsF>
#include <QPointer>
#include <QQuickItem>

#include <limits>
#include <optional>
#include <vector>

namespace mirvala {

/// How a box places its items. Lengths are in the box's own units.
struct BoxLayout {
    enum class Kind { Free, Horizontal, Vertical, Tile };
    enum class Align { Start, Center, End };

    Kind kind = Kind::Free;
    QMarginsF margins;
    qreal horizontalGap = 0; ///< also the gap of a row
    qreal verticalGap = 0;   ///< also the gap of a column
    Align horizontalAlign = Align::Start;
    Align verticalAlign = Align::Start;
    // A tile: its requested columns and rows, and the size of a slot (0 takes the largest item's).
    int columns = 1;
    int rows = 1;
    qreal columnWidth = 0;
    qreal rowHeight = 0;
    /// Widens the gaps of a tile so that its slots span the box.
    bool justify = false;

    static BoxLayout row(qreal gap = 0);
    static BoxLayout column(qreal gap = 0);
    static BoxLayout tile(int columns, int rows, qreal horizontalGap, qreal verticalGap);
    BoxLayout& centred();
    BoxLayout& withMargins(qreal left, qreal top, qreal right, qreal bottom);
    BoxLayout& withMargins(qreal all) { return withMargins(all, all, all, all); }
};

/// The size an item asks of its box. A fixed length and a share of the box exclude each other: the last one set wins.
/// Without either the item keeps its own length.
struct ItemSize {
    std::optional<qreal> width;
    std::optional<qreal> height;
    std::optional<qreal> percentWidth;
    std::optional<qreal> percentHeight;
    qreal maxWidth = std::numeric_limits<qreal>::infinity();
    qreal maxHeight = std::numeric_limits<qreal>::infinity();

    void setSize(qreal w, qreal h);
    void setPercentSize(qreal w, qreal h);
    void setMaxSize(qreal w, qreal h);
};

/// Holds its items in order; an item lies in one box at a time. Placing happens at once, so that a caller reads the
/// new geometry straight after a change.
class VideoBox : public QQuickItem {
public:
    explicit VideoBox(QQuickItem* parent = nullptr);

    const BoxLayout& boxLayout() const { return m_layout; }
    void setBoxLayout(const BoxLayout& layout);

    /// Inserts an item, or moves it there when it lies here already. A negative index appends.
    void insert(QQuickItem* item, int index = -1);
    void remove(QQuickItem* item);
    void clear();
    bool contains(const QQuickItem* item) const { return indexOf(item) >= 0; }
    int indexOf(const QQuickItem* item) const;
    int count() const { return int(m_items.size()); }
    QList<QQuickItem*> items() const;

    /// What the box gives an item; unknown items get nothing.
    ItemSize sizeOf(const QQuickItem* item) const;
    void setSizeOf(const QQuickItem* item, const ItemSize& size);
    template <class Change>
    void changeSizeOf(const QQuickItem* item, Change&& change)
    {
        ItemSize size = sizeOf(item);
        change(size);
        setSizeOf(item, size);
    }

    /// Places the items now.
    void arrange();
    /// The rectangles that this many items of one size would take here, whatever the box holds now.
    QList<QRectF> places(int count, const ItemSize& size) const;

protected:
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

private:
    struct Entry {
        QPointer<QQuickItem> item;
        ItemSize size;
    };

    void prune();
    std::vector<QRectF> placesOf(const std::vector<ItemSize>& sizes, const std::vector<QSizeF>& own) const;

    BoxLayout m_layout;
    std::vector<Entry> m_items;
    bool m_arranging = false;
};

} // namespace mirvala
