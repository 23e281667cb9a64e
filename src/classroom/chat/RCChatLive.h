// The chat panel of the live edition's frame.
#pragma once

#include "classroom/chat/RCChatEx.h"

namespace mirvala {

/// One strip below the history: the text field and the send button.
class RCChatLive : public RCChatEx {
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
