// Asks whether to leave the class, and a host also whether to end it for everybody.
#pragma once

#include "toolkit/popups/Popup.h"

namespace mirvala {

/// It closes, then announces the choice: EXIT_CLASSROOM, CLOSE_CLASS, DIRECTCLOSE_CLASS or CLOSE_QUIT_WINDOW. Role,
/// link and orientation are read once, when it is made.
class RCPopupExitClassWindow : public Popup {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(bool isHost MEMBER m_isHost CONSTANT)
    Q_PROPERTY(bool isOffline MEMBER m_isOffline CONSTANT)
    /// Only Android lets an application end itself, so only there is quitting offered while the link is down.
    Q_PROPERTY(bool offersQuitting READ offersQuitting CONSTANT)
    Q_PROPERTY(bool turned MEMBER m_turned CONSTANT)

public:
    Q_INVOKABLE void leave();
    Q_INVOKABLE void endClass();
    /// Closes the application, for when the link is down.
    Q_INVOKABLE void quitDirectly();
    Q_INVOKABLE void cancel();

    bool offersQuitting() const;
    bool offersToEndClass() const { return m_isHost; }

protected:
    RCPopupExitClassWindow();
    QString layoutFile() const override { return "Phone/RCPopupExitClassWindowLayout.qml"; }

private:
    void exitBy(Topic<> choice);
    void answer(Topic<> choice);

    bool m_isHost;
    bool m_isOffline;
    bool m_turned;
};

} // namespace mirvala
