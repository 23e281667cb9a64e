#include "streaming/playback/SoundChannel.h"

#include "streaming/SoundMixer.h"

#include <algorithm>

namespace mirvala {
namespace {

constexpr size_t samplesIn(qint64 ms)
{
    return size_t(std::max<qint64>(0, ms)) * (SoundMixer::RATE / 1000) * SoundMixer::CHANNELS;
}

constexpr size_t JITTER_RESERVE = samplesIn(60);
constexpr size_t MAX_LIVE_DELAY = samplesIn(600);
constexpr size_t TRIM_PERIOD = samplesIn(2000);
constexpr qint64 TOLERANCE_MS = 100;
constexpr size_t COMPACT_AFTER = samplesIn(250);
/// The furthest that a pause or a resume is placed within the mixer's block; its blocks are far shorter.
constexpr qint64 MAX_SHIFT_US = 100'000;
/// Pauses and resumes that one block places at their moments; a block is far shorter than it takes to press that often.
constexpr size_t MAX_TOGGLES = 16;

qint64 usOf(size_t samples)
{
    return qint64(samples / SoundMixer::CHANNELS) * 1'000'000 / SoundMixer::RATE;
}

size_t samplesOf(qint64 us)
{
    return size_t(std::max<qint64>(0, us)) * SoundMixer::RATE / 1'000'000 * SoundMixer::CHANNELS;
}

} // namespace

static_assert(SoundChannel::FADE_FRAMES == SoundMixer::RATE / 1000 * 5);

void SoundChannel::writeLive(const Samples& samples)
{
    const std::lock_guard lock(m_mutex);

    // What never left the queue during a whole period is delay and no reserve.
    m_lowestFill = std::min(m_lowestFill, queued());
    m_writtenSinceTrim += samples.size();
    if (m_writtenSinceTrim > TRIM_PERIOD) {
        if (m_lowestFill > 2 * JITTER_RESERVE)
            dropOldest(m_lowestFill - JITTER_RESERVE);
        m_lowestFill = queued();
        m_writtenSinceTrim = 0;
    }

    if (queued() == 0)
        resizeQueue(JITTER_RESERVE);
    else if (queued() > MAX_LIVE_DELAY)
        dropOldest(queued() - MAX_LIVE_DELAY);
    const size_t start = m_queue.size();
    m_queue.insert(m_queue.end(), samples.begin(), samples.end());
    swellIn(m_queue.begin() + qsizetype(start), m_queue.end());
}

void SoundChannel::writeAt(const Samples& samples, qint64 startsInMs)
{
    const std::lock_guard lock(m_mutex);
    if (queued() == 0 || queued() < samplesIn(startsInMs - TOLERANCE_MS))
        resizeQueue(samplesIn(startsInMs));
    else if (queued() > samplesIn(startsInMs) + samplesIn(TOLERANCE_MS))
        dropOldest(queued() - samplesIn(startsInMs));
    // Sound that should have begun already loses what is past: played whole, it would put all that follows it late,
    // and after a seek it would sound what lies before the new position.
    const size_t past = std::min(samples.size(), samplesIn(-startsInMs));
    const size_t start = m_queue.size();
    m_queue.insert(m_queue.end(), samples.begin() + qsizetype(past), samples.end());
    swellIn(m_queue.begin() + qsizetype(start), m_queue.end());
}

void SoundChannel::clear()
{
    const std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_head = 0;
    m_lowestFill = 0;
    m_fadedOutFrames = FADE_FRAMES;
    m_dueBeforePause = m_silentBeforeResume = 0;
}

void SoundChannel::fadeOutAndClear()
{
    const std::lock_guard lock(m_mutex);
    constexpr size_t CHANNELS = SoundMixer::CHANNELS;
    // The level that sounds now, and where in the queue the sound stands, as the next mix would play it.
    float level = float(m_fadedInFrames) / FADE_FRAMES;
    size_t done = 0;
    if (m_paused && m_dueBeforePause == 0) {
        level = float(FADE_FRAMES - m_fadedOutFrames) / FADE_FRAMES;
        done = (m_fadedOutFrames - m_fadeOutStart) * CHANNELS;
    }
    // A tail that is still dying away goes on beneath the new one.
    Samples tail(FADE_FRAMES * CHANNELS);
    std::copy(m_tail.begin() + qsizetype(m_tailMixed), m_tail.end(), tail.begin());
    const size_t count = std::min(tail.size(), queued() > done ? queued() - done : 0);
    const float* const from = m_queue.data() + m_head + done;
    for (size_t i = 0; i < count; ++i)
        tail[i] += from[i] * level * float(FADE_FRAMES - i / CHANNELS) / FADE_FRAMES;
    m_tail = std::move(tail);
    m_tailMixed = 0;

    m_queue.clear();
    m_head = 0;
    m_lowestFill = 0;
    m_dueBeforePause = m_silentBeforeResume = 0;
    // The ramp is in the samples themselves, as the new sound may start after silence.
    m_fadedInFrames = FADE_FRAMES;
    m_fadeOutStart = 0;
    m_fadedOutFrames = FADE_FRAMES;
    m_swellsIn = true;
}

bool SoundChannel::fading() const
{
    const std::lock_guard lock(m_mutex);
    return m_tailMixed < m_tail.size();
}

void SoundChannel::swellIn(Samples::iterator begin, Samples::iterator end)
{
    if (!m_swellsIn || begin == end)
        return;
    m_swellsIn = false;
    const qsizetype count = std::min<qsizetype>(end - begin, FADE_FRAMES * SoundMixer::CHANNELS);
    for (qsizetype i = 0; i < count; ++i)
        begin[i] *= float(i / SoundMixer::CHANNELS + 1) / FADE_FRAMES;
}

void SoundChannel::setPaused(bool paused, std::optional<qint64> atUs)
{
    const std::lock_guard lock(m_mutex);
    if (!m_toggles.empty()) {
        // Resumed, and maybe paused and resumed again, before the mixer got to the pause: the next block plays each
        // stretch between a resume and a pause in turn, as the picture does.
        const bool resumed = m_toggles.size() % 2 == 1;
        if (!atUs || (paused && m_toggles.size() + 1 >= MAX_TOGGLES)) {
            // Without a moment, or with more than a block can hold, the stretch just played is left out.
            if (paused == resumed)
                m_toggles.pop_back();
            if (paused || !m_toggles.empty())
                return;
        } else {
            if (paused == resumed)
                m_toggles.push_back(*atUs);
            return;
        }
    }
    if (paused == m_paused)
        return;
    // A moment long after the last block means that the mixer has not been mixing this channel.
    const qint64 sinceMixUs = atUs && m_mixedUntilUs ? *atUs - *m_mixedUntilUs : -1;
    const bool mixing = sinceMixUs >= 0 && sinceMixUs <= MAX_SHIFT_US;
    const size_t sinceMix = mixing ? size_t(sinceMixUs * SoundMixer::RATE / 1'000'000) : 0;
    if (paused) {
        m_paused = true;
        // A ramp that is cut short hands its level on to the other.
        m_fadeOutStart = m_fadedOutFrames = FADE_FRAMES - m_fadedInFrames;
        // After a resume that the mixer has not got to yet, only what lies between the resume and the pause is due.
        m_dueBeforePause = sinceMix > m_silentBeforeResume ? sinceMix - m_silentBeforeResume : 0;
        return;
    }
    if (atUs && (m_dueBeforePause > 0 || (mixing && m_fadedOutFrames < FADE_FRAMES))) {
        // The mixer has not yet got to the pause, or to the end of its ramp: the next block plays up to the pause,
        // dies away, and goes on from this moment.
        m_toggles.push_back(*atUs);
        return;
    }
    resume(sinceMix);
}

void SoundChannel::resume(size_t silentFrames)
{
    m_paused = false;
    m_fadedInFrames = FADE_FRAMES - m_fadedOutFrames;
    if (m_fadedOutFrames == FADE_FRAMES) {
        m_silentBeforeResume = silentFrames;
    } else {
        // A wave that had not died away yet goes on from where it was, since going back to the start of the ramp
        // would jump mid-swing; the moment it was heard for is too short to be missed.
        dropOldest(std::min(queued(), (m_fadedOutFrames - m_fadeOutStart) * SoundMixer::CHANNELS));
    }
    m_fadedOutFrames = FADE_FRAMES;
}

void SoundChannel::setVolume(double volume)
{
    const std::lock_guard lock(m_mutex);
    m_volume = float(volume);
}

void SoundChannel::mixInto(std::span<float> output, std::optional<qint64> endsAtUs)
{
    const std::lock_guard lock(m_mutex);
    if (m_tailMixed < m_tail.size()) {
        const size_t count = std::min(output.size(), m_tail.size() - m_tailMixed);
        for (size_t i = 0; i < count; ++i)
            output[i] += m_tail[m_tailMixed + i] * m_volume;
        m_tailMixed += count;
    }
    const std::optional<qint64> startsAtUs = endsAtUs ? std::optional(*endsAtUs - usOf(output.size())) : std::nullopt;
    if (m_paused) {
        mixPaused(output, startsAtUs);
    } else {
        const size_t silent = std::min(output.size(), m_silentBeforeResume * SoundMixer::CHANNELS);
        m_silentBeforeResume -= silent / SoundMixer::CHANNELS;
        play(output.subspan(silent));
    }
    m_mixedUntilUs = endsAtUs;
}

void SoundChannel::mixPaused(std::span<float> output, std::optional<qint64> startsAtUs)
{
    constexpr size_t CHANNELS = SoundMixer::CHANNELS;
    const size_t total = output.size();
    // A resume that the mixer had not got to when the pause came is still silent up to its moment.
    size_t used = std::min(total, m_silentBeforeResume * CHANNELS);
    m_silentBeforeResume -= used / CHANNELS;
    if (m_dueBeforePause > 0 && used < total) {
        const size_t due = std::min(total - used, m_dueBeforePause * CHANNELS);
        play(output.subspan(used, due));
        used += due;
        m_dueBeforePause = queued() > 0 ? m_dueBeforePause - due / CHANNELS : 0;
        if (m_dueBeforePause == 0)
            m_fadeOutStart = m_fadedOutFrames = FADE_FRAMES - m_fadedInFrames;
    }
    if (m_dueBeforePause == 0)
        used += fadeOut(output.subspan(used));
    if (m_toggles.empty() || m_dueBeforePause > 0 || m_fadedOutFrames < FADE_FRAMES || !startsAtUs)
        return;

    const qint64 resumeAtUs = m_toggles.front();
    const size_t from = std::max(used, samplesOf(resumeAtUs - *startsAtUs));
    if (from >= total)
        return;
    m_toggles.pop_front();
    const qint64 fromUs = *startsAtUs + usOf(from);
    const std::optional<qint64> pauseAtUs = m_toggles.empty() ? std::nullopt : std::optional(m_toggles.front());
    // A resume that came while the pause was still dying away goes on once it has: the clock ran from the resume,
    // so what the picture has passed in between is skipped, and the sound stays with it.
    dropOldest(std::min(queued(), samplesOf(std::min(fromUs, pauseAtUs.value_or(fromUs)) - resumeAtUs)));
    resume(0);
    if (!pauseAtUs) {
        play(output.subspan(from));
        return;
    }
    // Paused again within the block: what lies between the resume and this pause plays, and dies away again.
    m_toggles.pop_front();
    m_paused = true;
    m_dueBeforePause = samplesOf(*pauseAtUs - fromUs) / CHANNELS;
    m_fadeOutStart = m_fadedOutFrames = FADE_FRAMES - m_fadedInFrames;
    mixPaused(output.subspan(from), fromUs);
}

void SoundChannel::play(std::span<float> output)
{
    constexpr size_t CHANNELS = SoundMixer::CHANNELS;
    const float volume = m_volume;
    const size_t count = std::min(output.size(), queued());
    const float* const from = m_queue.data() + m_head;
    size_t i = 0;
    for (; i < count && m_fadedInFrames < FADE_FRAMES; ++i) {
        output[i] += from[i] * volume * float(m_fadedInFrames + 1) / FADE_FRAMES;
        if (i % CHANNELS == CHANNELS - 1)
            ++m_fadedInFrames;
    }
    for (; i < count; ++i)
        output[i] += from[i] * volume;
    dropOldest(count);
}

size_t SoundChannel::fadeOut(std::span<float> output)
{
    // The next moment dies away, and is played again in full on resuming, so that the picture keeps its sound.
    constexpr size_t CHANNELS = SoundMixer::CHANNELS;
    const float volume = m_volume;
    const size_t done = (m_fadedOutFrames - m_fadeOutStart) * CHANNELS;
    const size_t count =
        std::min({output.size(), (FADE_FRAMES - m_fadedOutFrames) * CHANNELS, queued() > done ? queued() - done : 0});
    const float* const from = m_queue.data() + m_head + done;
    for (size_t i = 0; i < count; ++i)
        output[i] += from[i] * volume * float(FADE_FRAMES - m_fadedOutFrames - i / CHANNELS) / FADE_FRAMES;
    m_fadedOutFrames = count < output.size() ? FADE_FRAMES : m_fadedOutFrames + count / CHANNELS;
    return count;
}

void SoundChannel::resizeQueue(size_t count)
{
    m_queue.resize(m_head + count);
}

void SoundChannel::dropOldest(size_t count)
{
    m_head += count;
    if (m_head == m_queue.size()) {
        m_queue.clear();
        m_head = 0;
    } else if (m_head >= COMPACT_AFTER) {
        m_queue.erase(m_queue.begin(), m_queue.begin() + qsizetype(m_head));
        m_head = 0;
    }
}

} // namespace mirvala
