/*
 * Tries up to three players for one presentation and exchanges its position with the class as a
 * timestamp in the document record. A load error of the first or second player moves m_player on
 * to the next; the one that becomes available puts its item into the view and sets m_isReady,
 * before which nothing is sent. An ordinary update is applied at once when a player is ready, and
 * is otherwise held for m_laterTimer.
 */
#include "classroom/documents/mediators/SwfViewerMediator.h"

#include "classroom/documents/presentation/RCSwfView.h"
#include "foundation/Config.h"
#include "meeting/entities/RCDocSharingApe.h"
#include "runtime/Bytes.h"
#include "runtime/Texts.h"

#include <QScopedValueRollback>

namespace mirvala {

using namespace RCDocSharingEvent;

SwfViewerMediator::SwfViewerMediator(int tabID, RCSwfView& view)
    : DocViewerMediator(preName, tabID, DocType::DOC_TYPE_SWF, "SwfViewerMediator"), m_view(&view),
      m_laterTimer(500ms, Timer::Once, [this] {
          if (!m_laterTimestamp.isEmpty())
              applyTimestamp(m_laterTimestamp);
      })
{
    // These read m_player when the event arrives, so they reach the current player after a
    // fallback too.
    view.listen(RCSwfView::NEXT_STEP, this, [this] { m_player->iNextStep(); });
    view.listen(RCSwfView::PREVIOUS_PAGE, this, [this] { m_player->iPreviousPage(); });
    view.listen(GOTO_PAGE, this, [this](int index) { m_player->iGotoPage(index); });
    view.listen(RCSwfView::SYNC_Timestamp, this, &SwfViewerMediator::sendTimestamp);

    listenTo(m_version6);
    listenTo(m_version5);
    listenTo(m_plain);
}

void SwfViewerMediator::listenTo(IRCSwfPlayer& player)
{
    player.listen(PROGRESS, m_view.data(), &RCSwfView::onDocumentLoading);
    player.listen(VELMORA6_LOAD_ERROR, this, [this] { fallBackTo(m_version5); });
    player.listen(VELMORA5_LOAD_ERROR, this, [this] { fallBackTo(m_plain); });
    player.listen(IO_ERROR, this, [this] { m_view->send(IRCDocView::PROBLEM, localized("docLoadFailed")); });
    player.listen(CONTENT_ERROR, this, &SwfViewerMediator::onContentError);
    player.listen(PLAYER_AVAILABLE, this, &SwfViewerMediator::onPlayerAvailable);
    player.listen(STEP_CHANGED, this, &SwfViewerMediator::sendTimestamp);
    player.listen(PAGE_CHANGED, this, [this](int index) {
        // The player counts pages from 0 and the view from 1, so index 4 becomes page 5.
        m_view->_curPage = index + 1;
        m_view->onCurrPageChanged();
    });
}

void SwfViewerMediator::load(const QString& url)
{
    docData.uri = url;
    m_player->iLoad(url);
}

void SwfViewerMediator::fallBackTo(IRCSwfPlayer& player)
{
    // The exchange hands back the old player for its release, and m_player already names its
    // successor.
    std::exchange(m_player, &player)->iRelease();
    m_player->iLoad(docData.uri);
}

void SwfViewerMediator::onPlayerAvailable()
{
    m_view->addElement(m_player->iGetPlayer());
    m_view->_numPages = m_player->iGetNumPages();
    m_view->onDocumentLoaded();
    // Set after the view has its item and page count, so step changes reported before this point
    // send nothing.
    m_isReady = true;
    m_laterTimer.restart();
}

void SwfViewerMediator::onContentError(const QString& reason)
{
    if (!reason.isEmpty())
        m_log.error("The presentation cannot be shown: " + reason);
    // The plain player reports an empty reason whenever a frame has rendered; it goes on as an
    // empty problem text and is not logged.
    m_view->send(IRCDocView::PROBLEM, reason.isEmpty() ? "" : localized("docCannotShow"));
}

void SwfViewerMediator::sendTimestamp()
{
    // Answering a received position with itself would let two quick steps chase each other for ever.
    if (!m_syncs || !m_isReady || m_isFollowing)
        return;
    docData.status = ByteWriter().utf(m_player->iGetTimeStamp().value_or("")).data();
    docData.pageNum = m_player->iGetNumPages();
    docData.curPageNo = m_view->_curPage;
    sendRecord(RCDocSharingApe::NT_DOC_UPDATE, true);
}

void SwfViewerMediator::applyTimestamp(const OptionalText& timestamp)
{
    // Covers the step changes that the player reports before iSyncTimeStamp returns; sendTimestamp
    // drops those.
    const QScopedValueRollback following(m_isFollowing, true);
    m_player->iSyncTimeStamp(timestamp);
    // Otherwise the timer could still put an older, held position over the one just applied.
    m_laterTimestamp.clear();
}

void SwfViewerMediator::onMessage(const QString& kind, const RCDocData_T& record)
{
    const bool isLater = kind == RCDocSharingApe::NT_DOC_LATER_UPDATE;
    if (!isLater && kind != RCDocSharingApe::NT_DOC_UPDATE)
        return m_log.error("onMessage, unknown kind " + kind);
    // A later update is accepted without comparing id and type, while an ordinary one must match
    // this document.
    if (record.status.isEmpty() || (!isLater && (record.id != docData.id || record.type != docData.type)))
        return;

    m_hostTimestamp = ByteReader(record.status).utf();
    if (m_isReady && !isLater)
        applyTimestamp(m_hostTimestamp);
    else
        m_laterTimestamp = *m_hostTimestamp;
}

void SwfViewerMediator::syncWithHost()
{
    if (m_isReady)
        applyTimestamp(m_hostTimestamp);
}

void SwfViewerMediator::disable(bool off)
{
    // Enabling always unlocks the pages, but disabling locks them only for a normal user without
    // the page navigation privilege.
    m_syncs = !off;
    if (!off || (config().isNormal() && !config().pageNaviUserPrivilege))
        m_player->iDisablePage(off);
}

void SwfViewerMediator::Release()
{
    // Stopped first, so that no held timestamp reaches a released player.
    m_laterTimer.stop();
    m_player->iRelease();
    if (m_view)
        m_view->prepareForQuit();
}

} // namespace mirvala
