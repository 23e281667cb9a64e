// A disk that takes its time, for what the program saves beside its windows.
#pragma once

#include "runtime/SavedFile.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>

namespace mirvala::test {

/// While it lives, the saving of files whose names end in `name` waits for free() on the saving thread, and the
/// window's thread, made to wait by none of them, counts each that it writes itself.
class SlowDisk {
public:
    explicit SlowDisk(const QString& name)
    {
        setBeforeWriting([this, name, window = QThread::currentThread()](const QString& path) {
            if (!path.endsWith(name))
                return;
            if (QThread::currentThread() == window)
                ++m_writtenByTheWindow;
            else
                while (m_busy)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
    ~SlowDisk()
    {
        free();
        setBeforeWriting(nullptr);
    }
    SlowDisk(const SlowDisk&) = delete;
    SlowDisk& operator=(const SlowDisk&) = delete;

    /// Lets the held saves through, and waits until they are written.
    void free()
    {
        m_busy = false;
        finishSaving();
    }
    int writtenByTheWindow() const { return m_writtenByTheWindow; }

private:
    std::atomic_int m_writtenByTheWindow = 0;
    std::atomic_bool m_busy = true;
};

} // namespace mirvala::test
