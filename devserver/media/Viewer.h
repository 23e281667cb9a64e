// Where a live stream or a replay sends what it has: the playing end of one client's stream.
#pragma once

#include "streaming/rtmp/RtmpMessage.h"

namespace mirvala {

class Viewer {
public:
    virtual void show(const RtmpMessage& message) = 0;
    virtual void notify(const QString& code) = 0;
    /// The bytes that wait to be sent to the client.
    virtual qint64 backlog() const = 0;
    /// Whether the client takes the pictures, or only the sound.
    virtual bool takesVideo() const { return true; }

protected:
    ~Viewer() = default;
};

} // namespace mirvala
