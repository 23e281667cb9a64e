#include "streaming/devices/Speaker.h"

#include "streaming/MediaDevices.h"
#include "streaming/MediaTime.h"
#include "streaming/SoundMixer.h"
#include "streaming/devices/SystemDeviceLibrary.h"

#include <algorithm>

namespace mirvala {
namespace {

constexpr int BEAT_MS = 20;
constexpr int DEVICE_BUFFER_MS = 80;
constexpr qint64 REOPEN_MS = 1000;

class Output {
public:
    Output(SystemDeviceLibrary* library, const std::shared_ptr<const void>& device,
           std::function<const Samples&(int)> render)
        : m_library(library), m_render(std::move(render))
    {
        if (library && device)
            m_sink = library->openSpeaker(device, SoundMixer::RATE, SoundMixer::CHANNELS, DEVICE_BUFFER_MS);
    }

    void fill()
    {
        const int due = m_pacer.takeDue();
        if (!m_sink || m_sink->stopped()) {
            m_render(due);
            reopenNowAndThen();
            return;
        }

        const Samples& block = m_render(m_sink->framesFree());
        m_pcm.resize(block.size());
        std::ranges::transform(block, m_pcm.begin(), [](float sample) { return qint16(sample * 32767); });
        if (!m_pcm.empty())
            m_sink->write(m_pcm.data(), int(m_pcm.size()) / SoundMixer::CHANNELS);
    }

private:
    /// The sound server drops the stream of a speaker that is unplugged, and the system may make another speaker its
    /// default; whichever speaker is the default later on, the same one plugged in again or another, takes over.
    void reopenNowAndThen()
    {
        const qint64 now = mediaNowMs();
        if (!m_library || now - m_triedAtMs < REOPEN_MS)
            return;
        m_triedAtMs = now;
        m_sink.reset();
        if (const std::shared_ptr<const void> device = m_library->defaultSpeaker())
            m_sink = m_library->openSpeaker(device, SoundMixer::RATE, SoundMixer::CHANNELS, DEVICE_BUFFER_MS);
    }

    SystemDeviceLibrary* const m_library;
    std::function<const Samples&(int)> m_render;
    std::vector<qint16> m_pcm;
    SamplePacer m_pacer{SoundMixer::RATE};
    std::unique_ptr<SystemSpeakerStream> m_sink;
    qint64 m_triedAtMs = mediaNowMs();
};

} // namespace

std::unique_ptr<DeviceThread> openSpeaker(std::function<const Samples&(int frames)> render)
{
    SystemDeviceLibrary* const library = MediaDevices::usesTestDevices() ? nullptr : systemDeviceLibrary();
    const std::shared_ptr<const void> device = library ? library->defaultSpeaker() : nullptr;
    // The beat touches nothing after it has reopened the speaker, so a thread held up there may be left behind.
    return std::make_unique<DeviceThread>(
        BEAT_MS,
        [library, device, render = std::move(render)] {
            return [output = std::make_shared<Output>(library, device, render)] { output->fill(); };
        },
        DeviceThread::Closing::GivesUpOnAThreadThatHangs);
}

} // namespace mirvala
