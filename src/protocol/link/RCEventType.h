// The events of the conference engine. Their names also travel as the cause of a connection failure.
#pragma once

#include "runtime/Events.h"

namespace mirvala::RCEventType_E {

inline constexpr Topic<> SHAKE_HANDS{"NetConnection.Shake.hands"};
inline constexpr Topic<> CONNECT_SUCCESS{"NetConnection.Connect.Success"};
inline constexpr Topic<> CONNECT_DOWN{"NetConnection.Connect.Down"};
inline constexpr Topic<> RECONNECT{"NetConnection.RECONNECT"};
inline constexpr Topic<> KEEP_ALIVE_TIMEOUT_ERROR{"socket.keepAlive.Timeout.Error"};
/// The one failure after which the engine does not reconnect by itself.
inline constexpr Topic<> RESELECT_MCU{"socket.reselect.mcu"};
inline constexpr Topic<> SECURITY_ERROR{"socket.Security.Error"};
inline constexpr Topic<> IO_ERROR{"socket.IO.Error"};
inline constexpr Topic<> CLOSE_ERROR{"socket.close.Error"};
inline constexpr Topic<> READ_DATA_ERROR{"socket.read.data.error"};

/// The text by which an event is named in "connect.server.failure": `cause == causeText(RESELECT_MCU)`.
inline QString causeText(Topic<> event)
{
    return QString::fromLatin1(event.name.data(), qsizetype(event.name.size()));
}

} // namespace mirvala::RCEventType_E
