/*
 * Draws a ring of faint ticks and flashes them one after another. Shape changes only request a
 * polish, where the ticks are rebuilt, while a repeating timer advances the turn and starts a fade
 * on the next tick.
 */
#include "classroom/frame/loading/Spinner.h"

#include "toolkit/effects/UIEffects.h"
#include "toolkit/skins/SharpItem.h"

#include <QPainter>

#include <numbers>

namespace mirvala {
namespace {

constexpr qreal RESTING_OPACITY = 0.1;

class Tick : public SharpItem {
public:
    Tick(const QLineF& line, int width, QColor colour, QQuickItem* parent)
        : SharpItem(parent), m_pen(colour, width, Qt::SolidLine, Qt::RoundCap)
    {
        // The box grows by the pen width on each side, leaving room for the stroke and its round
        // caps.
        const QRectF box = QRectF(line.p1(), line.p2()).normalized().adjusted(-width, -width, width, width);
        setPosition(box.topLeft());
        setSize(box.size());
        setOpacity(RESTING_OPACITY);
        m_line = line.translated(-box.topLeft());
    }

    void paint(QPainter* painter) override
    {
        painter->setPen(m_pen);
        painter->drawLine(m_line);
    }

private:
    QPen m_pen;
    QLineF m_line;
};

} // namespace

Spinner::Spinner(QQuickItem* parent) : QQuickItem(parent)
{
    const auto reshape = [this] {
        setImplicitSize(m_size, m_size);
        polish();
    };
    connect(this, &Spinner::shapeChanged, this, reshape);
    connect(this, &Spinner::speedChanged, this, [this] {
        if (isPlaying())
            m_timer.restart(interval());
    });
    reshape();
}

void Spinner::componentComplete()
{
    QQuickItem::componentComplete();
    // The QML engine calls this after the declared properties are set, so autoPlay has its final
    // value here.
    if (m_autoPlay)
        play();
}

Millis Spinner::interval() const
{
    // By default 1000 / 12 gives 83 ms a step; the lower bound of 1 prevents division by zero.
    return Millis(m_speed / std::max(m_numTicks, 1));
}

void Spinner::play()
{
    if (isPlaying())
        return;
    m_turnCount = 0;
    m_timer.restart(interval());
}

void Spinner::updatePolish()
{
    qDeleteAll(std::exchange(m_ticks, {}));
    const QPointF centre(m_size / 2, m_size / 2);
    const qreal width = m_tickWidth == -1 ? m_size / 10 : m_tickWidth;
    const qreal innerRadius = (m_numTicks + 2) * width / (2 * std::numbers::pi);
    const qreal outerRadius = m_size / 2 - width;
    for (int index = 0; index < m_numTicks; ++index) {
        const qreal angle = index * 2 * std::numbers::pi / m_numTicks;
        const QPointF outwards(std::sin(angle), -std::cos(angle));
        m_ticks.append(new Tick({centre + outwards * innerRadius, centre + outwards * outerRadius}, int(width),
                                m_tickColor, this));
    }
    // play() does nothing while the timer runs, so stopping first is what resets the turn and
    // picks up an interval changed by a new tick count.
    if (isPlaying()) {
        stop();
        play();
    }
}

void Spinner::lightNextTick()
{
    ++m_turnCount;
    // The list is empty until the first polish, and the remainder below needs a nonzero size.
    if (!m_ticks.isEmpty())
        UIEffects::fadeEffect(m_ticks[m_turnCount % m_ticks.size()], 1, RESTING_OPACITY,
                              Millis(m_fadeSpeed == 1 ? m_speed * 6 / 10 : m_fadeSpeed));
}

} // namespace mirvala
