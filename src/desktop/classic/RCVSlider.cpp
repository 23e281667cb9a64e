/*
 * Code and user moves both go through setValue, which stores the value before notifying.
 */
#include "desktop/classic/RCVSlider.h"

#include <cmath>

namespace mirvala {

RCVSlider::RCVSlider(const QString& skinSet, int containerWidth, int bottomOffset)
    : m_skinSet(skinSet), m_containerWidth(containerWidth), m_bottomOffset(bottomOffset)
{
}

void RCVSlider::setValue(double value)
{
    // NaN would pass through clamp, so non-finite input becomes 0; 99.6 becomes 100.
    const double bounded = std::isfinite(value) ? std::clamp(std::round(value), MINIMUM, MAXIMUM) : MINIMUM;
    if (bounded == m_value)
        return;
    m_value = bounded;
    emit valueChanged();
}

void RCVSlider::userMoved(double value)
{
    if (!isEnabled())
        return;
    setValue(value);
    // Sent even if rounding left the value unchanged, as from 40 to 40.3.
    send(CHANGE);
}

} // namespace mirvala
