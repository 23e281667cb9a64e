#include "phone/chat/KeyboardLift.h"

#include "foundation/Util.h"
#include "toolkit/Stage.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace mirvala {

KeyboardLift::KeyboardLift()
{
    const QInputMethod* keyboard = QGuiApplication::inputMethod();
    const auto follow = [this, keyboard] {
        setKeyboardHeight(keyboard->isVisible() ? keyboard->keyboardRectangle().height() : 0);
    };
    connect(keyboard, &QInputMethod::visibleChanged, this, follow);
    connect(keyboard, &QInputMethod::keyboardRectangleChanged, this, follow);
}

void KeyboardLift::setActive(bool active)
{
    if (std::exchange(m_isActive, active) != active)
        apply();
}

void KeyboardLift::setKeyboardHeight(qreal height)
{
    m_keyboardHeight = height;
    if (m_isActive)
        apply();
}

void KeyboardLift::apply()
{
    if (Stage* stage = Stage::current(); stage && Util::isAndroidPlatform())
        stage->contentItem()->setY(m_isActive ? -m_keyboardHeight : 0);
}

} // namespace mirvala
