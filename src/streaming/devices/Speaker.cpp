#include "streaming/devices/Speaker.h"

#include "streaming/MediaDevices.h"
#include "streaming/SoundMixer.h"

#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>

namespace mirvala {
namespace {

constexpr int BEAT_MS = 20;
constexpr int DEVICE_BUFFER_MS = 80;

class Output {
public:
    Output(const QAudioDevice& device, std::function<const Samples&(int)> render) : m_render(std::move(render))
    {
        if (device.isNull())
            return;
        m_format.setSampleRate(SoundMixer::RATE);
        m_format.setChannelCount(SoundMixer::CHANNELS);
        m_format.setSampleFormat(QAudioFormat::Int16);
        m_sink = std::make_unique<QAudioSink>(device, m_format);
        m_sink->setBufferSize(m_format.bytesForDuration(DEVICE_BUFFER_MS * 1000));
        m_stream = m_sink->start();
    }

    void fill()
    {
        const int due = m_pacer.takeDue();
        if (!m_stream || m_sink->state() == QAudio::StoppedState) {
            m_render(due);
            return;
        }

        const Samples& block = m_render(m_format.framesForBytes(int(m_sink->bytesFree())));
        m_pcm.resize(block.size());
        std::ranges::transform(block, m_pcm.begin(), [](float sample) { return qint16(sample * 32767); });
        if (!m_pcm.empty())
            m_stream->write(reinterpret_cast<const char*>(m_pcm.data()), qint64(m_pcm.size() * sizeof(qint16)));
    }

private:
    std::function<const Samples&(int)> m_render;
    std::vector<qint16> m_pcm;
    SamplePacer m_pacer{SoundMixer::RATE};
    QAudioFormat m_format;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_stream = nullptr;
};

} // namespace

std::unique_ptr<DeviceThread> openSpeaker(std::function<const Samples&(int frames)> render)
{
    const QAudioDevice device = MediaDevices::usesTestDevices() ? QAudioDevice() : QMediaDevices::defaultAudioOutput();
    return std::make_unique<DeviceThread>(BEAT_MS, [device, render = std::move(render)] {
        return [output = std::make_shared<Output>(device, render)] { output->fill(); };
    });
}

} // namespace mirvala
