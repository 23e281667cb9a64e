/*
 * Opens a stream on the clip's current connection, notes that connection's number so that isDead()
 * can notice a replacement, and logs the stream's status.
 */
#include "classroom/video/link/ClipStream.h"

namespace mirvala {

ClipStream::ClipStream(RCClip& clip, const QString& peerId, const QString& label)
    : NetStream(clip.connection(), peerId), client(clip, *this, label), m_clip(clip),
      m_connectionNumber(clip.connectionNumber())
{
    listen(NET_STATUS, this, [log = Log(label)](const NetStatus& status) {
        // Tested before isError(), so that only a missing stream is logged as an error.
        if (status.code == netstatus::PLAY_STREAM_NOT_FOUND)
            log.error("streamEvent NetStream.Play.StreamNotFound description" + status.description);
        else if (status.isError())
            log.info(QString("streamEvent %1 %2 %3").arg(status.code, status.description, status.details));
        else
            log.debug("streamEvent " + status.code);
    });
}

} // namespace mirvala
