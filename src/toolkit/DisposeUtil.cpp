/*
 * Drains object lists and item containers, calling Dispose() on each member that implements
 * IDispose. Members are taken out before they are disposed of, and nothing is deleted here.
 */
#include "toolkit/DisposeUtil.h"

namespace mirvala::DisposeUtil {
namespace {

bool dispose(QObject* object)
{
    auto* disposable = dynamic_cast<IDispose*>(object);
    if (disposable)
        disposable->Dispose();
    return disposable;
}

QQuickItem* takeFirstChild(QQuickItem* container)
{
    QQuickItem* child = container ? container->childItems().value(0) : nullptr;
    // Detaching shortens childItems(), which is what ends the callers' loops.
    if (child)
        child->setParentItem(nullptr);
    return child;
}

} // namespace

void ClearArray(QObjectList* list)
{
    while (list && !list->isEmpty())
        dispose(list->takeLast());
}

void ClearArrayCollection(QObjectList* list)
{
    while (list && !list->isEmpty())
        dispose(list->takeFirst());
}

void RemoveAllElement(QQuickItem* container)
{
    while (QQuickItem* child = takeFirstChild(container))
        dispose(child);
}

void RemoveAllElementLoop(QQuickItem* container)
{
    while (QQuickItem* child = takeFirstChild(container)) {
        // Descends only where Dispose() was not available; a disposed child's own children are
        // left to it.
        if (!dispose(child))
            RemoveAllElementLoop(child);
    }
}

} // namespace mirvala::DisposeUtil
