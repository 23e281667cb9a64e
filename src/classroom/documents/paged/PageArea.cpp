/*
 * Shows the part of a document that the viewport covers, with one PageItem for each page in view
 * and none for the rest. A change of the viewport ends in placePages(), which drops the items that
 * have left, makes those that have come and puts them in place. Scrolling goes through move(),
 * which also compares the state before and after to report a turned page or a new position. The
 * file, the page sizes and the selection are kept here, so an item can be dropped and made again.
 */
#include "classroom/documents/paged/PageArea.h"

#include "classroom/documents/IRCDocView.h"
#include "classroom/documents/RenderedItem.h"
#include "classroom/documents/paged/PageItem.h"
#include "classroom/documents/paged/PagrelEvent.h"
#include "foundation/Util.h"

namespace mirvala {
namespace {

/// Pages can be tiny, and each one in view has its own canvas.
constexpr int MAX_SHOWN_PAGES = 64;

} // namespace

PageArea::PageArea(QQuickItem* parent) : QQuickItem(parent)
{
    setObjectName("pages");
    setClip(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

// A page may report a half-typed text as it goes.
PageArea::~PageArea()
{
    unlistenAll();
    for (const auto& [page, item] : m_pages)
        delete item;
}

void PageArea::setFile(std::shared_ptr<PagedFile> file, const QList<QSizeF>& pageSizes, int page)
{
    // Without pages placePages() drops the old items while m_file is still their file, and the
    // layout forgets the turns, which the new file would otherwise inherit.
    m_viewport.layout.setPages({});
    placePages();
    m_selection = {};

    m_file = std::move(file);
    m_viewport.layout.setPages(pageSizes);
    m_viewport.showPage(page);
    placePages();
}

void PageArea::correctPageSizes(const QList<QSizeF>& pageSizes)
{
    // Walks a copy, since dropPage() takes pages out of m_pages. An item is built around its
    // page's size, so one with a wrong size is made anew by placePages(). The comparison needs the
    // old layout and must come before the correction.
    for (const auto& [page, item] : std::map(m_pages)) {
        if (pageSizes.value(page - 1) != m_viewport.layout.naturalSize(page))
            dropPage(page);
    }
    m_viewport.correctPageSizes(pageSizes);
    placePages();
}

void PageArea::move(const std::function<void(PageViewport&)>& change)
{
    const int pageBefore = m_viewport.currentPage();
    const QPointF positionBefore = m_viewport.scrollPosition();
    change(m_viewport);
    placePages();

    // A turn counts as a new position even if the numbers agree, as they are relative to the
    // current page: the tops of pages 2 and 3 both give 0.
    const bool hasTurned = m_viewport.currentPage() != pageBefore;
    if (hasTurned)
        send(IRCDocView::CURR_PAGE_CHANGED);
    if (hasTurned || m_viewport.scrollPosition() != positionBefore)
        send(PagrelEvent::PAPER_POSITION_CHANGED);
}

PageItem* PageArea::shownPage(int page) const
{
    const auto found = m_pages.find(page);
    return found == m_pages.end() ? nullptr : found->second;
}

void PageArea::placePages()
{
    const PageLayout& layout = m_viewport.layout;
    const QRectF visible = m_viewport.visibleRect();
    const int first = layout.rowAt(visible.top());
    // With two columns and five pages the row of page 5 would end at 6, so the page count caps it.
    // Without pages the cap is 0, and every item goes.
    const int last = std::min(
        {layout.rowAt(visible.bottom()) + layout.columns() - 1, layout.pageCount(), first + MAX_SHOWN_PAGES - 1});

    for (const auto& [page, item] : std::map(m_pages)) {
        if (page < first || page > last)
            dropPage(page);
    }
    for (int page = first; page <= last; ++page) {
        PageItem* item = m_pages.contains(page) ? m_pages[page] : makePage(page);
        // The size is that before turning, as the item turns about its centre. At zoom 1 a page of
        // 600 by 800, turned once, covers 800 by 600; if that starts at (0, 0), its centre is
        // (400, 300) and the item goes to (100, -100).
        item->setSize((layout.naturalSize(page) * m_viewport.zoom()).toSize().expandedTo({1, 1}));
        item->setRotation(layout.rotation(page));
        const QPointF centre = m_viewport.toScreen(layout.pageRect(page)).center();
        item->setPosition((centre - item->boundingRect().center()).toPoint());
    }
    emit viewportChanged();
}

PageItem* PageArea::makePage(int page)
{
    const auto onDrawn = [this, page](const QString& annotations) { send(PAGE_ANNOTATED, {page, annotations}); };
    const auto toBeRead = [this, page] { send(PagrelEvent::ANNOTATION_TO_BE_READ, page); };
    auto* item = m_pages[page] =
        new PageItem(m_file, page, m_viewport.layout.naturalSize(page), toBeRead, onDrawn, this);
    item->picture().listen(RenderedItem::RENDERED, this, [this, page] { send(PagrelEvent::PAGE_LOADED, page); });
    item->picture().listen(RenderedItem::FAILED, this, [this, page] { send(PagrelEvent::ERROR_LOADING_PAGE, page); });
    if (page == m_selectedPage)
        item->setMarks(m_selection.boxes);

    // The page is in m_pages by now, so a listener gets it from shownPage(), but placePages()
    // sizes it only afterwards.
    send(PAGE_SHOWN, page);
    send(PagrelEvent::PAGE_LOADING, page);
    return item;
}

// It is deleted later, since it may go from inside the delivery of its own input. A stroke still being drawn on it
// stays there, as a text that is being typed does, and goes to the class with the page.
void PageArea::dropPage(int page)
{
    PageItem* item = m_pages.extract(page).mapped();
    if (SkretchCanvas* canvas = item->ink().canvas())
        canvas->finishGesture();
    item->ink().disable(true); // which still reports a text that is being typed
    // Reads a change that still waits for its timer, so it must come before the ink is destroyed.
    item->readInkNow();
    item->ink().destroy();
    item->picture().unlistenAll();
    item->setParentItem(nullptr);
    item->deleteLater();
}

void PageArea::select(int page, PagedFile::Passage passage)
{
    m_selectedPage = page;
    m_selection = std::move(passage);
    for (const auto& [number, item] : m_pages)
        item->setMarks(number == page ? m_selection.boxes : QList<QRectF>());
}

void PageArea::selectUpTo(QPointF position)
{
    // The page under the press decides, so a selection stays within one page. Mapping undoes the
    // item's turn, and dividing by the zoom gives points.
    for (const auto& [page, item] : m_pages) {
        const QPointF start = item->mapFromItem(this, m_pressedAt);
        const QPointF end = item->mapFromItem(this, position);
        if (item->contains(start))
            return select(page, m_file->passageBetween(page, start / m_viewport.zoom(), end / m_viewport.zoom()));
    }
}

void PageArea::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    QQuickItem::geometryChange(geometry, previous);
    m_viewport.setSize(size());
    placePages();
}

// On a phone drags and the wheel are gestures, which are the business of the views around.
void PageArea::mousePressEvent(QMouseEvent* event)
{
    event->setAccepted(selectsText || !Util::isMobilePlatform());
    if (!event->isAccepted())
        return;
    m_pressedAt = m_draggedTo = event->position();
    setKeepMouseGrab(true);
    forceActiveFocus(Qt::MouseFocusReason);
}

void PageArea::mouseMoveEvent(QMouseEvent* event)
{
    // Old minus new, so the paper follows the pointer: a drag from y = 100 to 90 moves the view 10
    // pixels down.
    const QPointF distance = std::exchange(m_draggedTo, event->position()) - event->position();
    if (selectsText)
        selectUpTo(event->position());
    else
        scrollBy(distance);
}

void PageArea::wheelEvent(QWheelEvent* event)
{
    event->setAccepted(!Util::isMobilePlatform());
    if (event->isAccepted())
        scrollBy(-event->angleDelta() / 2);
}

void PageArea::scrollBy(QPointF distance)
{
    move([distance](PageViewport& viewport) { viewport.scrollBy(distance); });
}

} // namespace mirvala
