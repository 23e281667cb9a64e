#include "toolkit/popups/Popup.h"

#include "runtime/DeviceProfile.h"
#include "toolkit/Stage.h"
#include "toolkit/popups/PopUpLayer.h"

#include <QKeyEvent>
#include <QSet>

#include <algorithm>
#include <vector>

namespace mirvala {
namespace {

/// Lies beneath a modal popup and swallows what the popup does not take.
class Barrier : public QQuickItem {
public:
    explicit Barrier(QQuickItem* layer)
    {
        setParentItem(layer);
        setSize(layer->size());
        // A window that grows keeps everything beneath covered.
        const auto follow = [this, layer] { setSize(layer->size()); };
        QObject::connect(layer, &QQuickItem::widthChanged, this, follow);
        QObject::connect(layer, &QQuickItem::heightChanged, this, follow);
        setAcceptedMouseButtons(Qt::AllButtons);
        setAcceptTouchEvents(true);
        setAcceptHoverEvents(true);
        setKeepMouseGrab(true);
    }

protected:
    // Every finger: a touch seen as the mouse would be one, and the others would reach the controls beneath.
    void touchEvent(QTouchEvent*) override {}
    void mousePressEvent(QMouseEvent*) override {}
    void wheelEvent(QWheelEvent*) override {}
    void hoverEnterEvent(QHoverEvent*) override {}
    void hoverMoveEvent(QHoverEvent*) override {}
};

/// The modal popups on the screen, in the order they opened: the last one takes the keys.
std::vector<QPointer<Popup>>& openModals()
{
    static std::vector<QPointer<Popup>> modals;
    std::erase_if(modals, [](const QPointer<Popup>& each) { return !each; });
    return modals;
}

/// Whether an item lies beneath a popup: in the screens, or in a popup that the popup covers. Qt's own dialogs, in
/// the window's overlay, and popups opened later lie above it.
bool liesBeneath(const QQuickItem* item, const QQuickItem* popup, const Stage& stage)
{
    const QQuickItem* layer = stage.popupLayer();
    for (const QQuickItem* each = item; each; each = each->parentItem()) {
        if (each->parentItem() == layer) {
            const QList<QQuickItem*> popups = layer->childItems();
            return popups.indexOf(each) < popups.indexOf(popup);
        }
        if (each == stage.screenArea())
            return true;
    }
    return false;
}

/// Among the items it shows, which may be another view's that it only holds.
QQuickItem* shownItemNamed(QQuickItem* within, const QString& name)
{
    for (QQuickItem* child : within->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = shownItemNamed(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

Popup::Popup()
{
    setFlag(ItemIsFocusScope);
    setFiltersChildMouseEvents(true);
}

bool Popup::childMouseEventFilter(QQuickItem*, QEvent* event)
{
    const bool pressed = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin;
    if (pressed && m_isOpen && !hasActiveFocus())
        forceActiveFocus(Qt::MouseFocusReason);
    return false;
}

void Popup::open(Modality modality)
{
    if (m_isOpen)
        return;
    m_isOpen = true;
    if (Stage* stage = Stage::current()) {
        m_isModal = modality == Modal;
        m_focusBefore = stage->activeFocusItem();
        if (modality == Modal) {
            m_barrier = std::make_unique<Barrier>(stage->popupLayer());
            stage->releaseFingersBeneath(*m_barrier);
        }
        setParentItem(stage->popupLayer());
        QQuickItem* layer = stage->popupLayer();
        m_layerWidth = connect(layer, &QQuickItem::widthChanged, this, [this] { keepInside(); });
        m_layerHeight = connect(layer, &QQuickItem::heightChanged, this, [this] { keepInside(); });
        if (modality == Modal) {
            PopUpLayer::closeQtPopupsIn(stage->contentItem());
            openModals().push_back(this);
            connect(stage, &QQuickWindow::activeFocusItemChanged, m_barrier.get(), [this] { keepKeys(); });
            stage->installEventFilter(this);
            forceActiveFocus();
        } else {
            // The keys of a modeless one go back to the field that the user wrote in last beside it, which may be
            // another than the one that had them when it opened: a field clicked since, or none while the window
            // was inactive. The buttons that Tab passes on its way into the popup are no place to write.
            stage->installEventFilter(this);
            m_keysWatch = connect(stage, &QQuickWindow::activeFocusItemChanged, this, [this, stage] {
                QQuickItem* focused = stage->activeFocusItem();
                if (!focused || focused == stage->contentItem() || holds(focused))
                    return;
                if (focused->flags().testFlag(ItemAcceptsInputMethod) || !m_focusBefore || !m_focusBefore->window()) {
                    m_focusEarlier.removeAll(m_focusBefore);
                    if (m_focusBefore && m_focusBefore != focused)
                        m_focusEarlier.append(m_focusBefore);
                    m_focusBefore = focused;
                }
            });
        }
    }
    emit isOpenChanged();
}

void Popup::lieBeneathModals()
{
    for (const QPointer<Popup>& modal : openModals()) {
        if (modal != this && modal->m_barrier && modal->m_barrier->parentItem() == parentItem()) {
            stackBefore(modal->m_barrier.get());
            return;
        }
    }
}

// A field beneath that asks for the keyboard later, as the chat does after its addressees change, would take the
// keys meant for the question, and Enter would send what was typed into it.
void Popup::keepKeys()
{
    Stage* stage = Stage::current();
    if (!stage || openModals().empty() || openModals().back() != this)
        return;
    if (const QQuickItem* focused = stage->activeFocusItem(); focused && liesBeneath(focused, this, *stage))
        forceActiveFocus();
}

// A modeless popup that fills the screen, as the class notes fill the frame, leaves nothing beneath in sight: Tab would
// go on to the frame's controls under it, where Space presses a button that nobody sees, and Escape no longer reaches
// the popup. So would Tab from a smaller one that comes over it, as a vote does, and Tab with the keys on nothing. One
// that leaves the frame in sight lets Tab go on to it.
bool Popup::takesTab() const
{
    if (!openModals().empty())
        return openModals().back() == this;
    if (!coversTheScreen())
        return false;
    const QList<QQuickItem*> popups = parentItem()->childItems();
    for (qsizetype above = popups.indexOf(this) + 1; above < popups.size(); ++above) {
        if (const auto* popup = qobject_cast<const Popup*>(popups[above]); popup && popup->coversTheScreen())
            return false;
    }
    return true;
}

bool Popup::coversTheScreen() const
{
    const QQuickItem* layer = parentItem();
    if (!m_isOpen || !layer)
        return false;
    const QRectF covered = mapRectToItem(layer, boundingRect()).adjusted(-1, -1, 1, 1);
    return covered.contains(layer->boundingRect());
}

// Qt's tab chain runs through the whole window, and from the popup itself it starts at the window's first control,
// beneath, from which the popup only takes the keys back: its own buttons could never be reached by the keyboard.
bool Popup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !takesTab())
        return View::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const bool isTab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    if (!isTab || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const bool forward = key.key() == Qt::Key_Tab && !key.modifiers().testFlag(Qt::ShiftModifier);
    const Stage* stage = Stage::current();
    QQuickItem* focused = stage ? stage->activeFocusItem() : nullptr;
    if (focused && focused != this && focused != stage->contentItem() && !isAncestorOf(focused) &&
        !liesBeneath(focused, this, *stage)) {
        // Qt's own dialogs, in the window's overlay, go round their own controls, and so may the popups above a
        // modal one. Tab from a popup over a modeless one that covers the screen goes on to anything in sight.
        if (m_isModal || !liesAbove(focused))
            return false;
        QSet<QQuickItem*> passed;
        for (QQuickItem* next = focused->nextItemInFocusChain(forward);
             next && next != focused && !passed.contains(next); next = next->nextItemInFocusChain(forward)) {
            if (!liesBeneath(next, this, *stage))
                return next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason), true;
            passed.insert(next);
        }
        return true;
    }
    focusNextControl(forward);
    return true;
}

bool Popup::liesAbove(const QQuickItem* item) const
{
    for (const QQuickItem* each = item; each; each = each->parentItem()) {
        if (each->parentItem() == parentItem()) {
            const QList<QQuickItem*> popups = parentItem()->childItems();
            return popups.indexOf(each) > popups.indexOf(this);
        }
    }
    return false;
}

void Popup::focusNextControl(bool forward)
{
    QQuickItem* focused = window() ? window()->activeFocusItem() : nullptr;
    QQuickItem* const start = focused && isAncestorOf(focused) ? focused : this;
    QSet<QQuickItem*> passed;
    for (QQuickItem* next = start->nextItemInFocusChain(forward); next && next != start && !passed.contains(next);
         next = next->nextItemInFocusChain(forward)) {
        if (isAncestorOf(next))
            return next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        passed.insert(next);
    }
}

void Popup::close()
{
    if (!m_isOpen)
        return;
    m_isOpen = false;
    // A popup that closes beneath another leaves the keys where they are, and hands on where they go back to.
    std::vector<QPointer<Popup>>& modals = openModals();
    if (const auto mine = std::ranges::find(modals, QPointer(this)); mine != modals.end()) {
        if (mine + 1 != modals.end()) {
            Popup& above = **(mine + 1);
            if (above.m_focusBefore == this || (above.m_focusBefore && isAncestorOf(above.m_focusBefore)))
                above.m_focusBefore = m_focusBefore;
            m_focusBefore = nullptr;
        }
        modals.erase(mine);
    }
    m_barrier.reset();
    PopUpLayer::closeQtPopupsIn(this);
    if (Stage* stage = Stage::current())
        stage->removeEventFilter(this);
    QObject::disconnect(m_layerWidth);
    QObject::disconnect(m_layerHeight);
    QObject::disconnect(m_keysWatch);
    // A modeless one hands the keys back only when it has them: the user may have typed elsewhere since it opened.
    const QQuickItem* focused = window() ? window()->activeFocusItem() : nullptr;
    const bool hasKeys = focused && holds(focused);
    // The field written in last may have gone since, as the notes of another dialog that has closed: the keys go to
    // the one written in before it.
    while (!m_focusEarlier.isEmpty() && (!m_focusBefore || !m_focusBefore->window()))
        m_focusBefore = m_focusEarlier.takeLast();
    m_focusEarlier.clear();
    setFocus(false);
    setParentItem(nullptr);
    if (QQuickItem* before = std::exchange(m_focusBefore, nullptr);
        before && before->window() && (m_isModal || hasKeys))
        before->forceActiveFocus(Qt::PopupFocusReason);
    if (m_deletesOnClose)
        deleteLater();
    emit isOpenChanged();
    send(CLOSED);
}

void Popup::takeKeysInto(const QString& field)
{
    if (QQuickItem* item = shownItemNamed(this, field); item && m_isOpen)
        item->forceActiveFocus();
}

void Popup::takeKeys()
{
    if (!m_isOpen)
        return;
    forceActiveFocus(Qt::PopupFocusReason);
    focusNextControl(true);
}

void Popup::center(QQuickItem* over)
{
    const bool isOverItem = over && over->window();
    QQuickItem* layer = Stage::current() ? Stage::current()->popupLayer() : nullptr;
    const QPointF centre = isOverItem ? over->mapToItem(layer, over->boundingRect().center())
                           : layer    ? layer->boundingRect().center()
                                      : QRectF({}, device().screen).center();
    placeCentredOn(centre);
    // When the window is resized, what it is centred on moves: it follows until it is moved by other means.
    QQuickItem* watched = isOverItem ? over : layer;
    if (watched != m_centredOn) {
        QObject::disconnect(m_centredOnWidth);
        QObject::disconnect(m_centredOnHeight);
        QObject::disconnect(m_centredOnPlace);
        m_centredOn = watched;
        if (watched) {
            const auto recentre = [this, over = QPointer(over), isOverItem] {
                if (m_centre && (!isOverItem || (over && over->window())))
                    center(over);
            };
            m_centredOnWidth = connect(watched, &QQuickItem::widthChanged, this, recentre);
            m_centredOnHeight = connect(watched, &QQuickItem::heightChanged, this, recentre);
        }
        // An item keeps its size where the window only moves it, as a side panel does when the window widens, and
        // the layouts move it only once they run: before each frame is drawn, the popup goes to where it now is. An
        // item taken out of the window, as a camera's picture out of its box, lies nowhere: the popup waits for it,
        // whatever size it is given meanwhile, rather than go to the window's centre and stay there.
        if (isOverItem && Stage::current()) {
            m_centredOnPlace = connect(Stage::current(), &QQuickWindow::afterAnimating, this, [this] {
                QQuickItem* layer = parentItem();
                if (!m_isOpen || !m_centre || !m_centredOn || !m_centredOn->window() || !layer || m_centredOn == layer)
                    return;
                const QPointF now = m_centredOn->mapToItem(layer, m_centredOn->boundingRect().center());
                if (now != *m_centre)
                    placeCentredOn(now);
            });
        }
    }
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
    if (centre && geometry.topLeft() == previous.topLeft())
        placeCentredOn(*centre);
}

// A popup moved aside, by the user or by its owner, would be left outside a window made smaller, and one that lies
// beyond its edge can no longer be dragged back: it comes in as far as it fits, its top left corner first. One centred
// on an item that grew before the layer did was held inside the smaller layer: it goes to its centre now.
void Popup::keepInside()
{
    const QQuickItem* layer = parentItem();
    if (!layer)
        return;
    if (m_centre)
        return placeCentredOn(*m_centre);
    const qreal x = std::max(0.0, std::min(this->x(), layer->width() - width()));
    const qreal y = std::max(0.0, std::min(this->y(), layer->height() - height()));
    if (x != this->x() || y != this->y())
        setPosition({x, y});
}

void Popup::placeCentredOn(QPointF centre)
{
    QPointF position = centre - boundingRect().center();
    // Centred on an item near the window's edge, it would hang out of the window: it moves in as far as it fits.
    if (const QQuickItem* layer = parentItem()) {
        position.setX(std::max(0.0, std::min(position.x(), layer->width() - width())));
        position.setY(std::max(0.0, std::min(position.y(), layer->height() - height())));
    }
    setPosition(position);
    m_centre = centre;
}

} // namespace mirvala
