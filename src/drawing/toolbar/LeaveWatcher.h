// Tells when the pointer moves out of its area.
#pragma once

#include <QPointer>
#include <QQuickItem>

#include <optional>

namespace mirvala {

/// A hover handler would also report an area that shrinks or closes beneath a resting pointer, as menus do.
class LeaveWatcher : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// What closes the area with a tap of its own, as a toggle does: a finger coming down on it is no leaving, or the
    /// area would close at the press and the tap open it again.
    Q_PROPERTY(QQuickItem* closer MEMBER m_closer NOTIFY closerChanged)
    /// What opens the area when the pointer comes over it, as a toggle does: the pointer may rest there, or go from
    /// there into the area, and going elsewhere from either is leaving, though it never came into the area itself.
    Q_PROPERTY(QQuickItem* opener MEMBER m_opener NOTIFY openerChanged)

signals:
    void pointerLeft();
    void closerChanged();
    void openerChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onOpener(QPointF scenePosition) const;
    bool pointerOnOpener() const;

    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_closer;
    QPointer<QQuickItem> m_opener;
    std::optional<QPointF> m_lastPointer; ///< in the scene, from the window's last mouse move
    bool m_movedInside = false;
};

} // namespace mirvala
