// The conference entity's table of tabs and class-wide rows, and its commands.
#include "meeting/entities/RCConferenceApe.h"

#include "foundation/Config.h"
#include "meeting/values/Commands.h"

namespace mirvala {

using namespace RCApeEvent;
using namespace RCConst_E;

namespace {

// Ties the fixed id of one row in the conference table to the topics raised when that row is
// written and when it is deleted.
struct ClassWideRow {
    qint32 id;
    Topic<OwnedRow> written;
    Topic<qint32> deleted;
};

// A row whose id is listed here is class-wide, and a row with any other id in the same table is a
// tab. The table callbacks ask this list first, so a tab must not be given one of these ids: its
// changes would be raised as those of a poll, vote, recording or live action.
constexpr ClassWideRow CLASS_WIDE_ROWS[] = {
    {POLL_OBJ_TABLE_ID, E_POLL_DELIVER, E_POLL_TERMINATE},
    {VOTE_OBJ_TABLE_ID, E_VOTE_PUBLISH, E_VOTE_STOP},
    {RECORD_OBJ_TABLE_ID, E_RECORD_START, E_RECORD_STOP},
    {SHAMLIVE_OBJ_TABLE_ID, E_SHAMLIVE_ACTION, E_SHAMLIVE_UNACTION},
};

/// Null for a tab.
const ClassWideRow* findClassWideRow(qint32 rowId)
{
    // The result points into the constant list above, so it stays valid for the whole run and may
    // be kept.
    const auto found = std::ranges::find(CLASS_WIDE_ROWS, rowId, &ClassWideRow::id);
    return found == std::end(CLASS_WIDE_ROWS) ? nullptr : found;
}

} // namespace

QByteArray RCConferenceApe::tab_bar_row(const QString& text)
{
    return ByteWriter().utf(text).data();
}

void RCConferenceApe::new_tab_bar_item(qint32 tabId, const QString& text)
{
    // The row is encoded before the call is made, so a text that is too long throws before
    // anything is sent.
    _insert_table_item(CONFERENCE_OBJ_TABLE_ID, tabId, tab_bar_row(text), false);
}

void RCConferenceApe::switch_tab_bar_item(qint32 tabId, const QString& text)
{
    _update_table_item(CONFERENCE_OBJ_TABLE_ID, tabId, tab_bar_row(text), false);
}

void RCConferenceApe::delete_tab_bar_item(qint32 tabId)
{
    _delete_table_item(CONFERENCE_OBJ_TABLE_ID, tabId);
}

void RCConferenceApe::insert_voting_poll(const RCVotingPollRecordPdu& poll)
{
    writeClassRow(POLL_OBJ_TABLE_ID, encodePdu(poll));
}

void RCConferenceApe::delete_voting_poll()
{
    deleteClassRow(POLL_OBJ_TABLE_ID);
}

void RCConferenceApe::insert_vote_publish(const RCVoteQuestionPdu& question)
{
    writeClassRow(VOTE_OBJ_TABLE_ID, encodePdu(question));
}

void RCConferenceApe::delete_vote_new()
{
    deleteClassRow(VOTE_OBJ_TABLE_ID);
}

void RCConferenceApe::insert_record_start(const RCRecordActionInfoPdu& recording)
{
    writeClassRow(RECORD_OBJ_TABLE_ID, encodePdu(recording));
}

void RCConferenceApe::insert_shamLive_action(const RCShamLiveActionInfoPdu& action)
{
    writeClassRow(SHAMLIVE_OBJ_TABLE_ID, encodePdu(action));
}

void RCConferenceApe::update_shamLive_action(const RCShamLiveActionInfoPdu& action)
{
    // `true` sends the row as an update instead of an insert; the bookkeeping of own deletions is
    // the same for both.
    writeClassRow(SHAMLIVE_OBJ_TABLE_ID, encodePdu(action), true);
}

void RCConferenceApe::delete_shamLive_action()
{
    deleteClassRow(SHAMLIVE_OBJ_TABLE_ID);
}

void RCConferenceApe::rewrite_class_row(qint32 rowId, const QByteArray& bytes)
{
    // An id that is not in the list is dropped without a word, so a tab cannot be overwritten by
    // this route.
    if (findClassWideRow(rowId))
        writeClassRow(rowId, bytes);
}

void RCConferenceApe::deleteClassRow(qint32 rowId)
{
    // Only a deletion that was really sent is counted. If a failed one were counted, nothing would
    // come back for it, and a later deletion could be mistaken for it and ignored.
    if (_delete_table_item(CONFERENCE_OBJ_TABLE_ID, rowId) != R_OK)
        return;
    OwnDeletions& deletions = m_ownDeletions[rowId];
    ++deletions.awaited;
    // The deletion is now the newest thing this node did to the row, so it has to be obeyed when
    // it returns, even if a write went out before it.
    deletions.writtenSince = false;
}

void RCConferenceApe::writeClassRow(qint32 rowId, const QByteArray& bytes, bool asUpdate)
{
    const RCResult_E sent = asUpdate ? _update_table_item(CONFERENCE_OBJ_TABLE_ID, rowId, bytes)
                                     : _insert_table_item(CONFERENCE_OBJ_TABLE_ID, rowId, bytes);
    // The write matters only while an own deletion is still on its way. After delete and write,
    // `awaited` is 1 and `writtenSince` is true, so the returning deletion is skipped. A row that
    // this node never deleted has no entry, and `find` does not create one. A write that failed
    // changes nothing here.
    if (const auto deletions = m_ownDeletions.find(rowId); sent == R_OK && deletions != m_ownDeletions.end())
        deletions->writtenSince = deletions->awaited > 0;
}

// The server hands a node's writes back in the order in which it took them: while one of its own deletions is on its
// way back, a deletion that comes was taken before what this node wrote since, which the server now holds.
bool RCConferenceApe::isOutrunOwnDeletion(qint32 rowId)
{
    const auto deletions = m_ownDeletions.find(rowId);
    if (deletions == m_ownDeletions.end() || deletions->awaited == 0)
        return false;
    // Each deletion that comes uses up one awaited deletion, whatever the answer. After delete,
    // delete, write, the count is 2: the first two deletions to come are skipped, and a third
    // finds the count at 0 and is taken as real.
    --deletions->awaited;
    return deletions->writtenSince;
}

bool RCConferenceApe::holds_own_class_row(qint32 rowId) const
{
    const auto held = m_classRows.constFind(rowId);
    return held != m_classRows.cend() && (held->owner == m_self->nodeId || m_earlierIds.contains(held->owner));
}

bool RCConferenceApe::holds_own_class_row_otherwise(qint32 rowId, const QByteArray& bytes) const
{
    // The ownership test comes first, so a row that is missing or another node's gives false and
    // its bytes are not compared.
    return holds_own_class_row(rowId) && m_classRows.value(rowId).bytes != bytes;
}

void RCConferenceApe::missed_class_row_delete(qint32 rowId)
{
    const ClassWideRow* classWide = findClassWideRow(rowId);
    // If the row is there again, its deletion must not be raised, since listeners would end
    // something that the server holds.
    if (!classWide || m_classRows.contains(rowId))
        return;
    log.info(QString("missed_class_row_delete, row %1 was deleted while the link was down").arg(rowId));
    _notify(classWide->deleted, rowId);
}

void RCConferenceApe::missed_class_row_rewrite(const OwnedRow& row)
{
    const ClassWideRow* classWide = findClassWideRow(row.rowId);
    const auto held = m_classRows.constFind(row.rowId);
    // The row must still be held under the writer that the caller names. If it has gone or passed
    // to another writer since, `row` is out of date and raising it would announce something that
    // no longer stands.
    if (!classWide || held == m_classRows.cend() || held->owner != row.owner)
        return;
    log.info(
        QString("missed_class_row_rewrite, row %1 was ended and written again while the link was down").arg(row.rowId));
    // The deletion goes first, so that listeners end the old row before they hear of the new one;
    // the other way round, they would end the new one.
    _notify(classWide->deleted, row.rowId);
    _notify(classWide->written, row);
}

void RCConferenceApe::missed_tab_delete(qint32 tabId)
{
    // This set is filled only until the node has initialized, so a tab opened later in this join
    // does not hold the deletion back.
    if (findClassWideRow(tabId) || m_tabsAtJoin.contains(tabId))
        return;
    log.info(QString("missed_tab_delete, tab %1 was closed while the link was down").arg(tabId));
    _notify(E_TABBAR_DELETE, tabId);
}

void RCConferenceApe::_on_table_insert(qint32, qint32 owner, qint32 rowId, const QByteArray& bytes)
{
    // Insert and update differ only in the topic used for a tab. A class-wide row raises its one
    // `written` topic for both.
    raiseRow(E_TABBAR_NEW, {owner, rowId, bytes});
}

void RCConferenceApe::_on_table_update(qint32, qint32 owner, qint32 rowId, const QByteArray& bytes)
{
    raiseRow(E_TABBAR_UPDATE, {owner, rowId, bytes});
}

void RCConferenceApe::_on_table_delete(qint32, qint32 rowId)
{
    const ClassWideRow* classWide = findClassWideRow(rowId);
    // The check also counts the deletion off, so it must run just once for each one that comes.
    // Testing `classWide` first keeps tabs out of that count.
    if (classWide && isOutrunOwnDeletion(rowId)) {
        log.info(QString("_on_table_delete, row %1 was written again after this deletion").arg(rowId));
        return;
    }
    // The row is forgotten before the event is raised, so a listener that asks `holds_class_row`
    // is already told no.
    if (classWide)
        m_classRows.remove(rowId);
    _notify(classWide ? classWide->deleted : E_TABBAR_DELETE, rowId);
}

void RCConferenceApe::raiseRow(Topic<TabRow> tabEvent, const OwnedRow& row)
{
    const ClassWideRow* classWide = findClassWideRow(row.rowId);
    if (!classWide) {
        // Until this node has initialized, the tabs that come belong to the rows that began this
        // join; `missed_tab_delete` relies on this set later.
        if (!m_initialized)
            m_tabsAtJoin.insert(row.rowId);
        return _notify(tabEvent, {row.rowId, row.bytes});
    }
    // The row is recorded whoever wrote it, before the writer is looked at: the
    // `holds_own_class_row` checks need this program's own rows too, although no event is raised
    // for those.
    m_classRows.insert(row.rowId, row);
    // A new link finds the rows that this program wrote before under the node id of its earlier link.
    if (row.owner != m_self->nodeId && !m_earlierIds.contains(row.owner))
        _notify(classWide->written, row);
}

void RCConferenceApe::commit_voting_poll(const RCVotingPollRecordPdu& poll)
{
    _send_data(RCPDU_VOTING_POLL_RECORD, CONFERENCE_CHANNEL_ID, true, DP_TOP, encodePdu(poll), config().hostID);
}

void RCConferenceApe::send_notify(const RCConferenceNotify_T& command)
{
    const auto message = RCPduPackage::create_send_conference_data_request_pdu(command._initiator, command._peer,
                                                                               command._is_public, command._data);
    _uniform_send_data(RCPDU_CONFERENCE_SEND_DATA_REQUEST, CONFERENCE_CHANNEL_ID, true, DP_HIGH, encodePdu(message));
}

void RCConferenceApe::onMessage(const RCSendDataPdu& envelope)
{
    // A poll answer is passed on undecoded, together with the node id from its envelope. Messages
    // of other subtypes are dropped.
    if (envelope.subType == RCPDU_CONFERENCE_SEND_DATA_REQUEST)
        receiveCommand(envelope);
    else if (envelope.subType == RCPDU_VOTING_POLL_RECORD)
        _notify(E_POLL_COMMIT, {envelope.data, envelope.initiator});
}

// The sender is judged now and not when the command is obeyed: the event may be held back for seconds, and a host who
// closes the class has left the roster by then.
void RCConferenceApe::receiveCommand(const RCSendDataPdu& envelope)
{
    const auto message = decodePdu<RCConferenceSendDataRequestPdu>(envelope.data);
    const RCConferenceNotify_T command{senderOf(envelope, message.initiator), message.peer, message.isPublic,
                                       message.userData};

    // The role is looked up by the envelope's initiator, not by the one written inside the
    // message. A sender or peer that is not in the roster counts as `NR_GUEST`.
    const NodeRecord sender = m_roster.find(envelope.initiator);
    const NodeRecord peer = m_roster.find(message.peer);
    if (mayGiveCommand(command, envelope.initiator, sender ? sender->role : NR_GUEST, peer ? peer->role : NR_GUEST))
        _notify(E_CONFERENCE_NOTIFY, {envelope.sessionId, envelope.channelId, command});
    else
        log.info(QString("Ignored a command that node %1 may not give").arg(envelope.initiator));
}

} // namespace mirvala
