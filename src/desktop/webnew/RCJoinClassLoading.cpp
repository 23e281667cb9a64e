#include "RCJoinClassLoading.h"

#include <QEasingCurve>

namespace mirvala {

RCJoinClassLoading::RCJoinClassLoading() = default;

void RCJoinClassLoading::addedToStage()
{
    setFillWidth(0);
    m_started = Clock::elapsed();
    m_fill.restart();
}

void RCJoinClassLoading::step()
{
    const qreal progress = std::min(1.0, qreal((Clock::elapsed() - m_started).count()) / FILL_DURATION_MS);
    setFillWidth(TRACK_WIDTH * QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(progress));
    if (progress >= 1)
        m_fill.stop();
}

void RCJoinClassLoading::removedFromStage()
{
    // Nothing is reported when the fill ends; one taken off the screen simply starts again from empty.
    m_fill.stop();
}

void RCJoinClassLoading::setFillWidth(qreal width)
{
    if (qFuzzyCompare(width + 1, m_fillWidth + 1))
        return;
    m_fillWidth = width;
    emit fillWidthChanged();
}

} // namespace mirvala
