// Which part of a document is in view: the current page, the zoom and the scroll position.
#pragma once

#include "classroom/documents/paged/PageLayout.h"

#include <optional>

namespace mirvala {

class PageViewport {
public:
    PageLayout layout;

    /// Of the item that shows the pages.
    void setSize(QSizeF size);

    /// 0 without pages.
    int currentPage() const { return m_page; }
    /// Brings the page's top into view.
    void showPage(int page);
    /// Makes a page that is in view the current one, and moves nothing.
    void choosePage(int page) { m_page = page; }

    double zoom() const { return m_zoom; }
    /// Keeps the middle of the view where it is.
    void setZoom(double zoom);
    // The zoom at which the current row of pages fits.
    double zoomForWidth() const;
    double zoomForWholePage() const;

    /// The view's top left corner, measured from the current row's in widths and heights of that row. That means the
    /// same on every screen and at every zoom.
    QPointF scrollPosition() const;
    /// Gives way where the current page would hardly be seen on this screen.
    void setScrollPosition(QPointF position);
    /// For sizes measured after a guess: the view stays where scrollPosition() had it, or where it was told to be.
    void correctPageSizes(const QList<QSizeF>& sizes);
    /// By a distance on the screen. The current page follows.
    void scrollBy(QPointF distance);
    /// Whether scrolling by this distance would move anything sideways.
    bool canScrollSideways(double distance) const;

    /// In points.
    QRectF visibleRect() const;
    QRectF toScreen(const QRectF& points) const;

private:
    QSizeF visibleSize() const { return m_size / m_zoom; }
    double clampedMiddle(double x) const;
    /// Keeps the view on the pages, and takes where it is as the spot chosen.
    void keepInBounds();
    void clampToPages();

    QSizeF m_size{0, 0};
    int m_page = 0;
    double m_zoom = 1;
    // Of the view, in points.
    double m_middleX = 0;
    double m_top = 0;
    /// Where the view was last put, before a resize pushed it back onto the pages.
    QPointF m_chosen{0, 0};
    /// Of a position given in scrollPosition()'s terms: the left edge is what every screen shares, so a resize keeps
    /// it rather than the middle, which would part from the other screens'.
    std::optional<double> m_toldLeft;
};

} // namespace mirvala
