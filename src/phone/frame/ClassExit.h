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
    /// After a change of role: an open popup that offers the choices of the other role is asked anew, since only the
    /// host may end the class and the others would ignore a pupil's command to.
    void followRole();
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
