// A thread that serves one device at a steady beat of real time, from construction to destruction.
#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

namespace mirvala {

class DeviceThread {
public:
    using Beat = std::function<void()>;

    /// Whether closing waits for the thread however long it takes, or gives up on it after CLOSE_WAIT_MS. The sound
    /// server can keep a thread from ever coming back from opening its device, at first or again in a beat. A thread
    /// that is given up on starts no beat any more, and if it ever comes back, what it opened is closed and let go
    /// there; a beat that was running goes on to its end, so it may touch only what it captured.
    enum class Closing { WaitsForTheThread, GivesUpOnAThreadThatHangs };
    static constexpr int CLOSE_WAIT_MS = 3000;
    /// A thread that has been opening or in a beat for so long is held up already, and is given up on at once.
    static constexpr int HELD_UP_MS = 500;

    /// `open` runs on the new thread and returns the beat; what the beat captures dies on that thread too.
    DeviceThread(int intervalMs, std::function<Beat()> open, Closing closing = Closing::WaitsForTheThread);
    ~DeviceThread();

    Q_DISABLE_COPY_MOVE(DeviceThread)

    /// Closes a thread that is known to be held up without waiting for it, as `GivesUpOnAThreadThatHangs` does once
    /// CLOSE_WAIT_MS have passed.
    static void leaveBehind(std::unique_ptr<DeviceThread> thread);

    /// How many threads that were given up on have not yet ended.
    static int leftBehind();

    /// How long the opening or the beat under way has been running; 0 between beats.
    qint64 heldUpForMs() const;

private:
    class Runner;
    const Closing m_closing;
    bool m_waits = true;
    Runner* const m_runner;
};

/// Ends the process with `code`, once the application has gone. A device thread that was left behind may still be
/// inside the sound library, whose teardown at the end of the process would free what that thread holds and abort:
/// with one left, the process ends without that teardown, once its output is flushed. Either way, what waits to be
/// saved is written first.
[[noreturn]] void endProcess(int code);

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
