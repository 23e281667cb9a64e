// The floating window of the chat panel, over the classroom of the frames that place the chat nowhere else.
#pragma once

#include "toolkit/popups/RCPopupBase.h"

namespace mirvala {

/// It holds the frame's chat panel without owning it, and raises HIDDEN whenever it leaves the screen.
class RCChatPopWindow : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* chat MEMBER m_chat CONSTANT)

public:
    static constexpr Topic<> HIDDEN{"chat.pop.hidden"};
    static constexpr int WIDTH = 300;
    static constexpr int HEIGHT = 400;

    explicit RCChatPopWindow(QQuickItem* chat);

protected:
    QString layoutFile() const override { return "Desktop/RCChatPopWindowLayout.qml"; }
    void removedFromStage() override { send(HIDDEN); }

private:
    QPointer<QQuickItem> m_chat;
};

} // namespace mirvala
