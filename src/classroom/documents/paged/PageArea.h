// The scrolling surface of the paged viewer. Only pages in view have items, so a long document costs no more.
#pragma once

#include "classroom/documents/formats/PagedFile.h"
#include "classroom/documents/paged/PageViewport.h"
#include "runtime/Events.h"

#include <QQuickItem>

#include <map>

namespace mirvala {

class PageItem;

/// Raises PagrelEvent's topics of pages and of the position, and IRCDocView::CURR_PAGE_CHANGED.
class PageArea : public QQuickItem, public Dispatcher {
    Q_OBJECT

public:
    /// A page has come into view.
    static constexpr Topic<int> PAGE_SHOWN{"page.shown"};
    /// The user has changed a page's annotations.
    static constexpr Topic<std::pair<int, QString>> PAGE_ANNOTATED{"page.annotated"};

    explicit PageArea(QQuickItem* parent);
    ~PageArea() override;

    /// Null for none.
    const std::shared_ptr<PagedFile>& file() const { return m_file; }
    void setFile(std::shared_ptr<PagedFile> file, const QList<QSizeF>& pageSizes, int page);
    /// Replaces sizes that were guessed, and keeps the place in the current page.
    void correctPageSizes(const QList<QSizeF>& pageSizes);

    const PageViewport& viewport() const { return m_viewport; }
    /// Changes the viewport, and reports what has come of that.
    void move(const std::function<void(PageViewport&)>& change);
    void scrollBy(QPointF distance);

    const std::map<int, PageItem*>& shownPages() const { return m_pages; }
    /// Null for a page that is out of view.
    PageItem* shownPage(int page) const;

    /// Marks one passage of the document.
    void select(int page, PagedFile::Passage passage);
    const QString& selectedText() const { return m_selection.text; }
    /// Whether dragging selects text instead of scrolling.
    bool selectsText = false;

signals:
    void viewportChanged();

protected:
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void placePages();
    PageItem* makePage(int page);
    void dropPage(int page);
    void selectUpTo(QPointF position);

    std::shared_ptr<PagedFile> m_file;
    PageViewport m_viewport;
    std::map<int, PageItem*> m_pages;

    int m_selectedPage = 0;
    PagedFile::Passage m_selection;
    QPointF m_pressedAt;
    QPointF m_draggedTo;
};

} // namespace mirvala
