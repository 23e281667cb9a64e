// The phone's ways out of a class: the back key, the exit popup and what follows from its answers.
#pragma once

#include "toolkit/View.h"

#include <functional>

namespace mirvala {

class RCPopupExitClassWindow;

class ClassExit : public QObject {
public:
    /// The requests are raised on `frame`. The back key asks from now on, and no longer leaves the screen.
    explicit ClassExit(View& frame);

    /// Before it asks, the back key lets `closesPanel` close whatever lies over the class; it says whether it did.
    void setPanelCloser(std::function<bool()> closesPanel) { m_closesPanel = std::move(closesPanel); }
    /// Opens the exit popup, unless it is open.
    void ask();
    void leave();
    void prepareForQuit();

private:
    void endClass();
    bool hasAskedToJoin() const;

    View& m_frame;
    QPointer<RCPopupExitClassWindow> m_popup;
    std::function<bool()> m_closesPanel;
};

} // namespace mirvala
