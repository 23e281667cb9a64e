// A chat message with its sender and its time, and the text form in which it can be stored.
#pragma once

#include "runtime/Clock.h"

namespace mirvala {

struct RCChatMessage_T {
    /// Stamped with the present second.
    RCChatMessage_T();
    /// Reads what toString() wrote. Throws DecodeError.
    explicit RCChatMessage_T(const QString& encoded);

    /// "09:05:07"
    QString time() const;
    /// The element "chat" in Base64.
    QString toString() const;

    QString fromName;
    QString message;
    QDateTime _time;
};

} // namespace mirvala
