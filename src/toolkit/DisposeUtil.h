// Empties containers whose members must let go of their timers and content before they are deleted.
#pragma once

#include <QQuickItem>

namespace mirvala {

class IDispose {
public:
    virtual void Dispose() = 0;

protected:
    ~IDispose() = default;
};

/// Every operation accepts null. Members keep their owners.
namespace DisposeUtil {

/// From the end, and from the front.
void ClearArray(QObjectList* list);
void ClearArrayCollection(QObjectList* list);

void RemoveAllElement(QQuickItem* container);
/// Also empties the children that cannot dispose of themselves.
void RemoveAllElementLoop(QQuickItem* container);

} // namespace DisposeUtil
} // namespace mirvala
