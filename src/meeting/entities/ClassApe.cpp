/*
 * Holds the start and the message handling that the entities have in common. An incoming envelope
 * goes to RCApe first and then to the entity's onMessage, whose DecodeError ends in the log
 * instead of reaching the caller. For the start, registration collects the session key and the
 * objects, and joinSessionAndChannel sends them.
 */
#include "meeting/entities/ClassApe.h"

namespace mirvala {

void ClassApe::on_send_data(const RCSendDataPdu& envelope)
{
    RCApe::on_send_data(envelope);
    try {
        onMessage(envelope);
    } catch (const DecodeError& error) {
        log.error(QString("Dropped a message of type %1 from node %2: %3")
                      .arg(envelope.subType)
                      .arg(envelope.initiator)
                      .arg(error.what()));
    }
}

qint32 ClassApe::senderOf(const RCSendDataPdu& envelope, std::optional<qint32> named) const
{
    const bool fromNobody =
        envelope.initiator == 0 || (_conference_impl && envelope.initiator == _conference_impl->top_node_id());
    // An envelope from node 7 that names node 9 gives 7 and a warning; one from node 0 that names
    // 9 gives 9, and one that names nobody gives 0.
    if (fromNobody)
        return named.value_or(envelope.initiator);
    if (named && *named != envelope.initiator)
        log.warn(QString("Node %1 sent a message in the name of node %2").arg(envelope.initiator).arg(*named));
    return envelope.initiator;
}

RCRegistryOperator ClassApe::registration(std::initializer_list<SharedObject> objects) const
{
    RCRegistryOperator items;
    items.add_register_key(_session_id, _session_name, _session_tag);
    for (const SharedObject& object : objects)
        items.add_register_obj(object.kind, object.id, object.name, object.tag);
    return items;
}

RCResult_E ClassApe::joinSessionAndChannel(std::initializer_list<SharedObject> objects)
{
    if (_join_session(registration(objects)) != R_OK)
        return R_ERROR;
    return join_channel(_session_id);
}

} // namespace mirvala
