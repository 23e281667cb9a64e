/*
 * Passes the kit's events on and holds back a zoom or scroll position that arrives during loading.
 * Once the kit has loaded, documentLoadedHandler() applies the zoom, then the position, sends this
 * view's own DOCUMENT_LOADED and starts the timer that checks the start page again. A changed size
 * leads to refit(), which shows the whole page in the live edition and elsewhere follows the kit's
 * kept fit.
 */
#include "classroom/documents/paged/RCPagrelViewer.h"

#include "classroom/documents/Relay.h"
#include "classroom/documents/paged/PageExport.h"
#include "classroom/documents/paged/PagrelEvent.h"
#include "drawing/toolbar/RCToolBarEvent.h"
#include "foundation/Config.h"

namespace mirvala {
namespace {

/// Its pupils always see the whole page.
bool isLiveEdition()
{
    return config().customer == Config::customerLive;
}

} // namespace

RCPagrelViewer::RCPagrelViewer(RCPalette* palette) : RCPagrelBase(palette)
{
    using namespace PagrelEvent;
    Pagrel& kit = viewer();
    relay(kit, *this, DOCUMENT_LOADING, DOCUMENT_LOADED_ERROR, RCDocSharingEvent::PROGRESS, PROBLEM, FIT_MODE_CHANGED,
          VIEW_MODE_CHANGED, CURSOR_MODE_CHANGED, CURR_PAGE_CHANGED, DOCUMENT_PRINTED, PAGE_LOADING, PAGE_LOADED,
          ERROR_LOADING_PAGE, ANNOTATION_TO_BE_READ, RCToolBarEvent::LASER_PEN);
    // Not relayed like the others: listeners should hear of the document only after the start
    // values are in place.
    kit.listen(DOCUMENT_LOADED, this, &RCPagrelViewer::documentLoadedHandler);
    kit.listen(PagrelEvent::ANNOTATION_DRAWN, this, [this](int page) { send(RCPagrelViewer::ANNOTATION_DRAWN, page); });
    kit.listen(PAPER_POSITION_CHANGED, this,
               [this] { send(RCPagrelEvent::POSITION_CHANGE, viewer().scrollPosition()); });
}

void RCPagrelViewer::documentLoadedHandler()
{
    if (isLiveEdition())
        refit();
    // Zoom() ends any kept fit, so a zoom given during loading wins over it. The position comes
    // after, since zooming would shift it.
    if (m_startScale > 0)
        viewer().Zoom(m_startScale);
    viewer().setScrollPosition({std::max(m_startScrollPosition.x(), 0.0), std::max(m_startScrollPosition.y(), 0.0)});
    send(DOCUMENT_LOADED);
    m_startPageTimer.restart();
}

// The kit has opened at the start page; the sharer may have named another since.
void RCPagrelViewer::confirmStartPage()
{
    if (StartAtPage() <= 1)
        return;
    viewer().gotoPage(StartAtPage());
    setStartAtPage(-1);
}

void RCPagrelViewer::prepareForQuit()
{
    m_log.info("prepareForQuit");
    // The timer and the listeners go before the release, so that nothing it raises is handled
    // here.
    m_startPageTimer.stop();
    viewer().unlisten(this);
    viewer().release();
}

void RCPagrelViewer::iSyncScollPosition(double horizontal, double vertical)
{
    if (viewer().BusyLoading())
        m_startScrollPosition = {horizontal, vertical};
    else
        viewer().setScrollPosition({horizontal, vertical});
}

void RCPagrelViewer::iSavePaper()
{
    PageExport::savePicture(viewer(), title);
}

void RCPagrelViewer::iSaveAllPaper()
{
    PageExport::savePdf(viewer(), title);
}

void RCPagrelViewer::iAnnotationDisable(bool off)
{
    viewer().setCursorsEnabled(off);
    annotations().disableAnnotation(off);
}

void RCPagrelViewer::iScale(double zoom)
{
    // While loading, Scale() still belongs to what was shown before, so even an equal zoom counts
    // as new.
    const bool isNew = viewer().BusyLoading() || zoom != viewer().Scale();
    // Written as a negated range so that NaN is turned away too; 5 passes, 5.1 does not.
    if (!(zoom > 0 && zoom <= Pagrel::MaxZoomSize) || !isNew || isLiveEdition())
        return;
    m_log.info("iScale, zoom:" + toText(zoom));
    if (viewer().BusyLoading())
        m_startScale = zoom;
    else
        viewer().Zoom(zoom);
}

QString RCPagrelViewer::iScaleValue() const
{
    return toText(viewer().Scale());
}

void RCPagrelViewer::iFitPage()
{
    keepFit(true);
}

void RCPagrelViewer::iFitWidth()
{
    keepFit(false);
}

void RCPagrelViewer::keepFit(bool wholePage)
{
    // A zoom still waiting for the load would otherwise end this fit in documentLoadedHandler().
    m_startScale = 0;
    viewer().FitPageOnLoad = wholePage;
    viewer().FitWidthOnLoad = !wholePage;
    viewer().autoFit();
}

QString RCPagrelViewer::iCurrPage() const
{
    const int page = getCurrPage();
    return viewer().isTwoPage() ? QString("%1-%2").arg(page).arg(page + 1) : QString::number(page);
}

void RCPagrelViewer::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    RCPagrelBase::geometryChange(geometry, previous);
    // A mere move needs no new fit.
    if (geometry.size() != previous.size())
        refit();
}

void RCPagrelViewer::refit()
{
    isLiveEdition() ? viewer().fitHeight() : viewer().autoFit();
}

} // namespace mirvala
