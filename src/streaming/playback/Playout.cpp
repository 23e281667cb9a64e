#include "streaming/playback/Playout.h"

#include "streaming/MediaTime.h"
#include "streaming/SoundMixer.h"
#include "streaming/VideoFeed.h"
#include "streaming/codec/Decoder.h"
#include "streaming/playback/SoundChannel.h"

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
};

Playout::Playout(VideoFeed& feed, EventHandler onEvent)
    : m_feed(feed), m_onEvent(std::move(onEvent)), m_sound(std::make_shared<SoundChannel>())
{
}

Playout::~Playout()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_one();
    if (m_worker.joinable())
        m_worker.join();
    SoundMixer::instance().remove(m_sound);
}

void Playout::restart(PlayQueue::Timeline timeline, qint64 positionMs)
{
    const std::lock_guard lock(m_mutex);
    ++m_generation;
    m_queue.restart(timeline, positionMs);
    m_sound->clear();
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
    const std::lock_guard lock(m_mutex);
    m_queue.setPaused(paused, mediaNowMs());
    m_sound->setPaused(paused);
    m_changed.notify_one();
}

void Playout::setBufferTimes(qint64 bufferTimeMs, qint64 bufferTimeMaxMs)
{
    const std::lock_guard lock(m_mutex);
    m_queue.setBufferTime(bufferTimeMs);
    m_queue.setBufferTimeMax(bufferTimeMaxMs);
    m_changed.notify_one();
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
    // A stream that carries only messages never needs the thread.
    if (!m_worker.joinable())
        m_worker = std::thread(&Playout::run, this);
    lock.unlock();
    m_changed.notify_one();
}

void Playout::run()
{
    Stages stages;
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (std::exchange(stages.generation, m_generation) != m_generation) {
            stages.audio.reset();
            stages.video.reset();
            stages.shownAtMs.reset();
        }

        const auto due = m_queue.take(mediaNowMs(), stages.shownAtMs.has_value());
        const auto events = m_queue.takeEvents();
        if (due || !events.empty()) {
            lock.unlock();
            for (const PlayQueue::Event event : events)
                report(stages, event);
            if (due)
                play(stages, *due);
            lock.lock();
        } else if (const auto idleMs = m_queue.idleTimeMs()) {
            m_changed.wait_for(lock, std::chrono::milliseconds(*idleMs));
        } else {
            m_changed.wait(lock);
        }
    }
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
        if (samples.empty() || stages.generation != m_generation)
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
        Decoder::Frames frames = stages.video.decode(due.packet);
        const qint64 now = mediaNowMs();
        const bool starved = stages.shownAtMs && now - *stages.shownAtMs > MAX_SKIPPING_MS;
        {
            const std::lock_guard lock(m_mutex);
            m_frames.add(qint64(frames.size()), now);
        }
        if (!frames.empty() && (!due.skipped || starved)) {
            m_feed.submit(VideoFrame(frames.back().release()));
            stages.shownAtMs = now;
        }
        break;
    }
    }
}

void Playout::report(Stages& stages, PlayQueue::Event event)
{
    if (event == PlayQueue::Event::Ended) {
        if (Decoder::Frames last = stages.video.drain(); !last.empty())
            m_feed.submit(VideoFrame(last.back().release()));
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
