// The confirmations of leaving and of ending the class, and the notice that the class is over.
#pragma once

#include "classroom/dialogs/prompts/RCPromptBase.h"
#include "foundation/Log.h"

namespace mirvala {

/// Asks before the desktop window closes. Confirming raises LOGOUT_YES and leaves the prompt open: its owner decides.
class RCLogoutConform : public RCPromptBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    static constexpr Topic<> LOGOUT_YES{"logout.yes"};
    /// Nothing raises it: cancelling only closes the prompt.
    static constexpr Topic<> LOGOUT_NO{"logout.no"};

    RCLogoutConform();

private:
    Log m_log{"RCLogoutConform"};
};

/// Continue closes it; the owner handles exitButton().
class RCLogOutAlertWindow : public RCPromptBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    RCLogOutAlertWindow();
    PromptButton& exitButton() const { return *button("exitButton"); }
};

/// The host's: close the class for everybody, or leave it running. Only the title bar dismisses it.
class RCLogOutAlertWindowHost : public RCPromptBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    RCLogOutAlertWindowHost();
    PromptButton& exitButton() const { return *button("exitButton"); }
    PromptButton& closeClassButton() const { return *button("closeClassButton"); }
};

/// Asks the host before the class ends. Back closes it.
class RCFinishClassPrompt : public RCPromptBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    RCFinishClassPrompt();
    PromptButton& continueButton() const { return *button("continueButton"); }
};

/// Shown after leaving when there is an address to go back to. Its text is the host's or everybody else's, as the
/// role was when it was made; one whose account goes on in the class elsewhere has left it, as a host does.
class RCClassOverConfirm : public RCPromptBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    explicit RCClassOverConfirm(bool accountStays = false);
    PromptButton& confirmButton() const { return *button("confirmButton"); }
    void closeButtonClickHandler() override { hideThis(); }
};

} // namespace mirvala
