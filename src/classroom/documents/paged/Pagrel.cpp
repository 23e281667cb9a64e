/*
 * Loads a document in the background and turns commands into changes of the viewport that the page
 * area holds. A load goes through beginLoad(), a download or the bytes given, and open(), and ends
 * in DOCUMENT_LOADED or failLoad(); m_load exists from the start until a document is shown, so it
 * also serves as the busy flag. The kept fit is worked out again through keptFit() when the
 * current page, its measured size, its rotation or the view mode changes.
 */
#include "classroom/documents/paged/Pagrel.h"

#include "classroom/documents/Background.h"
#include "classroom/documents/IRCDocView.h"
#include "classroom/documents/Relay.h"
#include "classroom/documents/paged/PagrelEvent.h"
#include "drawing/toolbar/RCToolBarEvent.h"
#include "foundation/Util.h"
#include "runtime/Texts.h"

#include <QCursor>

#include <cmath>

namespace mirvala {
namespace {

constexpr int PAGES_MEASURED_FIRST = 4;

} // namespace

using namespace PagrelEvent;

Pagrel::Pagrel(RCPalette* palette) : m_area(new PageArea(this)), m_annotations(*m_area, palette), m_search(*m_area)
{
    // A fit is kept on each page, of whatever size, that becomes the current one, as those who follow this view fit
    // it; first, so that the page change goes out with the new zoom. A phone's own fit goes by the shape of each
    // page. Not under the pen, which would slide the page.
    m_area->listen(IRCDocView::CURR_PAGE_CHANGED, this, [this] {
        const Fit fit = keptFit();
        if (fit != Fit::None && !m_annotations.choosesPage())
            fitTo(fit == Fit::WholePage ? viewport().zoomForWholePage() : viewport().zoomForWidth(), false);
    });
    relay(*m_area, *this, IRCDocView::CURR_PAGE_CHANGED, PAPER_POSITION_CHANGED, PAGE_LOADING, PAGE_LOADED,
          ERROR_LOADING_PAGE, ANNOTATION_TO_BE_READ);
    relay(m_annotations, *this, ANNOTATION_DRAWN, RCToolBarEvent::LASER_PEN);
    relay(m_search, *this, SEARCH_STARTED, SEARCH_COMPLETED, NO_MORE_SEARCH_RESULTS);
    connect(m_area, &PageArea::viewportChanged, this, &Pagrel::moved);
    m_area->listen(PAGE_LOADED, this, &Pagrel::measureAllPages);

    // A picture's damage shows only now, and leaves nothing else to look at.
    m_area->listen(ERROR_LOADING_PAGE, this, [this] {
        if (numPages() == 1)
            send(IRCDocView::PROBLEM, localized("docCannotShow"));
    });
}

void Pagrel::beginLoad()
{
    // The new owner replaces the old one, and a load still under way goes with it, so of two quick
    // calls only the second shows its document.
    m_load = std::make_unique<QObject>();
    send(DOCUMENT_LOADING);
}

void Pagrel::load(const QString& address)
{
    beginLoad();
    const http::Handle download = http::get(m_load.get(), QUrl(address), [this](const http::Response& response) {
        response.ok() ? open(response.body) : failLoad(response.error, localized("docLoadFailed"));
    });
    download->onDownloadProgress([this](qint64 loaded, qint64 total) {
        send(RCDocSharingEvent::PROGRESS, {loaded, total});
    });
}

void Pagrel::loadFromBytes(const QByteArray& bytes)
{
    beginLoad();
    open(bytes);
}

// Measuring every page of a long document takes longer than showing one, so at first only a few are measured.
void Pagrel::open(const QByteArray& bytes)
{
    // Gets copies of the bytes and the start page, because it runs in the background and must not
    // touch the viewer's members.
    const auto openFile = [bytes, startPage = _startPage] {
        const std::shared_ptr<PagedFile> file = PagedFile::open(bytes);
        return std::pair(file, file->pageSizes(startPage, PAGES_MEASURED_FIRST));
    };
    const auto show = [this](const auto& opened) {
        // Goes first, so that BusyLoading() is already false for whoever hears DOCUMENT_LOADED and
        // what they set then acts at once.
        m_load.reset();
        m_search.cancel();
        m_area->setFile(opened.first, opened.second, _startPage);
        m_hasGuessedSizes = true;
        m_fitsOnPhone = true;
        autoFit();
        send(IRCDocView::PROBLEM, {});
        send(IRCDocView::DOCUMENT_LOADED);
    };
    inBackground(m_load.get(), openFile, show,
                 [this](const QString& reason) { failLoad(reason, localized("docCannotShow")); });
}

void Pagrel::measureAllPages()
{
    // PAGE_LOADED arrives for page after page, but the exchange lets only the first one after each
    // opening through.
    if (!std::exchange(m_hasGuessedSizes, false))
        return;
    const std::shared_ptr<PagedFile> file = m_area->file();
    const auto correct = [this, file](const QList<QSizeF>& sizes) {
        // Another document may have been opened, or this one released, during the measuring; these
        // sizes would not fit its pages.
        if (file != m_area->file())
            return;
        const QSizeF guessed = pageSize(currPage());
        m_area->correctPageSizes(sizes);
        // A fit worked out from a wrong guess is off, so it is repeated; where the guess was
        // right, the zoom stays untouched.
        if (pageSize(currPage()) != guessed)
            autoFit();
    };
    // Bound to the viewer, since m_load is gone by now. If measuring fails, the guessed sizes
    // simply stay.
    inBackground(
        this, [file] { return file->pageSizes(); }, correct, [](const QString&) {});
}

// It stays busy, so that what arrives before the next attempt is kept as start values.
void Pagrel::failLoad(const QString& reason, const QString& message)
{
    send(IRCDocView::PROBLEM, message);
    send(DOCUMENT_LOADED_ERROR, reason);
}

void Pagrel::release()
{
    // Pending work ends before the file is taken away, so that a late opening cannot put one back.
    m_load.reset();
    m_search.cancel();
    m_annotations.disableAnnotation(true);
    m_area->setFile(nullptr, {}, 0);
}

void Pagrel::gotoPage(int page)
{
    if (page >= 1 && page <= numPages() && page != currPage())
        m_area->move([page](PageViewport& viewport) { viewport.showPage(page); });
}

void Pagrel::mvNext()
{
    // Counts from the row's first page: with two columns, page 4 in a row that starts at 3 leads
    // to 3 + 2 = 5. A target beyond either end is ignored by gotoPage().
    gotoPage(viewport().layout.firstOfRow(currPage()) + viewport().layout.columns());
}

void Pagrel::mvPrev()
{
    gotoPage(viewport().layout.firstOfRow(currPage()) - viewport().layout.columns());
}

void Pagrel::setScrollPosition(QPointF position)
{
    m_area->move([position](PageViewport& viewport) { viewport.setScrollPosition(position); });
}

bool Pagrel::pan(QPointF distance)
{
    // Asked before scrolling, which may use up the room that was left. The signs are turned
    // because the view moves against the drag: pages pulled 30 to the right move the view by -30.
    const bool movesSideways = viewport().canScrollSideways(-distance.x());
    m_area->scrollBy(-distance);
    return movesSideways;
}

QRectF Pagrel::visibleShare() const
{
    if (numPages() == 0)
        return {0, 0, 1, 1};
    const QRectF visible = viewport().visibleRect();
    const double whole = viewport().layout.height();
    // A view from 200 to 500 of a height of 1000 gives top 0.2 and height 0.3. The intersection
    // cuts off what reaches beyond the document, as when the view is taller than all pages.
    return QRectF(0, visible.top() / whole, 1, visible.height() / whole) & QRectF(0, 0, 1, 1);
}

void Pagrel::scrollToShare(double top)
{
    m_area->move([top](PageViewport& viewport) {
        // The difference is in points but scrollBy() takes a screen distance, hence the zoom: to
        // 0.5 of a height of 1000, from 200 at zoom 2, it is (500 - 200) * 2 = 600.
        viewport.scrollBy({0, (top * viewport.layout.height() - viewport.visibleRect().top()) * viewport.zoom()});
    });
}

void Pagrel::Zoom(double factor)
{
    // NaN would pass through std::clamp() unchanged.
    if (!std::isfinite(factor))
        return;
    // Without this the next page change or resize would fit again and undo the user's zoom.
    FitPageOnLoad = FitWidthOnLoad = false;
    m_fitsOnPhone = false;
    m_area->move([factor](PageViewport& viewport) { viewport.setZoom(std::clamp(factor, MinZoomSize, MaxZoomSize)); });
}

void Pagrel::fitWidth()
{
    fitTo(viewport().zoomForWidth(), false);
}

void Pagrel::fitHeight()
{
    fitTo(viewport().zoomForWholePage(), true);
}

void Pagrel::fitTo(double zoom, bool fromPageTop)
{
    if (numPages() == 0 || m_area->size().isEmpty())
        return;
    m_area->move([&](PageViewport& viewport) {
        // Read before the zoom changes, because setZoom() holds the middle of the view and so
        // shifts its corner. The position is in shares of the row, so it still holds at the new
        // zoom; the empty one is the row's top left corner.
        const QPointF position = fromPageTop ? QPointF() : viewport.scrollPosition();
        viewport.setZoom(std::clamp(zoom, MinZoomSize, MaxZoomSize));
        viewport.setScrollPosition(position);
    });
    send(FIT_MODE_CHANGED);
}

void Pagrel::autoFit()
{
    switch (keptFit()) {
    case Fit::WholePage:
        return fitHeight();
    case Fit::Width:
        return fitWidth();
    case Fit::None:
        return;
    }
}

Pagrel::Fit Pagrel::keptFit() const
{
    if (FitPageOnLoad)
        return Fit::WholePage;
    if (FitWidthOnLoad)
        return Fit::Width;
    // The page count is checked before the current page and the file are looked at. On a phone a
    // page of 600 by 800 is fitted by width and one of 800 by 600 as a whole.
    if (!Util::isMobilePlatform() || !m_fitsOnPhone || numPages() == 0)
        return Fit::None;

    // Upright text would be too small to read if the whole page were shown.
    const QSizeF page = pageSize(currPage());
    return m_area->file()->isPicture() || page.width() >= page.height() ? Fit::WholePage : Fit::Width;
}

void Pagrel::switchMode(const QString& mode)
{
    // A name other than TWO_PAGE means single pages.
    const bool twoPage = mode.isEmpty() ? !isTwoPage() : mode == TWO_PAGE;
    m_area->move([twoPage](PageViewport& viewport) {
        viewport.layout.setColumns(twoPage ? 2 : 1);
        // The row's first page becomes the current one, so a row of 3 and 4 is entered at 3 even
        // when 4 was current.
        viewport.showPage(viewport.layout.firstOfRow(viewport.currentPage()));
    });
    autoFit();
    send(VIEW_MODE_CHANGED);
}

void Pagrel::rotate()
{
    if (numPages() == 0)
        return;
    m_area->move([](PageViewport& viewport) {
        viewport.layout.rotate(viewport.currentPage());
        viewport.showPage(viewport.currentPage());
    });
    autoFit();
}

void Pagrel::setCursorsEnabled(bool enabled)
{
    m_cursorsEnabled = enabled;
    if (enabled)
        m_area->setCursor(m_area->selectsText ? Qt::IBeamCursor : Qt::OpenHandCursor);
    else
        m_area->unsetCursor();
}

void Pagrel::setTextSelectEnabled(bool enabled)
{
    m_area->selectsText = enabled;
    // Clears the selection, so none is left over from the mode before.
    m_area->select(0, {});
    setCursorsEnabled(m_cursorsEnabled);
    send(CURSOR_MODE_CHANGED);
}

QImage Pagrel::capture(int page, double scale) const
{
    const PageLayout& layout = viewport().layout;
    // Page and annotations are drawn unturned and then rotated together, which keeps the strokes
    // on their text. A page of 600 by 800 at scale 0.5 is drawn at 300 by 400; a tiny scale still
    // yields one pixel.
    QImage picture = m_area->file()->render(page, (layout.naturalSize(page) * scale).toSize().expandedTo({1, 1}));
    m_annotations.paint(page, picture);
    return picture.transformed(QTransform().rotate(layout.rotation(page)));
}

} // namespace mirvala
