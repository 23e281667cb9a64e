// The listener of plain play streams, which only notes their metadata and cue points on the debug console.
#pragma once

namespace mirvala {

class NetStream;

namespace RCCustomClient {
void attach(NetStream& stream);
}

} // namespace mirvala
