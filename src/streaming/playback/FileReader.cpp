/*
 * A worker thread opens the file, then moves packets from a Demuxer to the playout until it is far
 * enough ahead. One mutex orders seeks against pushes, and the condition variable wakes the worker
 * for a seek or for the end. Results return to the owner as queued calls.
 */
#include "streaming/playback/FileReader.h"

#include "streaming/playback/Demuxer.h"

namespace mirvala {
namespace {

constexpr qint64 READ_AHEAD_MS = 30000;
constexpr qint64 READ_AHEAD_BYTES = 16 << 20;
constexpr auto REFILL_INTERVAL = std::chrono::milliseconds(200);

} // namespace

// The thread starts here, so m_thread must stay the last member: run() uses the others at once.
FileReader::FileReader(const QUrl& address, Playout& playout, Handlers handlers)
    : m_address(address), m_playout(playout), m_handlers(std::move(handlers)), m_thread(&FileReader::run, this)
{
}

FileReader::~FileReader()
{
    {
        // Although the flag is atomic, it is set under the lock; otherwise the notification could
        // fall between the worker's check and its wait, and join() would hang. The demuxer watches
        // the same flag, which ends a blocked read.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_one();
    m_thread.join();
}

void FileReader::seek(qint64 positionMs)
{
    const std::lock_guard lock(m_mutex);
    m_seekTargetMs = positionMs;
    // Restarted under the same lock as the target is set, so no packet from the old position can
    // slip into the fresh queue.
    m_playout.restart(PlayQueue::Timeline::Recorded, positionMs);
    m_changed.notify_one();
}

void FileReader::run()
{
    Demuxer demuxer(m_address, m_stopping);
    if (!demuxer.open()) {
        reportFailure(*demuxer.error());
        return;
    }
    QMetaObject::invokeMethod(
        this, [opened = m_handlers.opened, info = demuxer.info()] { opened(info); }, Qt::QueuedConnection);

    bool atEnd = false;
    std::unique_lock lock(m_mutex);
    while (waitForWork(lock, atEnd)) {
        const std::optional<qint64> targetMs = std::exchange(m_seekTargetMs, std::nullopt);
        // Demuxer calls block, so the lock is released to keep seek() and the destructor from
        // waiting on the network.
        lock.unlock();
        if (targetMs)
            demuxer.seek(*targetMs);
        std::optional<MediaPacket> packet = demuxer.read();
        lock.lock();

        atEnd = !packet;
        if (m_seekTargetMs) // What was just read belongs to the old position.
            continue;
        if (packet) {
            m_playout.push(std::move(*packet));
            continue;
        }
        if (demuxer.error())
            reportFailure(*demuxer.error());
        // The loop goes on after the end or an error, because a later seek can still resume
        // reading.
        m_playout.finish();
    }
}

bool FileReader::waitForWork(std::unique_lock<std::mutex>& lock, bool atEnd)
{
    while (!m_stopping && !m_seekTargetMs) {
        const Playout::Progress progress = m_playout.progress();
        // At the end only a seek or a stop matters, so there is no timeout. A full playout sends
        // no signal as it drains and is therefore polled.
        if (atEnd)
            m_changed.wait(lock);
        else if (progress.bufferedMs > READ_AHEAD_MS || progress.bufferedBytes > READ_AHEAD_BYTES)
            m_changed.wait_for(lock, REFILL_INTERVAL);
        else
            break;
    }
    return !m_stopping;
}

void FileReader::reportFailure(const MediaFileError& error)
{
    QMetaObject::invokeMethod(
        this, [failed = m_handlers.failed, error] { failed(error); }, Qt::QueuedConnection);
}

} // namespace mirvala
