// The offer to download the local plug-in program, which fast sharing, screen capture and local recording need.
#pragma once

#include "classroom/dialogs/prompts/RCPromptBase.h"

namespace mirvala {

/// It has no close button, and attaches nothing to its two buttons: its opener does.
class RCPlugInDownLoadWindow : public RCPromptBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    RCPlugInDownLoadWindow();
    PromptButton& confirmButton() const { return *button("confirmButton"); }
    PromptButton& cancelButton() const { return *button("cancelButton"); }
};

/// What every opener does with the prompt: makes it at the first report, wires it once, and opens it modal over the
/// opener at each report. Confirm opens Config's download address; cancel ends the attempts that reported while
/// it was open, and only those, through `cancel`.
class PlugInDownloadOffer : public QObject {
public:
    /// `asker` names an attempt: the name of the mediator, or any text of the opener's choosing.
    using Cancel = std::function<void(const QString& asker)>;

    PlugInDownloadOffer(QQuickItem& over, Cancel cancel);

    void offer(const QString& asker = {});
    /// The attempts that asked are gone, as when the class is over: the offer closes, and nobody is told.
    void withdraw();
    /// Null until the first offer.
    RCPlugInDownLoadWindow* prompt() const { return m_prompt; }

private:
    void confirm();
    void cancel();

    QQuickItem& m_over;
    Cancel m_cancel;
    QStringList m_askers;
    RCPlugInDownLoadWindow* m_prompt = nullptr;
};

} // namespace mirvala
