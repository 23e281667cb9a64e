// The place in a layout where a view that was made in C++ is shown.
#pragma once

#include <QPointer>
#include <QQuickItem>

namespace mirvala {

/// `Slot { item: root.view.chat }`. The item fills the slot, keeps its owner, and moves to another slot without
/// losing its state.
class Slot : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
    /// Turns the item clockwise by 90 degrees, for landscape on an upright screen.
    Q_PROPERTY(bool turned MEMBER m_turned WRITE setTurned NOTIFY turnedChanged)

public:
    using QQuickItem::QQuickItem;
    ~Slot() override;

    QQuickItem* item() const { return m_item; }
    void setItem(QQuickItem* item);
    void setTurned(bool turned);

signals:
    void itemChanged();
    void turnedChanged();

protected:
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

private:
    bool holdsItem() const { return m_item && m_item->parentItem() == this; }
    void place();

    QPointer<QQuickItem> m_item;
    bool m_turned = false;
};

} // namespace mirvala
