/*
 * Playing puts the clip's own channel into the shared mixer and starts a one-shot timer for the
 * clip's length, whose end calls `stop()` to take the channel out again.
 */
#include "streaming/playback/SoundClip.h"

#include "streaming/SoundMixer.h"
#include "streaming/playback/SoundChannel.h"

namespace mirvala {

SoundClip::SoundClip() : m_channel(std::make_shared<SoundChannel>()), m_end(0ms, Timer::Once, [this] { stop(); }) {}

SoundClip::~SoundClip()
{
    SoundMixer::instance().remove(m_channel);
}

void SoundClip::setSamples(Samples samples)
{
    stop();
    m_samples = std::move(samples);
}

Millis SoundClip::length() const
{
    // The count covers all channels, so it is first cut to frames. Widening before the
    // multiplication keeps long clips from overflowing.
    return Millis(qint64(m_samples.size() / SoundMixer::CHANNELS) * 1000 / SoundMixer::RATE);
}

void SoundClip::play()
{
    if (!loaded())
        return;
    SoundMixer& mixer = SoundMixer::instance();
    mixer.remove(m_channel);
    m_channel->clear();
    mixer.add(m_channel);
    m_channel->writeAt(m_samples, 0);
    m_end.restart(length());
}

void SoundClip::stop()
{
    SoundMixer::instance().remove(m_channel);
    m_channel->clear();
    m_end.stop();
}

} // namespace mirvala
