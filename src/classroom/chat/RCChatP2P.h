// The chat panel of the one-to-one frame and of the class edition's frame.
#pragma once

#include "classroom/chat/RCChatEx.h"

namespace mirvala {

/// A text field and a send button, nothing else. The addressees still follow the modes, unseen, so that the
/// mediator's choice of receiver does.
class RCChatP2P : public RCChatEx {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    ChatLook look() const override;

protected:
    bool takesInputPage() const override { return false; }
    void setInputFocus() override { clearDraft(); }
    void focusInput() override {}
};

} // namespace mirvala
