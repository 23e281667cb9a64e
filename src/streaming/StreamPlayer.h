// The playing half of a NetStream, from one play to its end: turns a server's messages into a playout's packets.
#pragma once

#include "streaming/FlvFile.h"
#include "streaming/StreamInfo.h"
#include "streaming/codec/FlvMedia.h"
#include "streaming/playback/Playout.h"
#include "streaming/rtmp/StreamChannel.h"

namespace mirvala {

/// Listeners may destroy the player, so raising an event is always the last thing that an operation does.
class StreamPlayer : private RtmpSession::Stream {
public:
    StreamPlayer(Dispatcher& events, VideoFeed& video);
    virtual ~StreamPlayer();

    void play(RtmpSession& session, const QString& name, PlaySource source);
    void apply(const PlaySettings& settings);
    void setPaused(bool paused);
    void seek(qint64 positionMs);

    void expectAppended(FlvReader::Start start);
    /// False if the bytes are no FLV.
    bool append(const QByteArray& bytes);
    void finish() { m_playout.finish(); }

    qint64 timeMs() const { return m_playout.progress().positionMs; }
    StreamInfo info() const;

private:
    void statusReceived(const NetStatus& status) override;
    void messageReceived(const RtmpMessage& message) override;
    void foundRecorded() override;

    void queueMedia(std::optional<MediaPacket> packet, bool wanted, LossMeter& loss);
    void dataReceived(const RtmpMessage& message);
    void raiseAt(qint64 timeMs, const QByteArray& weight, const std::function<void()>& raise);
    void playoutReported(PlayQueue::Event event);

    Dispatcher& m_events;
    Playout m_playout;
    flv::Unpacker m_unpacker;
    PlaySettings m_settings;
    std::unique_ptr<StreamChannel> m_channel;

    bool m_recorded = false;
    bool m_paused = false;
    int m_unansweredSeeks = 0;
    qint64 m_seekTargetMs = 0;

    std::optional<FlvReader> m_appended;
    std::optional<quint32> m_firstAppendedTime;

    RateMeter m_bytes;
    LossMeter m_audioLoss;
    LossMeter m_videoLoss;
};

} // namespace mirvala
