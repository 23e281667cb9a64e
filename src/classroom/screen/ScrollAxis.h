// One direction of a scrollable area, and the two rules that move it for a pointer.
#pragma once

#include <QtGlobal>

namespace mirvala {

/// Pointers are given in the content's coordinates. The rules return the new position.
struct ScrollAxis {
    Qt::Orientation orientation;
    qreal viewport = 0;
    qreal content = 0;
    qreal position = 0;

    bool scrolls() const { return content > viewport; }
    qreal limit() const { return scrolls() ? content - viewport : 0; }

    /// Keeps the remote pointer a quarter of the viewport away from both edges, as far as the content allows.
    qreal following(qreal pointer) const;
    /// One frame's move for the local pointer near an edge: the nearer it is, the further.
    qreal nearEdge(qreal pointer) const;
};

} // namespace mirvala
