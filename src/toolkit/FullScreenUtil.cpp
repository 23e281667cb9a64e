#include "toolkit/FullScreenUtil.h"

#include "toolkit/Stage.h"

#include <QPainter>
#include <QQuickPaintedItem>

namespace mirvala::FullScreenUtil {
namespace {

struct MovedView {
    QPointer<QQuickItem> view;
    QPointer<QQuickItem> parent;
    QRectF geometry;
    qsizetype childIndex;
    Anchors anchors;
};

qreal offsetOf(qreal room, qreal current, qreal before, qreal after, bool centred, bool stretched)
{
    if (centred)
        return room / 2;
    if (after != Anchors::NONE)
        return room - after;
    if (before != Anchors::NONE)
        return before;
    return stretched ? 0 : current;
}

// A stretched view keeps the shape that it came with: stretched as it stands, a wide picture that an upright window
// had made upright would stay a narrow strip once the window is wide again.
void place(QQuickItem& view, const Anchors& anchors, QSizeF canvas, QSizeF shape)
{
    if (anchors.stretchProportional) {
        const bool keepsRatio = shape.width() <= shape.height() && shape.height() > 0;
        view.setSize(keepsRatio ? shape * (canvas.height() / shape.height()) : canvas);
    }
    const QSizeF room = canvas - view.size();
    view.setPosition({offsetOf(room.width(), view.x(), anchors.anchorLeft, anchors.anchorRight,
                               anchors.centerHorizontally, anchors.stretchProportional),
                      offsetOf(room.height(), view.y(), anchors.anchorTop, anchors.anchorBottom,
                               anchors.centerVertically, anchors.stretchProportional)});
}

/// Lies in the popups' layer, which a desktop window fills whatever its size: over the screens and the popups open
/// before it, and beneath those that open while it is shown, so that a question of the class is seen and answered.
///
/// It holds the keys while it is shown. They would otherwise stay with the field or the board that had them, hidden
/// beneath: Enter would send a chat line that nobody saw typed, and Delete would delete the board's selection for the
/// whole class. Leaving gives them back there, unless a question that opened meanwhile has taken them.
class Canvas : public QQuickPaintedItem {
public:
    Canvas(Stage& stage, QColor colour)
        : QQuickPaintedItem(stage.popupLayer()), keysBefore(stage.activeFocusItem()),
          windowWasFull(stage.windowState() == Qt::WindowFullScreen)
    {
        setObjectName("fullScreenCanvas");
        setFillColor(colour);
        setTextureSize({1, 1});
        setAcceptedMouseButtons(Qt::AllButtons);
        connect(&stage, &Stage::screenScaleChanged, this, &Canvas::arrange);
        // A minimised window has not left the full screen: window managers bring it back in full screen, and the view
        // with it. Whatever state it comes back in decides.
        connect(&stage, &Stage::windowStateChanged, this, [](Qt::WindowState state) {
            if (state != Qt::WindowFullScreen && state != Qt::WindowMinimized)
                exitFullScreen();
        });
        stage.listen(Stage::BACK_KEY, this, [] {
            exitFullScreen();
            return Reply::Consume;
        });
        connect(&stage, &QQuickWindow::activeFocusItemChanged, this, &Canvas::keepKeys);
        arrange();
        forceActiveFocus();
    }

    bool holdsTheKeys() const
    {
        const QQuickItem* focused = window() ? window()->activeFocusItem() : nullptr;
        return !focused || focused == this || isAncestorOf(focused);
    }

    // A question over the view that closes leaves the keys with the window, where Tab walks the controls beneath, and a
    // field beneath may ask for them later, as the chat does after its addressees change: the view takes them back.
    void keepKeys()
    {
        const QQuickItem* focused = window() ? window()->activeFocusItem() : nullptr;
        if (focused && focused != this && !isAncestorOf(focused) && liesBeneath(*focused))
            forceActiveFocus();
    }

    bool liesBeneath(const QQuickItem& item) const
    {
        const auto* stage = static_cast<const Stage*>(window());
        for (const QQuickItem* each = &item; each; each = each->parentItem()) {
            if (each->parentItem() == parentItem()) {
                const QList<QQuickItem*> layer = parentItem()->childItems();
                return layer.indexOf(each) < layer.indexOf(this);
            }
            if (each == stage->screenArea())
                return true;
        }
        // The window itself, or the layers that hold the view.
        return item.isAncestorOf(this);
    }

