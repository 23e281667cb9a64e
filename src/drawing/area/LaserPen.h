// The laser pen of a drawing area: the throttle for the positions that go out, and their text.
#pragma once

#include "runtime/Clock.h"

#include <QPointF>

namespace mirvala {

/// Positions are in percent of the area.
QString laserMessage(QPointF position);
std::optional<QPointF> parseLaserMessage(const QString& message);

/// Passes on at most five positions a second, counted over all areas since there is one pointer, and the last one
/// when the pointer has come to rest.
class LaserThrottle {
public:
    explicit LaserThrottle(std::function<void(QPointF)> send);

    void pointerMoved(QPointF position);
    /// Drops the position that is waiting, if any.
    void stop() { m_trailingTimer.stop(); }

private:
    void sendNow();

    std::function<void(QPointF)> m_send;
    QPointF m_position;
    Timer m_trailingTimer;
};

} // namespace mirvala
