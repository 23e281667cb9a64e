#include "streaming/devices/DeviceThread.h"

#include "streaming/MediaTime.h"

#include <QTimer>

namespace mirvala {

DeviceThread::DeviceThread(int intervalMs, std::function<Beat()> open)
    : m_intervalMs(intervalMs), m_open(std::move(open))
{
    start();
}

DeviceThread::~DeviceThread()
{
    quit();
    wait();
}

void DeviceThread::run()
{
    const Beat beat = m_open();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.callOnTimeout([&beat] { beat(); });
    timer.start(m_intervalMs);
    beat();
    exec();
}

SamplePacer::SamplePacer(int rate) : m_rate(rate), m_lastMs(mediaNowMs()) {}

int SamplePacer::takeDue()
{
    constexpr qint64 MAX_STALL_MS = 500;
    const qint64 now = mediaNowMs();
    return int(std::min(now - std::exchange(m_lastMs, now), MAX_STALL_MS) * m_rate / 1000);
}

} // namespace mirvala
