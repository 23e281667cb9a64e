/*
 * Keeps a local copy of the session's channel table and sends this node's claims, openings and
 * releases to the server. The copy fills only through _on_table_update, so a channel cannot be
 * found or claimed before the server has reported its row. A channel goes from claim, through the
 * update that names this node as owner, to open_channel and at last to release_channel. Every
 * update puts a new row object in place of the old one, so a local change lasts only until the
 * server's next word on that row.
 */
#include "meeting/entities/ChannelApe.h"

#include "protocol/registry/RCRegistryApeOperator.h"

namespace mirvala {
namespace {

// Row ids count on from the session's first, in its low 16 bits.
constexpr int MAX_ROWS = 0xFFFF;

/// One way to reach the two kinds of row, whose fields have different names.
template <class Row>
struct Fields;

// The general template has no definition, so a new kind of row does not compile until it has a
// specialization like these two.
template <>
struct Fields<RCVideoChannelInfo_T> {
    static constexpr auto owner = &RCVideoChannelInfo_T::owner;
    static constexpr auto status = &RCVideoChannelInfo_T::status;
    static constexpr auto data = &RCVideoChannelInfo_T::data;
    static constexpr auto pack = &RCRegistryApeOperator::pack_video_channel_info;
    static constexpr auto unpack = &RCRegistryApeOperator::unpack_video_channel_info;
};

template <>
struct Fields<RCAudioChannelInfo_T> {
    static constexpr auto owner = &RCAudioChannelInfo_T::_owner;
    static constexpr auto status = &RCAudioChannelInfo_T::_status;
    static constexpr auto data = &RCAudioChannelInfo_T::_data;
    static constexpr auto pack = &RCRegistryApeOperator::pack_audio_channel_info;
    static constexpr auto unpack = &RCRegistryApeOperator::unpack_audio_channel_info;
};

template <class Row>
qint32& ownerOf(Row& row)
{
    return row.*Fields<Row>::owner;
}

template <class Row>
qint32& statusOf(Row& row)
{
    return row.*Fields<Row>::status;
}

template <class Row>
bool isFree(Row& row)
{
    // Both tests are needed: while this node's claim is under way the owner is still 0, but the
    // status is CGS_GRABBING, so a second grab passes over the row.
    return ownerOf(row) == 0 && statusOf(row) == CGS_RELEASED;
}

} // namespace

template <class Row, class StreamData>
ChannelApe<Row, StreamData>::ChannelApe(const QString& logName, qint32 sessionId, const QString& sessionName,
                                        const QString& sessionTag, Table table)
    : ClassApe(logName, sessionId, sessionName, sessionTag), m_table(table)
{
}

// Every node brings the released rows along; what it keeps, it learns from the server's updates alone.
template <class Row, class StreamData>
RCResult_E ChannelApe<Row, StreamData>::start()
{
    RCRegistryTableOperator rows(TOT_INSERT);
    // The released rows are all alike, so one packed copy serves every one of them.
    const QByteArray released = Fields<Row>::pack(CGS_RELEASED, nullptr);
    // Numbers start at 1: a count of 3 gives rows 1, 2 and 3. The cap keeps a larger count within
    // the 16 bits that an id has for it.
    for (int number = 1; number <= std::min(m_table.rowCount, MAX_ROWS); ++number)
        rows.add_item(RCConst_E::objectId(_session_id, number), 0, released);

    RCRegistryOperator items = registration({m_table.object});
    items.add_update_obj(RCPDU_REG_TABLE_INSERT_PDU, m_table.object.id, rows.pack());
    return _join_session(items);
}

template <class Row, class StreamData>
void ChannelApe<Row, StreamData>::stop()
{
    // The ids of all rows can be passed, since release_channel refuses those that this node does
    // not own.
    for (const auto& [channelId, row] : m_rows)
        release_channel(channelId);
    ClassApe::stop();
}

template <class Row, class StreamData>
RCResult_E ChannelApe<Row, StreamData>::grab_channel()
{
    const QList<qint32> free = freeChannels();
    // The map is sorted by id, so this is the lowest free channel. Another node may choose the
    // same one at the same moment; the server's update then shows who got it.
    return free.isEmpty() ? R_CHANNEL_ALL_HAS_OWNER : claim(free.first());
}

template <class Row, class StreamData>
RCResult_E ChannelApe<Row, StreamData>::grab_assigned_channel(qint32 channelId)
{
    const RowPointer row = channelInfo(channelId);
    if (!row)
        return R_CHANNEL_NOT_EXIST;
    // A row that this node itself is still claiming, or already owns, is refused in the same way
    // as another node's.
    return isFree(*row) ? claim(channelId) : R_CHANNEL_HAS_OWNER;
}

template <class Row, class StreamData>
RCResult_E ChannelApe<Row, StreamData>::open_channel(qint32 channelId, const StreamData& streamData)
{
    const RowPointer row = confirmedRow(channelId);
    if (!row)
        return R_ERROR;
    (*row).*Fields<Row>::data = streamData;
    // The data and the status must be in the kept row before sendRow, which packs the message from
    // that row.
    statusOf(*row) = CGS_OPENNED;
    return sendRow(channelId, CGS_OPENNED);
}

template <class Row, class StreamData>
RCResult_E ChannelApe<Row, StreamData>::release_channel(qint32 channelId)
{
    const RowPointer row = channelInfo(channelId);
    if (!row || ownerOf(*row) != ownNodeId())
        return R_ERROR;
    return sendRow(channelId, CGS_RELEASED);
}

template <class Row, class StreamData>
auto ChannelApe<Row, StreamData>::channelInfo(qint32 channelId) const -> RowPointer
{
    const auto found = m_rows.find(channelId);
    return found == m_rows.end() ? nullptr : found->second;
}

template <class Row, class StreamData>
QList<qint32> ChannelApe<Row, StreamData>::freeChannels(const char* logPrefix, const char* ownerLabel) const
{
    QList<qint32> free;
    for (const auto& [channelId, row] : m_rows) {
        if (isFree(*row))
            free << channelId;
        else if (logPrefix)
            log.info(logPrefix + QString::number(channelId) + ownerLabel +
                     QString("%1, status %2").arg(ownerOf(*row)).arg(statusOf(*row)));
    }
    return free;
}

template <class Row, class StreamData>
RCResult_E ChannelApe<Row, StreamData>::claim(qint32 channelId)
{
    // Throws if the id is not in the table, so the caller looks the row up first. The local mark
    // is CGS_GRABBING while the server is sent CGS_PENDING; confirmedRow accepts only the second,
    // so an unanswered claim cannot be opened.
    const RowPointer row = m_rows.at(channelId);
    statusOf(*row) = CGS_GRABBING;
    const RCResult_E result = sendRow(channelId, CGS_PENDING);
    if (result != R_OK) { // no answer will come, so the row would wait for ever
        ownerOf(*row) = 0;
        statusOf(*row) = CGS_RELEASED;
    }
    return result;
}

template <class Row, class StreamData>
auto ChannelApe<Row, StreamData>::confirmedRow(qint32 channelId) const -> RowPointer
{
    const RowPointer row = channelInfo(channelId);
    if (!row || ownerOf(*row) != ownNodeId())
        return nullptr;
    return statusOf(*row) == CGS_PENDING || statusOf(*row) == CGS_OPENNED ? row : nullptr;
}

template <class Row, class StreamData>
RCResult_E ChannelApe<Row, StreamData>::sendRow(qint32 channelId, RCChannelGrabStatus_E status)
{
    const QByteArray bytes = Fields<Row>::pack(status, m_rows.at(channelId).get());
    return _update_table_item(m_table.object.id, channelId, bytes, status != CGS_RELEASED);
}

template <class Row, class StreamData>
void ChannelApe<Row, StreamData>::_on_table_update(qint32, qint32 owner, qint32 rowId, const QByteArray& bytes)
{
    const auto row = std::make_shared<Row>();
    Fields<Row>::unpack(*row, bytes);
    // The owner comes from the table item, not from the packed bytes. A row without an owner is
    // forced to released, because isFree would otherwise reject it for a status left over from its
    // last owner.
    ownerOf(*row) = owner;
    if (owner == 0)
        statusOf(*row) = CGS_RELEASED;

    // The new row is stored before the event, so a listener that calls channelInfo finds it there.
    // A pointer handed out earlier still refers to the old row and no longer changes with the
    // table.
    m_rows[rowId] = row;
    _notify(m_table.updated, {_session_id, rowId, row});
}

// The template's methods are defined in this file, so other files can link only to the kinds
// instantiated here. A further kind needs its own line, and its own Fields.
template class ChannelApe<RCVideoChannelInfo_T, RCVideoChannelData_T>;
template class ChannelApe<RCAudioChannelInfo_T, RCAudioChannelData_T>;

void PictureChannelApe::sendPicture(qint32 channelId, const RCVideoData_T& picture)
{
    const auto message = RCPduPackage::create_send_video_data_request_pdu(
        picture._initiator, picture._is_key_frame, picture._sequence_id, picture._slice_id, picture._data);
    _send_data(RCPDU_VIDEO_SEND_DATA_REQUEST, channelId, false, DP_LOW, encodePdu(message));
}

void PictureChannelApe::raisePicture(Topic<ChannelMessage<RCVideoData_T>> event, const RCSendDataPdu& envelope)
{
    // Other types of message pass through here too, so the type is tested before the bytes are
    // decoded as a picture.
    if (envelope.subType != RCPDU_VIDEO_SEND_DATA_REQUEST)
        return;
    const auto message = decodePdu<RCVideoSendDataRequestPdu>(envelope.data);
    const RCVideoData_T picture{message.initiator.value_or(envelope.initiator), message.keyFrame, message.sequenceId,
                                message.sliceId, message.userData};
    _notify(event, {envelope.sessionId, envelope.channelId, picture});
}

} // namespace mirvala
