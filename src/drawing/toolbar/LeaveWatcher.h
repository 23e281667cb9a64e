// Tells when the pointer moves out of its area.
#pragma once

#include <QPointer>
#include <QQuickItem>

namespace mirvala {

/// A hover handler would also report an area that shrinks or closes beneath a resting pointer, as menus do.
class LeaveWatcher : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

signals:
    void pointerLeft();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QQuickWindow> m_window;
    bool m_movedInside = false;
};

} // namespace mirvala
