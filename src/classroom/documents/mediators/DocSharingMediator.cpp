#include "classroom/documents/mediators/DocSharingMediator.h"

#include "classroom/documents/RCDocSharing.h"
#include "classroom/documents/mediators/GifViewerMediator.h"
#include "classroom/documents/mediators/PgViewerMediator.h"
#include "classroom/documents/mediators/SwfViewerMediator.h"
#include "classroom/documents/paged/RCPagrelViewer.h"
#include "classroom/documents/picture/RCGifViewer.h"
#include "classroom/documents/presentation/RCSwfView.h"
#include "classroom/sharing/RCDocumentEvent.h"
#include "foundation/Base64.h"
#include "foundation/Config.h"
#include "meeting/entities/RCDocSharingApe.h"
#include "meeting/proxies/MeetingProxy.h"
#include "runtime/Texts.h"

namespace mirvala {

using namespace DocType;

DocSharingMediator::DocSharingMediator(int tabID, RCDocSharing& view) : RCIMediator(tabID, view), m_view(view)
{
    listenToView();
    listenToClass();
}

QString DocSharingMediator::parseTitle(const QString& path)
{
    const QString file = path.mid(std::max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
    return Base64::base64_url_decode(file.left(file.lastIndexOf('.')));
}

void DocSharingMediator::listenToView()
{
    m_view.listen(RCSharingBase::DISABLE, this, [this] { setDisabled(true); });
    m_view.listen(RCSharingBase::ENABLE, this, [this] { setDisabled(false); });
    m_view.listen(RCDocSharing::SCALE_CHANGE_EVENT, this, [this] {
        if (auto* paged = dynamic_cast<PgViewerMediator*>(m_viewer.data()))
            paged->setScaleMode(m_view.scaleMode());
        if (m_viewer && (config().isHost() || config().isPresenter()))
            m_viewer->syncToAll();
    });
    m_view.listen(RCDocSharing::SYNC_WITH_HOST, this, [this] {
        if (m_viewer)
            m_viewer->syncWithHost();
    });

    m_view.listen(RCDocSharing::OPEN_FILE, this, [] { facade().send(notify::OPEN_DOCUMENT, {}); });
    m_view.listen(RCDocSharing::CANNEL_UPLOAD, this, &DocSharingMediator::removeSelf);
    m_view.listen(RCDocSharingEvent::LOAD_DOCUMENT, this, &DocSharingMediator::onConverted);
    m_view.listen(RCDocumentEvent::UPLOAD_PROCESS, this,
                  [](const UploadProgress& progress) { facade().send(notify::DOC_UPLOAD_PROCESS, progress); });

    // A replay that its user has paused stays paused when a document has loaded: only one that played is held for
    // the loading, and it plays on unless its user paused it or it ended meanwhile. The bar stops for a moment
    // without pausing while it jumps or is dragged, so what it shows when the loading ends does not tell. Tabs that
    // load at once share the hold and the notice: the replay plays on, and the notice goes, with the last of them.
    m_view.listen(RCDocSharingEvent::OPEN_UPLOADING, this, [this](const LoadingNotice& notice) {
        ReplayHold& hold = replayHold();
        hold.loading.insert(this);
        facade().send(notify::LOADING_SHOW, notice);
        if (config().recordPlayStatus == 0 || std::exchange(hold.held, true))
            return;
        facade().send(notify::RECORD_VIDEO_PAUSE);
    });
    m_view.listen(RCDocSharingEvent::OPEN_UPLOADED, this, [this] {
        if (!leaveReplayHold())
            return;
        if (std::exchange(replayHold().held, false))
            facade().send(notify::RECORD_VIDEO_RESUME);
        facade().send(notify::LOADING_HIDE, {});
    });
}

DocSharingMediator::ReplayHold& DocSharingMediator::replayHold()
{
    static ReplayHold hold;
    return hold;
}

bool DocSharingMediator::leaveReplayHold()
{
    ReplayHold& hold = replayHold();
    hold.loading.remove(this);
    return hold.loading.isEmpty();
}

void DocSharingMediator::listenToClass()
{
    // A replay that its user pauses, or that ends, while a document loads is no longer this tab's to resume. The bar
    // has stopped before its pause goes out; a loading's pause goes out while the bar runs.
    facade().listen(notify::RECORD_VIDEO_PAUSE, this, [] {
        if (config().recordPlayStatus == 0)
            replayHold().held = false;
    });
    facade().listen(notify::RECORD_VIDEO_END, this, [](const PlayProgress&) { replayHold().held = false; });
    facade().listen(notify::RECORD_VIDEO_RESET, this, [] { replayHold().held = false; });
    facade().listen(notify::CONF_INITIALIZED, this, [this] {
        if (std::exchange(m_announcesWhenBack, false))
            announceOpened();
    });
    facade().listen(notify::DOC_UPDATE, this, &DocSharingMediator::onRecord);
    facade().listen(notify::DOC_ANNOTATION, this, &DocSharingMediator::onAnnotation);
    facade().listen(notify::ACTIVATE_TOOL, this, [this](const ToolChoice& tool) {
        m_isPenOut = !tool.ActiveTool.isEmpty();
        m_view.annotationChangeForMobile(!m_isPenOut);
    });
    facade().listen(notify::INIT_RECORD_DATA, this, [this] {
        if (!m_viewer)
            return;
        m_viewer->syncCurrentPage();
        m_viewer->initRecordData();
    });
}

void DocSharingMediator::setDisabled(bool disabled)
{
    m_isDisabled = disabled;
    if (m_viewer)
        m_viewer->disable(disabled);
}

void DocSharingMediator::loadViewer(const QString& url, const QString& type, const QString& name, int page)
{
    if (m_viewer) {
        if (auto* paged = dynamic_cast<PgViewerMediator*>(m_viewer.data()))
            paged->gotoPage(page);
        return;
    }

    m_view.docURL = url;
    m_view.docName = name;
    m_view.hideUploadProcess();
    facade().send(notify::UPDATE_DOCUMENT_TITLE, {this->name(), name});
    config().docListLoaded << url;

    makeViewer(url, type, name, page);
    if (m_viewer) {
        m_viewer->docData.name = name;
        if (m_isDisabled)
            m_viewer->disable(true);
        m_viewer->onMessage(RCDocSharingApe::NT_DOC_LATER_UPDATE, std::exchange(m_annotationCache, {}));
        if (m_isPenOut && !m_isDisabled)
            m_view.annotationChangeForMobile(false);
    }
    facade().send(notify::DOC_SYN, &m_view);
}

template <class TabViewerMediator, class Viewer>
TabViewerMediator& DocSharingMediator::host(Viewer* viewer)
{
    m_view.addElement(viewer);
    auto* mediator = facade().registerMediator(std::make_unique<TabViewerMediator>(tabID(), *viewer));
    m_viewer = mediator;
    return *mediator;
}

// Every viewer fetches through runtime/Http.h, which refuses an address that is not http or https.
void DocSharingMediator::makeViewer(const QString& url, const QString& type, const QString& name, int page)
{
    if (type == DOC_TYPE_SWF || type.contains(DOC_TYPE_PPTFLASH)) {
        m_view.hideAnnotationTool();
        m_view.hideSaveButton();
        m_view.setPPTFlash(true);
        host<SwfViewerMediator>(makeView<RCSwfView>(&m_view)).load(url);
    } else if (type == DOC_TYPE_GIF) {
        // A picture takes no ink and has no page to save: tools that did nothing there would only puzzle.
        m_view.hideAnnotationTool();
        m_view.hideSaveButton();
        host<GifViewerMediator>(makeView<RCGifViewer>(&m_view)).load(url);
    } else if (type == DOC_TYPE_NONE) {
        m_log.error("loadViewer, the document has nothing to show");
        m_view.setUploadProcessText(localized("docCannotShow"));
        m_view.showUploadProcess();
    } else {
        auto* viewer = makeView<RCPagrelViewer>(&m_view, &m_view.annoToolBar());
        viewer->title = name;
        host<PgViewerMediator>(viewer).load(url, page);
        if (m_isPenOut)
            viewer->annotations().onActivateMobileTool(ToolChoice::PEN);
    }
}

void DocSharingMediator::notifyOtherDownload()
{
    if (m_viewer)
        m_viewer->sendRecord(RCDocSharingApe::NT_DOC_OPEN, true);
    else
        m_log.error("notifyOtherDownload, there is no viewer");
}

void DocSharingMediator::announceOpened()
{
    notifyOtherDownload();
    if (m_viewer)
        m_viewer->syncToAll();
}

// A computer that sleeps through an upload may see it end before the client is back in the class: sent then, the
// announcement would be lost, and the class would wait for the document for good.
void DocSharingMediator::onConverted(const ConvertedDocument& document)
{
    loadViewer(document.location, document.fileType, document.fileName);
    if (m_viewer)
        m_viewer->docData.pageNum = document.pageNum;
    m_announcesWhenBack = !facade().retrieveProxy<MeetingProxy>()->requests().canSend();
    notifyOtherDownload();
}

void DocSharingMediator::onRecord(const RowChange& change)
{
    if (!change.bytes || change.action == RCDocSharingApe::NT_DOC_DELETE)
        return;
    const RCDocData_T record = RCShareDataPack::unpackDocData(*change.bytes);

    // A replay hides every document that it passes, and the next record of any tab brings them back. A tab that still
    // has no document keeps saying why.
    if (m_view.view()) {
        m_view.hideUploadProcess();
        m_view.showView();
    }
    if (record.id != tabID())
        return;
    if (m_viewer && record.from == config().nodeID) {
        m_viewer->ownRecordReturned();
        // A later one of ours replaces it: followed, it would take the sharer back to where she was, and the step she
        // takes meanwhile would start from there.
        if (m_viewer->ownRecordInFlight()) {
            m_log.info("onRecord, a record of this node's own that a later one replaces is dropped");
            return;
        }
    } else if (m_viewer && m_viewer->ownRecordInFlight()) {
        m_log.info("onRecord, a record that this node's own, still on its way back, replaces is dropped");
        return;
    }

    if (change.action == RCDocSharingApe::NT_DOC_OPEN && record.from != config().nodeID)
        loadViewer(record.uri, record.type, record.name);
    else if (change.action == RCDocSharingApe::NT_DOC_UPDATE && record.type != DOC_TYPE_HTML)
        onUpdate(record);
}

void DocSharingMediator::onUpdate(const RCDocData_T& record)
{
    const PageState state = PageState::read(record.status);
    const bool isFirstNews = !m_viewer;
    if (isFirstNews)
        loadViewer(record.uri, record.type, record.name, std::max(state.page, 1));
    if (!m_viewer)
        return;

    m_viewer->onMessage(isFirstNews ? RCDocSharingApe::NT_DOC_LATER_UPDATE : RCDocSharingApe::NT_DOC_UPDATE, record);
    // The toggles show what the sharer's zoom now is, without acting as the user's click; a record cut short before
    // the mode leaves them as they are.
    if (state.scaleMode == RCDocSharing::SCALE_HEIGHT) {
        m_view.fitHeightButton(true);
    } else if (state.scaleMode == RCDocSharing::SCALE_WIDTH) {
        m_view.fitWidthButton(true);
    } else if (state.scaleMode == RCDocSharing::SCALE_NORMAL) {
        m_view.fitHeightButton(false);
        m_view.fitWidthButton(false);
    }
}

void DocSharingMediator::onAnnotation(const DrawingChange& change)
{
    const AnnotationKey key = AnnotationKey::of(change.rowId);
    if (key.tabID != tabID() || !key.fits())
        return;
    if (m_viewer) {
        m_viewer->onMessage(RCDocSharingApe::NT_DOC_ANNOTATION,
                            {.id = tabID(), .annotationData = change.text, .annotationIndex = key.page - 1});
        return;
    }
    QStringList& cached = m_annotationCache.annotationList;
    cached.resize(std::max<qsizetype>(cached.size(), key.page));
    cached[key.page - 1] = change.text;
}

void DocSharingMediator::Release()
{
    if (m_viewer)
        facade().removeMediator(QString(m_viewer->name()));
    m_view.prepareForQuit();
}

DocSharingMediator::~DocSharingMediator()
{
    // A tab that goes with the class leaves no hold behind for the next class.
    if (leaveReplayHold())
        replayHold().held = false;
}

} // namespace mirvala
