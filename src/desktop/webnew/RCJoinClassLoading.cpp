#include "RCJoinClassLoading.h"

namespace mirvala {

RCJoinClassLoading::RCJoinClassLoading()
{
    m_fill.setStartValue(0.0);
    m_fill.setEndValue(TRACK_WIDTH);
    m_fill.setDuration(FILL_DURATION_MS);
    m_fill.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_fill, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setFillWidth(value.toReal()); });
}

void RCJoinClassLoading::addedToStage()
{
    m_fill.stop();
    setFillWidth(0);
    m_fill.start();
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
