// The expected bytes are worked out by hand from the field tables, never taken from the encoder.
#include "ScriptedServer.h"
#include "protocol/pdu/RCPduPackage.h"
#include "protocol/registry/RCRegistryApeOperator.h"
#include "protocol/registry/RCRegistryOperator.h"
#include "protocol/registry/RowOperators.h"

#include <QProcess>

namespace mirvala::test {
namespace {

using namespace RCPduPackage;
using namespace RCRegistryApeOperator;

/// Checks the writer against the bytes, and the reader by writing again what it has read.
template <class Pdu>
void expectBytes(const Pdu& pdu, const char* digits)
{
    EXPECT_EQ(encodePdu(pdu).toHex(' ').toStdString(), hex(digits).toHex(' ').toStdString());
    EXPECT_EQ(encodePdu(decodePdu<Pdu>(hex(digits))), hex(digits)) << digits;
}

TEST(WireFormat, SessionMessages)
{
    const RCConferenceRecord_T conference{._conference_id = "300", ._capacity = 200, ._mode = 1};
    expectBytes(create_join_conference_request_pdu(7, NT_TERMINAL, conference),
                "08ffffffff0f 1007 1800 2210 08ac02 1200 1a00 2001 2a00 30c801 3a00");
    expectBytes(create_join_conference_response_pdu(5, RET_FULL_CAPACITY), "08ffffffff0f 1005 1808");
    expectBytes(create_leave_conference_request_pdu(3), "08ffffffff0f 1003");
    expectBytes(create_join_session_request_pdu(12, "a", "b", "c"), "08ffffffff0f 100c 1a0161 220162 2a0163");
    expectBytes(create_join_session_response_pdu(12), "08ffffffff0f 100c 1a00");
    expectBytes(create_join_channel_response_pdu(7, 12, RET_USER_REJECTED), "08ffffffff0f 1007 180c 2001");
    expectBytes(create_leave_channel_request_pdu(7, {983041, 2}), "08ffffffff0f 1007 1881803c 1802");
}

TEST(WireFormat, DataMessages)
{
    expectBytes(create_send_audio_data_request_pdu(0, {}), "0800 1200");
    expectBytes(create_send_chat_data_request_pdu(7, 9, true, "t", "n", 1), "0807 1009 1801 220174 2801 32016e");
    expectBytes(create_send_conference_data_request_pdu(7, 9, true, "t"), "0807 1009 1801 220174");
    expectBytes(create_send_video_data_request_pdu(7, true, 3, 4, "t"), "0807 1001 1803 2004 2a0174");
    expectBytes(create_send_gift_data_request_pdu(7, 9, 3, 4, {}), "0807 1009 1803 2004 2a00");
}

TEST(WireFormat, RosterRows)
{
    expectBytes(RCNodeInfoRecordPdu{}, "0800 1200 1800 2000 3800 4200 4a00 50ffffffff07 5800 6000 6800");
    expectBytes(RCNodeInfoRecordPdu{7, "李", NR_MASTER, 0, {{5}}, {{6}}, 3, "d", "u", -2, 1, 2, 9, {{"x", 4, "t", 8}}},
                "0807 1203e69d8e 1804 2000 2a0408051200 320408061200 3803 420164 4a0175 50feffffff0f 5801 6002 6809"
                "720c 0a0178 1004 1a0174 2008 2a00");
    expectBytes(RCNodeInfoUserDataPdu{"q", "s", "m"}, "0a0171 120173 1a016d");
}

TEST(WireFormat, TableRows)
{
    expectBytes(RCVoteQuestionPdu{2, 3, 30, {"a", "b"}, {"c"}}, "0802 1003 181e 220161 220162 2a0163");
    expectBytes(RCRecordActionInfoPdu{"x", "t"}, "0a0178 120174");
    expectBytes(RCDocSendDataRequestPdu{1, "t", "u", -1, 5, "n", 7, 8, 9, 10, 11},
                "0801 120174 1a0175 20ffffffff0f 2805 32016e 3807 4008 4809 500a 580b");

    const RCVotingPollQuestionPdu question{1, 2, "q", {"o"}, 5, 10, "r", 8, "a", {1, 0, 0}, {"e"}};
    expectBytes(RCVotingPollRecordPdu{.title = "t", .questions = {question}},
                "120174 221f 0801 1002 1a0171 22016f 2805 300a 3a0172 4008 4a0161 5001 5000 5000 5a0165");
    expectBytes(RCVotingPollRecordPdu{.settings = {{true, 2, 3}}, .results = {{"t", "c", 4}}},
                "0a06 080110021803 1200 1a08 0a0174 120163 1804");
}

TEST(WireFormat, ChannelRowsLeaveOutOnlyTextsThatWereNeverSet)
{
    EXPECT_EQ(pack_video_channel_info(CGS_RELEASED),
              hex("0800 1000 1800 2000 2800 3000 3800 4200 4a00 5000 5a00 6000"));

    RCVideoChannelInfo_T video{.owner = 7, .livetype = 9, .data = {1, 2, 3, 4, 5, 6, "p", std::nullopt, 8}};
    const QByteArray videoRow = hex("0802 1001 1802 2003 2804 3005 3806 420170 5008 6009");
    EXPECT_EQ(pack_video_channel_info(CGS_OPENNED, &video), videoRow);

    video = {.owner = 7};
    unpack_video_channel_info(video, videoRow);
    EXPECT_EQ(video.owner, 7);
    EXPECT_EQ(pack_video_channel_info(video.status, &video),
              hex("0802 1001 1802 2003 2804 3005 3806 420170 4a00 5008 5a00 6009"));

    RCAudioChannelInfo_T audio;
    unpack_audio_channel_info(audio, hex("0801 1002 1803 2004 2805"));
    EXPECT_EQ(audio._data._bitrate, 4);
    EXPECT_EQ(pack_audio_channel_info(audio._status, &audio), hex("0801 1002 1803 2004 2805"));
}

TEST(WireFormat, RegistryMessages)
{
    RCRegistryOperator adapter;
    EXPECT_FALSE(adapter.pack());

    RCRegistryTableOperator rows(TOT_INSERT);
    rows.add_item(5, 7, "r");
    rows.add_item(6); // Dropped: it has no bytes.
    adapter.add_register_key(12, "n", "t");
    adapter.add_register_obj(RCPDU_REG_REGISTER_TABLE, 786433, "n", "t");
    adapter.add_update_obj(RCPDU_REG_TABLE_INSERT_PDU, 786433, rows.pack());
    adapter.add_request_obj(RCPDU_REG_COUNTER_REQUEST_PDU, 720900,
                            encodePdu(RCRegistryCounterRequestPdu{.count = 1000}));

    EXPECT_EQ(adapter.pack(),
              hex("08ffffffff0f"
                  "1215 08c801 1210 08ffffffff0f 100c 1a016e 220174 2a00"
                  "1216 08d001 1211 08ce01 10818030 1a016e 220174 2800 3200"
                  "1225 08d201 1220 08ffffffff0f 10e601 18818030 2200 220f 08ffffffff0f 1207 0805 1007 1a0172"
                  "121f 08a202 121a 08ffffffff0f 10a402 1884802c 2200 2209 08ffffffff0f 10e807"));
}

TEST(WireFormat, RowOperations)
{
    RCRegistryTableOperator deletion(TOT_DELETE);
    deletion.add_item(9);
    deletion.add_item(3);
    EXPECT_EQ(deletion.pack(), hex("08ffffffff0f 1009 1003"));

    RCRegistryRosterOperator roster(ROT_UPDATE);
    roster.add_item(7, "r");
    EXPECT_EQ(roster.pack(), hex("08ffffffff0f 1205 0807 120172"));
    EXPECT_EQ(roster.get_delete_item_id(), 0);
    EXPECT_EQ(RCRegistryRosterOperator(ROT_DELETE, 7).pack(), hex("08ffffffff0f 1007"));

    RCRegistryQueueOperator queue(TOT_INSERT);
    queue.add_item(7, 8, {}, 0);
    EXPECT_EQ(queue.pack(), hex("08ffffffff0f 1208 0807 1008 1a00 2000"));
    queue.unpack(hex("1204 0807 1009"));
    EXPECT_EQ(queue.get_item(0)._idx, 0);
    EXPECT_EQ(queue.get_item(1)._idx, II_INVALID);

    RCRegistryQueueOperator withoutId(TOT_DELETE);
    withoutId.unpack(hex("0800"));
    EXPECT_EQ(withoutId.get_delete_item_id(), 65535);
}

TEST(WireFormat, ReaderIsLenient)
{
    // Any order; unknown varint, 64-bit, length-delimited, group and 32-bit fields; the last of two; a long varint.
    const auto envelope = decodePdu<RCSendDataPdu>(hex("520161 a00105 a9010102030405060708 b2010100 bb010801bc01"
                                                       "c50101020304 520162 18feffffffffffffffff01 0878"));
    EXPECT_EQ(envelope.type, 120);
    EXPECT_EQ(envelope.data, "b");
    EXPECT_EQ(envelope.initiator, -2);
    EXPECT_EQ(envelope.subType, -1);

    // Neither a missing result nor an unset one may read as success.
    EXPECT_EQ(decodePdu<RCConferenceJoinResponsePdu>({}).result, -1);
    EXPECT_EQ(decodePdu<RCConferenceJoinResponsePdu>(hex("18ffffffff0f")).result, -1);

    EXPECT_EQ(decodePdu<RCNodeInfoRecordPdu>(hex("0807")).handUpTime, 2147483647);
    EXPECT_EQ(decodePdu<RCChatSendDataRequestPdu>(hex("1801")).initiator, std::nullopt);
    EXPECT_EQ(decodePdu<RCChatSendDataRequestPdu>(hex("0800")).initiator, 0);

    // A nested message that comes twice is the second one alone, not the two merged.
    const auto answer = decodePdu<RCConferenceJoinResponsePdu>(hex("1800 2206 120141 1a0144  2203 120142"));
    ASSERT_TRUE(answer.confDesc);
    EXPECT_EQ(answer.confDesc->name, "B");
    EXPECT_EQ(answer.confDesc->description, "");
    const auto poll = decodePdu<RCVotingPollRecordPdu>(hex("0a02 0801  0a02 1005"));
    EXPECT_EQ(poll.settings->timer, false);
    EXPECT_EQ(poll.settings->timeLimit, 5);

    // Texts are not checked for UTF-8 on the way in.
    EXPECT_EQ(decodePdu<RCSendDataPdu>(hex("7a01ff 0878")).type, 120);
}

TEST(WireFormat, ReaderRefusesBrokenBytes)
{
    for (const char* broken : {"0e00", "08ffffffffffffffffffff01", "52ffffffff0f", "520561", "08"})
        EXPECT_THROW(decodePdu<RCSendDataPdu>(hex(broken)), DecodeError) << broken;
}

TEST(WireFormat, ConferenceIdsWrapToThirtyTwoBits)
{
    EXPECT_EQ(conference_number("4294967301"), 5);
    EXPECT_EQ(conference_number("2147483648"), -2147483648LL);
    EXPECT_EQ(conference_number("room"), 0);
    EXPECT_EQ(conference_number(std::nullopt), 0);
}

/// What stock protobuf makes of the bytes, without knowing the messages.
std::string decodeRaw(const QByteArray& bytes)
{
    QProcess protoc;
    protoc.start(PROTOC, {"--decode_raw"});
    protoc.write(bytes);
    protoc.closeWriteChannel();
    EXPECT_TRUE(protoc.waitForFinished(120'000));
    EXPECT_EQ(protoc.exitCode(), 0) << protoc.readAllStandardError().toStdString();
    return protoc.readAllStandardOutput().simplified().toStdString();
}

TEST(WireFormat, ProtocReadsWhatWeWrite)
{
    auto envelope = create_connect_provider_request_pdu(
        {.subType = RCPDU_CONFERENCE_JOIN_REQUEST, .initiator = 7, .confId = "300", .peer = 101});
    envelope.userId = std::nullopt;
    envelope.userName = "QW5u";
    envelope.userRole = "normal";
    envelope.deviceType = "TGludXg,";
    envelope.site = "site";
    envelope.data = encodePdu(create_join_conference_request_pdu(7, NT_TERMINAL, {._conference_id = "300"}));
    EXPECT_EQ(decodeRaw(encodeCarrier(envelope)),
              R"(1: 0 2: 2 3: 7 4: 300 5: 0 6: 0 7: 1 8: 1 9: 0 10: "" 11: 101 12: 4294967295 13: 0 14: 0 )"
              R"(16: "QW5u" 17: "normal" 18: "TGludXg," 19: "site" )"
              R"(10 { 1: 4294967295 2: 7 3: 0 4 { 1: 300 2: "" 3: "" 4: 0 5: "" 6: 0 7: "" } })");

    // A session's registration with a first row and a request for ids: four levels of nesting, and the operation
    // carried twice in its item.
    RCRegistryTableOperator rows(TOT_INSERT);
    rows.add_item(5, 7, "r");
    RCRegistryOperator adapter;
    adapter.add_register_key(12, "n", "t");
    adapter.add_register_obj(RCPDU_REG_REGISTER_TABLE, 786433, "n", "t");
    adapter.add_update_obj(RCPDU_REG_TABLE_INSERT_PDU, 786433, rows.pack());
    adapter.add_request_obj(RCPDU_REG_COUNTER_REQUEST_PDU, 720900,
                            encodePdu(RCRegistryCounterRequestPdu{.count = 1000}));
    EXPECT_EQ(decodeRaw(adapter.pack().value()),
              R"(1: 4294967295 )"
              R"(2 { 1: 200 2 { 1: 4294967295 2: 12 3: "n" 4: "t" 5: "" } } )"
              R"(2 { 1: 208 2 { 1: 206 2: 786433 3: "n" 4: "t" 5: 0 6: "" } } )"
              R"(2 { 1: 210 2 { 1: 4294967295 2: 230 3: 786433 4: "" 4 { 1: 4294967295 2 { 1: 5 2: 7 3: "r" } } } } )"
              R"(2 { 1: 290 2 { 1: 4294967295 2: 292 3: 720900 4: "" 4 { 1: 4294967295 2: 1000 } } })");

    // A roster row: a negative number, repeated records and a nested one.
    EXPECT_EQ(decodeRaw(encodePdu(RCNodeInfoRecordPdu{
                  7, "Li", NR_MASTER, 0, {{5}, {6}}, {}, 3, "d", "u", -2, 1, 2, 9, {{"x", 4, "t", 8}}})),
              R"(1: 7 2: "Li" 3: 4 4: 0 5 { 1: 5 2: "" } 5 { 1: 6 2: "" } 7: 3 8: "d" 9: "u" 10: 4294967294 )"
              R"(11: 1 12: 2 13: 9 14 { 1: "x" 2: 4 3: "t" 4: 8 5: "" })");
}

} // namespace
} // namespace mirvala::test
