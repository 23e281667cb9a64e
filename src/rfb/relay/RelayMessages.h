// The data messages in which the RFB stream travels through the media server.
#pragma once

#include <QLatin1String>

namespace mirvala::relay {

/// {timestamp, data}: a piece of what the RFB server wrote, as Base64.
inline constexpr QLatin1String ON_DATA{"onData"};
/// {x, y, width, height, key}: the shared rectangle and, as Base64, the Tight decoder's state.
inline constexpr QLatin1String ON_KEY_FRAME{"onKeyFrame"};
/// {x, y, width, height}: accepted but never sent.
inline constexpr QLatin1String ON_UPDATE_RECTANGLE{"onUpdateRectangle"};

// The media server's own; the second ends a recording.
inline constexpr QLatin1String ON_META_DATA{"onMetaData"};
inline constexpr QLatin1String ON_PLAY_STATUS{"onPlayStatus"};

} // namespace mirvala::relay
