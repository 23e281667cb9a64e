#include "classroom/documents/paged/PageViewport.h"

#include <cmath>

namespace mirvala {
namespace {

/// A page is the current one while it covers the line this far down the view.
constexpr double READING_LINE = 1.0 / 3;

} // namespace

// A size that shows more of the pages pushes the view back within them; the spot chosen before comes back with the
// size that can show it again.
void PageViewport::setSize(QSizeF size)
{
    m_size = size;
    m_middleX = m_toldLeft ? *m_toldLeft + visibleSize().width() / 2 : m_chosen.x();
    m_top = m_chosen.y();
    clampToPages();
}

void PageViewport::showPage(int page)
{
    m_page = std::min(std::max(page, 1), layout.pageCount());
    m_top = layout.rowRect(m_page).top();
    keepInBounds();
}

void PageViewport::setZoom(double zoom)
{
    const bool isAtPageTop = m_top == layout.rowRect(m_page).top();
    const double heightBefore = visibleSize().height();
    const bool grows = zoom > std::exchange(m_zoom, zoom);
    if (m_page == 0 || (isAtPageTop && !grows))
        return keepInBounds();

    // The middle of what was seen of the current page.
    const QRectF row = layout.rowRect(m_page);
    const double anchor = std::min(m_top + heightBefore / 2, std::max(row.center().y(), m_top));
    const double top = std::max(anchor - visibleSize().height() / 2, std::min(m_top, row.top()));
    setScrollPosition(
        {(m_middleX - visibleSize().width() / 2 - row.left()) / row.width(), (top - row.top()) / row.height()});
}

double PageViewport::zoomForWidth() const
{
    return m_size.width() / layout.rowRect(m_page).width();
}

double PageViewport::zoomForWholePage() const
{
    return std::min(zoomForWidth(), m_size.height() / layout.rowRect(m_page).height());
}

QPointF PageViewport::scrollPosition() const
{
    const QRectF row = layout.rowRect(m_page);
    if (row.isEmpty())
        return {};
    return {std::max(visibleRect().left() - row.left(), 0.0) / row.width(), (m_top - row.top()) / row.height()};
}

void PageViewport::setScrollPosition(QPointF position)
{
    const QRectF row = layout.rowRect(m_page);
    if (row.isEmpty() || !std::isfinite(position.x()) || !std::isfinite(position.y()))
        return;
    const QSizeF seen = visibleSize();
    const double left = row.left() + std::clamp(position.x(), 0.0, 1.0) * row.width();
    m_middleX = left + seen.width() / 2;

    // However far the page lies up or down the view, a part of it stays in sight: the page below the reading line
    // that a sharer drew on lies as deep in every view as in the sharer's. A view without a size yet keeps what it
    // is told.
    const double margin = std::min(seen.height(), row.height()) * READING_LINE;
    m_top = row.top() + std::clamp(position.y() * row.height(), margin - seen.height(), row.height() - margin);
    keepInBounds();
    m_toldLeft = left;
}

void PageViewport::correctPageSizes(const QList<QSizeF>& sizes)
{
    const QRectF row = layout.rowRect(m_page);
    QPointF position = scrollPosition();
    if (m_toldLeft && !row.isEmpty())
        position.setX((*m_toldLeft - row.left()) / row.width());
    layout.setPages(sizes);
    setScrollPosition(position);
}

void PageViewport::scrollBy(QPointF distance)
{
    if (m_page == 0)
        return;
    m_middleX += distance.x() / m_zoom;
    m_top += distance.y() / m_zoom;
    keepInBounds();

    const double rowHeight = layout.rowRect(layout.rowAt(m_top)).height();
    const int row = layout.rowAt(m_top + std::min(visibleSize().height(), rowHeight) * READING_LINE);
    if (row != layout.firstOfRow(m_page))
        m_page = row;
}

bool PageViewport::canScrollSideways(double distance) const
{
    return std::abs(clampedMiddle(m_middleX + distance / m_zoom) - m_middleX) * m_zoom >= 1;
}

QRectF PageViewport::visibleRect() const
{
    // A lone row that fits is centred.
    const bool isLoneRow = layout.pageCount() <= layout.columns();
    const double spare = isLoneRow ? std::max(visibleSize().height() - layout.height(), 0.0) : 0;
    return {QPointF(m_middleX - visibleSize().width() / 2, m_top - spare / 2), visibleSize()};
}

QRectF PageViewport::toScreen(const QRectF& points) const
{
    return {(points.topLeft() - visibleRect().topLeft()) * m_zoom, points.size() * m_zoom};
}

double PageViewport::clampedMiddle(double x) const
{
    const double reach = std::max(layout.rowRect(m_page).width() - visibleSize().width(), 0.0) / 2;
    return std::clamp(x, -reach, reach);
}

void PageViewport::keepInBounds()
{
    clampToPages();
    m_chosen = {m_middleX, m_top};
    m_toldLeft.reset();
}

// The last page may rise to the top like any other, so that every screen can show every position.
void PageViewport::clampToPages()
{
    m_middleX = clampedMiddle(m_middleX);
    const double lowest = std::max(layout.rowRect(layout.pageCount()).top(), layout.height() - visibleSize().height());
    m_top = std::clamp(m_top, 0.0, lowest);
}

} // namespace mirvala
