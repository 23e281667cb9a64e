// Stand-in for the capture plug-in. Its "screen" is ffmpeg's test picture and its "microphone" a tone.
#pragma once

#include "devserver/plugins/PluginServer.h"

namespace mirvala {

/// Captured sound comes in blocks of 100 ms: 440 Hz, mono, 16 kHz, 16 bits little-endian.
class CapturePlugin : public PluginServer {
private:
    PluginSession* createSession(QWebSocket* socket) override;
};

} // namespace mirvala
