/*
 * Computes the rectangles of all pages anew whenever sizes, columns or turns change, so that
 * look-ups only read them.
 */
#include "classroom/documents/paged/PageLayout.h"

namespace mirvala {

void PageLayout::setPages(QList<QSizeF> sizes)
{
    m_sizes = std::move(sizes);
    m_quarterTurns.resize(m_sizes.size());
    arrange();
}

void PageLayout::setColumns(int columns)
{
    m_columns = columns;
    arrange();
}

void PageLayout::rotate(int page)
{
    m_quarterTurns[page - 1] = (m_quarterTurns[page - 1] + 1) % 4;
    arrange();
}

void PageLayout::arrange()
{
    m_rects.clear();
    double top = 0;
    for (int first = 0; first < pageCount(); first += m_columns) {
        const int end = std::min(first + m_columns, pageCount());
        double left = 0;
        for (int index = first; index < end; ++index) {
            const QSizeF size = m_quarterTurns[index] % 2 ? m_sizes[index].transposed() : m_sizes[index];
            m_rects << QRectF({left, top}, size);
            left += size.width() + GAP;
        }
        // Centres the row: pages 600 and 400 wide leave left at 1020, so both shift by -505 and
        // span -505 to 505.
        for (int index = first; index < end; ++index)
            m_rects[index].translate(-(left - GAP) / 2, 0);
        top = rowRect(end).bottom() + GAP;
    }
}

QRectF PageLayout::rowRect(int page) const
{
    return pageRect(firstOfRow(page)) | pageRect(firstOfRow(page) + m_columns - 1);
}

int PageLayout::rowAt(double y) const
{
    // Counts the pages that start at y or above, which gives the last page of that row. With tops
    // at 0 and 810, y = 805 in the gap still gives page 1.
    const auto below = std::ranges::upper_bound(m_rects, y, {}, &QRectF::top);
    return firstOfRow(std::max(int(below - m_rects.begin()), 1));
}

} // namespace mirvala
