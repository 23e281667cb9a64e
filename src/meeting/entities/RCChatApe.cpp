/*
 * Carries chat messages between the nodes and passes changes of the chat table on to the base
 * class. An outgoing message takes one of two roads, to one peer or through _uniform_send_data,
 * and holds the peer and the public flag in both cases. An incoming one is decoded in onMessage
 * and raised as E_CHAT_NOTIFY.
 */
#include "meeting/entities/RCChatApe.h"

namespace mirvala {

using namespace RCApeEvent;
using namespace RCConst_E;

RCChatApe::RCChatApe()
    : RowTableApe("RCChatApe", CHAT_SESSION_ID, CHAT_SESSION_NAME, CHAT_SESSION_TAG,
                  {CHAT_OBJ_TABLE_ID, E_CHAT_DATA, NT_CHAT_INSERT, NT_CHAT_UPDATE, NT_CHAT_DELETE})
{
}

RCResult_E RCChatApe::start()
{
    return joinSessionAndChannel({{CHAT_OBJ_TABLE_ID, CHAT_OBJ_TABLE_NAME, CHAT_OBJ_TABLE_TAG}});
}

void RCChatApe::send_text(const RCChatData_T& chat)
{
    const QByteArray message = encodePdu(RCPduPackage::create_send_chat_data_request_pdu(
        ownNodeId(), chat._peer, chat._is_public, chat._data, chat._userName, chat._userRole));
    // A private message to peer 12 is addressed to node 12 alone. A private one with peer 0 names
    // no receiver, so it takes the same road as a public one.
    if (!chat._is_public && chat._peer != 0)
        _send_data(RCPDU_CHAT_SEND_DATA_REQUEST, CHAT_CHANNEL_ID, true, DP_HIGH, message, chat._peer);
    else
        _uniform_send_data(RCPDU_CHAT_SEND_DATA_REQUEST, CHAT_CHANNEL_ID, true, DP_HIGH, message);
}

void RCChatApe::insert_item(qint32 rowId, const std::optional<QByteArray>& bytes)
{
    insertRow(CHAT_OBJ_TABLE_ID, rowId, bytes);
}

void RCChatApe::update_item(qint32 rowId, const std::optional<QByteArray>& bytes)
{
    updateRow(CHAT_OBJ_TABLE_ID, rowId, bytes);
}

void RCChatApe::delete_item(qint32 rowId)
{
    _delete_table_item(CHAT_OBJ_TABLE_ID, rowId);
}

void RCChatApe::onMessage(const RCSendDataPdu& envelope)
{
    if (envelope.subType != RCPDU_CHAT_SEND_DATA_REQUEST)
        return;
    const auto message = decodePdu<RCChatSendDataRequestPdu>(envelope.data);
    // The sender is settled by senderOf, so a name in the message that contradicts the envelope is
    // not taken over.
    const RCChatData_T chat{._initiator = senderOf(envelope, message.initiator),
                            ._peer = message.peer,
                            ._is_public = message.isPublic,
                            ._userRole = message.fromRole,
                            ._data = message.userData,
                            ._userName = message.fromName};
    _notify(E_CHAT_NOTIFY, {envelope.sessionId, envelope.channelId, chat});
}

} // namespace mirvala
