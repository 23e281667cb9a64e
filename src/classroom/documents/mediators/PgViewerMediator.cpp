#include "classroom/documents/mediators/PgViewerMediator.h"

#include "classroom/documents/RCDocSharing.h"
#include "classroom/documents/paged/PagrelEvent.h"
#include "classroom/documents/paged/RCPagrelViewer.h"
#include "drawing/area/LaserDot.h"
#include "drawing/area/LaserPen.h"
#include "drawing/toolbar/RCToolBarEvent.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "meeting/entities/RCDocSharingApe.h"
#include "meeting/entities/RCWhiteBoardApe.h"
#include "meeting/proxies/ClassRequests.h"
#include "meeting/proxies/MeetingProxy.h"

namespace mirvala {
namespace {

constexpr Millis LATER_REPAINT_DELAY = 5ms;
constexpr Millis RELOAD_DELAY_GROWTH = 1000ms;

bool isFit(int scaleMode)
{
    return scaleMode == RCDocSharing::SCALE_HEIGHT || scaleMode == RCDocSharing::SCALE_WIDTH;
}

} // namespace

PgViewerMediator::PgViewerMediator(int tabID, RCPagrelViewer& view)
    : DocViewerMediator(preName, tabID, DocType::DOC_TYPE_PDF2SWF, "PgViewerMediator"), m_view(&view),
      m_pageListeningTimer(Util::isMobilePlatform() ? 2500ms : 1500ms, Timer::Once,
                           [this] { m_hearsPageChanges = true; })
{
    view.listen(IRCDocView::DOCUMENT_LOADED, this, &PgViewerMediator::onDocumentLoaded);
    view.listen(PagrelEvent::DOCUMENT_LOADED_ERROR, this, &PgViewerMediator::onDocumentLoadedError);
    view.listen(PagrelEvent::DOCUMENT_PRINTED, this, [this] { m_log.info("onDocumentPrinted"); });
    view.listen(IRCDocView::CURR_PAGE_CHANGED, this, &PgViewerMediator::onCurrPageChanged);
    view.listen(RCToolBarEvent::LASER_PEN, this, &PgViewerMediator::sendLaserPen);
    view.listen(RCPagrelViewer::ANNOTATION_DRAWN, this, [this](int page) {
        if (!m_isDisabled)
            onAnnotationDrawn(page);
    });
    view.listen(PagrelEvent::ANNOTATION_TO_BE_READ, this, &PgViewerMediator::showHeldAnnotation);
    view.listen(RCPagrelEvent::POSITION_CHANGE, this, [this] {
        if (!m_isDisabled && m_isLoaded)
            m_positionTimer.restart();
    });

    facade().listen(notify::WBD_LASER_PEN, this, &PgViewerMediator::showLaserPen);
    facade().listen(notify::DELETE_ROSTER, this, [](const ObjectDeletion& left) { LaserDot::hideShownOf(left.item); });
    facade().listen(notify::CONF_INITIALIZED, this, [] {
        const MeetingProxy* meeting = facade().retrieveProxy<MeetingProxy>();
        LaserDot::hideShownUnlessPresent([meeting](int node) { return !meeting || meeting->is_node_exit(node); });
    });
    facade().listen(notify::ACTIVATE_TOOL, this, &PgViewerMediator::activateTool);
    // So that a recording holds the annotations of every page that it shows.
    facade().listen(notify::WBD_ANNOTATION_DRAWN, this, [this] { onAnnotationDrawn(m_view->getCurrPage()); });
}

void PgViewerMediator::load(const QString& url, int startPage)
{
    docData.uri = url;
    if (Util::isMobilePlatform())
        m_view->viewer().setCursorsEnabled(false);
    m_currentPage = m_hostPage = startPage;
    m_view->setStartAtPage(startPage);
    m_view->loadSwf(Util::redirectDocumentLoadURL(url));
}

void PgViewerMediator::onDocumentLoaded()
{
    if (std::exchange(m_isLoaded, true))
        return;
    m_view->annotations().disableAnnotation(m_isDisabled);
    m_hearsPageChanges = false;
    m_pageListeningTimer.restart();
}

void PgViewerMediator::onDocumentLoadedError(const QString& reason)
{
    m_reloadTimer.restart(m_reloadTimer.interval() + RELOAD_DELAY_GROWTH);
    m_log.error(QString("onDocumentLoadedError, reload in %1 ms: ").arg(m_reloadTimer.interval().count()) + reason);
}

// From where the sharer has it, in case this client's own document server lacks the file.
void PgViewerMediator::reload()
{
    if (m_view && !docData.uri.isEmpty())
        m_view->loadSwf(docData.uri);
}

void PgViewerMediator::gotoPage(int page)
{
    m_currentPage = page;
    m_view->iGotoPage(page);
}

void PgViewerMediator::onCurrPageChanged()
{
    if (!m_isLoaded)
        return;
    // The viewer would otherwise take whoever has turned the page back to the start page, a sharer the class with it.
    m_view->setStartAtPage(-1);
    if (m_isDisabled)
        return;
    const int page = m_view->getCurrPage();
    if (std::exchange(m_currentPage, page) != page && m_hearsPageChanges)
        sendState(true);
}

void PgViewerMediator::sendState(bool pageChanged)
{
    if (m_isDisabled || !m_view)
        return;
    if (m_isLoaded)
        m_hostPage = m_view->getCurrPage();
    docData.curPageNo = m_hostPage;
    docData.status = PageState{m_hostPage, m_view->curHorizonScrollPosition(), m_view->curVerticalScrollPosition(),
                               toNumber(m_view->iScaleValue()), sentScaleMode()}
                         .write();
    sendRecord(RCDocSharingApe::NT_DOC_UPDATE, pageChanged);
}

// A phone, which has no fit buttons, fits the page to its own small screen, turned or not, until its user zooms: what
// the others are told is that fit, which each of them makes at its own size, and not the zoom that it comes to here.
// A fit that the teacher chose for the class stays the class's when a pupil on a phone turns its pages.
int PgViewerMediator::sentScaleMode() const
{
    if (!Util::isMobilePlatform())
        return m_scaleMode;
    switch (m_view->viewer().keptFit()) {
    case Pagrel::Fit::None:
        return RCDocSharing::SCALE_NORMAL;
    case Pagrel::Fit::WholePage:
        return isFit(m_othersFit) ? m_othersFit : RCDocSharing::SCALE_HEIGHT;
    case Pagrel::Fit::Width:
        return isFit(m_othersFit) ? m_othersFit : RCDocSharing::SCALE_WIDTH;
    }
    return RCDocSharing::SCALE_NORMAL;
}

void PgViewerMediator::onMessage(const QString& kind, const RCDocData_T& record)
{
    const PageState state = PageState::read(record.status);
    if (state.scaleMode >= 0)
        config().documentScaleMode = m_scaleMode = state.scaleMode;
    // Not this client's own, which comes back to it.
    if (state.scaleMode >= 0 && record.from != config().nodeID)
        m_othersFit = state.scaleMode;

    if (kind == RCDocSharingApe::NT_DOC_ANNOTATION) {
        m_view->annotations().setAnnotationData(record.annotationIndex + 1, record.annotationData);
    } else if (kind == RCDocSharingApe::NT_DOC_LATER_UPDATE) {
        if (state.page > 0)
            follow(state);
        for (int index = 0; index < record.annotationList.size(); ++index) {
            if (!record.annotationList[index].isEmpty())
                m_view->annotations().setAnnotationData(index + 1, record.annotationList[index]);
        }
    } else if (record.id == docData.id && record.type == docData.type && !record.status.isEmpty()) {
        if (m_isLoaded ? record.from != config().nodeID : state.page > 0)
            follow(state);
    }
}

void PgViewerMediator::follow(const PageState& state)
{
    if (state.page > 0) {
        m_hostPage = state.page;
        m_view->setStartAtPage(state.page);
        gotoPage(state.page);
    }

    // First, since the zoom decides how far there is to scroll. Phones keep their own.
    if (!Util::isMobilePlatform()) {
        if (state.scaleMode == RCDocSharing::SCALE_NORMAL)
            m_view->iScale(state.zoom);
        else if (state.scaleMode == RCDocSharing::SCALE_HEIGHT)
            m_view->iFitPage();
        else if (state.scaleMode == RCDocSharing::SCALE_WIDTH)
            m_view->iFitWidth();
    }
    m_view->iSyncScollPosition(state.horizontal, state.vertical);

    // A second sharer does not answer with what it was just told.
    m_positionTimer.stop();
}

void PgViewerMediator::syncWithHost()
{
    m_view->iGotoPage(m_hostPage);
}

void PgViewerMediator::disable(bool off)
{
    // First, so that the text that is being typed goes to the others as it stays on this page.
    m_view->annotations().disableAnnotation(off);
    m_isDisabled = off;
    m_hearsPageChanges = true;
}

void PgViewerMediator::onAnnotationDrawn(int page)
{
    if (m_repaintTimer.isRunning() && page != m_drawnPage)
        sendDrawnAnnotation();
    m_drawnPage = page;
    m_repaintTimer.restart(m_repaintDelay);
}

void PgViewerMediator::sendDrawnAnnotation()
{
    m_repaintDelay = LATER_REPAINT_DELAY;
    sendAnnotation(m_drawnPage);
}

void PgViewerMediator::initRecordData()
{
    for (int page = 1; page <= m_view->viewer().numPages(); ++page)
        sendAnnotation(page);
}

void PgViewerMediator::sendAnnotation(int page)
{
    const AnnotationKey key{docData.id, page};
    const QString drawing = m_view ? m_view->annotations().getAnnotationData(page) : "";
    if (!drawing.isEmpty() && key.fits())
        requests().SendWhiteBoardRequest(QString::number(key.rowId()), RCWhiteBoardApe::DOC_ANNOTATION, drawing);
}

// The page's text holds all of its drawing. What others drew on it, and what still waits for the host's video, goes
// under the user's strokes first, or the text would take it off every page.
void PgViewerMediator::showHeldAnnotation(int page)
{
    const AnnotationKey key{docData.id, page};
    if (!m_isDisabled && key.fits())
        requests().releaseHeldDrawing(QString::number(key.rowId()));
}

void PgViewerMediator::sendLaserPen(const QString& position)
{
    if (!m_isDisabled && !position.isEmpty())
        requests().SendWhiteBoardRequest(name(), RCWhiteBoardApe::LASER_PEN, position);
}

void PgViewerMediator::showLaserPen(const LaserPenMove& move)
{
    if (const auto position = move.tab == name() ? parseLaserMessage(move.text) : std::nullopt)
        m_view->iSetLaserPenPosition(*position, parseLaserPage(move.text), move.sender);
}

void PgViewerMediator::activateTool(const ToolChoice& tool)
{
    m_view->iAnnotationDisable(tool.ActiveTool.isEmpty());
    m_view->annotations().onActivateMobileTool(tool.ActiveTool);
    if (tool.ActiveTool == ToolChoice::CLEAR_DOCUMENT && preName + tool.tabId == name())
        m_view->annotations().clearAll();
}

void PgViewerMediator::Release()
{
    for (Timer* timer : {&m_pageListeningTimer, &m_repaintTimer, &m_positionTimer, &m_reloadTimer})
        timer->stop();
    if (m_view)
        m_view->prepareForQuit();
}

} // namespace mirvala
