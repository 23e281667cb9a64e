// An entity that writes down every hook call, and opens the base's operations to the tests.
#pragma once

#include "protocol/RCApe.h"

namespace mirvala::test {

class RecordingApe : public RCApe {
public:
    explicit RecordingApe(qint32 sessionId) : RCApe("RecordingApe", sessionId, "name", "tag") {}

    using RCApe::_delete_table_item, RCApe::_insert_table_item, RCApe::_update_table_item, RCApe::_update_object;
    using RCApe::_join_session, RCApe::_leave_all_channel, RCApe::_notify;
    using RCApe::_send_data, RCApe::_send_registry, RCApe::_uniform_send_data;

    void on_send_data(const RCSendDataPdu& envelope) override
    {
        RCApe::on_send_data(envelope);
        if (envelope.subType == RCPDU_REG_ADAPTER)
            ++registryMessages;
        if (envelope.subType == RCPDU_CHAT_SEND_DATA_REQUEST)
            note("message", envelope.initiator, envelope.data);
    }

    QStringList calls;
    int registryMessages = 0;

private:
    static QString text(qint32 number) { return QString::number(number); }
    static QString text(const QByteArray& bytes)
    {
        if (bytes == "broken")
            throw DecodeError("a broken row");
        return bytes.size() > 10 ? "..." : QString::fromLatin1(bytes);
    }
    void note(const QString& hook, const auto&... values)
    {
        calls.append(QStringList{hook, text(values)...}.join(' '));
    }

    void _on_roster_insert(qint32, qint32 node, const QByteArray& row) override { note("roster+", node, row); }
    void _on_roster_update(qint32, qint32 node, const QByteArray& row) override { note("roster=", node, row); }
    void _on_roster_delete(qint32, qint32 node) override { note("roster-", node); }
    void _on_table_insert(qint32, qint32 owner, qint32 id, const QByteArray& row) override
    {
        note("row+", id, owner, row);
    }
    void _on_table_update(qint32, qint32 owner, qint32 id, const QByteArray& row) override
    {
        note("row=", id, owner, row);
    }
    void _on_table_update_over() override { note("over"); }
    void _on_table_delete(qint32, qint32 id) override { note("row-", id); }
    void _on_queue_insert(qint32, const RCQueueNode_T& item) override { note("queue+", item._id, item._idx); }
    void _on_queue_update(qint32, const RCQueueNode_T& item) override { note("queue=", item._id, item._idx); }
    void _on_queue_delete(qint32, qint32 id) override { note("queue-", id); }
    void _on_counter_response(qint32, qint32 start, qint32 end) override { note("ids", start, end); }
};

} // namespace mirvala::test
