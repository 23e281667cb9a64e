/*
 * Feeds hand-made server messages to entities and compares the hook calls or events that come out,
 * with no server involved. Registry messages are packed by registryMessage() and handed straight
 * to on_send_data(), and RecordingApe writes each resulting hook call into a list, so order counts
 * as much as content. The later tests listen for topics instead: answers to joins, and events that
 * are held back until the video catches up. The tests set the global config() that entities read,
 * so each depends on the values set just before.
 */
#include "RecordingApe.h"
#include "ScriptedServer.h"
#include "foundation/Config.h"

namespace mirvala::test {
namespace {

using namespace RCApeEvent;

RCSendDataPdu registryMessage(const RCRegistryOperator& items)
{
    return {.subType = RCPDU_REG_ADAPTER, .data = *items.pack()};
}

QByteArray tableRows(const QList<RCRegistryTableItemPdu>& rows)
{
    return encodePdu(RCRegistryTableUpdateItemPdu{.items = rows});
}

TEST(Entity, RegistryItemsBecomeHookCallsInOrder)
{
    RCRegistryOperator items;
    items.add_register_key(11, "n", "t");
    items.add_update_obj(RCPDU_REG_ROSTER_INSERT_PDU, 1, hex("1205 0807 120161  1205 0808 120162"));
    items.add_update_obj(RCPDU_REG_ROSTER_UPDATE_PDU, 1, hex("1205 0807 120163"));
    items.add_update_obj(RCPDU_REG_ROSTER_DELETE_PDU, 1, hex("1000"));
    // Deleting 0 from the roster makes no call, whereas row 0 of a table, further down, is
    // reported as deleted.
    items.add_update_obj(RCPDU_REG_ROSTER_DELETE_PDU, 1, hex("1008"));
    items.add_update_obj(RCPDU_REG_PARAMETER_UPDATE_PDU, 1, "unknown");
    items.add_update_obj(RCPDU_REG_TABLE_INSERT_PDU, 3, tableRows({{5, 7, "d"}}));
    // Row 4 leaves no call, but it does not stop row 5 or the closing `over`. The empty update
    // after it yields just an `over`.
    items.add_update_obj(RCPDU_REG_TABLE_UPDATE_PDU, 3, tableRows({{4, 0, "broken"}, {5, 0, "e"}}));
    items.add_update_obj(RCPDU_REG_TABLE_UPDATE_PDU, 3, {});
    items.add_update_obj(RCPDU_REG_TABLE_DELETE_PDU, 3, hex("1005 1000"));
    // This entry carries an id and no priority, which is reported as 65535.
    items.add_update_obj(RCPDU_REG_QUEUE_INSERT_PDU, 2, hex("1202 1009"));
    items.add_update_obj(RCPDU_REG_QUEUE_UPDATE_PDU, 2, hex("1204 1009 2001"));
    items.add_update_obj(RCPDU_REG_QUEUE_DELETE_PDU, 2, hex("1009"));
    items.add_response_obj(RCPDU_REG_COUNTER_RESPONSE_PDU, 4, hex("108827 18f02e"));

    RecordingApe ape(11);
    ape.on_send_data(registryMessage(items));
    EXPECT_EQ(ape.calls.join(", ").toStdString(),
              "roster+ 7 a, roster+ 8 b, roster= 7 c, roster- 8, row+ 5 7 d, row= 5 0 e, over, over, row- 5, row- 0, "
              "queue+ 9 65535, queue= 9 1, queue- 9, ids 5000 6000");

    // The data announces five bytes and ends there, which must throw and not pass for an empty
    // message.
    EXPECT_THROW(ape.on_send_data({.subType = RCPDU_REG_ADAPTER, .data = hex("1205")}), DecodeError);

    ape.calls.clear();
    config().clientType = Config::CT_RECORDPLAYER;
    ape.on_send_data(registryMessage(items));
    EXPECT_TRUE(ape.calls.isEmpty());
}

TEST(Entity, ReportsJoinAnswers)
{
    RCConference conference;
    RecordingApe ape(15);
    conference.register_ape(15, &ape);
    QStringList heard;
    for (const auto topic : {E_JOIN_SESSION_SUCCESS, E_JOIN_CHANNEL_SUCCESS, E_JOIN_CHANNEL_FAILURE}) {
        ape.listen(topic, &ape, [&heard, topic](const SessionJoin& join) {
            heard.append(QString("%1 %2 %3").arg(topic.name.data()).arg(join.sessionId).arg(join.channelId));
        });
    }

    ape.join_channel(1);
    ape.join_channel(2);
    ape.on_send_data({.subType = RCPDU_SESSION_JOIN_RESPONSE, .data = "not read"});
    // Channel 1 is granted and 2 refused. The answer for 3 is a success too, but nobody asked to
    // join 3, so no event comes of it.
    for (const char* answer : {"1801 2000", "1802 2001", "1803 2000"})
        ape.on_send_data({.subType = RCPDU_CHANNEL_JOIN_RESPONSE, .data = hex(answer)});

    EXPECT_EQ(heard,
              QStringList({"join.session.success 15 0", "join.channel.success 15 1", "join.channel.failure 15 2"}));
    // A refused channel cannot be asked for a second time.
    EXPECT_EQ(ape.join_channel(2), R_ERROR);
}

TEST(Entity, APupilsEventsWaitForTheHostsVideo)
{
    Clock::setFrozen(true);
    config().clientType = Config::CT_LIVEEDUCATION;
    config().userRole = "normal";
    config().syncDataMedia = true;
    config().bufferLength = 3;

    RecordingApe whiteboard(18);
    RecordingApe chat(12);
    QList<qint32> heard;
    for (RCApe* ape : {&whiteboard, &chat})
        ape->listen(E_TABBAR_DELETE, ape, [&](qint32 id) { heard.append(id); });

    whiteboard._notify(E_TABBAR_DELETE, 1);
    chat._notify(E_TABBAR_DELETE, 2);
    Clock::advance(1s);
    whiteboard._notify(E_TABBAR_DELETE, 3);
    // The role is looked up when an event is raised: 4 passes at once, while 1 and 3, raised as a
    // pupil, stay held.
    config().userRole = "host";
    whiteboard._notify(E_TABBAR_DELETE, 4);

    Clock::advance(1899ms);
    EXPECT_EQ(heard, QList<qint32>({2, 4}));
    // Event 1 was raised at 0 s and comes at 2.9 s, 100 ms short of the buffer's 3 s.
    Clock::advance(1ms);
    EXPECT_EQ(heard, QList<qint32>({2, 4, 1}));
    // The buffer length is read again while events wait: 3, raised at 1 s, comes at 3 s and not at
    // 3.9 s.
    config().bufferLength = 0;
    Clock::advance(100ms);
    EXPECT_EQ(heard, QList<qint32>({2, 4, 1, 3}));
}

} // namespace
} // namespace mirvala::test
