/*
 * Treats the right to share a screen as ownership of a channel row. A node first claims the free
 * row with `grab_channel` and then announces it as open with `update_channel`, which needs the row
 * to be confirmed. Pictures then travel as data messages on that channel, and a key frame is asked
 * of the owner alone.
 */
#include "meeting/entities/RCScreenSharingApe.h"

namespace mirvala {

using namespace RCApeEvent;
using namespace RCConst_E;

QString RCScreenData_T::toString() const
{
    // Type and value are filled in by one `arg` call, so a text such as %6 inside the type is not
    // replaced by the value.
    return QString("ScreenData id = %1, owner = %2, initiator = %3, status = %4, type = %5, value = %6")
        .arg(id)
        .arg(owner)
        .arg(initiator)
        .arg(status)
        .arg(type, QString::fromUtf8(value));
}

RCScreenSharingApe::RCScreenSharingApe()
    : PictureChannelApe("RCScreenSharingApe", SCREENSHARING_SESSION_ID, SCREENSHARING_SESSION_NAME,
                        SCREENSHARING_SESSION_TAG,
                        {.object = {SCREENSHARING_OBJ_TABLE_ID, SCREEN_OBJ_TABLE_NAME, SCREEN_OBJ_TABLE_TAG},
                         .rowCount = MAX_SCREEN_STREAMS,
                         .updated = E_SCR_UPDATE_CHANNEL})
{
}

RCResult_E RCScreenSharingApe::grab_channel()
{
    const QList<qint32> free = freeChannels("channel ", ": owner ");
    if (free.isEmpty()) {
        log.warn("grab_channel all channels has owner.");
        return R_CHANNEL_ALL_HAS_OWNER;
    }
    log.info(QString("grab_channel %1").arg(free.first()));
    return claim(free.first());
}

RCResult_E RCScreenSharingApe::update_channel(qint32 channelId, const RCVideoChannelData_T& streamData)
{
    // Without a confirmed row the call ends here, before any stream data is changed or sent.
    const RowPointer row = confirmedRow(channelId);
    if (!row)
        return R_ERROR;
    row->data = streamData;
    return sendRow(channelId, CGS_OPENNED);
}

void RCScreenSharingApe::requestKeyFrame(qint32 channelId, qint32 ownerNode)
{
    const auto request = RCPduPackage::create_send_video_data_request_pdu(0, true, 0, 0, {});
    _send_data(RCPDU_VIDEO_SEND_DATA_REQUEST, channelId, true, DP_HIGH, encodePdu(request), ownerNode);
}

void RCScreenSharingApe::onMessage(const RCSendDataPdu& envelope)
{
    raisePicture(E_SCR_DATA, envelope);
}

} // namespace mirvala
