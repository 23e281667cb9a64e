// Asks what wins when the class's recording, a replay as live and the host's own devices get in each other's way.
#pragma once

#include "classroom/dialogs/prompts/RCPromptBase.h"

namespace mirvala {

/// One of five messages, with a continue button for kinds 0 and 4 only and always a cancel button. Both buttons are
/// the owner's to handle; the title bar's close button only takes the prompt away.
class RCStopRecordPrompt : public RCPromptBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    enum Kind {
        CLOSE_RECORDED_DEVICE = 0,
        REPLAY_RUNNING = 1,
        NO_REPLAY = 2,
        NO_FREE_CHANNEL = 3,
        OWN_DEVICES_OPEN = 4
    };

    explicit RCStopRecordPrompt(int type = CLOSE_RECORDED_DEVICE);

    int type() const { return m_type; }
    /// Null for the kinds that offer no continue.
    PromptButton* continueButton() const { return button("continueButton"); }
    PromptButton& cancelButton() const { return *button("cancelButton"); }

private:
    int m_type;
};

} // namespace mirvala
