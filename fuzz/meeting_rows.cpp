// Whatever a peer writes into a row, sends as a message or leaves in a recording, the model drops it or takes it in.
#include "foundation/Config.h"
#include "meeting/proxies/MeetingProxy.h"
#include "meeting/record/RecordData.h"
#include "support/Input.h"

using namespace mirvala;
using namespace RCConst_E;

namespace {

constexpr int HOST = 20;

void receive(MeetingProxy& meeting, int session, RCPduType_E subType, const QByteArray& data)
{
    meeting.conference().get_ape(session)->on_send_data(
        {.subType = subType, .initiator = HOST, .sessionId = session, .data = data});
}

void report(MeetingProxy& meeting, int objectId, RCPduType_E operation, const QByteArray& rows)
{
    RCRegistryOperator items;
    items.add_update_obj(operation, objectId, rows);
    receive(meeting, objectId >> 16, RCPDU_REG_ADAPTER, *items.pack());
}

constexpr int TABLES[] = {CONFERENCE_OBJ_TABLE_ID, AUDIO_OBJ_TABLE_ID,      VIDEO_OBJ_TABLE_ID, WEBSHARING_OBJ_TABLE_ID,
                          DOCSHARING_OBJ_TABLE_ID, WHITEBOARD_OBJ_TABLE_ID, MEDIA_OBJ_TABLE_ID};

void feedRows(MeetingProxy& meeting, const QByteArray& bytes)
{
    RCRegistryRosterOperator nodes(ROT_UPDATE);
    nodes.add_item(HOST, encodePdu(RCNodeInfoRecordPdu{.nodeId = HOST, .role = NR_MASTER}));
    nodes.add_item(HOST + 1, bytes);
    report(meeting, CONFERENCE_OBJ_ROSTER_ID, RCPDU_REG_ROSTER_UPDATE_PDU, nodes.pack());

    RCRegistryTableOperator rows(TOT_UPDATE);
    rows.add_item(1, HOST, bytes);
    for (const int table : TABLES)
        report(meeting, table, RCPDU_REG_TABLE_UPDATE_PDU, rows.pack());
}

/// Takes the rows of one input away again, so that the next input meets the class as it was.
void forgetRows(MeetingProxy& meeting)
{
    report(meeting, CONFERENCE_OBJ_ROSTER_ID, RCPDU_REG_ROSTER_DELETE_PDU,
           RCRegistryRosterOperator(ROT_DELETE, HOST + 1).pack());
    RCRegistryTableOperator rows(TOT_DELETE);
    rows.add_item(1);
    for (const int table : TABLES)
        report(meeting, table, RCPDU_REG_TABLE_DELETE_PDU, rows.pack());
}

void feedMessages(MeetingProxy& meeting, const QByteArray& bytes)
{
    const QByteArray wrapped = encodePdu(RCConferenceSendDataRequestPdu{.initiator = HOST, .userData = bytes});
    receive(meeting, CONFERENCE_SESSION_ID, RCPDU_CONFERENCE_SEND_DATA_REQUEST, wrapped);
    receive(meeting, WHITEBOARD_SESSION_ID, RCPDU_CONFERENCE_SEND_DATA_REQUEST, wrapped);
    receive(meeting, CHAT_SESSION_ID, RCPDU_CHAT_SEND_DATA_REQUEST, bytes);
    receive(meeting, VIDEO_SESSION_ID, RCPDU_VIDEO_SEND_DATA_REQUEST, bytes);
}

/// Joining sets up every entity and its listeners, which costs far more than reading a row, so the class is joined
/// once and each input's rows are taken away after it. A message that ends the class, or changes the user's role,
/// has a new class joined for the next input.
class JoinedClass {
public:
    MeetingProxy& meeting()
    {
        config() = m_config;
        if (!m_meeting || !m_meeting->conference().get_ape(CHAT_SESSION_ID)) {
            m_meeting.reset();
            m_meeting = std::make_unique<MeetingProxy>();
            m_meeting->onJoinConference();
        }
        return *m_meeting;
    }

    void settle()
    {
        forgetRows(*m_meeting);
        if (!config().isHost() || config().clientType != Config::CT_LIVEEDUCATION)
            m_meeting.reset();
    }

private:
    // A recording host reads the most of a row.
    const Config m_config = [] {
        Config c;
        c.clientType = Config::CT_LIVEEDUCATION;
        c.setHost(true);
        c.enableRecord = true;
        return c;
    }();
    std::unique_ptr<MeetingProxy> m_meeting;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::needEventLoop();
    // No logger is enabled, so that no error lines pile up for an upload.
    fuzzing::quietLog();

    static JoinedClass joined;
    MeetingProxy& meeting = joined.meeting();
    const QByteArray bytes(reinterpret_cast<const char*>(data), size);
    feedRows(meeting, bytes);
    feedMessages(meeting, bytes);

    config().isOpenShamLive = true;
    meeting.onReceivedRecordData({{"type", "chat.notify"}, {"param3", RecordData::convertByteArrayToString(bytes)}});
    meeting.onReceivedRecordData({{"type", "doc.update"}, {"param3", QString::fromUtf8(bytes)}});
    joined.settle();
    return 0;
}
