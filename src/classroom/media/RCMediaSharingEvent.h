// What a media tab and the music panel tell a tab's mediator about the playback.
#pragma once

#include "runtime/Events.h"

namespace mirvala {

struct MediaAction {
    static constexpr std::string_view PLAY_PAUSE = "mediashare.play.pause";
    static constexpr std::string_view MUTED = "mediashare.muted";
    static constexpr std::string_view SEEK = "mediashare.seek";
    static constexpr std::string_view INIT = "mediashare.init"; ///< the controller's position, once a second
    static constexpr std::string_view VOLUME = "mediashare.volume";

    std::string_view action;
    /// 1 for playing or muted and 0 for the opposite; a position is in seconds for video, in milliseconds for music.
    double value = 0;
    /// The tab id of the current music when the action concerns that, else 0.
    int curId = 0;

    bool operator==(const MediaAction&) const = default;
};

namespace RCMediaSharingEvent {
inline constexpr Topic<MediaAction> MEDIA_SHARING{"mediashare"};
}

} // namespace mirvala
