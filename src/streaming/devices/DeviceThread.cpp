#include "streaming/devices/DeviceThread.h"

#include "streaming/MediaTime.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace mirvala {

class DeviceThread::Runner : public QThread {
public:
    Runner(int intervalMs, std::function<Beat()> open) : m_intervalMs(intervalMs), m_open(std::move(open)) {}

    /// Set before the thread is asked to end; a beat that has not begun by then never does.
    std::atomic_bool closing = false;

private:
    void run() override
    {
        runBeats();
        // What the opening captured dies here too, even when nothing waits for the thread any more.
        m_open = nullptr;
    }

    void runBeats()
    {
        const Beat beat = m_open();
        if (closing)
            return;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.callOnTimeout([this, &beat] {
            if (!closing)
                beat();
        });
        timer.start(m_intervalMs);
        beat();
        exec();
    }

    const int m_intervalMs;
    std::function<Beat()> m_open;
};

DeviceThread::DeviceThread(int intervalMs, std::function<Beat()> open, Closing closing)
    : m_closing(closing), m_runner(new Runner(intervalMs, std::move(open)))
{
    m_runner->start();
}

DeviceThread::~DeviceThread()
{
    m_runner->closing = true;
    m_runner->quit();
    const bool mayGiveUp = m_closing == Closing::GivesUpOnAThreadThatHangs;
    if (m_runner->wait(mayGiveUp ? QDeadlineTimer(CLOSE_WAIT_MS) : QDeadlineTimer(QDeadlineTimer::Forever))) {
        delete m_runner;
        return;
    }
    // Left behind, it goes once it ends, if it ever does; also if it ended just now, before it could be told.
    QObject::connect(m_runner, &QThread::finished, m_runner, &QObject::deleteLater);
    if (m_runner->isFinished())
        m_runner->deleteLater();
}

SamplePacer::SamplePacer(int rate) : m_rate(rate), m_lastMs(mediaNowMs()) {}

int SamplePacer::takeDue()
{
    constexpr qint64 MAX_STALL_MS = 500;
    const qint64 now = mediaNowMs();
    return int(std::min(now - std::exchange(m_lastMs, now), MAX_STALL_MS) * m_rate / 1000);
}

} // namespace mirvala
