#include "meeting/proxies/ClassRequests.h"

#include "foundation/Config.h"
#include "meeting/entities/RCWhiteBoardApe.h"
#include "meeting/facade/Notifications.h"
#include "meeting/proxies/UserListProxy.h"
#include "meeting/record/RecordData.h"

namespace mirvala {
namespace {

constexpr int FILL_IN_CARD = 2;
constexpr qsizetype MAX_ARGUMENT_BYTES = 0xFFFF;

bool isRecording()
{
    return config().enableRecord;
}

/// The longest run of whole characters of the UTF-8 that a 16-bit byte count can hold.
QByteArray fitting(const QByteArray& bytes)
{
    qsizetype size = std::min(bytes.size(), MAX_ARGUMENT_BYTES);
    while (size < bytes.size() && (bytes[size] & 0xC0) == 0x80)
        --size;
    return bytes.first(size);
}

} // namespace

ClassRequests::ClassRequests(Dispatcher& notifications, MeetingConnection& connection)
    : m_notifications(notifications), m_connection(connection)
{
    m_notifications.listen(notify::SOCKET_DOWN, this, [this] { m_ownRows.linkGoesDown(); });
}

const ClassEntities* ClassRequests::entities() const
{
    return m_connection.isReady() ? &m_connection.entities() : nullptr;
}

void ClassRequests::sendRecordData(const amf::Object& object)
{
    m_notifications.send(notify::RECORD_DATA, object);
}

// Commands

// Some commands carry the addressee's name, which nobody reads and which a participant chooses herself, at any length:
// cut to what the text can hold, her hand still goes down.
void ClassRequests::SendCMDRequest(int peer, RCNotifyType_E code, const QString& argument)
{
    if (code == NT_AUTHORIZE && entities())
        noteAuthority(peer, argument);
    const QByteArray whole = argument.toUtf8();
    const QByteArray text = fitting(whole);
    if (text.size() < whole.size())
        m_log.warn(QString("SendCMDRequest, the argument of command %1 is cut to fit").arg(code));
    sendCommand(peer, ByteWriter().i32(code).u16(quint16(text.size())).bytes(text).data());
}

// A command to a node whose link is dead, though neither end knows it yet, is lost with that link, and the node comes
// back under a new id announcing the role that it still believes it holds. The role was taken from the user, so it is
// taken from the new node too; one that steps down, or is given rights again, ends that.
void ClassRequests::noteAuthority(int peer, const QString& authority)
{
    const NodeRecord member = m_connection.entities().conference->get_node_info(peer);
    if (!member || UserListProxy::isGuest(member->userId))
        return;
    if (toInt32(authority) == 0)
        m_rolesTaken[*member->userId] = peer;
    else
        m_rolesTaken.erase(*member->userId);
}

void ClassRequests::holdRoleTaken(const RCNodeInfoRecordPdu& member)
{
    if (UserListProxy::isGuest(member.userId))
        return;
    const auto taken = m_rolesTaken.find(*member.userId);
    if (taken == m_rolesTaken.end())
        return;
    if (member.role != NR_SLAVE) {
        m_rolesTaken.erase(taken);
    } else if (member.nodeId != taken->second) {
        m_log.info(QString("the presenter role taken from node %1 comes back with node %2: taken again")
                       .arg(taken->second)
                       .arg(member.nodeId));
        taken->second = member.nodeId;
        sendCommand(member.nodeId, ByteWriter().i32(NT_AUTHORIZE).utf("0").data());
    }
}

bool ClassRequests::SendSubmitVoteRequest(int peer, RCNotifyType_E code, const RCVoteQuestionPdu& question)
{
    if (!entities())
        return false;
    amf::Array answers;
    for (const QString& answer : question.answers)
        answers.push_back(question.questionType == FILL_IN_CARD ? amf::Value(answer) : amf::Value(toInt32(answer)));
    const QByteArray command = ByteWriter().i32(code).bytes(amf::encode3(answers)).data();
    sendCommand(peer, command);
    if (code == NT_VOTE_SUBMIT && peer == 0 && m_voteAsked) {
        const qint32 self = m_connection.conference().node_id();
        m_answerOnItsWay = AnswerOnItsWay{command, *m_voteAsked, self, m_voteWriter};
        if (!UserListProxy::isGuest(config().hostUserID))
            m_answerGiven =
                AnswerGiven{command, *m_voteAsked, self, config().hostID, *config().hostUserID, m_voteWriter};
    }
    return true;
}

void ClassRequests::noteVoteAsked(const QByteArray& row, qint32 writer)
{
    if (m_answerOnItsWay && m_answerOnItsWay->vote != row)
        m_answerOnItsWay.reset();
    if (m_answerGiven && m_answerGiven->vote != row)
        m_answerGiven.reset();
    noteAskedAgainWhileAway(RCConst_E::VOTE_OBJ_TABLE_ID, m_voteAsked, m_voteWriter, row, writer);
    m_voteAsked = row;
    m_voteWriter = writer;
    // A row that begins a join comes before the join is complete, which sends it then.
    if (const auto* joined = entities(); joined && joined->conference->conf_inited()) {
        answerAgainIfLost();
        answerAgainToHostBack();
    }
}

// Every node hears the commands of the class, its own included; an answer sent under an earlier node id that never
// came back was lost with that link, since the class hands commands back in the order they reach it.
void ClassRequests::answerAgainIfLost()
{
    const auto* joined = entities();
    const qint32 self = m_connection.conference().node_id();
    if (!joined || !m_answerOnItsWay || m_answerOnItsWay->sentAs == self || m_voteAsked != m_answerOnItsWay->vote ||
        !joined->conference->holds_class_row(RCConst_E::VOTE_OBJ_TABLE_ID))
        return;
    if (!stillAsked(m_answerOnItsWay->writer, m_voteWriter)) {
        m_answerOnItsWay.reset();
        return;
    }
    m_log.info("answerAgainIfLost, the answer to the running vote was lost with the link: sent again");
    m_answerOnItsWay->sentAs = self;
    if (m_answerGiven) {
        m_answerGiven->sentAs = self;
        m_answerGiven->sentTo = config().hostID;
    }
    sendCommand(0, m_answerOnItsWay->command);
}

// The class hands the answer back to its sender, which tells nothing of whether the host's node, whose link may have
// died unnoticed, took it. He is back under another node: it goes out again, and takes the place of the one he has.
void ClassRequests::answerAgainToHostBack()
{
    const auto* joined = entities();
    const qint32 host = config().hostID;
    const qint32 self = m_connection.conference().node_id();
    if (!joined || !m_answerGiven || host <= 0 || host == m_answerGiven->sentTo || host == self ||
        config().hostUserID != m_answerGiven->host || m_voteAsked != m_answerGiven->vote ||
        !joined->conference->holds_class_row(RCConst_E::VOTE_OBJ_TABLE_ID))
        return;
    if (!sendsAgainAs(m_answerGiven->sentAs)) {
        m_answerGiven.reset();
        return;
    }
    if (!stillAsked(m_answerGiven->writer, m_voteWriter)) {
        m_answerGiven.reset();
        return;
    }
    m_log.info("answerAgainToHostBack, the answer to the running vote may have been lost with the host's link: sent "
               "again");
    m_answerGiven->sentTo = host;
    sendCommand(0, m_answerGiven->command);
}

// The same card asked again, or the same quiz run again, by a host back under a new node while this node was away,
// begins the join with the bytes that it knew: only its writer tells the end that it missed. Which it was is judged
// once the join is complete, and the server is known to have kept the class's rows.
void ClassRequests::noteAskedAgainWhileAway(qint32 rowId, const std::optional<QByteArray>& askedBefore,
                                            qint32 writerBefore, const QByteArray& row, qint32 writer)
{
    const auto* joined = entities();
    if (joined && joined->conference->conf_inited())
        return;
    if (askedBefore == row && writerBefore != 0 && writerBefore != writer)
        m_askedAgainWhileAway.insert(rowId);
    else
        m_askedAgainWhileAway.erase(rowId);
}

// The next question on the same card, or the same quiz run again, holds the same bytes as the one answered: a row
// written by another node since is another vote or quiz, which the answer must not count in. The one exception is a
// server that lost the class's rows, to which the host has written his own back under his new node.
bool ClassRequests::stillAsked(qint32& answeredWriter, qint32 writerNow) const
{
    if (answeredWriter == writerNow)
        return true;
    if (m_ownRows.serverLostRows() != true)
        return false;
    answeredWriter = writerNow;
    return true;
}

// The host counts a participant with an account once by her account, and a guest, whom many share, by her node: a
// guest's second copy takes the place of the first only from the node that sent it.
bool ClassRequests::sendsAgainAs(qint32 sentAs) const
{
    return !UserListProxy::isGuest(config().userID) || sentAs == m_connection.conference().node_id();
}

void ClassRequests::sendCommand(int peer, const QByteArray& data)
{
    if (const auto* joined = entities())
        joined->conference->send_notify({m_connection.conference().node_id(), peer, true, data});
}

void ClassRequests::SendSharingControlRequest(bool take)
{
    if (const auto* joined = entities())
        joined->conference->share_control_item(take);
}

// Tabs

void ClassRequests::SendNewTabBarRequest(int tabId, const QString& text)
{
    const auto* joined = entities();
    if (!joined)
        return;
    joined->conference->new_tab_bar_item(tabId, text);
    if (isRecording())
        sendRecordData(RecordData::newTab(tabId, text));
}

void ClassRequests::SendUpdateTabBarRequest(int tabId, const QString& text, bool visible)
{
    const auto* joined = entities();
    if (goesWithClosedTab(RCConst_E::CONFERENCE_OBJ_TABLE_ID, tabId))
        return;
    if (!joined) {
        m_ownRows.notSent({RCConst_E::CONFERENCE_OBJ_TABLE_ID, tabId, RCConferenceApe::tab_bar_row(text)});
        return;
    }
    joined->conference->switch_tab_bar_item(tabId, text);
    if (isRecording() && visible)
        sendRecordData(RecordData::updatedTab(tabId, text, visible));
}

void ClassRequests::SendDeleteTabBarRequest(int tabId)
{
    const auto* joined = entities();
    m_ownRows.closed(tabId);
    m_tabsTakenDown.erase(tabId);
    if (!joined)
        return;
    joined->conference->delete_tab_bar_item(tabId);
    joined->documents->delete_document(tabId);
    joined->media->delete_media(tabId);
    joined->whiteboard->delete_whiteboard(tabId);
    if (isRecording())
        sendRecordData(RecordData::deletedTab(tabId));
}

// Chat

// Not recorded here: the host captures every message as it comes back from the server.
bool ClassRequests::SendChatNotify(const RCChatData_T& message)
{
    const auto* joined = entities();
    if (!joined) {
        m_log.error("SendChatNotify, connect to server down, chat can not send.");
        return false;
    }
    joined->chat->send_text(message);
    return true;
}

void ClassRequests::SendChatRequest(int itemId, const QString& action, const Row& row)
{
    const auto* joined = entities();
    if (!joined)
        return;

    if (action == RCChatApe::NT_CHAT_INSERT)
        joined->chat->insert_item(itemId, row);
    else if (action == RCChatApe::NT_CHAT_UPDATE)
        joined->chat->update_item(itemId, row);
    else if (action == RCChatApe::NT_CHAT_DELETE)
        joined->chat->delete_item(itemId);

    if (isRecording())
        sendRecordData(RecordData::chatRow({action, itemId, row}));
}

// Shared content

void ClassRequests::SendMediaSharingRequest(int tabId, const QString& action, const Row& row, int musicType, bool force)
{
    const auto* joined = entities();
    if (goesWithClosedTab(RCConst_E::MEDIA_OBJ_TABLE_ID, tabId))
        return;
    if (!joined) {
        // A pause, a seek or a place chosen while the link is down: a server that comes back without the class's rows
        // gets it in place of the older record that this node wrote before, which would set the medium going again.
        if (action == RCMediaSharingApe::NT_MEDIA_UPDATE && tabId >= 0)
            m_ownRows.notSent({RCConst_E::MEDIA_OBJ_TABLE_ID, tabId, row});
        return;
    }

    if (action == RCMediaSharingApe::NT_MEDIA_OPEN)
        joined->media->open_media(tabId, row);
    else if (action == RCMediaSharingApe::NT_MEDIA_UPDATE)
        joined->media->update_show(tabId, row);
    else if (action == RCMediaSharingApe::NT_MEDIA_DELETE)
        joined->media->delete_media(tabId);

    saveMediaSharingRequest(tabId, action, row, musicType, force);
}

void ClassRequests::saveMediaSharingRequest(int tabId, const QString& action, const Row& row, int musicType, bool force)
{
    const bool isMusicUpdate = musicType == BACKGROUND_MUSIC && action == RCMediaSharingApe::NT_MEDIA_UPDATE;
    if (isRecording() && (force || !isMusicUpdate))
        sendRecordData(RecordData::mediaRow({action, tabId, row}, musicType));
}

void ClassRequests::SendDocSharingRequest(int tabId, const QString& action, const Row& row, bool subType,
                                          const Row& h5Row)
{
    const auto* joined = entities();
    if (!joined || goesWithClosedTab(RCConst_E::DOCSHARING_OBJ_TABLE_ID, tabId))
        return;

    if (action == RCDocSharingApe::NT_DOC_OPEN)
        joined->documents->open_document(tabId, row, h5Row);
    else if (action == RCDocSharingApe::NT_DOC_UPDATE)
        joined->documents->update_show(tabId, row, h5Row);
    else if (action == RCDocSharingApe::NT_DOC_DELETE)
        joined->documents->delete_document(tabId);

    if (isRecording()) {
        sendRecordData(RecordData::documentRow({action, tabId, row}, subType, h5Row));
        // The recording needs the annotations of each page that it shows.
        sendWbdAnnotationDrawn();
    }
}

void ClassRequests::dropClosedBoardDrawing(int tabId)
{
    if (const auto* joined = entities())
        joined->whiteboard->delete_whiteboard(tabId);
}

void ClassRequests::dropClosedTab(int tabId)
{
    if (const auto* joined = entities())
        joined->conference->delete_tab_bar_item(tabId);
}

void ClassRequests::releaseHeldDrawing(const QString& row)
{
    if (const auto* joined = entities())
        joined->whiteboard->release_held_drawing(toInt32(row));
}

void ClassRequests::SendWhiteBoardRequest(const QString& tab, int action, const QString& data)
{
    const auto* joined = entities();
    if (goesWithClosedTab(RCConst_E::WHITEBOARD_OBJ_TABLE_ID, toInt32(tab)))
        return;
    if (!joined) {
        // A drawing row holds the whole board or page, so the latest one is all that a server that lost it needs.
        if (action == RCWhiteBoardApe::CHANGE || action == RCWhiteBoardApe::DOC_ANNOTATION)
            m_ownRows.notSent(
                {RCConst_E::WHITEBOARD_OBJ_TABLE_ID, toInt32(tab),
                 packWhiteBoardRow({.tab = tab, .action = action, .initiator = config().nodeID, .data = data})});
        return;
    }

    switch (action) {
    case RCWhiteBoardApe::CHANGE:
    case RCWhiteBoardApe::DOC_ANNOTATION:
        joined->whiteboard->add_action(tab, action, data);
        break;
    case RCWhiteBoardApe::CLOSE:
        joined->whiteboard->delete_whiteboard(toInt32(tab));
        break;
    case RCWhiteBoardApe::LASER_PEN:
        joined->whiteboard->laser_pen(tab, action, data);
        break;
    case RCWhiteBoardApe::OPEN:
        break;
    default:
        m_log.warn(QString("SendWhiteBoardChangeRequest default:%1").arg(action));
    }

    if (!isRecording())
        return;
    if (action == RCWhiteBoardApe::LASER_PEN)
        sendRecordData(RecordData::laserPen(tab, data));
    else if (action == RCWhiteBoardApe::DOC_ANNOTATION)
        sendRecordData(RecordData::annotation(toInt32(tab), data));
    else
        sendRecordData(RecordData::drawing(toInt32(tab), data));
}

void ClassRequests::SendBrowseRequest(const QString& tab, const QString& address)
{
    const auto* joined = entities();
    if (!joined)
        return;
    // A page chooses where it leads, so this length is not the caller's fault.
    if (address.toUtf8().size() > MAX_ADDRESS_BYTES) {
        m_log.error("SendBrowseRequest, the address is too long to share.");
        return;
    }

    const int self = m_connection.conference().node_id();
    joined->web->open_url(tab, address, self);
    if (isRecording())
        sendRecordData(RecordData::webPage(tab, address, self));
}

void ClassRequests::sendWbdAnnotationDrawn()
{
    m_notifications.send(notify::WBD_ANNOTATION_DRAWN);
}

// The class-wide rows

bool ClassRequests::votePublishRequest(const RCVoteQuestionPdu& question)
{
    const auto* joined = entities();
    if (!joined)
        return false;
    joined->conference->insert_vote_publish(question);
    keepClassRow(RCConst_E::VOTE_OBJ_TABLE_ID, encodePdu(question));
    return true;
}

// An end that cannot go out leaves the vote or quiz to be written again at the next join, where it can still be ended:
// a server that lost it meanwhile would otherwise take no end, and its pupils would keep it for good.
bool ClassRequests::stopVoteRequest()
{
    const auto* joined = entities();
    if (!joined)
        return false;
    m_ownClassRows.erase(RCConst_E::VOTE_OBJ_TABLE_ID);
    joined->conference->delete_vote_new();
    return true;
}

bool ClassRequests::deliverPollRequest(const RCVotingPollRecordPdu& poll)
{
    const auto* joined = entities();
    if (!joined)
        return false;
    joined->conference->insert_voting_poll(poll);
    keepClassRow(RCConst_E::POLL_OBJ_TABLE_ID, encodePdu(poll));
    return true;
}

bool ClassRequests::commitPollRequest(const RCVotingPollRecordPdu& answered)
{
    const auto* joined = entities();
    if (!joined)
        return false;
    joined->conference->commit_voting_poll(answered);
    if (m_pollAsked && !UserListProxy::isGuest(config().hostUserID))
        m_commitOnItsWay = CommitOnItsWay{answered,        *m_pollAsked,         m_connection.conference().node_id(),
                                          config().hostID, *config().hostUserID, m_pollWriter};
    return true;
}

void ClassRequests::notePollAsked(const QByteArray& row, qint32 writer)
{
    if (m_commitOnItsWay && m_commitOnItsWay->poll != row)
        m_commitOnItsWay.reset();
    noteAskedAgainWhileAway(RCConst_E::POLL_OBJ_TABLE_ID, m_pollAsked, m_pollWriter, row, writer);
    m_pollAsked = row;
    m_pollWriter = writer;
    // A row that begins a join comes before the join is complete, which sends it then.
    if (const auto* joined = entities(); joined && joined->conference->conf_inited())
        commitAgainIfLost();
}

// Committed under an earlier node id of this node or of the host's, the answers may have gone into a link that had
// died unnoticed. Sent again, they take the place of the copy that did get through, if one did.
void ClassRequests::commitAgainIfLost()
{
    const auto* joined = entities();
    const qint32 self = m_connection.conference().node_id();
    const qint32 host = config().hostID;
    if (!joined || !m_commitOnItsWay || (m_commitOnItsWay->sentAs == self && m_commitOnItsWay->sentTo == host) ||
        config().hostUserID != m_commitOnItsWay->host || m_pollAsked != m_commitOnItsWay->poll ||
        !joined->conference->holds_class_row(RCConst_E::POLL_OBJ_TABLE_ID) || host <= 0 || host == self)
        return;
    if (!sendsAgainAs(m_commitOnItsWay->sentAs) || !stillAsked(m_commitOnItsWay->writer, m_pollWriter)) {
        m_commitOnItsWay.reset();
        return;
    }
    m_log.info("commitAgainIfLost, the answers to the running quiz may have been lost with a link: sent again");
    m_commitOnItsWay->sentAs = self;
    m_commitOnItsWay->sentTo = host;
    joined->conference->commit_voting_poll(m_commitOnItsWay->answered);
}

bool ClassRequests::terminatePollRequest()
{
    const auto* joined = entities();
    if (!joined)
        return false;
    m_ownClassRows.erase(RCConst_E::POLL_OBJ_TABLE_ID);
    joined->conference->delete_voting_poll();
    return true;
}

void ClassRequests::recordStartRequest(const RCRecordActionInfoPdu& recording)
{
    if (const auto* joined = entities()) {
        joined->conference->insert_record_start(recording);
        keepClassRow(RCConst_E::RECORD_OBJ_TABLE_ID, encodePdu(recording));
    }
}

void ClassRequests::startShamLiveRequest(const RCShamLiveActionInfoPdu& action)
{
    if (const auto* joined = entities())
        joined->conference->update_shamLive_action(action);
}

void ClassRequests::stopShamLiveRequest()
{
    if (const auto* joined = entities())
        joined->conference->delete_shamLive_action();
}

void ClassRequests::keepClassRow(qint32 rowId, const QByteArray& bytes)
{
    m_ownClassRows[rowId] = bytes;
}

void ClassRequests::watch(RCApe& entity)
{
    using namespace RCApeEvent;
    m_ownRows.watch(entity);
    auto* conference = dynamic_cast<RCConferenceApe*>(&entity);
    if (!conference)
        return;
    // A node announces itself with an update of its row.
    for (const auto changed : {E_INSERT_ROSTER, E_UPDATE_ROSTER})
        conference->listen(changed, this, [this](const RosterChange& change) {
            if (!UserListProxy::isGuest(change.item->userId))
                m_users[change.item->nodeId] = *change.item->userId;
            holdRoleTaken(*change.item);
            if (const auto* joined = entities();
                change.item->role == NR_MASTER && joined && joined->conference->conf_inited()) {
                answerAgainToHostBack();
                commitAgainIfLost();
            }
            raiseDeletesOfTabsWrittenBy(*change.item);
        });
    // A node that leaves the class takes its program's rows with it: its user, should she come back in another
    // program, comes back in one that never wrote them and will not write them back.
    conference->listen(E_DELETE_ROSTER, this, [this](const ObjectDeletion& deletion) { m_users.erase(deletion.item); });
    // Before this node announces itself: a pupil who sees the host back sends him again what she answered, and must
    // know by then which vote or quiz runs.
    conference->listen(E_SESSION_DESCRIBED, this, [this] { restoreClassRows(); });
    conference->listen(E_GET_CONFERENCE_INFO_COMPLETE, this, [this] {
        endOwnRowsAgain();
        raiseDeletesMissedWhileAway();
        raiseDeletesOfTabsNobodyWritesBack();
        m_ownRows.forgetClosed();
        answerAgainIfLost();
        answerAgainToHostBack();
        commitAgainIfLost();
    });
    conference->listen(E_CONFERENCE_NOTIFY, this, [this](const ChannelMessage<RCConferenceNotify_T>& message) {
        if (m_answerOnItsWay && message.data._initiator == m_connection.conference().node_id() &&
            message.data._data == m_answerOnItsWay->command)
            m_answerOnItsWay.reset();
    });
    // These come as the classroom is told of them, after the wait for the host's video where there is one. The
    // classroom hears of a row first, as it subscribed first, and still knows what this node took down.
    for (const auto written : {E_TABBAR_NEW, E_TABBAR_UPDATE})
        conference->listen(written, this, [this](const TabRow& tab) {
            m_tabsShown[tab.tabId] = tabWriter(tab.bytes);
            m_tabsAwaitingWriter.erase(tab.tabId);
            m_tabsTakenDown.erase(tab.tabId);
        });
    conference->listen(E_TABBAR_DELETE, this, [this](qint32 tabId) { m_tabsShown.erase(tabId); });
    for (const auto written : {E_VOTE_PUBLISH, E_POLL_DELIVER, E_RECORD_START, E_SHAMLIVE_ACTION})
        conference->listen(written, this, [this](const OwnedRow& row) {
            m_othersClassRows.insert(row.rowId);
            if (row.rowId == RCConst_E::VOTE_OBJ_TABLE_ID)
                noteVoteAsked(row.bytes, row.owner);
            else if (row.rowId == RCConst_E::POLL_OBJ_TABLE_ID)
                notePollAsked(row.bytes, row.owner);
        });
    for (const auto deleted : {E_VOTE_STOP, E_POLL_TERMINATE, E_RECORD_STOP, E_SHAMLIVE_UNACTION}) {
        conference->listen(deleted, this, [this](qint32 rowId) {
            m_ownClassRows.erase(rowId);
            m_othersClassRows.erase(rowId);
            if (rowId == RCConst_E::VOTE_OBJ_TABLE_ID) {
                m_voteAsked.reset();
                m_answerOnItsWay.reset();
                m_answerGiven.reset();
            } else if (rowId == RCConst_E::POLL_OBJ_TABLE_ID) {
                m_pollAsked.reset();
                m_commitOnItsWay.reset();
            }
        });
    }
}

void ClassRequests::endOwnRowsAgain()
{
    const auto* joined = entities();
    if (!joined)
        return;
    for (const qint32 rowId : {RCConst_E::VOTE_OBJ_TABLE_ID, RCConst_E::POLL_OBJ_TABLE_ID}) {
        if (m_ownClassRows.contains(rowId) || !joined->conference->holds_own_class_row(rowId))
            continue;
        m_log.info(QString("endOwnRowsAgain, the end of row %1 was lost with the link: sent again").arg(rowId));
        if (rowId == RCConst_E::VOTE_OBJ_TABLE_ID)
            joined->conference->delete_vote_new();
        else
            joined->conference->delete_voting_poll();
    }
}

// A server that has lost the class's rows gets them back from their writers. One that has kept them no longer holds a
// row that was deleted meanwhile, nor, in the rows that began this join, a tab closed meanwhile: a tab closed since
// is closed by its own deletion, and the deletions raised here come behind the rows of that beginning, as every event
// of this join does.
void ClassRequests::raiseDeletesMissedWhileAway()
{
    const auto* joined = entities();
    const std::set<qint32> askedAgain = std::exchange(m_askedAgainWhileAway, {});
    if (!joined || m_ownRows.serverLostRows() != false)
        return;
    RCConferenceApe& conference = *joined->conference;
    for (const qint32 rowId : std::set(m_othersClassRows)) {
        if (!conference.holds_class_row(rowId))
            conference.missed_class_row_delete(rowId);
    }
    // A server that kept the rows has them from their writers alone: a row of the same bytes under another writer
    // was ended and asked again. Its end is raised first, so that it is asked anew and the answers kept for the last
    // one are dropped.
    if (askedAgain.contains(RCConst_E::VOTE_OBJ_TABLE_ID) && m_voteAsked)
        conference.missed_class_row_rewrite({m_voteWriter, RCConst_E::VOTE_OBJ_TABLE_ID, *m_voteAsked});
    if (askedAgain.contains(RCConst_E::POLL_OBJ_TABLE_ID) && m_pollAsked)
        conference.missed_class_row_rewrite({m_pollWriter, RCConst_E::POLL_OBJ_TABLE_ID, *m_pollAsked});
    for (const auto& [tabId, writer] : std::map(m_tabsShown)) {
        if (!conference.held_tab_at_join(tabId))
            conference.missed_tab_delete(tabId);
    }
}

void ClassRequests::raiseDeletesOfTabsNobodyWritesBack()
{
    m_tabsAwaitingWriter.clear();
    const auto* joined = entities();
    if (!joined || m_ownRows.serverLostRows() != true)
        return;
    RCConferenceApe& conference = *joined->conference;
    for (const auto& [tabId, writer] : std::map(m_tabsShown)) {
        if (!isTab(tabId) || conference.held_tab_at_join(tabId) ||
            m_ownRows.keeps(RCConst_E::CONFERENCE_OBJ_TABLE_ID, tabId))
            continue;
        if (m_ownRows.wasClosed(tabId)) {
            conference.missed_tab_delete(tabId);
            continue;
        }
        // A row written by a guest, or by a node that this one never saw or saw leave, has no writer to wait for, but
        // for a tab that the host takes over from a writer who left: she writes it back as hers.
        const auto user = writer ? m_users.find(*writer) : m_users.end();
        const auto awaited = user != m_users.end() ? std::optional(user->second) : m_ownRows.hostTakingOver(tabId);
        if (!awaited)
            continue;
        if (isPresent(*awaited)) {
            m_log.info(QString("tab %1 is not written back by its writer, back in the class").arg(tabId));
            takeDown(conference, tabId);
        } else {
            m_tabsAwaitingWriter[tabId] = *awaited;
        }
    }
}

void ClassRequests::raiseDeletesOfTabsWrittenBy(const RCNodeInfoRecordPdu& member)
{
    const auto* joined = entities();
    if (!joined || m_tabsAwaitingWriter.empty() || UserListProxy::isGuest(member.userId))
        return;
    for (const auto& [tabId, user] : std::map(m_tabsAwaitingWriter)) {
        if (user != *member.userId)
            continue;
        m_tabsAwaitingWriter.erase(tabId);
        m_log.info(QString("tab %1 is not written back by its writer, who has come back").arg(tabId));
        takeDown(*joined->conference, tabId);
    }
}

// The writer's user may be back through another program, and the writer's own program come back after it with the
// tab: only a row of the tab that comes again tells.
void ClassRequests::takeDown(RCConferenceApe& conference, qint32 tabId)
{
    m_tabsTakenDown.insert(tabId);
    conference.missed_tab_delete(tabId);
}

std::optional<QString> ClassRequests::heldBoardDrawing(int tabId) const
{
    const auto bytes = m_ownRows.held(RCConst_E::WHITEBOARD_OBJ_TABLE_ID, tabId);
    if (!bytes)
        return std::nullopt;
    const RCWhiteBoardData_T row = unpackWhiteBoardRow(tabId, *bytes);
    if (row.action != RCWhiteBoardApe::CHANGE)
        return std::nullopt;
    return row.data;
}

// This user is in the class from the moment it joins, though it announces itself only after its rows are written.
bool ClassRequests::isPresent(const QString& user) const
{
    if (config().userID == user)
        return true;
    const RCConferenceApe& conference = *m_connection.entities().conference;
    const qint32 self = m_connection.conference().node_id();
    return std::ranges::any_of(conference.node_ids(), [&](qint32 nodeId) {
        const NodeRecord member = conference.get_node_info(nodeId);
        return nodeId != self && member && member->userId == user;
    });
}

bool ClassRequests::goesWithClosedTab(qint32 tableId, qint32 rowId) const
{
    if (!m_ownRows.isOfClosedTab(tableId, rowId))
        return false;
    m_log.info(QString("row %1 of table %2 goes with a closed tab: not sent").arg(rowId).arg(tableId));
    return true;
}

// A row that this node wrote into a link that had died unnoticed, as a vote asked after the last one was ended into it,
// never arrived: the server still holds the earlier one under an earlier node id of this program, and the class would
// answer that in place of this one.
void ClassRequests::restoreClassRows()
{
    const auto* joined = entities();
    if (!joined)
        return;
    for (const auto& [rowId, bytes] : m_ownClassRows) {
        if (!joined->conference->holds_class_row(rowId)) {
            m_log.info(QString("restoreClassRows, the server lost row %1: written again").arg(rowId));
            joined->conference->rewrite_class_row(rowId, bytes);
        } else if (joined->conference->holds_own_class_row_otherwise(rowId, bytes)) {
            m_log.info(QString("restoreClassRows, row %1 was lost with the link: written again").arg(rowId));
            joined->conference->rewrite_class_row(rowId, bytes);
        }
    }
}

} // namespace mirvala
