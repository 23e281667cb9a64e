// The phone's chat panel: messages in bubbles, above a bar with the hand toggle and a text field.
#pragma once

#include "classroom/chat/RCChat.h"
#include "phone/chat/KeyboardLift.h"
#include "phone/popups/Toaster.h"

namespace mirvala {

/// It shows messages only: no addressees, no gifts and no status lines.
class RCChatMobile : public RCChat {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QAbstractItemModel* messages READ messages CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(bool handRaised MEMBER m_handRaised NOTIFY changed)

public:
    void sendFailed(const QString& reason) override { m_toaster.show(reason); }
    /// A line of only spaces is dropped from the field, not sent. An empty field still reports its Return, which the
    /// chat mediator drops.
    void sendchatClickHandler() override
    {
        if (!draft().isEmpty() && draft().trimmed().isEmpty())
            return clearDraft();
        sendDraft();
    }

    QAbstractItemModel* messages() { return &m_messages; }
    bool isEmpty() const { return m_messages.size() == 0; }
    /// The toggle stays as it was when the request cannot go out.
    Q_INVOKABLE void toggleHand();
    /// For a hand that the host has lowered.
    void lowerHand();
    /// The text field has gained or lost the focus.
    Q_INVOKABLE void setEditing(bool editing) { m_keyboardLift.setActive(editing); }

protected:
    QString layoutFile() const override { return "Phone/RCChatMobileLayout.qml"; }
    void receiveMsg(const ChatEntry& entry) override;
    // Taking the focus would open the keyboard, and a change of mode must not wipe what is being typed.
    void setInputFocus() override {}

private:
    struct Element {
        bool isTimeLine = false;
        QString text;
        QString sender;
        bool isFromTeacher = false;
    };

    RowModel<Element> m_messages{{"isTimeLine", &Element::isTimeLine},
                                 {"words", &Element::text},
                                 {"sender", &Element::sender},
                                 {"isFromTeacher", &Element::isFromTeacher}};
    TimeLines m_timeLines;
    bool m_handRaised = false;
    KeyboardLift m_keyboardLift;
    Toaster m_toaster{this};
};

} // namespace mirvala
