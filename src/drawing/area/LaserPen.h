// The laser pen of a drawing area: the throttle for the positions that go out, and their text.
#pragma once

#include "runtime/Clock.h"

#include <QPointF>

namespace mirvala {

/// Positions are in percent of the area. A document's pen adds the page that its position counts from, which those who
/// only read the position pass over.
QString laserMessage(QPointF position, std::optional<int> page = std::nullopt);
std::optional<QPointF> parseLaserMessage(const QString& message);
/// None in a board's message, and in a document's from an earlier build.
std::optional<int> parseLaserPage(const QString& message);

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
