// A joined model whose server is the test: it hands envelopes in and reads what the model sends off the socket.
#pragma once

#include "HeadlessNode.h"
#include "protocol/ScriptedServer.h"

namespace mirvala::test {

using namespace RCConst_E;

/// The bytes that write a text with its length in front.
inline QByteArray utf(const QString& text)
{
    return ByteWriter().utf(text).data();
}

/// One row that the model has written.
struct WrittenRow {
    qint32 operation = 0;
    qint32 objectId = 0;
    qint32 rowId = 0;
    qint32 owner = 0;
    QByteArray bytes;

    bool operator==(const WrittenRow&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const WrittenRow& row)
    {
        return out << row.operation << ' ' << row.objectId << ' ' << row.rowId << ' ' << row.owner << ' '
                   << row.bytes.toHex().toStdString();
    }
};

/// A command with a text argument that the model has sent.
struct SentCommand {
    qint32 peer = 0;
    qint32 code = 0;
    QString argument;

    bool operator==(const SentCommand&) const = default;
};

inline SentCommand commandIn(const RCSendDataPdu& envelope)
{
    const auto message = decodePdu<RCConferenceSendDataRequestPdu>(envelope.data);
    ByteReader data(message.userData);
    return {message.peer, data.i32(), data.utf()};
}

class ScriptedClass : public testing::Test, public HeadlessNode {
protected:
    static constexpr int SELF = 7, HOST = 20, PRESENTER = 21, PUPIL = 22, ASSISTANT = 23;
    static constexpr auto INSERT = RCPDU_REG_TABLE_INSERT_PDU;
    static constexpr auto UPDATE = RCPDU_REG_TABLE_UPDATE_PDU;
    static constexpr auto DELETE = RCPDU_REG_TABLE_DELETE_PDU;

    /// Up to the join answer, after which the entities register.
    void connectAs(const QString& role)
    {
        Clock::setFrozen(true);
        join(server.port(), SELF, "Me", role);
        server.admit();
    }

    /// Into a class with one node of each role, forgetting what has been sent so far.
    void enterAs(const QString& role)
    {
        connectAs(role);
        reportNodes({{.nodeId = HOST, .name = "Host", .role = NR_MASTER, .userId = "h"},
                     {.nodeId = PRESENTER, .name = "Presenter", .role = NR_SLAVE, .userId = "p"},
                     {.nodeId = PUPIL, .name = "Pupil", .role = NR_NORMAL},
                     {.nodeId = ASSISTANT, .name = "Assistant", .role = NR_ASSISTANT}});
        sent();
    }

    void receive(int session, RCPduType_E subType, const QByteArray& data, int sender = TOP_NODE)
    {
        meeting->conference().get_ape(session)->on_send_data(
            {.subType = subType, .initiator = sender, .sessionId = session, .channelId = session, .data = data});
    }

    void report(int objectId, RCPduType_E operation, const QByteArray& rows)
    {
        RCRegistryOperator items;
        items.add_update_obj(operation, objectId, rows);
        receive(objectId >> 16, RCPDU_REG_ADAPTER, *items.pack());
    }

    void reportRow(RCPduType_E operation, int objectId, int rowId, const QByteArray& bytes = {}, int owner = 0)
    {
        RCRegistryTableOperator rows(operation == DELETE ? TOT_DELETE : TOT_UPDATE);
        rows.add_item(rowId, owner, bytes);
        report(objectId, operation, rows.pack());
    }

    void reportNodes(const QList<RCNodeInfoRecordPdu>& nodes)
    {
        RCRegistryRosterOperator rows(ROT_UPDATE);
        for (const auto& node : nodes)
            rows.add_item(node.nodeId, encodePdu(node));
        report(CONFERENCE_OBJ_ROSTER_ID, RCPDU_REG_ROSTER_UPDATE_PDU, rows.pack());
    }

    void reportDeparture(int nodeId)
    {
        report(CONFERENCE_OBJ_ROSTER_ID, RCPDU_REG_ROSTER_DELETE_PDU,
               RCRegistryRosterOperator(ROT_DELETE, nodeId).pack());
    }

    /// Everything that has been sent since the last time.
    QList<RCSendDataPdu> sent()
    {
        constexpr auto END_MARK = RCPDU_INDEX_ADAPTER;
        meeting->conference().send_data(END_MARK, 0, 0, true, DP_TOP, {});
        QList<RCSendDataPdu> envelopes;
        for (auto next = server.readEnvelope(); next.subType != END_MARK; next = server.readEnvelope())
            envelopes << next;
        return envelopes;
    }

    /// The same, when it is all table and roster writes.
    std::vector<WrittenRow> written()
    {
        std::vector<WrittenRow> rows;
        for (const RCSendDataPdu& envelope : sent()) {
            RCRegistryOperator items;
            items.unpack(envelope.data);
            if (const auto item = items.get_update_obj_item(0))
                rows.push_back(firstRowOf(*item));
        }
        return rows;
    }

    ScriptedServer server;

private:
    static WrittenRow firstRowOf(const RCRegistryUpdateObjPdu& item)
    {
        if (item.subType == RCPDU_REG_ROSTER_UPDATE_PDU) {
            const auto row = decodePdu<RCRegistryRosterUpdateItemPdu>(item.userData).items.at(0);
            return {item.subType, item.objId, row.nodeId, 0, row.nodeData};
        }
        RCRegistryTableOperator rows(item.subType == DELETE ? TOT_DELETE : TOT_UPDATE);
        rows.unpack(item.userData);
        const auto row = rows.get_item(0);
        return {item.subType, item.objId, row.itemIdx, row.owner, row.itemData};
    }
};

using Rows = std::vector<WrittenRow>;

} // namespace mirvala::test
