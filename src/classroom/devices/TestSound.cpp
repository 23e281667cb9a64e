#include "classroom/devices/TestSound.h"

#include "streaming/SoundMixer.h"
#include "streaming/playback/SoundChannel.h"

#include <cmath>
#include <numbers>

namespace mirvala {
namespace {

constexpr double NOTES[] = {523.25, 659.25, 783.99}; // a rising major chord
constexpr int NOTE_MS = 400;
constexpr double LOUDNESS = 0.35;

// Each note swells in quickly and dies away, as a struck bell does, so that no note starts or ends with a click.
const Samples& chime()
{
    static const Samples samples = [] {
        Samples all;
        const int perNote = SoundMixer::RATE * NOTE_MS / 1000;
        for (const double frequency : NOTES) {
            for (int index = 0; index < perNote; ++index) {
                const double t = double(index) / SoundMixer::RATE;
                const double swell = std::min(1.0, index / (0.01 * SoundMixer::RATE));
                const double decay = std::exp(-4.0 * index / perNote);
                const auto value = float(LOUDNESS * swell * decay * std::sin(2 * std::numbers::pi * frequency * t));
                all.insert(all.end(), SoundMixer::CHANNELS, value);
            }
        }
        return all;
    }();
    return samples;
}

} // namespace

// The channel is in the mixer only while the sound plays, so that the speaker is not kept open for it.
TestSound::TestSound(std::function<void()> ended)
    : m_channel(std::make_shared<SoundChannel>()), m_end(length(), Timer::Once, [this, ended = std::move(ended)] {
          SoundMixer::instance().remove(m_channel);
          ended();
      })
{
}

TestSound::~TestSound()
{
    SoundMixer::instance().remove(m_channel);
}

Millis TestSound::length()
{
    return Millis(NOTE_MS * std::size(NOTES));
}

void TestSound::play()
{
    SoundMixer::instance().remove(m_channel);
    SoundMixer::instance().add(m_channel);
    m_channel->clear();
    m_channel->writeAt(chime(), 0);
    m_end.restart();
}

void TestSound::stop()
{
    SoundMixer::instance().remove(m_channel);
    m_channel->clear();
    m_end.stop();
}

} // namespace mirvala
