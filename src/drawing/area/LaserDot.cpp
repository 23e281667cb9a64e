/*
 * Keeps one laser dot in sight across all drawing areas. Each area has its own dot, while a shared
 * pointer remembers the one shown last, which the static methods hide. The position is stored in
 * percent, so a resized area can place its dot anew.
 */
#include "drawing/area/LaserDot.h"

#include <QPainter>
#include <QPointer>

namespace mirvala {
namespace {

constexpr double DIAMETER = 28;

QPointer<LaserDot>& shownDot()
{
    // The QPointer turns null when its dot is destroyed along with the area, so the static methods
    // need no notice of that.
    static QPointer<LaserDot> shown;
    return shown;
}

} // namespace

LaserDot::LaserDot(QQuickItem* area) : SharpItem(area)
{
    setObjectName("laserPen");
    setSize({DIAMETER, DIAMETER});
    setZ(1);
    setVisible(false);
    connect(area, &QQuickItem::widthChanged, this, &LaserDot::place);
    connect(area, &QQuickItem::heightChanged, this, &LaserDot::place);
}

void LaserDot::showAt(QPointF position, std::optional<int> holder)
{
    hideShown();
    shownDot() = this;
    m_holder = holder;

    // Positions outside the area land on its edge: 104 percent becomes 100.
    m_position = {std::clamp(position.x(), 0.0, 100.0), std::clamp(position.y(), 0.0, 100.0)};
    place();
    setVisible(true);
}

void LaserDot::hideShown()
{
    if (shownDot())
        shownDot()->setVisible(false);
}

void LaserDot::hideShownOf(int holder)
{
    // A dot shown without a holder equals no number, so it stays.
    if (shownDot() && shownDot()->m_holder == holder)
        shownDot()->setVisible(false);
}

void LaserDot::hideShownUnlessPresent(const std::function<bool(int)>& isPresent)
{
    // An unknown holder is not asked about either, and such a dot stays too.
    if (shownDot() && shownDot()->m_holder && !isPresent(*shownDot()->m_holder))
        shownDot()->setVisible(false);
}

void LaserDot::place()
{
    const QQuickItem* area = parentItem();
    const QPointF centre(m_position.x() * area->width() / 100, m_position.y() * area->height() / 100);
    // Moves from the centre to the top left corner: at 25 percent of an area 800 wide the centre
    // is at 200, and x becomes 200 - 14 = 186.
    setPosition(centre - boundingRect().center());

    // The dot keeps its size on the screen when the area's holder is zoomed.
    if (area->parentItem() && area->parentItem()->scale() != 0)
        setScale(1 / area->parentItem()->scale());
}

void LaserDot::paint(QPainter* painter)
{
    QRadialGradient glow(boundingRect().center(), DIAMETER / 2);
    glow.setStops({{0, QColor(255, 170, 160)},
                   {0.2, Qt::red},
                   {0.4, Qt::red},
                   {0.5, QColor(255, 0, 0, 110)},
                   {1, QColor(255, 0, 0, 0)}});
    painter->fillRect(boundingRect(), glow);
}

} // namespace mirvala
