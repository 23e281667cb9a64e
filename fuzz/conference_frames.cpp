// Feeds a server's byte stream, in pieces, through the frame reader, the envelope, the join answer and an entity's
// registry dispatch.
#include "foundation/Log.h"
#include "protocol/RCApe.h"
#include "protocol/link/Framing.h"
#include "protocol/registry/RCRegistryApeOperator.h"
#include "support/Input.h"

using namespace mirvala;

namespace {

class DecodingApe : public RCApe {
public:
    DecodingApe() : RCApe("DecodingApe", 11, {}, {}) {}

private:
    void _on_roster_update(qint32, qint32, const QByteArray& bytes) override { decodePdu<RCNodeInfoRecordPdu>(bytes); }
    void _on_table_insert(qint32, qint32, qint32, const QByteArray& bytes) override
    {
        decodePdu<RCVotingPollRecordPdu>(bytes);
    }
    void _on_table_update(qint32, qint32, qint32, const QByteArray& bytes) override
    {
        RCVideoChannelInfo_T channel;
        RCRegistryApeOperator::unpack_video_channel_info(channel, bytes);
    }
};

void survive(auto action)
{
    try {
        action();
    } catch (const DecodeError&) {
    }
}

/// As the conference hands on a frame: its own join answer, or a session's data.
void deliver(DecodingApe& ape, const RCSendDataPdu& envelope)
{
    if (envelope.type == RCPDU_CONNECT_PROVIDER_RESPONSE)
        decodePdu<RCConferenceJoinResponsePdu>(envelope.data);
    else
        ape.on_send_data(envelope);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Dropped rows are logged, and logged lines are kept for an upload, which would look like a leak.
    fuzzing::quietLog();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    DecodingApe ape;

    survive([&] {
        const qsizetype piece = 1 + input.size() % 13;
        FrameReader reader;
        for (qsizetype at = 0; at < input.size(); at += piece) {
            reader.append(input.mid(at, piece));
            while (const auto payload = reader.takeFrame())
                deliver(ape, decodePdu<RCSendDataPdu>(*payload));
        }
    });

    // Chance would take long to get through four nested lengths, so the inner layers get the input directly too.
    survive([&] { ape.on_send_data({.subType = RCPDU_REG_ADAPTER, .data = input}); });
    survive([&] {
        RCRegistryOperator items;
        items.add_update_obj(RCPduType_E(RCPDU_REG_TABLE_INSERT_PDU + input.size() % 28), 1, input);
        ape.on_send_data({.subType = RCPDU_REG_ADAPTER, .data = *items.pack()});
    });
    return 0;
}
