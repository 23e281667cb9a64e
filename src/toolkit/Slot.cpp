#include "toolkit/Slot.h"

#include "toolkit/popups/PopUpLayer.h"

namespace mirvala {

// QQuickItem's destructor lets go of the item, which would call back into what is no longer a Slot.
Slot::~Slot()
{
    if (m_item)
        m_item->disconnect(this);
}

void Slot::setItem(QQuickItem* item)
{
    if (item == m_item && (!item || holdsItem()))
        return;
    if (m_item)
        m_item->disconnect(this);
    if (holdsItem()) {
        // Qt's popups would stay in the window's overlay after the item that opened them has left it.
        PopUpLayer::closeQtPopupsIn(m_item);
        m_item->setParentItem(nullptr);
    }

    m_item = item;
    if (item) {
        const auto followImplicitSize = [this, item] {
            setImplicitSize(item->implicitWidth(), item->implicitHeight());
        };
        connect(item, &QQuickItem::implicitWidthChanged, this, followImplicitSize);
        connect(item, &QQuickItem::implicitHeightChanged, this, followImplicitSize);
        connect(item, &QQuickItem::parentChanged, this, &Slot::place);
        followImplicitSize();
        item->setParentItem(this);
    }
    emit itemChanged();
}

void Slot::setTurned(bool turned)
{
    if (std::exchange(m_turned, turned) == turned)
        return;
    place();
    emit turnedChanged();
}

void Slot::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    QQuickItem::geometryChange(geometry, previous);
    place();
}

void Slot::place()
{
    if (!holdsItem())
        return;
    const QSizeF itemSize = m_turned ? size().transposed() : size();
    m_item->setRotation(m_turned ? 90 : 0);
    m_item->setPosition({(width() - itemSize.width()) / 2, (height() - itemSize.height()) / 2});
    m_item->setSize(itemSize);
}

} // namespace mirvala
