/*
 * Loads a QML layout into a view, keeps the sizes of the two in step and passes events up through
 * enclosing views. CompleteView's constructor calls complete(), which runs init() before it loads
 * the layout, and its destructor calls releaseLayout(). The layout's implicit size flows up to the
 * view, and the view's actual size flows down to the layout. All views share one engine and one
 * pending preparation.
 */
#include "toolkit/View.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>

namespace mirvala {
namespace {

std::function<void()>& firstLayoutPreparation()
{
    static std::function<void()> preparation;
    return preparation;
}

} // namespace

void View::beforeFirstLayout(std::function<void()> preparation)
{
    firstLayoutPreparation() = std::move(preparation);
}

QQmlEngine& View::engine()
{
    static QPointer<QQmlEngine> shared;
    if (!shared) {
        shared = new QQmlEngine(QCoreApplication::instance());
        shared->addImportPath("qrc:/qt/qml");
    }
    return *shared;
}

void View::complete(QObject* owner)
{
    setParent(owner);
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    // CompleteView has no Q_OBJECT, so this is the name of the class it wraps, without its
    // namespace.
    if (objectName().isEmpty())
        setObjectName(QString(metaObject()->className()).section("::", -1));
    init();

    const QString file = layoutFile();
    if (file.isEmpty())
        return;
    QQmlComponent component(&engine(), QUrl("qrc:/qt/qml/Mirvala/" + file));
    // The slot is emptied before the call, so a view made within the preparation does not run it
    // again.
    if (const std::function<void()> preparation = std::exchange(firstLayoutPreparation(), {}))
        preparation();
    if (component.isReady())
        m_layout =
            qobject_cast<QQuickItem*>(component.createWithInitialProperties({{"view", QVariant::fromValue(this)}}));
    if (!m_layout) {
        qWarning().noquote() << "Cannot load the layout" << file << component.errorString();
        return;
    }

    m_layout->setParent(this);
    m_layout->setParentItem(this);
    // Children that init() made are already in the list: the layout goes beneath them, or it would
    // cover them.
    if (QQuickItem* lowest = childItems().first(); lowest != m_layout)
        m_layout->stackBefore(lowest);
    const auto followImplicitSize = [this] { setImplicitSize(m_layout->implicitWidth(), m_layout->implicitHeight()); };
    connect(m_layout, &QQuickItem::implicitWidthChanged, this, followImplicitSize);
    connect(m_layout, &QQuickItem::implicitHeightChanged, this, followImplicitSize);
    followImplicitSize();
    m_layout->setSize(size());
}

void View::releaseLayout()
{
    stopListening(this);
    // An implicit size that changes while the layout is torn down must not resize the view.
    if (m_layout)
        m_layout->disconnect(this);
    delete m_layout;
}

void View::discard()
{
    // Leaving the tree first lets removedFromStage() run while the subscriptions still stand.
    setParentItem(nullptr);
    setVisible(false);
    stopListening(this);
    unlistenAll();
    deleteLater();
}

void View::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);

    const bool isOnStage = window() != nullptr;
    if (change == ItemSceneChange && std::exchange(m_isOnStage, isOnStage) != isOnStage)
        isOnStage ? addedToStage() : removedFromStage();
}

void View::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    QQuickItem::geometryChange(geometry, previous);
    if (m_layout)
        m_layout->setSize(geometry.size());
}

// A view that is not placed anywhere counts as lying inside its owner.
View* View::enclosingView() const
{
    const auto outer = [](const QObject* object) -> QObject* {
        const auto* item = qobject_cast<const QQuickItem*>(object);
        return item && item->parentItem() ? item->parentItem() : object->parent();
    };
    for (QObject* object = outer(this); object; object = outer(object)) {
        if (auto* view = qobject_cast<View*>(object))
            return view;
    }
    return nullptr;
}

Delivery View::sendUpwards(const std::function<Delivery(View&)>& sendOn)
{
    // The road is fixed first, since a listener may take views off it.
    QList<QPointer<View>> road;
    // contains() ends the walk should parent items and owners form a loop.
    for (View* view = this; view && !road.contains(view); view = view->enclosingView())
        road.append(view);

    Delivery total;
    for (const QPointer<View>& view : road) {
        if (!view || total.consumed)
            continue;
        const Delivery delivery = sendOn(*view);
        // A veto sticks: vetoed by one view and consumed by the next, the event returns with both
        // flags set.
        total = {delivery.consumed, total.vetoed || delivery.vetoed};
    }
    return total;
}

} // namespace mirvala
