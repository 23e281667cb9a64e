// The phone's ways out of a class: the back key, the exit popup and what follows from its answers.
#pragma once

#include "toolkit/View.h"

namespace mirvala {

class RCPopupExitClassWindow;

class ClassExit : public QObject {
public:
    /// The requests are raised on `frame`. The back key asks from now on, and no longer leaves the screen.
    explicit ClassExit(View& frame);

    /// Opens the exit popup, unless it is open.
    void ask();
    void leave();
    void prepareForQuit();

private:
    void endClass();
    bool hasAskedToJoin() const;

    View& m_frame;
    QPointer<RCPopupExitClassWindow> m_popup;
};

} // namespace mirvala
