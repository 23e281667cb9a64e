// Plays packets in time: a worker takes what is due, decodes it and hands it to the mixer and a video feed. One worker
// serves every playout of the program, as one thread that decodes in longer runs costs less than one for each stream;
// a stream too heavy to share it moves to a worker of its own.
#pragma once

#include "streaming/RateMeter.h"
#include "streaming/playback/PlayQueue.h"

#include <QObject>

#include <memory>
#include <mutex>

struct AVFrame;

namespace mirvala {

class SoundChannel;
class VideoFeed;

/// Every operation may be called from any thread; events and cues arrive on the object's own.
class Playout : public QObject {
public:
    using EventHandler = std::function<void(PlayQueue::Event)>;

    /// The name that the threads decoding for playouts go by.
    static constexpr const char* WORKER_THREAD_NAME = "playout";

    struct Progress {
        qint64 positionMs = 0;
        qint64 newestMs = 0;
        qint64 bufferedMs = 0;
        qint64 bufferedAudioMs = 0;
        qint64 bufferedVideoMs = 0;
        qint64 bufferedBytes = 0;
        qint64 decodedFrames = 0;
        double framesPerSecond = 0;
        bool hasSounded = false;
    };

    /// `feed` must outlive the playout.
    Playout(VideoFeed& feed, EventHandler onEvent);
    ~Playout() override;

    /// Drops all that is buffered, and the events and cues that are on their way.
    void restart(PlayQueue::Timeline timeline, qint64 positionMs);
    bool push(MediaPacket packet);
    void finish();
    void awaitKeyFrame();

    void setPaused(bool paused);
    void setBufferTimes(qint64 bufferTimeMs, qint64 bufferTimeMaxMs);
    void setVolume(double volume);

    bool passesCuesThrough() const;
    Progress progress() const;

private:
    struct Stages;
    class Worker;

    /// On the worker: handles one due packet or event and tells whether it did.
    bool serveOne();
    /// How long nothing will be due; none while the clock stands.
    std::optional<qint64> idleTimeMs() const;
    void play(Stages& stages, const PlayQueue::Due& due);
    void report(Stages& stages, PlayQueue::Event event);
    /// Hands a decoded picture to the feed unless a restart has come since it was taken; tells whether it did.
    bool show(Stages& stages, AVFrame* decoded);
    void post(int generation, std::function<void()> action);
    void unlockAndWake(std::unique_lock<std::mutex>& lock);
    void wake(std::unique_lock<std::mutex>& lock);

    VideoFeed& m_feed;
    const EventHandler m_onEvent;
    const std::shared_ptr<SoundChannel> m_sound;

    mutable std::mutex m_mutex;
    /// Held while a picture goes to the feed, and taken by a restart after `m_mutex`.
    std::mutex m_showMutex;
    PlayQueue m_queue;
    RateMeter m_frames;
    std::atomic_int m_generation = 0;
    std::atomic_bool m_hasSounded = false;
    /// Joined with the first packet: a stream that carries only messages never needs it.
    std::shared_ptr<Worker> m_worker;
    const std::unique_ptr<Stages> m_stages;
};

} // namespace mirvala
