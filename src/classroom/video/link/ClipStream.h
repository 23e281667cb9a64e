// A stream on a clip's current connection, together with the client that receives its data messages.
#pragma once

#include "classroom/video/link/NetStreamClient.h"
#include "classroom/video/link/RCClip.h"
#include "streaming/NetStream.h"

namespace mirvala {

class ClipStream : public NetStream {
public:
    /// `label` names it in the log.
    ClipStream(RCClip& clip, const QString& peerId, const QString& label);

    /// Whether the connection on which it was made has ended, or there was none.
    bool isDead() const { return !m_clip.connected() || m_clip.connectionNumber() != m_connectionNumber; }

    NetStreamClient client;

private:
    RCClip& m_clip;
    const int m_connectionNumber;
};

} // namespace mirvala
