// Where the pages of a document lie: in rows of one or two, from y = 0 downwards, each row centred on x = 0.
#pragma once

#include <QList>
#include <QRectF>

namespace mirvala {

/// Pages count from 1, and all lengths are in points.
class PageLayout {
public:
    static constexpr double GAP = 10;

    /// Pages that have been turned stay so.
    void setPages(QList<QSizeF> sizes);
    int pageCount() const { return int(m_sizes.size()); }
    /// Before any turning.
    QSizeF naturalSize(int page) const { return m_sizes.value(page - 1); }

    int columns() const { return m_columns; }
    void setColumns(int columns);
    /// In degrees, clockwise.
    int rotation(int page) const { return m_quarterTurns.value(page - 1) * 90; }
    void rotate(int page);

    QRectF pageRect(int page) const { return m_rects.value(page - 1); }
    int firstOfRow(int page) const { return page - (page - 1) % m_columns; }
    QRectF rowRect(int page) const;
    /// The first page of the row at that height, or of the nearest row.
    int rowAt(double y) const;
    double height() const { return rowRect(pageCount()).bottom(); }

private:
    void arrange();

    QList<QSizeF> m_sizes;
    QList<int> m_quarterTurns;
    int m_columns = 1;
    QList<QRectF> m_rects;
};

} // namespace mirvala
