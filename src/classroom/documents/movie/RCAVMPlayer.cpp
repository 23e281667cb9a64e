/*
 * Passes the movie's load results on as player events and turns a timestamp back into a frame
 * number.
 */
#include "classroom/documents/movie/RCAVMPlayer.h"

namespace mirvala {

using namespace RCDocSharingEvent;

void RCAVMPlayer::iLoad(const QString& url)
{
    m_proxy.listen(RCAVM1MovieProxy::COMPLETE, this, [this] {
        m_log.info("swfLoadComplete, content:");
        send(PLAYER_AVAILABLE);
    });
    m_proxy.listen(IO_ERROR, this, [this](const QString& reason) {
        m_log.error("ioErrorHandler:" + reason);
        send(IO_ERROR, reason);
    });
    m_proxy.listen(CONTENT_ERROR, this, [this](const QString& reason) { send(CONTENT_ERROR, reason); });
    m_proxy.load(url);
}

void RCAVMPlayer::iRelease()
{
    // Unlistened first, so a download still under way reports nothing more through this player.
    m_proxy.unlisten(this);
    m_proxy.stop();
}

void RCAVMPlayer::iSyncTimeStamp(const OptionalText& timestamp)
{
    // Playback runs on from that frame; a number outside the movie changes nothing.
    m_proxy.playFromFrame(toInt32(timestamp.value_or("")));
}

} // namespace mirvala
