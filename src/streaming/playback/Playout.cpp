#include "streaming/playback/Playout.h"

#include "streaming/MediaTime.h"
#include "streaming/SoundMixer.h"
#include "streaming/VideoFeed.h"
#include "streaming/codec/Decoder.h"
#include "streaming/codec/VideoFrame.h"
#include "streaming/playback/SoundChannel.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <condition_variable>
#include <pthread.h>
#include <thread>
#include <unordered_map>

namespace mirvala {
namespace {

/// A decoder that cannot keep up still shows a picture this often.
constexpr qint64 MAX_SKIPPING_MS = 500;

} // namespace

/// What only the worker touches.
struct Playout::Stages {
    int generation = -1;
    Decoder audio;
    Decoder video;
    Resampler resampler{SoundMixer::RATE, SoundMixer::CHANNELS};
    Samples sound; ///< Kept between packets, so that its memory is.
    std::optional<qint64> shownAtMs;
    FrameConverter converter;
    /// Those of the last picture's packet, also for the one that the decoder holds back to the end.
    int turnDegrees = 0;
    bool mirrored = false;
    double pixelAspect = 1;

    /// The picture as it is meant to be seen: square pixels, upright.
    VideoFrame shaped(AVFrame* decoded)
    {
        VideoFrame frame(decoded);
        const QSize square = squarePixelSize(frame.size(), pixelAspect);
        if (square != frame.size())
            frame = converter.stretch(frame, square);
        if (turnDegrees == 0 && !mirrored)
            return frame;
        // Turning works on 4:2:0 samples of a byte; other forms are converted first.
        if (frame.pixels()->format != AV_PIX_FMT_YUV420P)
            frame = converter.stretch(frame, frame.size());
        return frame.turned(turnDegrees, mirrored);
    }
};

/// The thread that decodes for every playout, turn about, one packet at a time, so that a stream with much to catch
/// up on keeps no other waiting for long. It ends with the last playout that uses it. Heavy streams do not share it:
/// when it was busy for more than half of a second while serving several playouts, the one that kept it busiest moves
/// to a worker of its own at its next packet, one a second.
class Playout::Worker {
public:
    static std::shared_ptr<Worker> join(Playout& playout)
    {
        static std::mutex mutex;
        static std::weak_ptr<Worker> shared;
        const std::lock_guard lock(mutex);
        std::shared_ptr<Worker> worker = shared.lock();
        if (!worker)
            shared = worker = std::make_shared<Worker>();
        worker->add(playout);
        return worker;
    }

    Worker() : m_thread(&Worker::run, this) {}

    ~Worker()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_one();
        m_thread.join();
    }

    void wake()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_woken = true;
        }
        m_changed.notify_one();
    }

    /// Once this returns, the worker no longer touches `playout`.
    void leave(Playout& playout)
    {
        std::unique_lock lock(m_mutex);
        std::erase(m_playouts, &playout);
        m_busyOf.erase(&playout);
        m_left.wait(lock, [&] { return m_serving != &playout; });
    }

    /// Whether `playout` is the one to move out; asked once, this is true at most once.
    bool takeMover(const Playout& playout)
    {
        const Playout* mover = &playout;
        return m_mover.compare_exchange_strong(mover, nullptr);
    }

    void add(Playout& playout)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_playouts.push_back(&playout);
            m_woken = true;
        }
        m_changed.notify_one();
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration PERIOD = std::chrono::seconds(1);

    /// Under the lock, once a round.
    void weighLoad()
    {
        const Clock::time_point now = Clock::now();
        if (now - m_periodStart < PERIOD)
            return;
        Clock::duration busy{};
        const std::pair<Playout* const, Clock::duration>* heaviest = nullptr;
        for (const auto& entry : m_busyOf) {
            busy += entry.second;
            if (!heaviest || entry.second > heaviest->second)
                heaviest = &entry;
        }
        m_mover = heaviest && m_playouts.size() > 1 && 2 * busy > now - m_periodStart ? heaviest->first : nullptr;
        m_busyOf.clear();
        m_periodStart = now;
    }

    void run()
    {
        // Known by name in the system's list of the program's threads.
        pthread_setname_np(pthread_self(), WORKER_THREAD_NAME);
        std::vector<Playout*> round;
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            m_woken = false;
            round = m_playouts;
            bool served = false;
            std::optional<qint64> idleMs;
            for (Playout* playout : round) {
                if (std::ranges::find(m_playouts, playout) == m_playouts.end())
                    continue; // It left during this round.
                m_serving = playout;
                lock.unlock();
                const Clock::time_point started = Clock::now();
                const bool servedOne = playout->serveOne();
                const Clock::duration took = Clock::now() - started;
                const std::optional<qint64> itsIdleMs = playout->idleTimeMs();
                lock.lock();
                m_serving = nullptr;
                m_left.notify_all();
                if (servedOne) {
                    served = true;
                    if (std::ranges::find(m_playouts, playout) != m_playouts.end())
                        m_busyOf[playout] += took;
                }
                if (itsIdleMs)
                    idleMs = std::min(idleMs.value_or(*itsIdleMs), *itsIdleMs);
            }
            weighLoad();
            if (served || m_woken || m_stopping)
                continue;
            if (idleMs)
                m_changed.wait_for(lock, std::chrono::milliseconds(*idleMs));
            else
                m_changed.wait(lock);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::condition_variable m_left;
    std::vector<Playout*> m_playouts;
    Playout* m_serving = nullptr;
    std::unordered_map<Playout*, Clock::duration> m_busyOf; ///< In the current period.
    Clock::time_point m_periodStart = Clock::now();
    std::atomic<const Playout*> m_mover = nullptr;
    bool m_woken = false;
    bool m_stopping = false;
    std::thread m_thread;
};

