/*
 * Carries an entity's calls to the conference session and turns the PDUs that come back into
 * events and virtual hook calls. Row writes go through writeRow(), which packs them into a
 * registry message for the top node. Incoming registry messages are taken apart in
 * _on_reg_adapter(), and each row reaches its hook through deliverRow(), which logs exceptions and
 * tells whether the entity still exists. When events must wait for buffered video, they queue in
 * _apeEvents until the timer or releaseHeldAbout() raises them. Hooks and listeners may destroy
 * the entity, which is why the loops watch it through a QPointer.
 */
#include "protocol/RCApe.h"

#include "foundation/Config.h"
#include "runtime/Numbers.h"

namespace mirvala {

using namespace RCApeEvent;

RCApe::RCApe(const QString& logName, qint32 sessionId, const QString& sessionName, const QString& sessionTag)
    : log(logName), _session_id(sessionId), _session_name(sessionName), _session_tag(sessionTag),
      _timerMessage(TIMER_MESSAGE_DELAY, Timer::Repeating, [this] { releaseHeldEvents(); })
{
}

// Sending

RCResult_E RCApe::join_channel(qint32 channelId)
{
    if (!_conference_impl || _channel_join_map.contains(channelId))
        return R_ERROR;
    // The channel is recorded before the request goes out, because _on_join_channel_response()
    // ignores a success for a channel that is not in the map. The entry stays after a refusal, so
    // a new attempt needs leave_channel() first.
    _channel_join_map.insert(channelId, CJS_JOINNING);
    return _conference_impl->join_channel(_session_id, channelId);
}

RCResult_E RCApe::leave_channel(const QList<qint32>& channelIds)
{
    // The channels are forgotten even when there is no conference to tell. A success that arrives
    // afterwards finds no entry and raises nothing.
    for (const qint32 channelId : channelIds)
        _channel_join_map.remove(channelId);
    return _conference_impl ? _conference_impl->leave_channel(_session_id, channelIds) : R_ERROR;
}

void RCApe::_leave_all_channel()
{
    // keys() gives a separate list, so leave_channel() can remove entries from the map while it
    // walks that list.
    leave_channel(_channel_join_map.keys());
}

RCResult_E RCApe::_join_session(const RCRegistryOperator& registration)
{
    const auto message = packed(registration);
    if (!message || !_conference_impl)
        return R_ERROR;
    return _conference_impl->join_session(_session_id, _session_name, _session_tag, *message);
}

RCResult_E RCApe::_send_data(RCPduType_E subType, qint32 channelId, bool reliable, RCPduPriority_E priority,
                             const QByteArray& message, qint32 peer)
{
    if (!_conference_impl)
        return R_ERROR;
    return _conference_impl->send_data(subType, _session_id, channelId, reliable, priority, message, peer);
}

RCResult_E RCApe::_uniform_send_data(RCPduType_E subType, qint32 channelId, bool reliable, RCPduPriority_E priority,
                                     const QByteArray& message, qint32 peer)
{
    if (!_conference_impl)
        return R_ERROR;
    return _conference_impl->uniform_send_data(subType, _session_id, channelId, reliable, priority, message, peer);
}

RCResult_E RCApe::_send_registry(const RCRegistryOperator& items)
{
    const auto message = packed(items);
    if (!message || !_conference_impl)
        return R_ERROR;
    return _uniform_send_data(RCPDU_REG_ADAPTER, RCConst_E::BROADCAST_CHANNEL_ID, true, DP_TOP, *message,
                              _conference_impl->top_node_id());
}

RCResult_E RCApe::_update_object(RCPduType_E subType, qint32 objectId, const QByteArray& operation)
{
    RCRegistryOperator items;
    items.add_update_obj(subType, objectId, operation);
    return _send_registry(items);
}

RCResult_E RCApe::_insert_table_item(qint32 tableId, qint32 rowId, const QByteArray& bytes, bool stampOwner)
{
    return writeRow(TOT_INSERT, RCPDU_REG_TABLE_INSERT_PDU, tableId, rowId, bytes, stampOwner);
}

RCResult_E RCApe::_update_table_item(qint32 tableId, qint32 rowId, const QByteArray& bytes, bool stampOwner)
{
    return writeRow(TOT_UPDATE, RCPDU_REG_TABLE_UPDATE_PDU, tableId, rowId, bytes, stampOwner);
}

RCResult_E RCApe::_delete_table_item(qint32 tableId, qint32 rowId)
{
    return writeRow(TOT_DELETE, RCPDU_REG_TABLE_DELETE_PDU, tableId, rowId, {}, false);
}

RCResult_E RCApe::writeRow(RCTableOperatorType_E kind, RCPduType_E subType, qint32 tableId, qint32 rowId,
                           const QByteArray& bytes, bool stampOwner)
{
    // Checked here as well as in _send_registry(), because node_id() is read from the conference
    // before anything is sent.
    if (!_conference_impl)
        return R_ERROR;
    RCRegistryTableOperator operation(kind);
    operation.add_item(rowId, stampOwner ? _conference_impl->node_id() : 0, bytes);
    const RCResult_E result = _update_object(subType, tableId, operation.pack());
    // Raised only after a send that gave R_OK, and only for deletes and rows without an owner.
    // Updating row 12 of table 5 with stampOwner false raises {5, 12, bytes}, deleting it raises
    // {5, 12, nullopt}, and inserting it with stampOwner true raises nothing here.
    if (result == R_OK && (kind == TOT_DELETE || !stampOwner))
        send(E_TABLE_ROW_SENT, {tableId, rowId, kind == TOT_DELETE ? std::nullopt : std::optional(bytes)});
    return result;
}

std::optional<QByteArray> RCApe::packed(const RCRegistryOperator& items)
{
    auto message = items.pack();
    if (!message)
        log.error("Failed to pack registry option");
    return message;
}

// Receiving

void RCApe::on_send_data(const RCSendDataPdu& envelope)
{
    switch (envelope.subType) {
    case RCPDU_SESSION_JOIN_RESPONSE:
        return _on_join_session_response(envelope);
    case RCPDU_CHANNEL_JOIN_RESPONSE:
        return _on_join_channel_response(envelope);
    case RCPDU_REG_ADAPTER:
        if (config().clientType != Config::CT_RECORDPLAYER)
            _on_reg_adapter(envelope);
    }
}

void RCApe::_on_join_session_response(const RCSendDataPdu&)
{
    _notify(E_JOIN_SESSION_SUCCESS, {_session_id});
}

void RCApe::_on_join_channel_response(const RCSendDataPdu& envelope)
{
    const auto answer = decodePdu<RCChannelJoinResponsePdu>(envelope.data);
    const qint32 channelId = answer.requestedChannelId;
    if (answer.result != RET_SUCCESS) {
        // A refusal is reported even if the channel has been left meanwhile; a success is not.
        _notify(E_JOIN_CHANNEL_FAILURE, {_session_id, channelId});
    } else if (_channel_join_map.contains(channelId)) {
        _channel_join_map.insert(channelId, CJS_JOINNED);
        _notify(E_JOIN_CHANNEL_SUCCESS, {_session_id, channelId});
    }
}

void RCApe::_on_reg_adapter(const RCSendDataPdu& envelope)
{
    RCRegistryOperator items;
    items.unpack(envelope.data);

    // A hook can destroy the entity. The items are local and survive that, but the loop must end
    // before a member is used again.
    const QPointer self(this);
    for (qsizetype i = 0; self && i < items.item_size(); ++i) {
        if (const auto update = items.get_update_obj_item(i))
            _on_reg_update(*update);
        else if (const auto response = items.get_response_obj_item(i))
            _on_reg_response(*response);
    }
    // Comes after the whole first message, so its rows have been handled by the time listeners
    // hear of it. The flag is set before the event, which keeps a registry message handled during
    // the event from raising it twice.
    if (self && !m_described) {
        m_described = true;
        send(E_SESSION_DESCRIBED, _session_id);
    }
}

void RCApe::_on_reg_update(const RCRegistryUpdateObjPdu& update)
{
    const qint32 id = update.objId;
    switch (update.subType) {
    case RCPDU_REG_ROSTER_INSERT_PDU:
        forEachRow(RCRegistryRosterOperator(ROT_INSERT), update,
                   [&](const auto& row) { _on_roster_insert(id, row.nodeId, row.nodeData); });
        break;
    case RCPDU_REG_ROSTER_UPDATE_PDU:
        forEachRow(RCRegistryRosterOperator(ROT_UPDATE), update,
                   [&](const auto& row) { _on_roster_update(id, row.nodeId, row.nodeData); });
        break;
    case RCPDU_REG_ROSTER_DELETE_PDU:
        forDeletedItem(RCRegistryRosterOperator(ROT_DELETE), update, &RCApe::_on_roster_delete);
        break;
    case RCPDU_REG_TABLE_INSERT_PDU:
        forEachRow(RCRegistryTableOperator(TOT_INSERT), update, [&](const auto& row) {
            // The event precedes the hook and uses send() rather than _notify(), so it is not
            // delayed for buffered video. Both calls share one deliverRow(), so a listener that
            // throws also costs the row its hook.
            send(E_TABLE_ROW_REPORTED, {id, row.itemIdx, row.itemData});
            _on_table_insert(id, row.owner, row.itemIdx, row.itemData);
        });
        break;
    case RCPDU_REG_TABLE_UPDATE_PDU:
        // The result is false only when the entity was destroyed on the way, and then no further
        // hook may be called on it.
        if (forEachRow(RCRegistryTableOperator(TOT_UPDATE), update, [&](const auto& row) {
                send(E_TABLE_ROW_REPORTED, {id, row.itemIdx, row.itemData});
                _on_table_update(id, row.owner, row.itemIdx, row.itemData);
            }))
            _on_table_update_over();
        break;
    case RCPDU_REG_TABLE_DELETE_PDU:
        forEachRow(RCRegistryTableOperator(TOT_DELETE), update, [&](const auto& row) {
            send(E_TABLE_ROW_REPORTED, {id, row.itemIdx, std::nullopt});
            _on_table_delete(id, row.itemIdx);
        });
        break;
    case RCPDU_REG_QUEUE_INSERT_PDU:
        forEachRow(RCRegistryQueueOperator(TOT_INSERT), update, [&](const auto& item) { _on_queue_insert(id, item); });
        break;
    case RCPDU_REG_QUEUE_UPDATE_PDU:
        forEachRow(RCRegistryQueueOperator(TOT_UPDATE), update, [&](const auto& item) { _on_queue_update(id, item); });
        break;
    case RCPDU_REG_QUEUE_DELETE_PDU:
        forDeletedItem(RCRegistryQueueOperator(TOT_DELETE), update, &RCApe::_on_queue_delete);
        break;
    }
}

void RCApe::_on_reg_response(const RCRegistryResponseObjPdu& response)
{
    if (response.subType != RCPDU_REG_COUNTER_RESPONSE_PDU)
        return;
    const auto range = decodePdu<RCRegistryCounterResponsePdu>(response.userData);
    _on_counter_response(response.objId, range.start, range.end);
}

// Gives whether the entity still exists, as deliverRow() does.
template <class Operator, class Hook>
bool RCApe::forEachRow(Operator rows, const RCRegistryUpdateObjPdu& update, Hook hook)
{
    rows.unpack(update.userData);
    for (qsizetype i = 0; i < rows.item_size(); ++i) {
        if (!deliverRow(update.objId, [&] { hook(rows.get_item(i)); }))
            return false;
    }
    return true;
}

template <class Operator, class Hook>
void RCApe::forDeletedItem(Operator deletion, const RCRegistryUpdateObjPdu& update, Hook hook)
{
    deletion.unpack(update.userData);
    // An id of 0 is taken as no item, and no hook runs for it.
    if (const qint32 itemId = deletion.get_delete_item_id())
        deliverRow(update.objId, [&] { (this->*hook)(update.objId, itemId); });
}

bool RCApe::deliverRow(qint32 objectId, const std::function<void()>& hook)
{
    const QPointer self(this);
    // The try covers a single row: if the hook for row 2 of 3 throws, that is logged and row 3 is
    // still delivered.
    try {
        hook();
    } catch (const std::exception& error) {
        // The log is a member, so it is gone if the hook destroyed the entity before throwing.
        if (self)
            log.error(QString("Dropped a row of object %1: %2").arg(objectId).arg(error.what()));
    }
    return self;
}

// Holding events back

bool RCApe::holdsEventsBack() const
{
    return config().clientType == Config::CT_LIVEEDUCATION && config().syncDataMedia && !config().isHost() &&
           _session_id != RCConst_E::CHAT_SESSION_ID;
}

void RCApe::hold(std::function<void()> raise, std::optional<qint32> rowId)
{
    // Appending keeps the oldest event at the front, which releaseHeldEvents() relies on when it
    // stops at the first event that is too young.
    _apeEvents.push_back({Clock::elapsed(), std::move(raise), rowId});
    _timerMessage.start();
}

void RCApe::releaseHeldAbout(qint32 rowId)
{
    std::vector<std::function<void()>> due;
    for (auto held = _apeEvents.begin(); held != _apeEvents.end();) {
        if (held->rowId != rowId) {
            ++held;
            continue;
        }
        // Matching events are taken out before any is raised, because a listener may hold or
        // release events and so change the deque during the walk. Events held without a row do not
        // match and stay.
        due.push_back(std::move(held->raise));
        held = _apeEvents.erase(held);
    }
    const QPointer self(this);
    for (const auto& raise : due) {
        raise();
        if (!self)
            return;
    }
}

void RCApe::releaseHeldEvents()
{
    // The threshold is one timer period short of the buffer, as an event may have to wait for the
    // next tick. With bufferLength 3 it is 3000 - 100 = 2900 ms: an event held at 1000 is kept at
    // 3899 and due at 3900.
    const Millis threshold(toInt32(config().bufferLength * 1000 - TIMER_MESSAGE_DELAY.count()));
    const Millis now = Clock::elapsed();

    // Events that listeners cause meanwhile wait for the next tick.
    const QPointer self(this);
    for (auto left = _apeEvents.size(); left > 0 && now - _apeEvents.front().timestamp >= threshold; --left) {
        // The event leaves the deque before it is raised, so a listener that holds or releases
        // events does not meet it again.
        const auto raise = std::move(_apeEvents.front().raise);
        _apeEvents.pop_front();
        raise();
        if (!self)
            return;
    }
    // The timer is needed only while something waits, and hold() starts it again. If
    // releaseHeldAbout() emptied the deque, the next tick ends here too.
    if (_apeEvents.empty())
        _timerMessage.stop();
}

} // namespace mirvala
