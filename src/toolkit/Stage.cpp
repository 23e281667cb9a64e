#include "toolkit/Stage.h"

#include "runtime/DeviceProfile.h"
#include "toolkit/Slot.h"
#include "toolkit/Theme.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTouchEvent>

#include <algorithm>
#include <utility>

namespace mirvala {
namespace {

constexpr qreal SHARE_OF_MONITOR = 0.9;
/// Below this the desktop frames' three columns no longer fit.
constexpr QSize MINIMUM_DESKTOP{1024, 640};

Stage* currentStage = nullptr;

} // namespace

Stage::Stage()
    : m_screenArea(new QQuickItem(contentItem())), m_content(new Slot(m_screenArea)),
      m_popupLayer(new QQuickItem(m_screenArea))
{
    Q_ASSERT(!currentStage);
    currentStage = this;
    Theme::useChineseFormsOfHan();
    QGuiApplication::setFont(Theme::font());
    setColor(Qt::black);

    const QSize logical = device().screen;
    for (QQuickItem* layer : std::initializer_list<QQuickItem*>{m_screenArea, m_content, m_popupLayer})
        layer->setSize(logical);
    m_screenArea->setTransformOrigin(QQuickItem::TopLeft);
    m_screenArea->setClip(true);

    const QSize available = screen()->availableSize();
    resize(openingSize(logical, available, device().resizable));
    if (device().resizable) {
        connect(this, &QWindow::screenChanged, this, &Stage::followScreen);
        connect(qGuiApp, &QGuiApplication::screenRemoved, this,
                [this](QScreen* gone) { m_screenLost = gone == screen(); });
        watchRoom(screen());
    }
    // Asked for the full screen of a maximised window, a window manager may first take the maximised state away and
    // report the window ordinary, before the full screen: a state reported straight after the full screen is not the
    // one to come back to.
    connect(this, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        const bool afterFullScreen = std::exchange(m_lastState, state) == Qt::WindowFullScreen;
        if ((state == Qt::WindowNoState || state == Qt::WindowMaximized) && !afterFullScreen)
            m_stateBeforeFullScreen = state;
        if (state == Qt::WindowNoState && m_fitWhenOrdinary)
            fitRoom();
    });
    // Looked at once the change is over, so that a field shown straight after it takes the keys keeps them.
    connect(this, &QQuickWindow::activeFocusItemChanged, this, &Stage::watchKeys, Qt::QueuedConnection);
    fitScreen();
}

Stage::~Stage()
{
    disconnect(m_keysWatch);
    // Views that outlive the stage hear of it while it is still whole.
    m_screenArea->setParentItem(nullptr);
    currentStage = nullptr;
}

Stage* Stage::current()
{
    return currentStage;
}

QSize Stage::openingSize(QSize logical, QSize available, bool resizable)
{
    const QSize room = available * SHARE_OF_MONITOR;
    const QSize size = logical.scaled(room.boundedTo(logical), Qt::KeepAspectRatio);
    // On a monitor of 1024 by 768, as many projectors are, nine tenths would be narrower than the frames' columns need.
    return resizable ? size.expandedTo(leastSize(available)) : size;
}

QSize Stage::leastSize(QSize available)
{
    return MINIMUM_DESKTOP.boundedTo(available);
}

void Stage::watchRoom(QScreen* screen)
{
    disconnect(m_roomWatch);
    if (!screen)
        return;
    m_roomWatch = connect(screen, &QScreen::availableGeometryChanged, this, &Stage::fitRoom);
    setMinimumSize(leastSize(screen->availableSize().shrunkBy(frameMargins())));
}

// A monitor taken away hands its windows to one that remains, but leaves them where they were: wholly or partly where
// the lost monitor was, out of sight. Such a window is brought within the room that it is handed to; one dragged across
// to another monitor is left alone.
void Stage::followScreen(QScreen* screen)
{
    watchRoom(screen);
    if (std::exchange(m_screenLost, false) && screen)
        fitRoom();
}

