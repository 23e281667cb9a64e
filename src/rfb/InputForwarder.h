// Passes the local pointer and keyboard on to the shared desktop, for a client that is not view-only.
#pragma once

#include "runtime/Clock.h"

#include <QHash>
#include <QPoint>

class QKeyEvent;

namespace mirvala {

class RFBWriter;
class VNCScreen;

/// Does nothing unless it is attached. Positions are framebuffer pixels.
class InputForwarder {
public:
    /// A viewer has no writer: it only moves its own cursor.
    void attach(VNCScreen& screen, RFBWriter* writer);
    void detach();
    bool isAttached() const { return m_screen; }

    /// While the local pointer is over the screen, and for a moment after, the remote one is not followed.
    bool ignoresRemotePointer() const { return _disableRemoteMouseEvents; }

    void pointerEntered();
    void pointerLeft();
    void pointerMoved(QPoint position);
    void buttonChanged(Qt::MouseButton button, bool down, QPoint position);
    /// A turn in eighths of a degree, 120 to a notch, positive up and to the left. A touchpad turns in small parts,
    /// which add up until they make a notch; a turn the other way starts the count again.
    void wheelTurned(QPoint angle, QPoint position);

    /// A press or a release. True when keys are captured, and nobody else may see it. A key that the desktop holds
    /// is let go when it is released, also after the pointer has left.
    bool keyChanged(const QKeyEvent& event);
    void textTyped(const QString& text);
    /// The keyboard went elsewhere, so the releases of the keys held now will never come.
    void keysLost();
    /// The pointer went elsewhere with its buttons held, so their releases will never come.
    void buttonsLost();
    /// Lets the desktop go of every key and button that it holds from here, as before the input goes away.
    void letGo();

private:
    /// The keysym of a special key; a release gives the one that its press gave.
    std::optional<quint32> keysymOfKey(const QKeyEvent& event);
    void sendPointer(int buttonMask, QPoint position);
    void sendKey(bool down, quint32 keysym, bool flush = true);
    /// Adds the part to what is left on the axis and gives the whole notches.
    static int notches(int& left, int part);
    void sendNotches(int count, int forwardBit, int backwardBit, QPoint position);

    VNCScreen* m_screen = nullptr;
    RFBWriter* m_writer = nullptr;
    bool _disableRemoteMouseEvents = false;
    int _mouseButtonMask = 0;
    bool _captureKeyEvents = false;
    bool _expectKeyInput = false;
    std::optional<quint32> m_pressedWithControl;
    QPoint m_wheelLeft;
    QPoint m_lastPosition;
    /// In the order they went down.
    QList<quint32> m_keysDown;
    /// The keysym that each physical key held gave when it went down.
    QHash<quint32, quint32> m_pressedAs;
    Timer m_followAgain{500ms, Timer::Once, [this] { _disableRemoteMouseEvents = _captureKeyEvents; }};
};

} // namespace mirvala
