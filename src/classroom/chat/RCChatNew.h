// The chat panel of the newer desktop frame and of the editions derived from it.
#pragma once

#include "classroom/chat/RCChatEx.h"

namespace mirvala {

/// Colours come from the edition's set; a history button opens the pages of every message shown so far. The send
/// button takes the text as it stands, without the interval that the hosting page's Enter key keeps.
class RCChatNew : public RCChatEx {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    RCChatNew();

    ChatLook look() const override;
    void sendchatClickHandler() override;
    // The page stays as it is while the addressees drop down.
    void userListClickHandler(bool /*opens*/) override {}

protected:
    void receiveMsg(const ChatEntry& entry) override;
    void insertMessage(const ChatParagraph& line) override;
    QString inputPageSource() const override;
};

} // namespace mirvala