    void arrange()
    {
        setSize(parentItem()->size());
        for (const MovedView& each : moved) {
            if (each.view)
                place(*each.view, each.anchors, size(), each.geometry.size());
        }
    }

    void paint(QPainter*) override {}

    QList<MovedView> moved;
    QPointer<QQuickItem> keysBefore;
    /// The window stood in full screen before the view came, as a classroom that the user put there: leaving the
    /// view leaves the window as it was.
    const bool windowWasFull;

protected:
    void mousePressEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent*) override { exitFullScreen(); }

    // Qt's tab chain runs through the whole window: Tab would hand the keys to a control beneath, where Space clicks a
    // button that nobody sees and the letters after it go into a field.
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool isTab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
        event->setAccepted(isTab && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
    }
};

QPointer<Canvas> theCanvas;
QMetaObject::Connection leavingOnReturn;

// A window hidden while it shows the view is kept in full screen by the window manager, and comes back that way with
// the classroom stretched over the whole screen. Showing it normal now would bring it out of hiding under the user's
// hands: it is put back once it is seen again.
void leaveWhenBack(Stage& stage)
{
    QObject::disconnect(leavingOnReturn);
    leavingOnReturn = QObject::connect(&stage, &Stage::windowStateChanged, &stage, [&stage](Qt::WindowState state) {
        if (state == Qt::WindowMinimized)
            return;
        QObject::disconnect(leavingOnReturn);
        if (state == Qt::WindowFullScreen)
            stage.leaveFullScreen();
    });
}

} // namespace

bool isFullScreen()
{
    return theCanvas;
}

void goFullScreen(QRgb backgroundColour)
{
    Stage* stage = Stage::current();
    if (theCanvas || !stage)
        return;
    QObject::disconnect(leavingOnReturn);
    theCanvas = new Canvas(*stage, QColor(backgroundColour));
    stage->showFullScreen();
}

void exitFullScreen()
{
    if (!theCanvas)
        return;
    Stage* stage = Stage::current();
    stage->disconnect(theCanvas);
    stopListening(theCanvas);
    if (!theCanvas->windowWasFull) {
        if (stage->windowState() == Qt::WindowFullScreen)
            stage->leaveFullScreen();
        else if (stage->windowState() == Qt::WindowMinimized)
            leaveWhenBack(*stage);
    }
    const bool givesKeysBack = theCanvas->holdsTheKeys();
    while (!theCanvas->moved.isEmpty())
        removeChild(theCanvas->moved.last().view);
    theCanvas->setFocus(false);
    theCanvas->setVisible(false);
    if (QQuickItem* before = theCanvas->keysBefore; givesKeysBack && before && before->window())
        before->forceActiveFocus();
    std::exchange(theCanvas, nullptr)->deleteLater();
}

void addChild(QQuickItem* view, const Anchors& anchors)
{
    if (!theCanvas || view->parentItem() == theCanvas)
        return;
    QQuickItem* parent = view->parentItem();
    theCanvas->moved.append(
        {view, parent, {view->position(), view->size()}, parent ? parent->childItems().indexOf(view) : 0, anchors});
    view->setParentItem(theCanvas);
    theCanvas->arrange();
}

void removeChild(QQuickItem* view)
{
    if (!theCanvas)
        return;
    const auto found =
        std::ranges::find(theCanvas->moved, view, [](const MovedView& each) { return each.view.data(); });
    if (found == theCanvas->moved.end())
        return;
    const MovedView saved = *found;
    theCanvas->moved.erase(found);
    if (!view)
        return;

    // The size first: a Slot or a layout that takes the view back has the last word.
    view->setPosition(saved.geometry.topLeft());
    view->setSize(saved.geometry.size());
    view->setParentItem(saved.parent);
    QQuickItem* next = saved.parent ? saved.parent->childItems().value(saved.childIndex) : nullptr;
    if (next && next != view)
        view->stackBefore(next);
}

} // namespace mirvala::FullScreenUtil
