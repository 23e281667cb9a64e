// The base of the protocol entities: one per session, sending and receiving through the conference session.
#pragma once

#include "foundation/Log.h"
#include "protocol/RCApeEvent.h"
#include "protocol/RCConference.h"
#include "protocol/RCConst.h"
#include "protocol/RCResult.h"
#include "protocol/registry/RCRegistryOperator.h"
#include "protocol/registry/RowOperators.h"
#include "runtime/Clock.h"

#include <QMap>
#include <QPointer>

#include <deque>

namespace mirvala {

enum RCChannelJoinStatus_E { CJS_RELEASED = 0, CJS_JOINNING = 1, CJS_JOINNED = 2 };

/// Every operation gives R_ERROR until the entity is registered with a conference session.
class RCApe : public QObject, public Dispatcher {
public:
    static constexpr Millis TIMER_MESSAGE_DELAY = 100ms;

    /// `logName` is the name of the concrete class.
    RCApe(const QString& logName, qint32 sessionId, const QString& sessionName, const QString& sessionTag);

    qint32 session_id() const { return _session_id; }
    void register_conference(RCConference* conference) { _conference_impl = conference; }

    /// Refused for a channel that has been asked for already, whatever the server answered.
    RCResult_E join_channel(qint32 channelId);
    RCResult_E leave_channel(const QList<qint32>& channelIds);

    /// Handles join answers and registry messages. Uniform sends arrive here too. An override calls this first.
    virtual void on_send_data(const RCSendDataPdu& envelope);

    /// Writes a kept row again as it stood, for a server that has lost it.
    virtual RCResult_E rewrite_table_item(qint32 tableId, qint32 rowId, const QByteArray& bytes)
    {
        return _update_table_item(tableId, rowId, bytes, false);
    }

protected:
    /// Joins the session with the items that register its key, its objects and their first rows.
    RCResult_E _join_session(const RCRegistryOperator& registration);
    RCResult_E _send_data(RCPduType_E subType, qint32 channelId, bool reliable, RCPduPriority_E priority,
                          const QByteArray& message, qint32 peer = 0);
    RCResult_E _uniform_send_data(RCPduType_E subType, qint32 channelId, bool reliable, RCPduPriority_E priority,
                                  const QByteArray& message, qint32 peer = 0);
    RCResult_E _send_registry(const RCRegistryOperator& items);
    /// Sends what a table, roster or queue operator has packed.
    RCResult_E _update_object(RCPduType_E subType, qint32 objectId, const QByteArray& operation);

    /// With `stampOwner` the row belongs to this node, without it to nobody.
    RCResult_E _insert_table_item(qint32 tableId, qint32 rowId, const QByteArray& bytes, bool stampOwner = true);
    RCResult_E _update_table_item(qint32 tableId, qint32 rowId, const QByteArray& bytes, bool stampOwner = true);
    RCResult_E _delete_table_item(qint32 tableId, qint32 rowId);
    void _leave_all_channel();

    /// Raises an event. A pupil who watches the host's buffered video gets it only when the video has caught up.
    template <class Body>
    void _notify(Topic<Body> topic, std::type_identity_t<Body> body = {})
    {
        if (topic.name.empty())
            log.warn("RCApe::_notify event_type is null or empty.");
        else if (holdsEventsBack())
            hold([this, topic, body = std::move(body)] { send(topic, body); });
        else
            send(topic, body);
    }

    /// The same, for an event about one row that this node writes too. Held back, it can be raised early, before
    /// this node writes the row (releaseHeldAbout()), and a write of this node's own that went out while it waited
    /// makes it out of date: it is then dropped on its release, as it would have been had it come after the write.
    template <class Body>
    void _notifyAbout(qint32 rowId, std::function<bool()> supersededMeanwhile, Topic<Body> topic,
                      std::type_identity_t<Body> body)
    {
        if (topic.name.empty())
            log.warn("RCApe::_notify event_type is null or empty.");
        else if (holdsEventsBack())
            hold(
                [this, topic, body = std::move(body), superseded = std::move(supersededMeanwhile)] {
                    if (!superseded())
                        send(topic, body);
                },
                rowId);
        else
            send(topic, body);
    }

    /// Raises at once, in order, the held events about the row.
    void releaseHeldAbout(qint32 rowId);

    virtual void _on_join_session_response(const RCSendDataPdu& envelope);
    virtual void _on_join_channel_response(const RCSendDataPdu& envelope);
    virtual void _on_reg_adapter(const RCSendDataPdu& envelope);

    // One call per row that the server reports, the node's own changes included. When a hook, or a listener
    // behind it, throws, that row is logged and dropped: the server would send it again after every reconnection.
    virtual void _on_roster_insert(qint32 /*objectId*/, qint32 /*nodeId*/, const QByteArray& /*bytes*/) {}
    virtual void _on_roster_update(qint32 /*objectId*/, qint32 /*nodeId*/, const QByteArray& /*bytes*/) {}
    virtual void _on_roster_delete(qint32 /*objectId*/, qint32 /*nodeId*/) {}
    virtual void _on_table_insert(qint32 /*objectId*/, qint32 /*owner*/, qint32 /*rowId*/, const QByteArray&) {}
    virtual void _on_table_update(qint32 /*objectId*/, qint32 /*owner*/, qint32 /*rowId*/, const QByteArray&) {}
    /// Follows the rows of every table update, even if there were none.
    virtual void _on_table_update_over() {}
    virtual void _on_table_delete(qint32 /*objectId*/, qint32 /*rowId*/) {}
    virtual void _on_queue_insert(qint32 /*objectId*/, const RCQueueNode_T& /*item*/) {}
    virtual void _on_queue_update(qint32 /*objectId*/, const RCQueueNode_T& /*item*/) {}
    virtual void _on_queue_delete(qint32 /*objectId*/, qint32 /*itemId*/) {}
    virtual void _on_counter_response(qint32 /*objectId*/, qint32 /*start*/, qint32 /*end*/) {}

    Log log;
    const qint32 _session_id;
    const QString _session_name;
    const QString _session_tag;
    QPointer<RCConference> _conference_impl;

private:
    struct HeldEvent {
        Millis timestamp;
        std::function<void()> raise;
        std::optional<qint32> rowId;
    };

    std::optional<QByteArray> packed(const RCRegistryOperator& items);
    RCResult_E writeRow(RCTableOperatorType_E kind, RCPduType_E subType, qint32 tableId, qint32 rowId,
                        const QByteArray& bytes, bool stampOwner);

    void _on_reg_update(const RCRegistryUpdateObjPdu& update);
    void _on_reg_response(const RCRegistryResponseObjPdu& response);
    template <class Operator, class Hook>
    bool forEachRow(Operator rows, const RCRegistryUpdateObjPdu& update, Hook hook);
    template <class Operator, class Hook>
    void forDeletedItem(Operator deletion, const RCRegistryUpdateObjPdu& update, Hook hook);
    bool deliverRow(qint32 objectId, const std::function<void()>& hook);

    bool holdsEventsBack() const;
    void hold(std::function<void()> raise, std::optional<qint32> rowId = std::nullopt);
    void releaseHeldEvents();

    QMap<qint32, RCChannelJoinStatus_E> _channel_join_map;
    /// The first registry message of a join describes the session's objects.
    bool m_described = false;
    std::deque<HeldEvent> _apeEvents;
    Timer _timerMessage;
};

} // namespace mirvala
