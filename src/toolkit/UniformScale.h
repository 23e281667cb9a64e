// Fits a picture into a box with its proportions kept, enlarging as well as reducing.
#pragma once

#include <QSizeF>

namespace mirvala {

class UniformScale {
public:
    /// A missing source side counts as 320 by 240, a missing box side as the source's.
    UniformScale(double srcWidth, double srcHeight, double maxWidth, double maxHeight);

    // To two decimals.
    double width() const { return m_size.width(); }
    double height() const { return m_size.height(); }
    QSizeF size() const { return m_size; }

private:
    QSizeF m_size{320, 240};
};

} // namespace mirvala
