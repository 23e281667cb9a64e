// The host's class control drop-down, and the notice that the host has paused the class.
#pragma once

#include "toolkit/popups/Popup.h"

namespace mirvala {

/// Start, pause or continue, and close. It keeps the state of the class and raises RCMainFrameEvent's START_CLASS,
/// PAUSE_CLASS and CLOSE_CLASS on itself; nothing outside reads the state. Continuing raises START_CLASS.
class RCDropdownBorderContainer : public Popup {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString startSkin READ startSkin NOTIFY stateChanged)
    Q_PROPERTY(QString pauseSkin READ pauseSkin NOTIFY stateChanged)
    Q_PROPERTY(bool startEnabled READ startEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool othersEnabled READ othersEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool isPausing READ isPausing NOTIFY stateChanged)

public:
    static constexpr char CLASS_WAIT_START[] = "class.wait.start";
    static constexpr char CLASS_STARTING[] = "class.starting";
    static constexpr char CLASS_PAUSING[] = "class.pausing";

    RCDropdownBorderContainer();

    QString startSkin() const;
    QString pauseSkin() const;
    bool startEnabled() const { return m_classState == CLASS_WAIT_START; }
    bool othersEnabled() const { return !startEnabled(); }
    bool isPausing() const { return m_classState == CLASS_PAUSING; }

    Q_INVOKABLE void startClass();
    Q_INVOKABLE void pauseClass();
    Q_INVOKABLE void closeClass();
    /// The count has stopped without a pause from here, as when the host role went elsewhere: a running class is
    /// now one to continue. Raises nothing.
    void holdClass();

signals:
    void stateChanged();

protected:
    QString layoutFile() const override { return "Dialogs/RCDropdownBorderContainerLayout.qml"; }

private:
    void setButtonStyle() { emit stateChanged(); }

    QString m_classState = CLASS_WAIT_START;
};

/// A translucent plate with one line; its owner shows and hides it.
class RCClassPausingPrompt : public Popup {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    RCClassPausingPrompt();

protected:
    QString layoutFile() const override { return "Dialogs/RCClassPausingPromptLayout.qml"; }
};

} // namespace mirvala
