// The glowing dot that shows where somebody else's laser pen points.
#pragma once

#include "toolkit/skins/SharpItem.h"

namespace mirvala {

class LaserDot final : public SharpItem {
public:
    explicit LaserDot(QQuickItem* area);

    /// Shows this dot, and hides the one of any other area: the class has one laser pen. The position is in percent.
    void showAt(QPointF position);
    /// Hides the dot that shows, wherever it is, when the pen points at something out of view.
    static void hideShown();

    void paint(QPainter* painter) override;

private:
    void place();

    QPointF m_position;
};

} // namespace mirvala