// A monitor whose resolution changes may leave less room than the window was given: a least size from before would
// keep it from being made small enough to fit, and a window left larger than the room, or beyond its edge, hides its
// title bar's ends and its dialogs' buttons. A window being moved to another monitor only takes that monitor's least
// size, so that nothing snaps under the pointer while it is dragged. A window that is maximised, full screen or
// minimised meanwhile keeps the place and size to which it returns: they are brought within the room once it is an
// ordinary window again, as when the projector that showed a camera full screen is unplugged before the end.
void Stage::fitRoom()
{
    const QRect room = screen()->availableGeometry();
    const QMargins frame = frameMargins();
    setMinimumSize(leastSize(room.size().shrunkBy(frame)));
    m_fitWhenOrdinary = windowState() != Qt::WindowNoState;
    if (m_fitWhenOrdinary)
        return;
    const QSize fitted = size().boundedTo(room.size().shrunkBy(frame));
    QRect outer(framePosition(), fitted.grownBy(frame));
    outer.moveLeft(std::clamp(outer.left(), room.left(), room.left() + room.width() - outer.width()));
    outer.moveTop(std::clamp(outer.top(), room.top(), room.top() + room.height() - outer.height()));
    if (fitted != size())
        resize(fitted);
    if (outer.topLeft() != framePosition())
        setFramePosition(outer.topLeft());
}

// A teacher who maximised the window on the projector, and watched a camera or the classroom full screen there, would
// otherwise find it back at its first size, often across both monitors.
void Stage::leaveFullScreen()
{
    if (windowState() != Qt::WindowFullScreen)
        return;
    m_stateBeforeFullScreen == Qt::WindowMaximized ? showMaximized() : showNormal();
}

void Stage::setContent(QQuickItem* content)
{
    m_content->setItem(content);
}

void Stage::extendContentUpwards(int distance)
{
    m_content->setY(-distance);
    m_content->setHeight(m_screenArea->height() + distance);
}

bool Stage::event(QEvent* event)
{
    if (event->type() == QEvent::Close && send(CLOSING).vetoed) {
        event->ignore();
        return true;
    }
    const bool isTouch = event->type() == QEvent::TouchBegin || event->type() == QEvent::TouchUpdate;
    const bool endsTouch = event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel;
    auto* touch = isTouch ? static_cast<QTouchEvent*>(event) : nullptr;
    if (touch) {
        m_fingersDown = int(touch->pointCount());
        notePlaces(*touch);
    }
    if (isTouch || endsTouch)
        m_heldFingers.clear();
    if (endsTouch)
        m_fingerPlaces.clear();
    // A panel that this touch brings up, as a tap of one finger while another is down may, finds the grabs that the
    // fingers have in the middle of its delivery, which the last touch's no longer tell.
    const QTouchEvent* outer = std::exchange(m_touchInDelivery, touch);
    const bool handled = QQuickWindow::event(event);
    m_touchInDelivery = outer;
    if (touch)
        m_heldFingers = heldFingersOf(*touch);
    return handled;
}

// A finger that stays still may come without its place, and delivery moves the places of the points it hands to an
// item, so each finger keeps the place where it last moved, taken before delivery.
void Stage::notePlaces(const QTouchEvent& touch)
{
    for (const QEventPoint& point : touch.points()) {
        if (point.state() == QEventPoint::Released)
            m_fingerPlaces.remove(point.id());
        else if (point.state() != QEventPoint::Stationary || !m_fingerPlaces.contains(point.id()))
            m_fingerPlaces.insert(point.id(), point.scenePosition());
    }
}

QList<Stage::HeldFinger> Stage::heldFingersOf(const QTouchEvent& touch) const
{
    QList<HeldFinger> held;
    for (const QEventPoint& point : touch.points()) {
        auto* holder = qobject_cast<QQuickItem*>(touch.exclusiveGrabber(point));
        if (holder && point.state() != QEventPoint::Released)
            held.append({holder, m_fingerPlaces.value(point.id(), point.scenePosition())});
    }
    return held;
}

