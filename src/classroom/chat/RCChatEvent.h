// What a chat panel tells its mediator and its frame.
#pragma once

#include "runtime/Events.h"

#include <QString>

namespace mirvala {

/// Whom the next messages are for.
struct Addressee {
    static constexpr int EVERYBODY = 0;
    static constexpr int BY_CHAT_MODE = -1;

    QString name;
    int nodeID = BY_CHAT_MODE;

    bool operator==(const Addressee&) const = default;
};

struct ChatModeChange {
    static constexpr int UNCHANGED = 0;
    static constexpr int TO_HOST_CHAT = 1;
    static constexpr int TO_FREE_CHAT = 2;

    QString mode;       ///< the class mode
    int id = UNCHANGED; ///< the chat mode
};

namespace RCChatEvent {

// Class modes. In the free one, participants may switch their own microphone.
inline constexpr char HOST_MODE[] = "host";
inline constexpr char FREE_MODE[] = "free";
// Chat modes: a participant writes to the host, or to everybody.
inline constexpr char HOST_CHAT[] = "hostchat";
inline constexpr char FREE_CHAT[] = "freechat";

inline constexpr Topic<ChatModeChange> CHANGE_MODE_EVENT{"change.mode"};
/// The class mode or chat mode that the panel has just taken.
inline constexpr Topic<QString> RECEIVED_CHANGE_MODE_EVENT{"received.change.mode"};
inline constexpr Topic<Addressee> SPEAK_TO{"speak.to"};
/// The text as typed. A veto says that it could not be sent.
inline constexpr Topic<QString> SEND_MESSAGE{"send.message"};
inline constexpr Topic<> SHOW_SETTINGS{"show.settings"};
inline constexpr Topic<> SEND_FLOWER{"send.flower"};
inline constexpr Topic<> SEND_EGG{"send.egg"};

} // namespace RCChatEvent
} // namespace mirvala
