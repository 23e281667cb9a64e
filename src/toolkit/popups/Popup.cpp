#include "toolkit/popups/Popup.h"

#include "runtime/DeviceProfile.h"
#include "toolkit/Stage.h"

namespace mirvala {
namespace {

/// Lies beneath a modal popup and swallows what the popup does not take.
class Barrier : public QQuickItem {
public:
    explicit Barrier(QQuickItem* layer)
    {
        setParentItem(layer);
        setSize(layer->size());
        setAcceptedMouseButtons(Qt::AllButtons);
        setAcceptHoverEvents(true);
        setKeepMouseGrab(true);
    }

protected:
    void mousePressEvent(QMouseEvent*) override {}
    void wheelEvent(QWheelEvent*) override {}
    void hoverEnterEvent(QHoverEvent*) override {}
    void hoverMoveEvent(QHoverEvent*) override {}
};

} // namespace

Popup::Popup()
{
    setFlag(ItemIsFocusScope);
}

void Popup::open(Modality modality)
{
    if (m_isOpen)
        return;
    m_isOpen = true;
    if (Stage* stage = Stage::current()) {
        if (modality == Modal) {
            m_barrier = std::make_unique<Barrier>(stage->popupLayer());
            m_focusBefore = stage->activeFocusItem();
        }
        setParentItem(stage->popupLayer());
        if (modality == Modal)
            forceActiveFocus();
    }
    emit isOpenChanged();
}

void Popup::close()
{
    if (!m_isOpen)
        return;
    m_isOpen = false;
    m_barrier.reset();
    setFocus(false);
    setParentItem(nullptr);
    if (QQuickItem* before = std::exchange(m_focusBefore, nullptr); before && before->window())
        before->forceActiveFocus();
    if (m_deletesOnClose)
        deleteLater();
    emit isOpenChanged();
    send(CLOSED);
}

void Popup::center(QQuickItem* over)
{
    const bool isOverItem = over && over->window();
    const QPointF centre = isOverItem ? over->mapToItem(Stage::current()->popupLayer(), over->boundingRect().center())
                                      : QRectF({}, device().screen).center();
    setPosition(centre - boundingRect().center());
    m_centre = centre;
}

void Popup::cover(qreal widthShare, qreal heightShare)
{
    setSize({device().screen.width() * widthShare, device().screen.height() * heightShare});
    center();
}

void Popup::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    View::geometryChange(geometry, previous);
    const std::optional<QPointF> centre = std::exchange(m_centre, std::nullopt);
    if (centre && geometry.topLeft() == previous.topLeft()) {
        setPosition(*centre - boundingRect().center());
        m_centre = centre;
    }
}

} // namespace mirvala
