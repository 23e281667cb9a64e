/*
 * Keeps two collections of document entries, the user's own and the class's, and shows either one
 * as a paged list beside an upload view with progress text. Choosing a tab copies a collection
 * into a new list, which builds a row view for each entry of the current page. An open request
 * climbs from row to list to picker, and each level raises it again for its own listeners. Upload
 * progress, additions and refusals come in through the picker's methods and change the collections
 * or the upload view.
 */
#include "desktop/zendry/RCDocument.h"

#include "classroom/documents/RCDocSharing.h"
#include "classroom/sharing/RCDocumentEvent.h"
#include "classroom/sharing/RCMainFrameEvent.h"
#include "classroom/sharing/RCSharingGroupBase.h"
#include "meeting/facade/Notifications.h"
#include "runtime/Texts.h"
#include "toolkit/effects/UIEffects.h"

namespace mirvala {

DocumentEntry DocumentEntry::of(RCSharingBase& view)
{
    DocumentEntry entry{.doc = &view, .tabID = QString::number(view.tabID())};
    // A view of another kind keeps the defaults: empty name and date, size 0, page 0.
    if (const auto* document = qobject_cast<RCDocSharing*>(&view)) {
        entry.docName = document->docName;
        entry.docSize = document->docSize;
        entry.docPage = document->docPage;
        entry.docUploadDate = document->docUploadDate;
    }
    return entry;
}

QString DocumentEntry::sizeText() const
{
    // The double comes before the divisions, so fractions survive: 1572864 bytes give 1.50M, and
    // 5000 bytes give 0.00M.
    return QString::number(double(docSize) / 1024 / 1024, 'f', 2) + 'M';
}

void RCDocumentItem::open()
{
    send(RCDocumentEvent::OPEN_DOCUMENT, m_entry.doc.data());
}

// ---- The list ----

void RCDocumentList::createDocList()
{
    // Clears the old rows and announces it even when the collection is empty, since the second
    // showRows is then skipped.
    showRows(0, 0);
    m_currentPage = 1;
    m_docCount = int(m_docArrayList.size());
    // Rounds up: 11 entries make 11 / 5 = 2 full pages and one more for the remainder, so 3. No
    // entries make 0 pages, and nextPage then stops at once.
    m_pageCount = m_docCount / ROWS_PER_PAGE + (m_docCount % ROWS_PER_PAGE > 0 ? 1 : 0);
    if (m_docCount > 0)
        showRows(0, ROWS_PER_PAGE);
}

void RCDocumentList::nextPage()
{
    if (m_currentPage >= m_pageCount)
        return;
    ++m_currentPage;
    // With 7 entries, page 2 asks for indexes 5 up to but not including min(10, 7) = 7.
    showRows((m_currentPage - 1) * ROWS_PER_PAGE, std::min(m_currentPage * ROWS_PER_PAGE, m_docCount));
}

void RCDocumentList::prePage()
{
    if (m_currentPage <= 1)
        return;
    --m_currentPage;
    // No cap by the count is needed here, because a page before another one is always full.
    showRows((m_currentPage - 1) * ROWS_PER_PAGE, m_currentPage * ROWS_PER_PAGE);
}

void RCDocumentList::showRows(int from, int to)
{
    // m_items is emptied before the first discard, so rows() never returns a row that is being
    // discarded.
    for (RCDocumentItem* item : std::exchange(m_items, {}))
        item->discard();
    for (int index = from; index < to && index < m_docArrayList.size(); ++index) {
        auto* item = makeView<RCDocumentItem>(this, m_docArrayList[index]);
        item->setObjectName("documentItem");
        item->listen(RCDocumentEvent::OPEN_DOCUMENT, this,
                     [this](RCSharingBase* doc) { send(RCDocumentEvent::OPEN_DOCUMENT, doc); });
        m_items << item;
    }
    emit rowsChanged();
}

QVariantList RCDocumentList::rows() const
{
    QVariantList rows;
    for (RCDocumentItem* item : m_items)
        rows << QVariant::fromValue<QObject*>(item);
    return rows;
}

void RCDocumentUpload::chooseFile()
{
    send(RCMainFrameEvent::OPEN_DOCUMENT, {});
}

// ---- The picker ----

RCDocument::RCDocument() : m_upload(makeView<RCDocumentUpload>(this))
{
    setObjectName("documentPicker");
    setTitle(localized("ZendryOpenFile"));
    m_upload->setObjectName("documentUpload");
    m_upload->listen(RCMainFrameEvent::OPEN_DOCUMENT, this, [this] { send(RCMainFrameEvent::OPEN_DOCUMENT, {}); });
}

void RCDocument::addedToStage()
{
    RCPopupBase::addedToStage();
    UIEffects::fadeEffect(this, 0, 1, FADE_IN);
}

void RCDocument::chooseTab(const QString& viewKind)
{
    m_viewKind = viewKind;
    dropList();
    if (viewKind == MYDOC_VIEW || viewKind == SYSDOC_VIEW) {
        m_list = makeView<RCDocumentList>(this);
        m_list->setObjectName("documentList");
        // The entries must be set before createDocList, which takes its counts from them.
        m_list->setDocArrayList(viewKind == MYDOC_VIEW ? m_myFiles : m_systemFiles);
        m_list->createDocList();
        m_list->listen(RCDocumentEvent::OPEN_DOCUMENT, this, [this](RCSharingBase* doc) {
            close();
            send(RCDocumentEvent::OPEN_DOCUMENT, doc);
        });
    }
    emit contentChanged();
}

void RCDocument::dropList()
{
    if (m_list)
        std::exchange(m_list, nullptr)->discard();
}

void RCDocument::showDocProcess(int process, const QString& kind)
{
    if (m_viewKind != UPLOAD_VIEW)
        return;
    // An unknown kind still shows the progress, with the previous text.
    m_progressShown = true;
    const QString number = QString::number(process) + '%';
    if (kind == nameOf(RCDocumentEvent::UPLOAD_PROCESS)) {
        m_progressText = localized("DocSharingUpProgressingZendry") + number;
    } else if (kind == RCDocumentEvent::SERVER_PROCESSING) {
        m_progressText = localized("DocSharingProcessingZendry") + number;
    } else if (kind == RCDocumentEvent::LOAD_PROCESSING) {
        m_progressText = localized("DocSharingLoadProcessingZendry") + number;
        // Only the loading stage ends the progress at 100; the other two leave their text
        // standing.
        if (process >= 100)
            return showUploadControlView();
    }
    emit contentChanged();
}

// A list that the user is reading stays: the upload view takes the content area only under the upload tab.
void RCDocument::showUploadControlView()
{
    m_progressShown = false;
    if (m_viewKind == UPLOAD_VIEW)
        dropList();
    emit contentChanged();
}

void RCDocument::hideDocProcess()
{
    // The tab is switched first, because showUploadControlView drops the list only under the
    // upload tab.
    m_viewKind = UPLOAD_VIEW;
    showUploadControlView();
}

// A document of this client's is listed once, and never beside the same one of the class's.
void RCDocument::addDocument(RCSharingBase* doc, const QString& kind)
{
    // Runs before the null check, so a call without a document still ends the progress display.
    showUploadControlView();
    if (!doc)
        return;
    DocumentEntry entry = DocumentEntry::of(*doc);
    if (kind != DOC_TYPE_MY) {
        // A class's file that was shown before the class's list came is no longer counted among the user's.
        m_myFiles.removeIf([&entry](const DocumentEntry& each) { return each.tabID == entry.tabID; });
        m_systemFiles << entry;
        return;
    }
    const auto listed = [&](const QList<DocumentEntry>& files) {
        return std::ranges::any_of(files, [&](const DocumentEntry& each) { return each.tabID == entry.tabID; });
    };
    if (listed(m_myFiles) || listed(m_systemFiles))
        return;
    m_myFiles << entry;
    // The server's verdict on an upload comes after the upload itself: a refused file leaves the list.
    doc->listen(RCDocumentEvent::UPLOAD_ERROR, this, [this, doc] { dropRefused(doc); });
}

void RCDocument::dropRefused(RCSharingBase* doc)
{
    m_myFiles.removeIf([doc](const DocumentEntry& each) { return each.doc == doc; });
}

void RCDocument::release(const RCSharingGroupBase* documents)
{
    for (const QList<DocumentEntry>* files : {&m_myFiles, &m_systemFiles}) {
        for (const DocumentEntry& entry : *files) {
            // The pointer is null once a view has been destroyed elsewhere. Without a document
            // group every remaining listed view is discarded.
            if (entry.doc && !(documents && documents->containsID(entry.doc->tabID())))
                entry.doc->discard();
        }
    }
}

} // namespace mirvala