Playout::Playout(VideoFeed& feed, EventHandler onEvent)
    : m_feed(feed), m_onEvent(std::move(onEvent)), m_sound(std::make_shared<SoundChannel>()),
      m_stages(std::make_unique<Stages>())
{
}

Playout::~Playout()
{
    std::shared_ptr<Worker> worker;
    {
        const std::lock_guard lock(m_mutex);
        worker = std::move(m_worker);
    }
    if (worker)
        worker->leave(*this);
    worker.reset();
    m_sound->fadeOutAndClear();
    SoundMixer::instance().release(m_sound);
}

void Playout::restart(PlayQueue::Timeline timeline, qint64 positionMs)
{
    const std::lock_guard lock(m_mutex);
    ++m_generation;
    m_queue.restart(timeline, positionMs);
    m_sound->fadeOutAndClear();
    // A picture of the old position that the worker is handing over right now goes before this returns; any it
    // decodes later sees the new generation and is dropped.
    const std::lock_guard showing(m_showMutex);
}

bool Playout::push(MediaPacket packet)
{
    std::unique_lock lock(m_mutex);
    const bool taken = m_queue.push(std::move(packet), mediaNowMs());
    unlockAndWake(lock);
    return taken;
}

void Playout::finish()
{
    std::unique_lock lock(m_mutex);
    m_queue.finish();
    unlockAndWake(lock);
}

void Playout::awaitKeyFrame()
{
    const std::lock_guard lock(m_mutex);
    m_queue.awaitKeyFrame();
}

void Playout::setPaused(bool paused)
{
    std::unique_lock lock(m_mutex);
    const qint64 nowUs = mediaNowUs();
    m_queue.setPaused(paused, nowUs / 1000);
    m_sound->setPaused(paused, nowUs);
    wake(lock);
}

void Playout::setBufferTimes(qint64 bufferTimeMs, qint64 bufferTimeMaxMs)
{
    std::unique_lock lock(m_mutex);
    m_queue.setBufferTime(bufferTimeMs);
    m_queue.setBufferTimeMax(bufferTimeMaxMs);
    wake(lock);
}

void Playout::setVolume(double volume)
{
    m_sound->setVolume(volume);
}

bool Playout::passesCuesThrough() const
{
    const std::lock_guard lock(m_mutex);
    return m_queue.passesCuesThrough();
}

Playout::Progress Playout::progress() const
{
    const std::lock_guard lock(m_mutex);
    const qint64 now = mediaNowMs();
    return {
        .positionMs = m_queue.positionMs(now),
        .newestMs = m_queue.newestMs(),
        .bufferedMs = m_queue.bufferedMs(now),
        .bufferedAudioMs = m_queue.bufferedMs(MediaPacket::Kind::Audio, now),
        .bufferedVideoMs = m_queue.bufferedMs(MediaPacket::Kind::Video, now),
        .bufferedBytes = m_queue.bytes(),
        .decodedFrames = m_frames.total(),
        .framesPerSecond = m_frames.perSecond(now),
        .hasSounded = m_hasSounded,
    };
}

