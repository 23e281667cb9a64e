// The events of screen sharing, which travel from the RFB client through the viewer and the panel to the mediator.
#pragma once

#include "runtime/Events.h"

#include <QRect>

namespace mirvala {

struct RCScreenSharingEvent {
    /// The user may start sharing: the plug-in is connected and its version accepted.
    static const Topic<RCScreenSharingEvent> SS_START;
    /// The stream is ready, so the channel can be opened.
    static const Topic<RCScreenSharingEvent> SS_UPDATE;
    static const Topic<RCScreenSharingEvent> SS_REQUEST_KEYFRAME;
    static const Topic<RCScreenSharingEvent> SS_STOP;

    int channel = 0;   ///< filled in by the panel
    QRect rectangle{}; ///< of normal sharing
    QString url{};     ///< of fast sharing
};

inline constexpr Topic<RCScreenSharingEvent> RCScreenSharingEvent::SS_START{"screen.sharing.start"};
inline constexpr Topic<RCScreenSharingEvent> RCScreenSharingEvent::SS_UPDATE{"screen.sharing.update"};
inline constexpr Topic<RCScreenSharingEvent> RCScreenSharingEvent::SS_REQUEST_KEYFRAME{
    "screen.sharing.request.keyframe"};
inline constexpr Topic<RCScreenSharingEvent> RCScreenSharingEvent::SS_STOP{"screen.sharing.stop"};

} // namespace mirvala
