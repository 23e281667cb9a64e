#include "classroom/screen/RemoteScreenItem.h"

#include <QCursor>
#include <QPainter>

namespace mirvala {

RemoteScreenItem::RemoteScreenItem(VNCClient& client, QQuickItem* parent) : SharpItem(parent), m_client(client)
{
    setObjectName("remoteScreen");
    setAcceptHoverEvents(true);
    client.listen(VNCClient::SCREEN_CHANGED, this, &RemoteScreenItem::followScreen);
    client.listen(VNCClient::INPUT_CHANGED, this, &RemoteScreenItem::followInput);
}

void RemoteScreenItem::followScreen()
{
    // A viewer that resumes gets a new, black screen; the old picture stays until something has been drawn into it.
    m_isStale = true;
    if (VNCScreen* screen = m_client.screen()) {
        screen->listen(VNCScreen::REFRESHED, this, &RemoteScreenItem::refresh);
    } else {
        m_picture = {};
        update();
    }
}

void RemoteScreenItem::followInput()
{
    const bool forwards = m_client.input().isAttached();
    setAcceptedMouseButtons(forwards ? Qt::LeftButton | Qt::RightButton : Qt::NoButton);
    setFlag(ItemAcceptsInputMethod, forwards);
    // A screen that comes back beneath a pointer which stayed where it was hears of no entering.
    if (forwards && m_pointerOver)
        takeKeys();
    if (forwards && m_client.useRemoteCursor)
        setCursor(Qt::BlankCursor);
    else
        unsetCursor();
}

void RemoteScreenItem::refresh(const QRect& changed)
{
    const VNCScreen* screen = m_client.screen();
    if (std::exchange(m_isStale, false) || m_region != screen->region()) {
        m_region = screen->region();
        m_picture = screen->picture().copy(m_region);
        setImplicitSize(m_region.width(), m_region.height());
    } else if (!changed.isEmpty()) {
        QPainter(&m_picture).drawImage(changed.topLeft() - m_region.topLeft(), screen->picture(), changed);
    }
    m_cursor = screen->cursor();
    update();
}

void RemoteScreenItem::paint(QPainter* painter)
{
    if (m_picture.isNull())
        return;

    // The painter would skip pixels when it shrinks, and break up text; scaled() averages over all of them.
    const bool shrinks = textureSize().width() < m_picture.width();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(),
                       shrinks ? m_picture.scaled(textureSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               : m_picture);

    painter->scale(width() / m_region.width(), height() / m_region.height());
    painter->translate(-m_region.topLeft());
    m_cursor.paint(*painter);
}

QPointF RemoteScreenItem::fromFramebuffer(QPoint pixel) const
{
    return m_region.isEmpty() ? QPointF() : QPointF(pixel - m_region.topLeft()) * (width() / m_region.width());
}

QPoint RemoteScreenItem::toFramebuffer(QPointF position) const
{
    if (m_region.isEmpty() || width() <= 0)
        return {};
    const QPointF pixel = position * (m_region.width() / width());
    return m_region.topLeft() + QPoint(std::clamp(int(pixel.x()), 0, m_region.width() - 1),
                                       std::clamp(int(pixel.y()), 0, m_region.height() - 1));
}

void RemoteScreenItem::reportPointer(QPointF position)
{
    m_client.input().pointerMoved(toFramebuffer(position));
}

void RemoteScreenItem::takeKeys()
{
    m_client.input().pointerEntered();
    if (m_client.input().isAttached())
        forceActiveFocus();
}

void RemoteScreenItem::hoverEnterEvent(QHoverEvent* event)
{
    m_pointerOver = true;
    takeKeys();
    emit hovered(event->position());
}

void RemoteScreenItem::hoverMoveEvent(QHoverEvent* event)
{
    // Qt repeats the event with every frame, and reporting that would cause the next frame.
    if (event->position() != event->oldPosF())
        reportPointer(event->position());
    emit hovered(event->position());
}

void RemoteScreenItem::hoverLeaveEvent(QHoverEvent*)
{
    m_pointerOver = false;
    m_client.input().pointerLeft();
    emit left();
}

void RemoteScreenItem::mousePressEvent(QMouseEvent* event)
{
    m_client.input().buttonChanged(event->button(), true, toFramebuffer(event->position()));
}

void RemoteScreenItem::mouseMoveEvent(QMouseEvent* event)
{
    reportPointer(event->position());
}

void RemoteScreenItem::mouseReleaseEvent(QMouseEvent* event)
{
    m_client.input().buttonChanged(event->button(), false, toFramebuffer(event->position()));
}

void RemoteScreenItem::wheelEvent(QWheelEvent* event)
{
    event->setAccepted(m_client.input().isAttached());
    // A touchpad that gives only pixels moves a notch's way in 60 of them, as the viewer scrolls by a notch.
    const QPoint angle = event->angleDelta().isNull() ? event->pixelDelta() * 2 : event->angleDelta();
    m_client.input().wheelTurned(angle, toFramebuffer(event->position()));
}

void RemoteScreenItem::keyPressEvent(QKeyEvent* event)
{
    event->setAccepted(m_client.input().keyChanged(*event));
}

void RemoteScreenItem::keyReleaseEvent(QKeyEvent* event)
{
    keyPressEvent(event);
}

void RemoteScreenItem::inputMethodEvent(QInputMethodEvent* event)
{
    m_client.input().textTyped(event->commitString());
}

// Also after every release, when no button is held any more.
void RemoteScreenItem::mouseUngrabEvent()
{
    m_client.input().buttonsLost();
}

void RemoteScreenItem::focusOutEvent(QFocusEvent* event)
{
    m_client.input().keysLost();
    SharpItem::focusOutEvent(event);
}

} // namespace mirvala
