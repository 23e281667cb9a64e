#include "classroom/documents/RCDocSharing.h"

#include "classroom/documents/controls/RCDocTool.h"
#include "classroom/documents/upload/DocumentUpload.h"
#include "drawing/toolbar/RCPalette.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "runtime/Texts.h"
#include "toolkit/Stage.h"

#include <QQuickWindow>

namespace mirvala {
namespace {

constexpr double ZOOM_STEP = 0.5;

bool leadsClass()
{
    return config().isHost() || config().isPresenter();
}

bool isZendry()
{
    return config().customer == Config::customerZendry;
}

/// Whether the item is hidden by its own flag. A title bar that holds it may be hidden, or in some editions never
/// shown, and the palette in it still chooses the tools of whoever annotates.
bool hidesItself(const QQuickItem& item)
{
    return !item.isVisible() && (!item.parentItem() || item.parentItem()->isVisible());
}

/// Whether this client plays a recording, which has to wait while a document loads.
bool drivesReplay()
{
    const Config& state = config();
    return state.clientType == Config::CT_RECORDPLAYER ||
           (state.isAvailableShamlive && state.isOpenShamLive && state.isHost());
}

} // namespace

RCDocSharing::RCDocSharing() : m_toolBar(makeView<DocToolBar>(this)), m_upload(std::make_unique<DocumentUpload>(*this))
{
    setToolBar(m_toolBar);
    listenToPageControls(*m_toolBar);

    RCPalette& palette = annoToolBar();
    palette.listen(RCToolBarEvent::ACTIVATE_TOOL, this, &RCDocSharing::annotationChangeEventHandler);
    palette.listen(RCToolBarEvent::OPEN, this, [this] { send(OPEN_FILE); });
    palette.listen(RCToolBarEvent::SAVE_IMAGE, this, [this] {
        if (m_view)
            m_view->iSavePaper();
    });
}

RCDocSharing::~RCDocSharing() = default;

void RCDocSharing::addElement(IRCDocView* view)
{
    if (m_view)
        m_view->discard();
    m_view = view;
    view->iEditable(m_toolBar->isVisible());
    view->listen(RCDocSharingEvent::PROGRESS, this, &RCDocSharing::onLoadingProgress);
    view->listen(IRCDocView::DOCUMENT_LOADED, this, &RCDocSharing::onDocumentLoaded);
    view->listen(IRCDocView::CURR_PAGE_CHANGED, this, &RCDocSharing::onCurrPageChanged);
    view->listen(RCDocSharingEvent::PAGE_CHANGED, this, &RCDocSharing::onCurrPageChanged);
    view->listen(IRCDocView::PROBLEM, this, &RCDocSharing::onProblem);
    showView();
}

void RCDocSharing::showView()
{
    m_showsView = true;
    emit changed();
}

void RCDocSharing::hideView()
{
    m_showsView = false;
    emit changed();
}

void RCDocSharing::showWaitText()
{
    setUploadProcessText(localized("DocSharingWaiting"));
    showUploadProcess();
}

void RCDocSharing::showUploadProcess(int percent)
{
    m_showsProgress = true;
    m_progressPercent = percent;
    emit changed();
}

void RCDocSharing::hideUploadProcess()
{
    m_showsProgress = false;
    emit changed();
}

void RCDocSharing::setUploadProcessText(const QString& text)
{
    m_progressText = text;
    emit changed();
}

// A viewer tries a failed document again by itself; once bytes of the new attempt arrive, the last failure is over.
void RCDocSharing::onLoadingProgress(const LoadProgress& progress)
{
    if (drivesReplay() && !std::exchange(m_holdsReplay, true))
        send(RCDocSharingEvent::OPEN_UPLOADING, {localized("RecordDocLoading"), 50, 5});
    if (progress.bytesTotal <= 0 || progress.bytesLoaded >= progress.bytesTotal)
        return hideUploadProcess();

    if (progress.bytesLoaded > 0)
        m_problem.clear();
    const int percent = qRound(100.0 * double(progress.bytesLoaded) / double(progress.bytesTotal));
    setUploadProcessText(QString::number(percent) + '%');
    showUploadProcess(percent);
}

void RCDocSharing::onDocumentLoaded()
{
    docPage = toInt32(m_view->iNumPages());
    m_toolBar->setPageCount(docPage);
    if (docPage > 0)
        showPageTool();
    onCurrPageChanged();
    if (hidesItself(*m_toolBar))
        annoToolBar().activeTool = nullptr;
    if (drivesReplay())
        resumeReplay();
}

// A recording must not wait for a document that will never show.
void RCDocSharing::onProblem(const QString& problem)
{
    m_problem = problem;
    if (!problem.isEmpty()) {
        m_showsProgress = false;
        if (m_holdsReplay)
            resumeReplay();
    }
    emit changed();
}

void RCDocSharing::resumeReplay()
{
    m_holdsReplay = false;
    send(RCDocSharingEvent::OPEN_UPLOADED);
}

int RCDocSharing::currentPage() const
{
    return m_view ? toInt32(m_view->iCurrPage().section('-', 0, 0)) : 0;
}

void RCDocSharing::onCurrPageChanged()
{
    m_toolBar->setCurrentPage(currentPage());
    if (m_pageTool)
        m_pageTool->setPages(currentPage(), docPage);
    emit pageChanged();
}

void RCDocSharing::listenToPageControls(Dispatcher& controls)
{
    controls.listen(DocToolBar::COMMAND, this, &RCDocSharing::execute);
    controls.listen(DocToolBar::PAGE_CHOSEN, this, [this](int page) {
        if (m_view)
            m_view->iGotoPage(page);
    });
}

void RCDocSharing::execute(DocToolBar::Command command)
{
    if (!m_view)
        return;
    switch (command) {
    case DocToolBar::SyncWithHost:
        send(SYNC_WITH_HOST);
        return;
    case DocToolBar::PreviousPage:
        return m_view->iPreviousPage();
    case DocToolBar::NextPage:
        return m_view->iNextPage();
    case DocToolBar::ScaleUp:
        return changeScale(SCALE_NORMAL, +ZOOM_STEP);
    case DocToolBar::ScaleDown:
        return changeScale(SCALE_NORMAL, -ZOOM_STEP);
    case DocToolBar::FitPage:
        return changeScale(SCALE_HEIGHT);
    case DocToolBar::FitWidth:
        return changeScale(SCALE_WIDTH);
    }
}

void RCDocSharing::changeScale(ScaleMode mode, double step)
{
    config().documentScaleMode = mode;
    if (mode == SCALE_NORMAL)
        m_view->iScale(toNumber(m_view->iScaleValue()) + step);
    else
        mode == SCALE_HEIGHT ? m_view->iFitPage() : m_view->iFitWidth();
    fitHeightButton(mode == SCALE_HEIGHT);
    fitWidthButton(mode == SCALE_WIDTH);
    send(SCALE_CHANGE_EVENT);
}

void RCDocSharing::showPageTool()
{
    if (m_pageTool || !isZendry() || !leadsClass() || !window() || !m_view)
        return;
    m_pageTool = makeView<RCDocTool>(this);
    m_pageTool->setPages(currentPage(), docPage);
    listenToPageControls(*m_pageTool);
    emit changed();
}

QQuickItem* RCDocSharing::pageToolItem() const
{
    return m_pageTool;
}

void RCDocSharing::annotationChangeEventHandler(const ToolPtr& tool)
{
    if (m_view)
        m_view->iAnnotationDisable(tool == nullptr);
}

void RCDocSharing::annotationChangeForMobile(bool off)
{
    if (m_view)
        m_view->iAnnotationDisable(off);
}

void RCDocSharing::hideAnnotationTool()
{
    RCPalette& palette = annoToolBar();
    for (PaletteButton* button : {&palette.selection_button, &palette.brush_collection, &palette.rect_collection,
                                  &palette.text_button, &palette.delete_button})
        button->setPresent(false);
}

void RCDocSharing::hideSaveButton()
{
    annoToolBar().save_image_button.setPresent(false);
    annoToolBar().new_save_button.setPresent(false);
}

void RCDocSharing::setToolBarVisible(bool visible)
{
    // Told on every change of role: the page bar is the teacher's, so it comes to one who has just been made teacher
    // or presenter and goes from one who no longer is.
    if (!leadsClass())
        dropPageTool();
    else if (docPage > 0)
        showPageTool();

    RCPalette& palette = annoToolBar();
    if (Util::isMobilePlatform()) {
        palette.mobileView(visible);
        if (visible)
            palette.chooseTool(palette.brush_button);
        else
            palette.brush_button.setSelected(false);
        return RCDocSharing::annotationChangeForMobile(!visible);
    }

    if (visible && (leadsClass() || (isZendry() && !config().isInvisible())))
        palette.hostView();
    else
        palette.attendeeView();
    if (!visible)
        palette.buttonMouseOver();
    m_toolBar->updateToolBar();
}

void RCDocSharing::openFile(const QString& pictureType)
{
    if (!Util::isMobilePlatform())
        m_upload->selectFile();
    else if (pictureType == "SELECTIMAGE")
        m_upload->selectImage();
    else if (pictureType == "SELECTCAMERA")
        m_upload->selectCamera();
    else
        send(CANNEL_UPLOAD);
}

void RCDocSharing::loadDocument()
{
    if (m_upload->result())
        send(RCDocSharingEvent::LOAD_DOCUMENT, *m_upload->result());
}

bool RCDocSharing::isUploading() const
{
    return m_upload->isUnderWay();
}

void RCDocSharing::showCameraSelect()
{
    m_showsCameraSelect = true;
    emit changed();
}

void RCDocSharing::hideCameraSelect()
{
    m_showsCameraSelect = false;
    emit changed();
}

void RCDocSharing::destroy()
{
    m_upload->abandon();
    send(CANNEL_UPLOAD);
}

void RCDocSharing::prepareForQuit()
{
    m_upload->abandon();
    annoToolBar().unlisten(this);
    m_toolBar->unlisten(this);
    if (m_holdsReplay)
        resumeReplay();
}

void RCDocSharing::addedToStage()
{
    // Page Up and Page Down work wherever the focus is, unless the control there moves by pages itself, as the lines
    // of a message being written or a list do: there the keys are that control's, and turn nothing for the class.
    m_keySource = qobject_cast<Stage*>(window());
    if (m_keySource)
        m_keySource->listen(Stage::PAGE_KEY, this, [this](int key) {
            // Lines of text pass the keys on from their first or last line, where the writer still means them. Text
            // that is only read, as a message picked out of the chat, never uses them.
            const QQuickItem* focus = m_keySource->activeFocusItem();
            if (focus && focus->inherits("QQuickTextEdit") && !focus->property("readOnly").toBool())
                return;
            if (isVisible() && DocToolBar::mayNavigate())
                execute(key == Qt::Key_PageUp ? DocToolBar::PreviousPage : DocToolBar::NextPage);
        });
    showPageTool();
}

void RCDocSharing::removedFromStage()
{
    if (m_keySource)
        m_keySource->unlisten(Stage::PAGE_KEY, this);
    dropPageTool();
}

void RCDocSharing::dropPageTool()
{
    if (RCDocTool* tool = std::exchange(m_pageTool, nullptr)) {
        tool->discard();
        emit changed();
    }
}

void RCDocSharing::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    RCSharingBase::geometryChange(geometry, previous);
    m_toolBar->setDocumentWidth(width());
    if (docPage > 0)
        showPageTool();
}

} // namespace mirvala
