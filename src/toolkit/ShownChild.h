#pragma once

#include <QQuickItem>

namespace mirvala {

/// The first shown item called `name` among those that `within` holds, depth first. Hidden items are not looked into,
/// nor those for which `passOver` holds.
inline const QQuickItem* shownChildNamed(const QQuickItem* within, const QString& name,
                                         bool (*passOver)(const QQuickItem*) = nullptr)
{
    for (const QQuickItem* child : within->childItems()) {
        if (!child->isVisible() || (passOver && passOver(child)))
            continue;
        if (child->objectName() == name)
            return child;
        if (const QQuickItem* found = shownChildNamed(child, name, passOver))
            return found;
    }
    return nullptr;
}

} // namespace mirvala
