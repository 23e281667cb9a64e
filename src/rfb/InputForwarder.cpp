#include "rfb/InputForwarder.h"

#include "rfb/VNCConst.h"
#include "rfb/VNCScreen.h"
#include "rfb/wire/RFBWriter.h"

#include <QKeyEvent>

namespace mirvala {

using namespace VNCConst;

namespace {

constexpr quint32 CONTROL = 0xFFE3;

std::optional<quint32> keysymOf(int key)
{
    static const QHash<int, quint32> keysyms{
        {Qt::Key_Backspace, 0xFF08}, {Qt::Key_Tab, 0xFF09},      {Qt::Key_Backtab, 0xFF09}, {Qt::Key_Return, 0xFF0D},
        {Qt::Key_Enter, 0xFF0D},     {Qt::Key_Escape, 0xFF1B},   {Qt::Key_Insert, 0xFF63},  {Qt::Key_Delete, 0xFFFF},
        {Qt::Key_Home, 0xFF50},      {Qt::Key_End, 0xFF57},      {Qt::Key_PageUp, 0xFF55},  {Qt::Key_PageDown, 0xFF56},
        {Qt::Key_Left, 0xFF51},      {Qt::Key_Up, 0xFF52},       {Qt::Key_Right, 0xFF53},   {Qt::Key_Down, 0xFF54},
        {Qt::Key_Shift, 0xFFE1},     {Qt::Key_Control, CONTROL}, {Qt::Key_Alt, 0xFFE9},
    };
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return 0xFFBE + (key - Qt::Key_F1);
    return keysyms.contains(key) ? std::optional(keysyms[key]) : std::nullopt;
}

/// Latin-1 characters are their own keysyms; every other character is its code point in the Unicode keysym range.
quint32 keysymOfCharacter(char32_t codePoint)
{
    return codePoint <= 0xFF ? codePoint : 0x01000000 + codePoint;
}

/// With Ctrl held the event's text is a control character, so the character comes from the key.
std::optional<quint32> characterOf(const QKeyEvent& event)
{
    if (event.key() <= 0 || event.key() > 0xFFFF)
        return {};
    const QChar character(event.key());
    return keysymOfCharacter((event.modifiers() & Qt::ShiftModifier ? character : character.toLower()).unicode());
}

} // namespace

void InputForwarder::attach(VNCScreen& screen, RFBWriter* writer)
{
    m_screen = &screen;
    m_writer = writer;
}

void InputForwarder::detach()
{
    m_screen = nullptr;
    m_writer = nullptr;
    // The next server has no button down, so the next move must not drag with one.
    _mouseButtonMask = 0;
    m_keysDown.clear();
    m_pressedAs.clear();
    m_wheelLeft = {};
    _captureKeyEvents = false;
    _disableRemoteMouseEvents = false;
}

void InputForwarder::pointerEntered()
{
    if (isAttached())
        _disableRemoteMouseEvents = _captureKeyEvents = true;
}

void InputForwarder::pointerLeft()
{
    if (std::exchange(_captureKeyEvents, false))
        m_followAgain.restart();
}

void InputForwarder::pointerMoved(QPoint position)
{
    sendPointer(_mouseButtonMask, position);
    if (m_screen)
        m_screen->moveCursorTo(position);
}

void InputForwarder::buttonChanged(Qt::MouseButton button, bool down, QPoint position)
{
    if (!isAttached() || (button != Qt::LeftButton && button != Qt::RightButton))
        return;
    const int bit = button == Qt::LeftButton ? MASK_MOUSE_BUTTON_LEFT : MASK_MOUSE_BUTTON_RIGHT;
    _mouseButtonMask = down ? _mouseButtonMask | bit : _mouseButtonMask & ~bit;
    sendPointer(_mouseButtonMask, position);
}

void InputForwarder::wheelTurned(QPoint angle, QPoint position)
{
    if (!isAttached())
        return;
    sendNotches(notches(m_wheelLeft.ry(), angle.y()), MASK_MOUSE_WHEEL_UP, MASK_MOUSE_WHEEL_DOWN, position);
    sendNotches(notches(m_wheelLeft.rx(), angle.x()), MASK_MOUSE_WHEEL_LEFT, MASK_MOUSE_WHEEL_RIGHT, position);
}

int InputForwarder::notches(int& left, int part)
{
    constexpr int NOTCH = 120;
    if ((left < 0 && part > 0) || (left > 0 && part < 0))
        left = 0;
    left += part;
    const int whole = left / NOTCH;
    left -= whole * NOTCH;
    return whole;
}

void InputForwarder::sendNotches(int count, int forwardBit, int backwardBit, QPoint position)
{
    const int bit = count > 0 ? forwardBit : backwardBit;
    for (int notch = 0; notch < std::abs(count); ++notch) {
        sendPointer(_mouseButtonMask | bit, position);
        sendPointer(_mouseButtonMask, position);
    }
}

std::optional<quint32> InputForwarder::keysymOfKey(const QKeyEvent& event)
{
    // A key may be let go as another than it was pressed as: Alt let go while Shift is held comes as Meta.
    const quint32 physical = event.nativeScanCode();
    if (event.type() == QEvent::KeyRelease && physical && m_pressedAs.contains(physical))
        return m_pressedAs.take(physical);
    const auto keysym = keysymOf(event.key());
    if (keysym && physical && event.type() == QEvent::KeyPress)
        m_pressedAs.insert(physical, *keysym);
    return keysym;
}

bool InputForwarder::keyChanged(const QKeyEvent& event)
{
    const bool down = event.type() == QEvent::KeyPress;
    if (!_captureKeyEvents) {
        const auto keysym = down ? std::nullopt : keysymOfKey(event);
        if (!keysym || !m_keysDown.contains(*keysym))
            return false;
        sendKey(false, *keysym);
        return true;
    }

    if (const auto keysym = keysymOfKey(event)) {
        // Ctrl let go before the key pressed with it: the key still goes with Ctrl, or a copy would type a letter.
        if (!down && *keysym == CONTROL && std::exchange(_expectKeyInput, false) && m_pressedWithControl) {
            sendKey(true, *m_pressedWithControl);
            sendKey(false, *m_pressedWithControl);
        }
        sendKey(down, *keysym);
    } else if (down && event.modifiers() & Qt::ControlModifier) {
        _expectKeyInput = true;
        m_pressedWithControl = characterOf(event);
    } else if (down) {
        textTyped(event.text());
    } else if (const auto character = characterOf(event); std::exchange(_expectKeyInput, false) && character) {
        sendKey(true, *character);
        sendKey(false, *character);
    }
    return true;
}

void InputForwarder::textTyped(const QString& text)
{
    if (!_captureKeyEvents)
        return;

    _expectKeyInput = false;
    // A character beyond the basic plane is one key, not its two surrogates.
    const QList<uint> codePoints = text.toUcs4();
    for (qsizetype i = 0; i < codePoints.size(); ++i) {
        const quint32 keysym = keysymOfCharacter(codePoints[i]);
        sendKey(true, keysym, false);
        sendKey(false, keysym, i == codePoints.size() - 1);
    }
}

void InputForwarder::keysLost()
{
    _expectKeyInput = false;
    m_pressedAs.clear();
    while (!m_keysDown.isEmpty())
        sendKey(false, m_keysDown.last());
}

void InputForwarder::buttonsLost()
{
    if (std::exchange(_mouseButtonMask, 0))
        sendPointer(0, m_lastPosition);
}

void InputForwarder::letGo()
{
    keysLost();
    buttonsLost();
}

void InputForwarder::sendPointer(int buttonMask, QPoint position)
{
    m_lastPosition = position;
    if (m_writer)
        m_writer->writePointerEvent(quint8(buttonMask), position);
}

void InputForwarder::sendKey(bool down, quint32 keysym, bool flush)
{
    m_keysDown.removeOne(keysym);
    if (down)
        m_keysDown.append(keysym);
    if (m_writer)
        m_writer->writeKeyEvent(down, keysym, flush);
}

} // namespace mirvala
