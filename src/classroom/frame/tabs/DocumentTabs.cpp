#include "classroom/frame/tabs/DocumentTabs.h"

#include "classroom/documents/RCDocSharing.h"
#include "classroom/documents/mediators/DocSharingMediator.h"
#include "classroom/sharing/RCDocumentEvent.h"
#include "classroom/sharing/RCSharingGroupBase.h"
#include "foundation/Config.h"

namespace mirvala {
namespace {

/// There a document waits in a picker until the user opens it.
bool isZendry()
{
    return config().customer == Config::customerZendry;
}

bool isDocumentExist(const QString& url)
{
    return !config().docListLoaded.filter(url).isEmpty();
}

} // namespace

DocumentTabs::DocumentTabs(RCMainFrameBase& frame, TabBar& tabBar, SharedTabs& sharedTabs)
    : FrameCollaborator(frame), m_tabBar(tabBar), m_sharedTabs(sharedTabs)
{
    // The id is taken first, so that an upload cannot end before it has one. With the link down the class would never
    // hear of the document, so the veto tells the view, and nothing is chosen.
    m_facade.listen(notify::OPEN_DOCUMENT, this, [this](const DocumentChoice& choice) {
        if (!m_meeting.requests().canSend())
            return Reply::Veto;
        m_tabBar.withTabID([this, choice](int tabID) { chooseFile(tabID, choice.pictureType); });
        return Reply::Pass;
    });
    // The role may go during the wait, as when presenting is handed to somebody else in the second after entry: the
    // class's files are opened by whoever still teaches or presents, as a pupil's program would share them as hers.
    const auto teaches = [] { return config().isHost() || config().isPresenter(); };
    m_facade.listen(notify::LOAD_PREPARE_DOCUMENT, this, [this, teaches] {
        if (teaches()) {
            later(1000ms, [this, teaches] {
                if (teaches())
                    loadPreparedDocument(0);
            });
        }
    });
    m_facade.listen(notify::DOC_UPDATE, this, &DocumentTabs::openRecorded);
    frame.listen(RCDocumentEvent::OPEN_DOCUMENT, this, &DocumentTabs::openDocument);
}

void DocumentTabs::chooseFile(int tabID, const QString& pictureType)
{
    RCDocSharing* view = m_frame.createDocshare();
    const auto discardIfUnannounced = [view] {
        if (view->tabID() == 0)
            view->discard();
    };
    view->listen(RCDocSharing::CANNEL_UPLOAD, this, discardIfUnannounced);
    m_facade.listen(notify::RELEASE_MEETING_RESOURCE, view, discardIfUnannounced);

    view->listen(RCMainFrameEvent::ADD_DOCUMENT, this, [this, view, tabID] {
        mediate(tabID, *view);
        show(*view, true);
    });
    // A document still on its way when its sharer leaves, is put out or ends the class can never reach the others, who
    // would wait for it for good: its tab goes while the link is still there, as after a failed upload.
    m_facade.listen(notify::BEFORE_SOCKET_CLOSE, view, [view] {
        if (view->tabID() != 0 && view->isUploading())
            view->send(RCMainFrameEvent::DELETE_DOCUMENT);
    });
    view->listen(RCMainFrameEvent::DELETE_DOCUMENT, this, [this, view] {
        // Here it goes at once, since the link to the class may have failed with the upload.
        if (view->tabID() != 0) {
            m_frame.deleteDocument(view->tabID());
            m_frame.removeWorkspaceItemAt(view->tabID());
        }
        view->destroy();
    });

    if (isZendry()) {
        view->listen(RCDocumentEvent::UPLOAD_PROCESS, &m_frame, &RCMainFrameBase::showDocUploadProcess);
        view->listen(RCDocumentEvent::UPLOAD_ERROR, &m_frame, &RCMainFrameBase::hideDocProcess);
        view->listen(RCDocumentEvent::UPLOAD_COMPLETE, this, [this, view, tabID] {
            view->unlisten(RCDocumentEvent::UPLOAD_PROCESS, &m_frame); // its mediator takes that over
            mediate(tabID, *view);
            m_frame.addDocument(view, RCMainFrameBase::DOC_TYPE_MY);
        });
    }
    view->openFile(pictureType);
}

void DocumentTabs::openDocument(RCSharingBase* chosen)
{
    auto* view = qobject_cast<RCDocSharing*>(chosen);
    if (!view || view->tabID() <= 0)
        return m_log.debug(QString("openDocument, selectID=%1").arg(view ? view->tabID() : 0));
    show(*view, false);
    view->loadDocument();
    // A picker's document was loaded, and announced, before its tab was: whoever was in class then dropped it.
    if (auto* mediator = m_facade.retrieveMediator<DocSharingMediator>(RCIMediator::nameFor(view->tabID())))
        mediator->announceOpened();
    if (config().isHost())
        m_tabBar.syncTab(view->tabID());
}

void DocumentTabs::loadPreparedDocument(qsizetype index)
{
    const QList<PreparedFile> files = config().docListPrepare.value_or(QList<PreparedFile>());
    if (index >= files.size())
        return;
    // Elsewhere the class's files all became tabs together, so one shown means all are. In the picker only those
    // opened did: the shown one is passed over and the rest still wait there.
    if (isDocumentExist(files[index].absoluteDocURL)) {
        if (isZendry()) {
            listShownClassFile(files[index]);
            loadPreparedDocument(index + 1);
        }
        return;
    }

    m_tabBar.withTabID([this, index, file = files[index]](int tabID) {
        m_log.info("loadPreparedDocument, " + file.docName);
        RCDocSharing* view = m_frame.createDocshare();
        view->docName = file.docName;
        view->docSize = file.docSize;
        view->docUploadDate = file.docUpdate;
        DocSharingMediator& mediator = mediate(tabID, *view);
        if (isZendry())
            m_frame.addDocument(view, RCMainFrameBase::DOC_TYPE_SYSTEM);
        else
            show(*view, false);

        const bool isAnimated = toInt32(file.dynamicPPT) == 1;
        mediator.loadViewer(file.absoluteDocURL, isAnimated ? DocType::DOC_TYPE_PPTFLASH : DocType::DOC_TYPE_PDF2SWF,
                            file.docName);
        mediator.notifyOtherDownload();
        loadPreparedDocument(index + 1);
    });
}

// The tab came from the class, which knows neither the file's size nor its date: the picker lists it among the class's
// files as the launch describes it.
void DocumentTabs::listShownClassFile(const PreparedFile& file)
{
    const RCSharingGroupBase* documents = m_frame.docShare();
    if (!documents)
        return;
    for (const RCSharingGroupBase::Item& item : documents->items()) {
        auto* view = qobject_cast<RCDocSharing*>(item.view.data());
        if (!view || !view->docURL.contains(file.absoluteDocURL))
            continue;
        view->docSize = file.docSize;
        view->docUploadDate = file.docUpdate;
        return m_frame.addDocument(view, RCMainFrameBase::DOC_TYPE_SYSTEM);
    }
}

// A seek may skip a tab's row. The new mediator does not hear the notification that is being delivered.
void DocumentTabs::openRecorded(const RowChange& change)
{
    if (config().clientType != Config::CT_RECORDPLAYER || !change.bytes)
        return;
    const RCDocData_T record = RCShareDataPack::unpackDocData(*change.bytes);
    if (record.type != DocType::DOC_TYPE_HTML && m_sharedTabs.openForContent(notify::NEW_DOCUMENT, record.id))
        m_facade.send(notify::DOC_UPDATE, change);
}

DocSharingMediator& DocumentTabs::mediate(int tabID, RCDocSharing& view)
{
    view.addToStage = true;
    return *m_facade.registerMediator(std::make_unique<DocSharingMediator>(tabID, view));
}

void DocumentTabs::show(RCDocSharing& view, bool visible)
{
    m_frame.addWorkspaceItem(RCMainFrameEvent::NEW_DOCSHARING_PAGE, &view);
    m_frame.setCurrentTabID(view.tabID());
    m_frame.updateDocumentTitle({RCIMediator::nameFor(view.tabID()), view.docName});
    m_tabBar.newTab(nameOf(notify::NEW_DOCUMENT), view.tabID(), visible);
}

} // namespace mirvala
