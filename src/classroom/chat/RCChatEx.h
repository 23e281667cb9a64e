// The chat panel of the classic desktop frame, and the base of the other editions' panels.
#pragma once

#include "classroom/chat/RCChat.h"

namespace mirvala {

/// It adds the one thing that every edition's panel can do: ask the class to take the modes of the class-mode
/// settings. The panel itself changes only when the class's record of the modes comes back.
class RCChatEx : public RCChat {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    bool updateSettings() override;
};

} // namespace mirvala
