/*
 * Hands out the video channels and carries their pictures. Both ways of grabbing pick from the
 * free channels, then pass through `claimWithShamLive`, which sets the live fields of the row, and
 * `claim`, which sets its owner before the base class takes over. `update_channel` comes after
 * that, since it works only on a confirmed row. The number of rows is read from the configuration
 * at construction.
 */
#include "meeting/entities/RCVideoApe.h"

#include "foundation/Config.h"

#include <QRandomGenerator>

namespace mirvala {

using namespace RCApeEvent;
using namespace RCConst_E;

namespace {

/// One of `count` positions; not `avoided`, unless there is no other.
int randomPosition(int count, int avoided)
{
    QRandomGenerator& random = *QRandomGenerator::global();
    // `count` must be above 0, which the caller ensures by returning early on an empty list. An
    // `avoided` outside the range excludes nothing, as when the list has become shorter.
    if (count == 1 || avoided < 0 || avoided >= count)
        return random.bounded(count);
    // Draws from one position fewer and steps over the avoided one, so the others stay equally
    // likely. With `count` 4 and `avoided` 1, a draw of 0 stays 0, while 1 and 2 become 2 and 3.
    const int position = random.bounded(count - 1);
    return position < avoided ? position : position + 1;
}

} // namespace

RCVideoApe::RCVideoApe()
    : PictureChannelApe("RCVideoApe", VIDEO_SESSION_ID, VIDEO_SESSION_NAME, VIDEO_SESSION_TAG,
                        {.object = {VIDEO_OBJ_TABLE_ID, VIDEO_OBJ_TABLE_NAME, VIDEO_OBJ_TABLE_TAG},
                         .rowCount = config().maxMediaChannels,
                         .updated = E_UPDATE_CHANNEL})
{
}

RCResult_E RCVideoApe::grab_channel()
{
    const QList<qint32> free = freeChannels("grab_channel, channel ");
    if (free.isEmpty()) {
        log.error("grab_channel, grab_channel all channels has owner.");
        return R_CHANNEL_ALL_HAS_OWNER;
    }
    log.info(QString("grab_channel %1").arg(free.first()));
    return claimWithShamLive(free.first(), 0);
}

RCResult_E RCVideoApe::grab_random_channel()
{
    const QList<qint32> free = freeChannels("grab_random_channel, channel ");
    if (free.isEmpty()) {
        log.error("grab_random_channel, grab_channel all channels has owner.");
        return R_CHANNEL_ALL_HAS_OWNER;
    }
    // What is remembered is a position in the list of free channels, not a channel id, so it can
    // stand for another channel once that list has changed.
    m_lastRandomPosition = randomPosition(int(free.size()), m_lastRandomPosition);
    log.info(QString("grab_random_channel %1").arg(free[m_lastRandomPosition]));
    return claimWithShamLive(free[m_lastRandomPosition], 1);
}

RCResult_E RCVideoApe::update_channel(qint32 channelId, qint32 livetype)
{
    const RowPointer row = confirmedRow(channelId);
    if (!row)
        return R_ERROR;
    row->status = CGS_OPENNED;
    row->livetype = livetype;
    row->shamlive = config().streamNameOfShamLive;
    return sendRow(channelId, CGS_OPENNED);
}

RCResult_E RCVideoApe::claim(qint32 channelId)
{
    channelInfo(channelId)->owner = ownNodeId();
    return PictureChannelApe::claim(channelId);
}

RCResult_E RCVideoApe::claimWithShamLive(qint32 channelId, qint32 livetype)
{
    const RowPointer row = channelInfo(channelId);
    // Without a conference entity this node does not count as host, and the role is not read.
    const bool isHost = _conference_impl && _conference_impl->node_info()->role == NR_MASTER;
    if (isHost && config().isAvailableShamlive && config().isOpenShamLive) {
        row->livetype = livetype;
        row->shamlive = config().streamNameOfShamLive;
    } else {
        // Clears a stream name left from an earlier claim, so that it is not announced with this
        // one.
        row->shamlive = "";
    }
    return claim(channelId);
}

void RCVideoApe::_on_table_update_over()
{
    // Only the first call raises the event; later ones find the flag already set.
    if (std::exchange(m_channelsInitialized, true))
        return;
    log.info("_on_table_update_over");
    _notify(E_INIT_CHANNEL_OVER);
}

void RCVideoApe::onMessage(const RCSendDataPdu& envelope)
{
    raisePicture(E_VIDEO_DATA, envelope);
}

} // namespace mirvala
