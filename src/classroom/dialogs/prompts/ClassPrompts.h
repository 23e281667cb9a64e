// The prompts of the class's time and state, and the two prompts of sharing media.
#pragma once

#include "classroom/dialogs/prompts/RCPromptBase.h"
#include "runtime/Clock.h"

namespace mirvala {

/// Ten minutes before the end it counts 20 seconds down and goes; at the end it stays. The host's class-over variant
/// cannot be dismissed and offers classOverButton(); another user's offers confirmButton() when there is an address
/// to go back to. `lastMinutes` 0 chooses the class-over variant, any other value the ten-minute one.
class RCClassPrompt : public RCPromptBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    static constexpr int COUNTDOWN_SECONDS = 20;

    explicit RCClassPrompt(double lastMinutes);

    bool isClassOver() const { return m_lastMinutes == 0; }
    PromptButton& classOverButton() const { return *button("classOverButton"); }
    PromptButton& confirmButton() const { return *button("confirmButton"); }
    void closeButtonClickHandler() override;

private:
    void tick();

    double m_lastMinutes;
    int m_seconds = COUNTDOWN_SECONDS;
    Millis m_asleepAtLastTick;
    Timer m_hideTimer;
};

/// How a host or presenter shares a media file: through the document server, or by the local plug-in.
class RCChoseUploadStyle : public RCPromptBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    RCChoseUploadStyle();
    PromptButton& normalUpload() const { return *button("normalUpload"); }
    PromptButton& fastUpload() const { return *button("fastUpload"); }
};

} // namespace mirvala
