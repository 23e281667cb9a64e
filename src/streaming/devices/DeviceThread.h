// A thread that serves one device at a steady beat of real time, from construction to destruction.
#pragma once

#include <QThread>

#include <functional>

namespace mirvala {

class DeviceThread : public QThread {
public:
    using Beat = std::function<void()>;

    /// `open` runs on the new thread and returns the beat; what the beat captures dies on that thread too.
    DeviceThread(int intervalMs, std::function<Beat()> open);
    ~DeviceThread() override;

private:
    void run() override;

    const int m_intervalMs;
    const std::function<Beat()> m_open;
};

/// Counts the samples that real time has used up, for devices that have no crystal of their own.
class SamplePacer {
public:
    explicit SamplePacer(int rate);

    /// The samples due since the last call; a long stall is not made up for.
    int takeDue();

private:
    int m_rate;
    qint64 m_lastMs;
};

} // namespace mirvala
