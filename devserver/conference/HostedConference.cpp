/*
 * Plays the server's part for one conference: it seats links, answers their session and channel
 * joins, applies registry changes and passes other commands on between members. A link joins the
 * conference, then a session, then channels, for handle() drops what comes for a session the link
 * is not in. Rows live per session in RegistryObjects, which note their outcome in operators;
 * report() sends that to the whole session, while a reply goes to the writer alone. The member
 * list holds plain pointers, so a link must leave() before it is destroyed.
 */
#include "devserver/conference/HostedConference.h"

#include "devserver/conference/ConferenceLink.h"
#include "foundation/Base64.h"
#include "protocol/RCConst.h"
#include "protocol/pdu/RCPduPackage.h"

namespace mirvala {

using namespace RCPduPackage;

namespace {

// Unique ids become tab ids. A document's annotation rows are numbered (tab id << 10) + page in the table that also
// holds the whiteboards under their tab ids, and the rows above the last id are the quiz, vote and recording rows.
constexpr qint32 FIRST_UNIQUE_ID = 2048;
// The last id that may be handed out. Ranges end one past their last id, hence the + 1 where
// drawIds() compares with it.
constexpr qint32 LAST_UNIQUE_ID = RCConst_E::POLL_OBJ_TABLE_ID - 1;
constexpr qint32 MAX_IDS_PER_REQUEST = 10'000;

} // namespace

void HostedConference::join(ConferenceLink& link)
{
    // A node that comes back under the same id has lost its old link, even if that has not shown yet.
    const auto old = std::ranges::find(m_members, link.nodeId, &ConferenceLink::nodeId);
    if (old != m_members.end())
        (*old)->close();

    if (capacity > 0 && m_members.size() >= capacity) {
        // exchange() hands back the former value, so only the first refusal finds false and is
        // sent.
        if (!std::exchange(link.refused, true))
            answerJoin(link, RET_FULL_CAPACITY);
        return;
    }
    link.conferenceId = m_id;
    m_members.append(&link);
    answerJoin(link, RET_SUCCESS);
}

void HostedConference::leave(ConferenceLink& link)
{
    // Gone from the list first, so the reports below reach only those who stay. For a link that
    // was never seated, no rows change.
    if (!m_members.removeOne(&link))
        return;
    for (auto& [sessionId, objects] : m_objectsBySession) {
        RCRegistryOperator changes;
        for (auto& [objectId, object] : objects)
            object.forget(link.nodeId, changes);
        report(sessionId, changes);
    }
}

void HostedConference::handle(ConferenceLink& link, const RCSendDataPdu& envelope)
{
    const qint32 sessionId = envelope.sessionId;
    if (envelope.subType == RCPDU_SESSION_JOIN_REQUEST)
        return joinSession(link, sessionId, decodePdu<RCSessionJoinRequestPdu>(envelope.data).sessionData);
    if (envelope.subType == RCPDU_CHANNEL_JOIN_REQUEST)
        return joinChannel(link, sessionId, decodePdu<RCChannelJoinRequestPdu>(envelope.data).channelId);
    // Tested after the two joins, since a session join is what makes the session known. It also
    // keeps the [] below from adding a session that the link never joined.
    if (!link.channelsBySession.contains(sessionId))
        return;

    if (envelope.subType == RCPDU_CHANNEL_LEAVE_REQUEST) {
        for (const qint32 channelId : decodePdu<RCChannelLeaveRequestPdu>(envelope.data).channelIds)
            link.channelsBySession[sessionId].remove(channelId);
    } else if (envelope.subType == RCPDU_REG_ADAPTER) {
        changeRegistry(link, sessionId, envelope.data);
    } else {
        relay(link, envelope);
    }
}

void HostedConference::reset()
{
    m_members.clear();
    m_objectsBySession.clear();
}

bool HostedConference::holdsObject(qint32 objectId) const
{
    return std::ranges::any_of(m_objectsBySession,
                               [&](const auto& session) { return session.second.contains(objectId); });
}

QList<qint32> HostedConference::rowIds(qint32 objectId) const
{
    // Sessions are searched in rising order of their ids, so if two hold the same object id, the
    // lower session answers.
    for (const auto& [sessionId, objects] : m_objectsBySession) {
        if (objects.contains(objectId))
            return objects.at(objectId).rowIds();
    }
    return {};
}

qint32 HostedConference::rowOwner(qint32 objectId, qint32 rowId) const
{
    for (const auto& [sessionId, objects] : m_objectsBySession) {
        if (objects.contains(objectId))
            return objects.at(objectId).ownerOf(rowId);
    }
    return 0;
}

QList<qint32> HostedConference::writers(qint32 objectId) const
{
    for (const auto& [sessionId, objects] : m_objectsBySession) {
        if (objects.contains(objectId))
            return objects.at(objectId).writers();
    }
    return {};
}

void HostedConference::answerJoin(ConferenceLink& link, RCPduResult_E result) const
{
    auto answer = create_join_conference_response_pdu(m_id, result);
    if (result == RET_SUCCESS)
        answer.confDesc = {.id = m_id, .name = Base64::utf_encode(name).toUtf8(), .capacity = capacity};

    auto envelope = create_connect_provider_response_pdu({.subType = RCPDU_CONFERENCE_JOIN_RESPONSE,
                                                          .initiator = TOP_NODE_ID,
                                                          .confId = QString::number(m_id),
                                                          .peer = link.nodeId});
    envelope.data = encodePdu(answer);
    link.send(envelope);
}

// New rows are reported before the link enters the session, so a newcomer does not get them twice:
// they reach it with the full content at the end. The join response has to go out before that
// content.
void HostedConference::joinSession(ConferenceLink& link, qint32 sessionId, const QByteArray& registration)
{
    RCRegistryOperator items;
    items.unpack(registration);

    Objects& objects = m_objectsBySession[sessionId];
    RCRegistryOperator newRows;
    for (qsizetype i = 0; i < items.item_size(); ++i) {
        if (items.get_item_type(i) == RCPDU_REG_REGISTER_OBJ) {
            const auto object = decodePdu<RCRegistryRegisterObjPdu>(items.get_item_data(i));
            // An object that is already there keeps its type and rows, whoever registers it again.
            objects.try_emplace(object.objId, object.objId, object.type);
        } else if (const auto firstRows = items.get_update_obj_item(i)) {
            // Rows count only if their object is registered by now, earlier in this message or by
            // somebody before; others are dropped.
            if (RegistryObject* object = findObject(sessionId, firstRows->objId))
                object->addMissingRows(*firstRows, newRows);
        }
    }
    report(sessionId, newRows);

    // This creates the session's entry, by which the link counts as in the session from here on.
    // The broadcast channel thus needs no join of its own.
    link.channelsBySession[sessionId].insert(RCConst_E::BROADCAST_CHANNEL_ID);
    link.send(
        fromServer(RCPDU_SESSION_JOIN_RESPONSE, sessionId, encodePdu(create_join_session_response_pdu(sessionId))));

    // The order of the ids puts the roster before the tabs. A client announces itself only after its first registry
    // message, so one is sent even when there is nothing in it.
    RCRegistryOperator content;
    for (const auto& [objectId, object] : objects)
        object.describe(content);
    link.send(fromServer(RCPDU_REG_ADAPTER, sessionId, content.pack().value_or(encodePdu(RCAdapterPdu{}))));
}

void HostedConference::joinChannel(ConferenceLink& link, qint32 sessionId, qint32 channelId)
{
    // Looked up before [] can create the entry, so that a refused join does not put the link into
    // the session.
    const bool inSession = link.channelsBySession.contains(sessionId);
    if (inSession)
        link.channelsBySession[sessionId].insert(channelId);

    const auto answer =
        create_join_channel_response_pdu(link.nodeId, channelId, inSession ? RET_SUCCESS : RET_USER_REJECTED);
    link.send(fromServer(RCPDU_CHANNEL_JOIN_RESPONSE, sessionId, encodePdu(answer)));
}

void HostedConference::changeRegistry(ConferenceLink& link, qint32 sessionId, const QByteArray& message)
{
    RCRegistryOperator items;
    items.unpack(message);

    for (qsizetype i = 0; i < items.item_size(); ++i) {
        // Fresh for each item, so outcomes go out in the order of the message: first the change to
        // all in the session, the writer included, then the reply to the writer.
        RCRegistryOperator changes;
        RCRegistryOperator reply;
        if (const auto operation = items.get_update_obj_item(i)) {
            if (RegistryObject* object = findObject(sessionId, operation->objId))
                object->apply(*operation, link.nodeId, changes, reply);
        } else if (const auto request = items.get_request_obj_item(i);
                   request && request->subType == RCPDU_REG_COUNTER_REQUEST_PDU) {
            const auto range = drawIds(decodePdu<RCRegistryCounterRequestPdu>(request->userData).count);
            reply.add_response_obj(RCPDU_REG_COUNTER_RESPONSE_PDU, request->objId, encodePdu(range));
        }

        report(sessionId, changes);
        if (const auto bytes = reply.pack())
            link.send(fromServer(RCPDU_REG_ADAPTER, sessionId, *bytes));
    }
}

void HostedConference::relay(const ConferenceLink& sender, RCSendDataPdu envelope)
{
    // Read before the type is overwritten, as receivers get both kinds as the same request.
    const bool uniform = envelope.type == RCPDU_UNIFORM_SEND_DATA_REQUEST;
    envelope.type = RCPDU_SEND_DATA_REQUEST;
    envelope.upward = false;
    envelope.initiator = sender.nodeId; // Receivers judge a command by it, so the sender has no say.

    // A command with a peer goes to that node whatever its channels are, as long as it is in the
    // session. Without one, it goes to the channel's other members. A uniform command ignores the
    // peer and comes back to its sender too, if that is in the channel.
    const auto receives = [&](const ConferenceLink& member) {
        const auto channels = member.channelsBySession.constFind(envelope.sessionId);
        if (channels == member.channelsBySession.cend())
            return false;
        if (!uniform && envelope.peer != 0)
            return member.nodeId == envelope.peer;
        return channels->contains(envelope.channelId) && (uniform || &member != &sender);
    };
    for (ConferenceLink* member : m_members) {
        if (receives(*member))
            member->send(envelope);
    }
}

RCRegistryCounterResponsePdu HostedConference::drawIds(qint32 count)
{
    // A negative count gives an empty range. Otherwise, in a new conference, a request for 10
    // returns start 2048 and end 2058, the end not included; if a member then writes row 2060, the
    // next range starts at 2061.
    count = std::clamp(count, 0, MAX_IDS_PER_REQUEST);
    // A server started anew counts from the start again, while its members write back the rows that it lost under
    // ids they drew before: the next range begins above them. A row too near the top for a range above it is left to
    // the wrap, or every range after it would begin at the bottom again and be handed out twice.
    for (const auto& [sessionId, objects] : m_objectsBySession) {
        for (const auto& [objectId, object] : objects) {
            for (const qint32 rowId : object.drawnRowIds()) {
                // The bound holds just when the last id of a range behind this row, rowId + count,
                // is not above LAST_UNIQUE_ID.
                if (rowId >= m_nextUniqueId && rowId < LAST_UNIQUE_ID + 1 - count)
                    m_nextUniqueId = rowId + 1;
            }
        }
    }
    // Also lifts a counter that is still at 0, or that a small row id has moved: row 5 makes it 6,
    // and this makes it 2048.
    if (m_nextUniqueId < FIRST_UNIQUE_ID || m_nextUniqueId + count > LAST_UNIQUE_ID + 1)
        m_nextUniqueId = FIRST_UNIQUE_ID;
    m_nextUniqueId += count;
    return {.start = m_nextUniqueId - count, .end = m_nextUniqueId};
}

RegistryObject* HostedConference::findObject(qint32 sessionId, qint32 objectId)
{
    // Adds an empty entry for an unknown session. The returned pointer outlasts later
    // registrations, since a std::map does not move its elements, but not a reset().
    Objects& objects = m_objectsBySession[sessionId];
    const auto found = objects.find(objectId);
    return found == objects.end() ? nullptr : &found->second;
}

void HostedConference::report(qint32 sessionId, const RCRegistryOperator& changes)
{
    const auto bytes = changes.pack();
    if (!bytes)
        return;
    const RCSendDataPdu envelope = fromServer(RCPDU_REG_ADAPTER, sessionId, *bytes);
    for (ConferenceLink* member : m_members) {
        if (member->channelsBySession.contains(sessionId))
            member->send(envelope);
    }
}

RCSendDataPdu HostedConference::fromServer(RCPduType_E subType, qint32 sessionId, const QByteArray& data) const
{
    auto envelope = create_send_data_pdu(
        {.subType = subType, .initiator = TOP_NODE_ID, .confId = QString::number(m_id), .sessionId = sessionId}, false);
    envelope.data = data;
    return envelope;
}

} // namespace mirvala
