#include "classroom/screen/ScrollAxis.h"

#include <algorithm>

namespace mirvala {

qreal ScrollAxis::following(qreal pointer) const
{
    const int length = int(viewport);
    const int margin = length / 4;

    qreal result = position;
    if (pointer < result + margin)
        result = pointer - margin;
    else if (pointer > result + length - margin)
        result = pointer + margin - length;
    return std::clamp(result, 0.0, limit());
}

qreal ScrollAxis::nearEdge(qreal pointer) const
{
    if (!scrolls())
        return 0;

    // The sensitive margin at an edge grows with what is hidden beyond it.
    const qreal growth = viewport / (4 * content);
    const qreal leastMargin = viewport / 8;
    const auto isNear = [&](qreal distance, qreal hidden) {
        return hidden > 0 && distance < hidden * (1 + growth) + leastMargin;
    };
    const auto hiddenAt = [&](qreal distance) { return (distance - leastMargin) / (1 + growth); };

    qreal result = position;
    if (isNear(pointer, position))
        result = hiddenAt(pointer) - (orientation == Qt::Vertical ? 1 : 2);
    if (isNear(content - pointer, limit() - position))
        result = limit() - (hiddenAt(content - pointer) - 2);
    return std::clamp(result, 0.0, limit());
}

} // namespace mirvala