void Playout::unlockAndWake(std::unique_lock<std::mutex>& lock)
{
    if (!m_worker) {
        m_worker = Worker::join(*this);
    } else if (m_worker->takeMover(*this)) {
        // Off the old worker before the new one starts, so that no two ever serve this playout at once.
        const auto own = std::make_shared<Worker>();
        const std::shared_ptr<Worker> old = std::exchange(m_worker, own);
        lock.unlock();
        old->leave(*this);
        own->add(*this);
        return;
    }
    wake(lock);
}

void Playout::wake(std::unique_lock<std::mutex>& lock)
{
    const std::shared_ptr<Worker> worker = m_worker;
    lock.unlock();
    if (worker)
        worker->wake();
}

bool Playout::serveOne()
{
    Stages& stages = *m_stages;
    std::unique_lock lock(m_mutex);
    if (std::exchange(stages.generation, m_generation) != m_generation) {
        stages.audio.reset();
        stages.video.reset();
        stages.shownAtMs.reset();
    }

    const auto due = m_queue.take(mediaNowMs(), stages.shownAtMs.has_value());
    const auto events = m_queue.takeEvents();
    if (!due && events.empty())
        return false;
    lock.unlock();
    for (const PlayQueue::Event event : events)
        report(stages, event);
    if (due)
        play(stages, *due);
    return true;
}

std::optional<qint64> Playout::idleTimeMs() const
{
    const std::lock_guard lock(m_mutex);
    return m_queue.idleTimeMs();
}

void Playout::play(Stages& stages, const PlayQueue::Due& due)
{
    switch (due.packet.kind) {
    case MediaPacket::Kind::Cue:
        post(stages.generation, due.packet.cue);
        break;

    case MediaPacket::Kind::Audio: {
        Samples& samples = stages.sound;
        samples.clear();
        for (const auto& frame : stages.audio.decode(due.packet))
            stages.resampler.convertInto({frame->sample_rate, frame->ch_layout.nb_channels, frame->format},
                                         frame->extended_data, frame->nb_samples, samples);
        if (samples.empty())
            break;
        // Checked and written under the lock that a restart takes, as a seek in between would put a block of the
        // old position into the channel that it has just emptied.
        const std::lock_guard lock(m_mutex);
        if (stages.generation != m_generation)
            break;
        if (!m_hasSounded.exchange(true))
            SoundMixer::instance().add(m_sound);
        if (due.startsInMs)
            m_sound->writeAt(samples, *due.startsInMs);
        else
            m_sound->writeLive(samples);
        break;
    }

    case MediaPacket::Kind::Video: {
        stages.turnDegrees = due.packet.turnDegrees;
        stages.mirrored = due.packet.mirrored;
        stages.pixelAspect = due.packet.pixelAspect;
        Decoder::Frames frames = stages.video.decode(due.packet);
        const qint64 now = mediaNowMs();
        const bool starved = stages.shownAtMs && now - *stages.shownAtMs > MAX_SKIPPING_MS;
        {
            const std::lock_guard lock(m_mutex);
            m_frames.add(qint64(frames.size()), now);
        }
        if (!frames.empty() && (!due.skipped || starved) && show(stages, frames.back().release()))
            stages.shownAtMs = now;
        break;
    }
    }
}

bool Playout::show(Stages& stages, AVFrame* decoded)
{
    VideoFrame frame = stages.shaped(decoded);
    // Decoding took its time outside the lock: a seek in between would have the old position's picture follow the
    // seek, and show it before the new position's.
    const std::lock_guard showing(m_showMutex);
    if (stages.generation != m_generation)
        return false;
    m_feed.submit(frame);
    return true;
}

void Playout::report(Stages& stages, PlayQueue::Event event)
{
    if (event == PlayQueue::Event::Ended) {
        if (Decoder::Frames last = stages.video.drain(); !last.empty())
            show(stages, last.back().release());
    }
    post(stages.generation, [onEvent = m_onEvent, event] { onEvent(event); });
}

void Playout::post(int generation, std::function<void()> action)
{
    const auto unlessRestarted = [this, generation, action = std::move(action)] {
        if (generation == m_generation)
            action();
    };
    QMetaObject::invokeMethod(this, unlessRestarted, Qt::QueuedConnection);
}

} // namespace mirvala
