// The glowing dot that shows where somebody else's laser pen points.
#pragma once

#include "toolkit/skins/SharpItem.h"

#include <functional>
#include <optional>

namespace mirvala {

class LaserDot final : public SharpItem {
public:
    explicit LaserDot(QQuickItem* area);

    /// Shows this dot, and hides the one of any other area: the class has one laser pen. The position is in percent;
    /// the holder is whoever points, where that is known.
    void showAt(QPointF position, std::optional<int> holder = std::nullopt);
    /// Hides the dot that shows, wherever it is, when the pen points at something out of view.
    static void hideShown();
    /// Hides the dot that shows when that holder pointed it: one who has gone can no longer move it away.
    static void hideShownOf(int holder);
    /// Hides the dot that shows when its holder is not among those present, for a list of them that came without
    /// word of who left.
    static void hideShownUnlessPresent(const std::function<bool(int)>& isPresent);

    void paint(QPainter* painter) override;

private:
    void place();

    QPointF m_position;
    std::optional<int> m_holder;
};

} // namespace mirvala
