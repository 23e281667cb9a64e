#include "streaming/devices/DeviceThread.h"

#include "runtime/SavedFile.h"
#include "streaming/MediaTime.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace mirvala {
namespace {

std::atomic_int threadsLeftBehind = 0;

} // namespace

class DeviceThread::Runner : public QThread {
public:
    Runner(int intervalMs, std::function<Beat()> open) : m_intervalMs(intervalMs), m_open(std::move(open)) {}

    /// Set before the thread is asked to end; a beat that has not begun by then never does.
    std::atomic_bool closing = false;
    enum Phase { Running, LeftBehind, Ended };
    /// A thread that is left behind counts itself out of those left behind as it ends.
    std::atomic_int phase = Running;
    /// When the opening or the beat under way began; -1 between beats.
    std::atomic<qint64> busySinceMs = -1;

private:
    void run() override
    {
        runBeats();
        // What the opening captured dies here too, even when nothing waits for the thread any more.
        m_open = nullptr;
        if (phase.exchange(Ended) == LeftBehind)
            --threadsLeftBehind;
    }

    void runBeats()
    {
        busySinceMs = mediaNowMs();
        const Beat beat = m_open();
        busySinceMs = -1;
        if (closing)
            return;
        const auto runBeat = [this, &beat] {
            if (closing)
                return;
            busySinceMs = mediaNowMs();
            beat();
            busySinceMs = -1;
        };
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.callOnTimeout(runBeat);
        timer.start(m_intervalMs);
        runBeat();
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
    // One that has been held up for a while already is not waited for again: closing the devices of a window one after
    // another, while the sound server does not answer, would wait as long for each.
    const qint64 busySinceMs = m_runner->busySinceMs;
    const bool heldUp = mayGiveUp && busySinceMs >= 0 && mediaNowMs() - busySinceMs >= HELD_UP_MS;
    const QDeadlineTimer deadline = !m_waits || heldUp ? QDeadlineTimer(0)
                                    : mayGiveUp        ? QDeadlineTimer(CLOSE_WAIT_MS)
                                                       : QDeadlineTimer(QDeadlineTimer::Forever);
    if (m_runner->wait(deadline)) {
        delete m_runner;
        return;
    }
    // Counted before it is marked, so that it can never count itself out first.
    ++threadsLeftBehind;
    if (int running = Runner::Running; !m_runner->phase.compare_exchange_strong(running, Runner::LeftBehind))
        --threadsLeftBehind;
    // Left behind, it goes once it ends, if it ever does; also if it ended just now, before it could be told.
    QObject::connect(m_runner, &QThread::finished, m_runner, &QObject::deleteLater);
    if (m_runner->isFinished())
        m_runner->deleteLater();
}

void DeviceThread::leaveBehind(std::unique_ptr<DeviceThread> thread)
{
    if (thread) {
        thread->m_waits = false;
        thread.reset();
    }
}

int DeviceThread::leftBehind()
{
    return threadsLeftBehind;
}

qint64 DeviceThread::heldUpForMs() const
{
    const qint64 busySinceMs = m_runner->busySinceMs;
    return busySinceMs < 0 ? 0 : std::max<qint64>(0, mediaNowMs() - busySinceMs);
}

void endProcess(int code)
{
    // What waits to be saved is written now: the ending below may skip the teardown that would write it.
    finishSaving();
    std::fflush(nullptr);
    if (DeviceThread::leftBehind() > 0)
        std::_Exit(code);
    std::exit(code);
}

SamplePacer::SamplePacer(int rate) : m_rate(rate), m_lastMs(mediaNowMs()) {}

int SamplePacer::takeDue()
{
    constexpr qint64 MAX_STALL_MS = 500;
    const qint64 now = mediaNowMs();
    return int(std::min(now - std::exchange(m_lastMs, now), MAX_STALL_MS) * m_rate / 1000);
}

} // namespace mirvala
