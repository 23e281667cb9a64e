/*
 * Encodes camera pictures and microphone frames on their devices' threads and hands the results by
 * queued calls to the publisher's own thread, which stamps and sends them. start() merely asks to
 * publish; the server's consent makes the stream live, releases the held data messages and taps
 * the devices. Each change of tap raises the track's epoch, so output still queued from an earlier
 * encoder is discarded. A track's congestion flag and transit count tell the device's thread when
 * to skip work.
 */
#include "streaming/StreamPublisher.h"

#include "streaming/Camera.h"
#include "streaming/MediaTime.h"
#include "streaming/Microphone.h"
#include "streaming/codec/Encoders.h"

namespace mirvala {
namespace {

// Compared before a message is added, so the total can pass this by one message.
constexpr qint64 MAX_HELD_BYTES = 64 << 20;

/// Sound is stamped by counting frames, which is even. A microphone's clock is never quite the computer's, and a count
/// left alone would drift from the pictures' stamps until the jump: so at each frame the count moves by a small part of
/// its difference from real time, too small to pass the devices' jitter on. A larger difference, as after a stall, is
/// taken at once.
constexpr qint64 MAX_AUDIO_DRIFT_MS = 200;
// A sound frame 50 ms off real time moves the count by 2 ms.
constexpr qint64 AUDIO_DRIFT_FOLLOW_FRAMES = 25;

// Fills gaps from the camera and never asks for more pictures than it takes: 30 per second from a
// camera of 15 gives 15, and so does 0.
VideoSettings completed(VideoSettings settings, const VideoSettings& camera)
{
    if (settings.size.isEmpty())
        settings.size = camera.size;
    settings.fps = settings.fps > 0 ? std::min(settings.fps, camera.fps) : camera.fps;
    return settings;
}

} // namespace

// From a fresh clock, a 20 ms frame complete at 10000 began at 9980; the count stands at 20, so it
// jumps to 9980. The next, complete at 10025, began at 10005 against a count of 10000: the count
// moves by 5 / 25 to 10000.2, and the stamp is 10000.
qint64 SoundFrameClock::next(qint64 nowMs, qint64 durationMs)
{
    const double begunAtMs = double(nowMs - durationMs);
    m_timeMs += double(durationMs);
    const double driftMs = begunAtMs - m_timeMs;
    m_timeMs += std::abs(driftMs) > MAX_AUDIO_DRIFT_MS ? driftMs : driftMs / AUDIO_DRIFT_FOLLOW_FRAMES;
    return qRound64(m_timeMs);
}

// Pictures give way at a backlog above 16 KiB, sound at one sixteen times as large.
StreamPublisher::StreamPublisher(Dispatcher& events)
    : m_events(events), m_video{.type = RtmpMessage::Video, .maxBacklog = 16 << 10, .maxInTransit = 15},
      m_audio{.type = RtmpMessage::Audio, .maxBacklog = 256 << 10, .maxInTransit = 100}
{
}

StreamPublisher::~StreamPublisher() = default;

void StreamPublisher::start(RtmpSession& session, const QString& name, bool record)
{
    m_channel = std::make_unique<StreamChannel>(session, static_cast<Stream&>(*this), netstatus::PUBLISH_FAILED);
    m_channel->command("publish", {name, record ? "record" : "live"});
    m_startedAtMs = mediaNowMs();
    // Stamps may not go back within a stream, so a new one has to forget where the last one ended.
    m_video.lastTimeMs = m_audio.lastTimeMs = 0;
}

void StreamPublisher::stop()
{
    m_channel.reset();
    m_held.clear();
    m_heldBytes = 0;
    m_live = m_paused = false;
    // With the stream no longer live this installs idle taps and raises both epochs. Deliveries
    // still queued are then ignored instead of reaching for the channel that is gone.
    tapDevices();
}

void StreamPublisher::setPaused(bool paused)
{
    m_paused = paused;
    tapDevices();
}

void StreamPublisher::setCamera(Camera* camera)
{
    // Setting the same camera again keeps the running encoder and so avoids a needless key frame.
    if (std::exchange(m_camera, camera) != camera)
        tapCamera();
}

void StreamPublisher::setMicrophone(Microphone* microphone)
{
    if (std::exchange(m_microphone, microphone) != microphone)
        tapMicrophone();
}

void StreamPublisher::setVideoSettings(const std::optional<VideoSettings>& settings)
{
    if (std::exchange(m_videoSettings, settings) != settings)
        tapCamera();
}

bool StreamPublisher::send(const DataMessage& data)
{
    // Stamped now, so a message that has to be held keeps the time at which it was given.
    const RtmpMessage message{RtmpMessage::Data, quint32(timeMs()), data.encode()};
    if (!m_channel || message.payload.size() > RtmpMessage::MAX_SIZE || m_heldBytes > MAX_HELD_BYTES)
        return false;

    if (m_live) {
        write(message);
    } else {
        m_held.push_back(message);
        m_heldBytes += message.payload.size();
    }
    return true;
}

qint64 StreamPublisher::timeMs() const
{
    return m_channel ? mediaNowMs() - m_startedAtMs : 0;
}

StreamInfo StreamPublisher::info() const
{
    // In bytes per second. The floor avoids a division by zero when nothing has been sent lately:
    // 8192 waiting bytes then count as 2 seconds.
    constexpr double SLOWEST_RATE = 4096;
    const qint64 now = mediaNowMs();
    const double rate = m_bytes.perSecond(now);
    return {
        .bufferLength = m_channel ? double(m_channel->backlog()) / std::max(rate, SLOWEST_RATE) : 0,
        .audioLossRate = m_audio.loss.rate(now),
        .videoLossRate = m_video.loss.rate(now),
        .currentBytesPerSecond = rate,
        .currentFps = m_frames.perSecond(now),
    };
}

void StreamPublisher::statusReceived(const NetStatus& status)
{
    if (status.code == netstatus::PUBLISH_START && !m_live) {
        // Must precede tapDevices(), which installs idle taps unless the stream is live. The held
        // messages are written before it, so they go ahead of any sound or picture.
        m_live = true;
        m_heldBytes = 0;
        for (const RtmpMessage& message : std::exchange(m_held, {}))
            write(message);
        tapDevices();
    } else if (status.isError() && !m_live) {
        stop();
    }
    m_events.send(NET_STATUS, status);
}

void StreamPublisher::tapDevices()
{
    tapCamera();
    tapMicrophone();
}

// A new tap brings a new encoder, which begins with a key frame. An idle tap only keeps the device on.
void StreamPublisher::tapCamera()
{
    struct State {
        std::optional<VideoEncoder> encoder;
        int credit = 0;
    };

    const int epoch = ++m_video.epoch;
    if (!m_camera || !m_live || m_paused) {
        m_video.tap = m_camera ? m_camera->tap([](const auto&) {}) : nullptr;
        return;
    }

    // The settings are copied into the tap because it runs on the device's thread; a change of
    // them brings a new tap.
    m_video.tap = m_camera->tap(
        [this, epoch, own = m_videoSettings, state = std::make_shared<State>()](const Camera::Picture& picture) {
            const VideoSettings settings = completed(own.value_or(picture.settings), picture.settings);
            // Spreads the skipped pictures evenly. For 20 of a camera's 30 per second the credit
            // runs 20, 40, 30, 20: the first is skipped, the next two are taken, leaving 10 and 0,
            // and the round begins again.
            state->credit += settings.fps;
            if (state->credit < picture.settings.fps)
                return;
            state->credit -= picture.settings.fps;

            encodeUnlessCongested(m_video, epoch, picture.capturedAtMs, [&] {
                // Made at the first picture that is really encoded, and again whenever the
                // settings differ, as when the camera's own change.
                if (!state->encoder || state->encoder->settings() != settings)
                    state->encoder.emplace(settings);
                return state->encoder->encode(picture.frame);
            });
        });
}

void StreamPublisher::tapMicrophone()
{
    struct State {
        std::optional<SpeexEncoder> encoder;
        SoundFrameClock clock;
    };

    const int epoch = ++m_audio.epoch;
    if (!m_microphone || !m_live || m_paused) {
        m_audio.tap = m_microphone ? m_microphone->tap([](const auto&) {}) : nullptr;
        return;
    }

    m_audio.tap = m_microphone->tap([this, epoch, microphone = m_microphone.data(),
                                     state = std::make_shared<State>()](const SpeechFrame& speech) {
        // The clock is an argument and so advances for skipped frames too; otherwise its count
        // would fall behind during congestion.
        encodeUnlessCongested(m_audio, epoch, state->clock.next(mediaNowMs(), SpeechFrame::DURATION_MS), [&] {
            const SpeexEncoder::Settings settings{microphone->encodeQuality(), microphone->voiceActivityDetection()};
            if (!state->encoder || state->encoder->settings() != settings)
                state->encoder.emplace(settings);
            const QByteArray body = state->encoder->encode(speech);
            return body.isEmpty() ? QList<QByteArray>() : QList{body};
        });
    });
}

// Runs on the device's thread. A skipped unit is passed on too: it is counted, and the link is looked at again.
void StreamPublisher::encodeUnlessCongested(Track& track, int epoch, qint64 capturedAtMs, const Encode& encode)
{
    // Bounds what waits for a busy publisher's thread: with 15 pictures under way the next is
    // dropped before it is encoded.
    if (track.inTransit >= track.maxInTransit)
        return;

    // The encoding happens here, on the device's thread, while the closure is built; its body runs
    // later on the publisher's.
    const auto deliver = [this, &track, epoch, capturedAtMs,
                          bodies = track.congested ? QList<QByteArray>() : encode()] {
        // Comes before the epoch check, so that ignored deliveries free their places too.
        --track.inTransit;
        if (epoch == track.epoch)
            sendMedia(track, capturedAtMs, bodies);
    };
    ++track.inTransit;
    QMetaObject::invokeMethod(this, deliver, Qt::QueuedConnection);
}

void StreamPublisher::sendMedia(Track& track, qint64 capturedAtMs, const QList<QByteArray>& bodies)
{
    track.congested = m_channel->backlog() > track.maxBacklog;
    track.loss.count(bodies.isEmpty(), mediaNowMs());
    // Keeps stamps from going back: after 1200 a unit of 1195 is sent as 1200, and one captured
    // before the start gets 0.
    track.lastTimeMs = std::max(track.lastTimeMs, capturedAtMs - m_startedAtMs);
    for (const QByteArray& body : bodies)
        write({track.type, quint32(track.lastTimeMs), body});
    if (track.type == RtmpMessage::Video && !bodies.isEmpty())
        m_frames.add(1, mediaNowMs());
}

// Needs a channel. send() checks for one, and stop() changes the epochs that would let a late
// delivery through.
void StreamPublisher::write(const RtmpMessage& message)
{
    m_bytes.add(message.payload.size(), mediaNowMs());
    m_channel->send(message);
}

} // namespace mirvala
