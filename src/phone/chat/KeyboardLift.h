// Moves the whole application up by the height of Android's soft keyboard, which would cover a field at the bottom.
#pragma once

#include <QObject>

namespace mirvala {

/// On other systems it does nothing.
class KeyboardLift : public QObject {
public:
    KeyboardLift();
    ~KeyboardLift() override { setActive(false); }

    /// It follows the keyboard only while the field has the focus.
    void setActive(bool active);
    /// In the window's units; 0 for a closed keyboard.
    void setKeyboardHeight(qreal height);

private:
    void apply();

    bool m_isActive = false;
    qreal m_keyboardHeight = 0;
};

} // namespace mirvala
