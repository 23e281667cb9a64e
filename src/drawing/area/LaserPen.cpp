/*
 * Writes and reads the laser pen's messages and limits how often positions go out. A move is
 * either sent at once or held for the trailing timer, and both ways end in sendNow().
 */
#include "drawing/area/LaserPen.h"

#include "runtime/Numbers.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace mirvala {
namespace {

constexpr Millis SEND_INTERVAL = 200ms;
constexpr Millis TRAILING_DELAY = 300ms;

// One time for all throttles, so a position sent from one area also holds back the next area's.
Millis& lastLaserTime()
{
    static Millis time = Clock::elapsed();
    return time;
}

} // namespace

QString laserMessage(QPointF position, std::optional<int> page)
{
    const QString point = QStringLiteral(R"("x":%1,"y":%2)").arg(toText(position.x()), toText(position.y()));
    return page ? QStringLiteral(R"({%1,"page":%2})").arg(point).arg(*page) : "{" + point + "}";
}

std::optional<QPointF> parseLaserMessage(const QString& message)
{
    // Text that is not JSON gives an empty document, whose values are not numbers, so it ends in
    // the empty result below.
    const QJsonDocument json = QJsonDocument::fromJson(message.toUtf8());
    if (!json[u"x"].isDouble() || !json[u"y"].isDouble())
        return {};
    return QPointF(json[u"x"].toDouble(), json[u"y"].toDouble());
}

std::optional<int> parseLaserPage(const QString& message)
{
    const QJsonValue page = QJsonDocument::fromJson(message.toUtf8())[u"page"];
    // A fraction fails here: for 2.5, toInt() gives its default 0, which differs.
    if (!page.isDouble() || page.toDouble() != page.toInt())
        return {};
    return page.toInt();
}

LaserThrottle::LaserThrottle(std::function<void(QPointF)> send)
    : m_send(std::move(send)), m_trailingTimer(TRAILING_DELAY, Timer::Once, [this] { sendNow(); })
{
    lastLaserTime(); // the first interval counts from the making of the first area
}

void LaserThrottle::pointerMoved(QPointF position)
{
    m_position = position;
    // After a send at 0 ms, a move at 150 restarts the timer; if it is the last, it goes out at
    // 450, while another at 210 goes at once.
    if (Clock::elapsed() - lastLaserTime() < SEND_INTERVAL)
        m_trailingTimer.restart();
    else
        sendNow();
}

void LaserThrottle::sendNow()
{
    // Cancels the pending timer, or the same position would go out a second time.
    stop();
    lastLaserTime() = Clock::elapsed();
    m_send(m_position);
}

} // namespace mirvala