void Stage::releaseFingersBeneath(const QQuickItem& cover)
{
    QList<HeldFinger> held = std::exchange(m_heldFingers, {});
    if (m_touchInDelivery)
        held = heldFingersOf(*m_touchInDelivery);
    for (const HeldFinger& finger : held) {
        QQuickItem* holder = finger.holder;
        if (!holder)
            continue;
        const bool isCovered = cover.contains(cover.mapFromScene(finger.scenePosition));
        if (holder == &cover || cover.isAncestorOf(holder) || !isCovered)
            m_heldFingers.append(finger);
        else
            holder->ungrabTouchPoints();
    }
}

// Qt leaves the keys with a field that is hidden, by itself or with what holds it, as the chat is when its side column
// folds away, and gives them to one that is out of sight, as the chat asks for them after the class's modes change
// while its column is folded: what is typed next would go into a field that nobody sees, and Enter would send it to
// the class. The keys go to the nearest focus scope that is shown, such as the dialog around the field, or else to
// nothing. A button or a slider keeps them: a bar that slides out of sight while the keys are on it comes back at the
// next key.
//
// The item with the keys may be the web engine's own, as in the shared notes, whose classes carry no type information:
// the undefined-behaviour checker takes every call on it for a call on no item, so these two are not checked for it.
[[gnu::no_sanitize("vptr")]] void Stage::watchKeys()
{
    disconnect(m_keysWatch);
    QQuickItem* focused = activeFocusItem();
    if (!focused || !focused->flags().testFlag(QQuickItem::ItemAcceptsInputMethod))
        return;
    m_keysWatch =
        connect(focused, &QQuickItem::visibleChanged, this, [this, field = QPointer(focused)] { dropKeysFrom(field); });
    // One that was shown straight after it took them keeps them.
    if (!focused->isVisible())
        dropKeysFrom(focused);
}

[[gnu::no_sanitize("vptr")]] void Stage::dropKeysFrom(QQuickItem* field)
{
    // Each step hands the keys to the scope around the field, which may be out of sight too.
    QQuickItem* hidden = field;
    while (hidden && hidden == activeFocusItem() && hidden != contentItem() && !hidden->isVisible()) {
        hidden->setFocus(false);
        if (activeFocusItem() == hidden)
            return;
        hidden = activeFocusItem();
    }
}

void Stage::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
    QQuickWindow::keyPressEvent(event);
    const bool isPage = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    if (isPage && !event->isAccepted()) {
        event->accept();
        send(PAGE_KEY, event->key());
        return;
    }
    const bool isBack = event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back;
    if (!isBack || event->isAccepted() || event->isAutoRepeat())
        return;
    event->accept();
    if (const Delivery delivery = send(BACK_KEY); !delivery.vetoed && !delivery.consumed)
        send(BACK);
}

void Stage::resizeEvent(QResizeEvent* event)
{
    QQuickWindow::resizeEvent(event);
    fitScreen();
}

void Stage::fitScreen()
{
    if (device().resizable) {
        // A window narrower or lower than the frames' columns need, on a small or magnified monitor, shows them laid
        // out at their least size and scaled down: laid out at its own width, their bars would run into one another,
        // and at its own height the side columns' lower panels would shrink to their titles and the fixed rows of
        // some editions run past the window's edge.
        const qreal scale =
            width() > 0 && height() > 0
                ? std::min({1.0, qreal(width()) / MINIMUM_DESKTOP.width(), qreal(height()) / MINIMUM_DESKTOP.height()})
                : 1.0;
        for (QQuickItem* layer : std::initializer_list<QQuickItem*>{m_screenArea, m_content, m_popupLayer})
            layer->setSize(QSizeF(size()) / scale);
        m_screenArea->setScale(scale);
        m_screenArea->setPosition({});
        emit screenScaleChanged();
        return;
    }
    const QSizeF shown = m_screenArea->size().scaled(size(), Qt::KeepAspectRatio);
    m_screenArea->setScale(shown.width() / m_screenArea->width());
    m_screenArea->setPosition(QPoint(int(width() - shown.width()) / 2, int(height() - shown.height()) / 2));
    emit screenScaleChanged();
}

} // namespace mirvala
