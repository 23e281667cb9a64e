// Downloads and demultiplexes a media file on a thread of its own, a bounded stretch ahead of a playout.
#pragma once

#include "streaming/playback/MediaFileInfo.h"
#include "streaming/playback/Playout.h"

#include <QUrl>

#include <condition_variable>
#include <thread>

namespace mirvala {

class FileReader : public QObject {
public:
    /// Both are called on the reader's owner's thread.
    struct Handlers {
        std::function<void(const MediaFileInfo&)> opened;
        /// Comes before the playout ends; what was read until then still plays.
        std::function<void(const MediaFileError&)> failed;
    };

    /// `playout` must outlive the reader.
    FileReader(const QUrl& address, Playout& playout, Handlers handlers);
    ~FileReader() override;

    /// Restarts the playout at the position and reads on from the key frame before it.
    void seek(qint64 positionMs);

private:
    void run();
    bool waitForWork(std::unique_lock<std::mutex>& lock, bool atEnd);
    void reportFailure(const MediaFileError& error);

    const QUrl m_address;
    Playout& m_playout;
    const Handlers m_handlers;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<qint64> m_seekTargetMs;
    std::atomic_bool m_stopping = false;
    std::thread m_thread;
};

} // namespace mirvala
