// The picture of the shared desktop and its cursor. All coordinates are framebuffer pixels.
#pragma once

#include "runtime/Events.h"

#include <QImage>

class QPainter;

namespace mirvala {

/// Shows nothing until the first shape arrives.
class VNCCursor {
public:
    /// Puts the hot spot on that pixel.
    void moveTo(QPoint pointer) { m_pointer = pointer; }
    /// The hot spot stays on its pixel.
    void changeShape(const QImage& shape, QPoint newHotSpot);

    QRect bounds() const { return {m_pointer - hotSpot, m_shape.size()}; }
    /// A shape that is only white and transparent, such as a text cursor, inverts what lies beneath.
    void paint(QPainter& painter) const;

private:
    QImage m_shape;
    QPoint hotSpot;
    QPoint m_pointer;
    bool m_inverts = false;
};

/// Whatever lies outside the picture is clipped away.
class VNCScreen : public Dispatcher {
public:
    /// The picture has changed inside this rectangle, or the cursor has changed. Raised once for a locked update.
    static constexpr Topic<QRect> REFRESHED{"screen.refreshed"};

    /// The picture starts at (0, 0) and black; only `region` of it is meant to be shown. Throws DecodeError, like
    /// resize(), when the picture would be empty or too large.
    explicit VNCScreen(const QRect& region);

    /// Another size gives a new black picture at the same offset.
    void resize(QSize size);

    QRect region() const { return m_region; }
    QRect getRectangle() const { return _screenData.rect(); }
    const QImage& picture() const { return _screenData; }
    const VNCCursor& cursor() const { return _cursor; }

    void lockImage() { m_locked = true; }
    void unlockImage();

    /// The pixels' top byte is ignored.
    void updateRectangle(QPoint position, const QImage& pixels);
    void fillRectangle(const QRect& rectangle, QRgb colour);
    void copyRectangle(const QRect& rectangle, QPoint source);

    void changeCursorShape(const QImage& shape, QPoint hotSpot);
    void moveCursorTo(QPoint pointer);

private:
    void touch(const QRect& changed = {});

    QRect m_region;
    QImage _screenData;
    VNCCursor _cursor;
    QRect m_changed;
    bool m_locked = false;
};

} // namespace mirvala
