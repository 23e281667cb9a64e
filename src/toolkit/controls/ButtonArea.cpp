#include "toolkit/controls/ButtonArea.h"

#include "toolkit/Theme.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>

namespace mirvala {
namespace {

constexpr qreal LABEL_SIZE = 28;

// When the press of the last mouse click that a merging button made came, by the window system's clock: the second
// press of a double click is its repeat only when its first one clicked such a button, not a menu item or the like
// that happened to be in the same spot.
std::optional<quint64> lastMergingClickPress;

bool follows(quint64 at, const std::optional<quint64>& before)
{
    const auto interval = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    return at != 0 && before && at >= *before && at - *before < interval;
}

} // namespace

ButtonArea::ButtonArea(QQuickItem* parent) : QQuickItem(parent), m_font(QGuiApplication::font())
{
    // Layouts size a label in pixels, and a font that also had a size in points would make them warn.
    m_font.setPixelSize(Theme::px(LABEL_SIZE));
    setAcceptedMouseButtons(Qt::LeftButton);
    // Fingers are taken as they come: synthesised mouse events would reach the gesture areas around a button too.
    setAcceptTouchEvents(true);
    setAcceptHoverEvents(true);
    setActiveFocusOnTab(true);
}

void ButtonArea::setText(const QString& text)
{
    if (std::exchange(m_text, text) != text)
        emit textChanged();
}

void ButtonArea::setFont(const QFont& font)
{
    if (std::exchange(m_font, font) != font)
        emit fontChanged();
}

void ButtonArea::setFocusPolicy(Qt::FocusPolicy policy)
{
    if (std::exchange(m_focusPolicy, policy) == policy)
        return;
    setActiveFocusOnTab((policy & Qt::TabFocus) == Qt::TabFocus);
    emit focusPolicyChanged();
}

void ButtonArea::setMergesQuickClicks(bool merges)
{
    if (std::exchange(m_mergesQuickClicks, merges) != merges)
        emit mergesQuickClicksChanged();
}

void ButtonArea::mousePressEvent(QMouseEvent* event)
{
    // An event made up without a time says nothing of how quickly it came.
    const quint64 at = event->timestamp();
    const bool quick = follows(at, m_lastMousePress);
    m_lastMousePress = at;
    press(Presser::Pointer);
    m_quickRepeat = m_mergesQuickClicks && quick;
}

void ButtonArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_mergesQuickClicks && m_presser == Presser::Pointer && follows(event->timestamp(), lastMergingClickPress))
        m_quickRepeat = true;
}

// Qt sends no hover while the area holds the press: the moves tell whether the pointer is still on it.
void ButtonArea::mouseMoveEvent(QMouseEvent* event)
{
    if (m_presser != Presser::Pointer)
        return;
    const bool isInside = contains(event->position());
    setDown(isInside);
    setHovered(isInside);
}

void ButtonArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_presser != Presser::Pointer)
        return;
    const bool isInside = contains(event->position());
    setHovered(isInside);
    // The click may take this button away: what a double click's second press asks of it is kept first.
    if (isInside && !m_quickRepeat && m_mergesQuickClicks)
        lastMergingClickPress = m_lastMousePress;
    release(isInside);
}

void ButtonArea::touchEvent(QTouchEvent* event)
{
    if (event->type() == QEvent::TouchCancel)
        return cancel();
    for (const QEventPoint& point : event->points()) {
        if (point.state() == QEventPoint::Pressed && m_presser == Presser::None) {
            m_touchPoint = point.id();
            press(Presser::Pointer);
        } else if (point.id() != m_touchPoint || m_presser != Presser::Pointer) {
            continue;
        } else if (point.state() == QEventPoint::Released) {
            m_touchPoint = -1;
            const bool isInside = contains(point.position());
            const QPointer<ButtonArea> self(this);
            release(isInside);
            if (self && isInside)
                emit tapped();
        } else {
            setDown(contains(point.position()));
        }
    }
}

void ButtonArea::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space)
        return event->ignore();
    if (!event->isAutoRepeat() && m_presser == Presser::None)
        press(Presser::Key);
}

void ButtonArea::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space)
        return event->ignore();
    if (!event->isAutoRepeat() && m_presser == Presser::Key)
        release(true);
}

void ButtonArea::focusInEvent(QFocusEvent* event)
{
    QQuickItem::focusInEvent(event);
    // Keys that come back from a closed menu or dialog, or with the window, come as they went: a button left by
    // Tab shows that it has them again.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        m_focusByKeys =
            reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    setVisualFocus(m_focusByKeys);
}

void ButtonArea::focusOutEvent(QFocusEvent* event)
{
    QQuickItem::focusOutEvent(event);
    setVisualFocus(false);
    if (m_presser == Presser::Key)
        cancel();
}

void ButtonArea::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    const bool goesAway = (change == ItemVisibleHasChanged || change == ItemEnabledHasChanged) && !data.boolValue;
    if (goesAway) {
        cancel();
        setHovered(false);
    }
}

void ButtonArea::press(Presser presser)
{
    if (presser == Presser::Pointer && (m_focusPolicy & Qt::ClickFocus) == Qt::ClickFocus)
        forceActiveFocus(Qt::MouseFocusReason);
    m_presser = presser;
    m_quickRepeat = false;
    setDown(true);
}

void ButtonArea::release(bool isInside)
{
    m_presser = Presser::None;
    setDown(false);
    // A press that clicked nothing leaves no click for the next one to repeat.
    if (!isInside)
        m_lastMousePress.reset();
    if (isInside && !std::exchange(m_quickRepeat, false))
        emit clicked();
}

void ButtonArea::cancel()
{
    if (std::exchange(m_presser, Presser::None) != Presser::None)
        m_lastMousePress.reset();
    m_quickRepeat = false;
    m_touchPoint = -1;
    setDown(false);
}

void ButtonArea::setDown(bool down)
{
    if (std::exchange(m_down, down) != down)
        emit downChanged();
}

void ButtonArea::hover(QHoverEvent& event, bool hovered)
{
    event.ignore();
    setHovered(hovered);
}

void ButtonArea::setHovered(bool hovered)
{
    if (std::exchange(m_hovered, hovered) != hovered)
        emit hoveredChanged();
}

void ButtonArea::setVisualFocus(bool visualFocus)
{
    if (std::exchange(m_visualFocus, visualFocus) != visualFocus)
        emit visualFocusChanged();
}

} // namespace mirvala
