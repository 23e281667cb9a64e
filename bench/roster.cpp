// Taking in a roster, from the socket to the participant list, must grow no faster than the class.
#include "meeting/HeadlessNode.h"
#include "protocol/ScriptedServer.h"
#include "support/Bench.h"

namespace mirvala::bench {
namespace {

using namespace RCConst_E;

RCSendDataPdu rosterOf(int size)
{
    RCRegistryRosterOperator rows(ROT_UPDATE);
    for (int nodeId = 1000; nodeId < 1000 + size; ++nodeId) {
        const QString number = QString::number(nodeId);
        rows.add_item(nodeId, encodePdu(RCNodeInfoRecordPdu{
                                  .nodeId = nodeId, .name = "Pupil " + number, .role = NR_NORMAL, .userId = number}));
    }
    RCRegistryOperator items;
    items.add_update_obj(RCPDU_REG_ROSTER_UPDATE_PDU, CONFERENCE_OBJ_ROSTER_ID, rows.pack());
    return {.type = RCPDU_SEND_DATA_REQUEST,
            .subType = RCPDU_REG_ADAPTER,
            .sessionId = CONFERENCE_SESSION_ID,
            .data = *items.pack()};
}

double takeIn(int size)
{
    test::ScriptedServer server;
    test::HeadlessNode node;
    node.join(server.port(), 7, "Me", "normal");
    server.admit();

    const QByteArray frame = encodeFrame(encodeCarrier(rosterOf(size)));
    // Spinning on the event loop keeps the pauses of a polling wait out of the figure.
    return millisecondsOf([&] {
        server.write(frame);
        while (!node.ape().conf_inited())
            QCoreApplication::processEvents();
        if (config().userNum != size)
            throw std::runtime_error("the roster is incomplete");
    });
}

} // namespace

void run()
{
    Log::configure({.level = "suppress"});
    const double small = medianOf(15, [] { return takeIn(500); });
    const double large = medianOf(15, [] { return takeIn(5000); });
    expectRatio({"a roster of 5,000", large}, {"one of 500", small}, 12, "ms");
}

} // namespace mirvala::bench
