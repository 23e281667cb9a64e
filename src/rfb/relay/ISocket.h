// The byte stream that the RFB client reads and writes, without knowing where the bytes come from.
#pragma once

#include "rfb/wire/RFBWriter.h"
#include "runtime/Events.h"

namespace mirvala {

/// All that a viewer needs to start decoding at the next byte of the stream.
struct KeyFrame {
    QRect rectangle; ///< the shared part of the desktop
    QByteArray key;  ///< the state of the Tight decoder
};

/// Besides its own events it raises RCScreenSharingEvent::SS_REQUEST_KEYFRAME. A listener may close it, but deletes
/// it only later.
class ISocket : public QObject, public Dispatcher, public IDataBufferedOutput {
public:
    static constexpr Topic<> CONNECTED{"connect"};
    static constexpr Topic<> CLOSED{"close"};
    static constexpr Topic<QString> IO_ERROR{"ioError"};
    static constexpr Topic<QByteArray> DATA{"socketData"};
    static constexpr Topic<KeyFrame> KEY_FRAME{"KeyFrame"};
    /// The shared rectangle, announced without a key frame.
    static constexpr Topic<QRect> RECTANGLE{"updateRectangle"};
    /// Bytes were lost: what follows begins with a key frame and does not continue what came before.
    static constexpr Topic<> RESTARTED{"restarted"};
    static constexpr Topic<> PUBLISHING{"publishing"};

    /// Whether the stream is being published and every byte put into it has come back as DATA. Only then does the
    /// publisher's decoder stand at the place where a key frame would enter the stream.
    virtual bool isCaughtUp() const = 0;
    virtual void sendKeyFrame(const KeyFrame& frame) = 0;

    /// Raises nothing, now or later.
    virtual void close() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

} // namespace mirvala
