// Shows an RFB client's remote screen, stretched to the item, and hands the client the input on it.
#pragma once

#include "rfb/VNCClient.h"
#include "toolkit/skins/SharpItem.h"

namespace mirvala {

/// Its implicit size is that of the remote screen. It paints from a copy that is brought up to date after each whole
/// update, so a frame never shows half of one.
class RemoteScreenItem : public SharpItem {
    Q_OBJECT

public:
    RemoteScreenItem(VNCClient& client, QQuickItem* parent);

    QPointF fromFramebuffer(QPoint pixel) const;
    /// Tells the client where the local pointer is, also when it is the item that has moved beneath it.
    void reportPointer(QPointF position);

    void paint(QPainter* painter) override;

signals:
    /// In the item's coordinates.
    void hovered(QPointF position);
    void left();

protected:
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseUngrabEvent() override;

private:
    void followScreen();
    void followInput();
    /// The pointer is over the screen: keys go to the desktop.
    void takeKeys();
    void refresh(const QRect& changed);
    QPoint toFramebuffer(QPointF position) const;

    VNCClient& m_client;
    QImage m_picture;
    QRect m_region;
    VNCCursor m_cursor;
    bool m_isStale = true;
    bool m_pointerOver = false;
};

} // namespace mirvala
