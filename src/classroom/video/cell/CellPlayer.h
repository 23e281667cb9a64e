// Plays the stream of a cell's channel, and asks for the plainer copy when that fails.
#pragma once

#include "classroom/video/link/ClipStream.h"
#include "runtime/Numbers.h"

#include <optional>

namespace mirvala {

class RCVideoWndCell;

/// Times are in seconds.
class CellPlayer : public QObject {
public:
    explicit CellPlayer(RCVideoWndCell& cell);

    /// Marks the cell as played even if no stream can be opened yet. A stream that exists stays. `role` is the owner's.
    void play(const QString& peerID = RCClip::CONNECT_TO_FMS, const QString& name = {}, int role = NR_GUEST);
    /// Replaces the stream by a new one through the server.
    void replay();
    /// Where names carry the owner's role, asks for the stream under the name of the owner's new one.
    void followOwnerRole(int role);
    /// Replaces a stream whose link was lost. A recording goes on where it was, paused if it was.
    void replayLost();
    void reviveShamLive();
    /// A replay as live that could not be played again, since a link was still down.
    bool awaitsRevival() const { return !m_stream && m_played && m_resumeAt; }
    /// Drops the stream and nothing else.
    void stop();
    void close();

    bool played() const { return m_played; }
    bool paused() const { return m_paused; }
    /// The cell's timers run only while it is not marked as paused.
    void markPaused(bool paused);

    void seek(double time);
    void showPicture(bool show);
    void muteSpeaker(bool mute);
    void receiveVideoData(bool on);
    bool receivesAudio() const { return !m_speakerMuted; }
    bool receivesVideo() const { return m_isReceiveVideoData; }
    /// Whether the server has answered the play of the stream in use, after which its data may be expected.
    bool answered() const { return m_answered; }
    /// Whether the stream in use waits for the server's answer to its play: neither a start nor a failure has come.
    bool awaitsAnswer() const { return m_stream && !m_answered && !m_retryTimer.isRunning(); }
    /// Whether the stream in use has played to its end since it was played or sought: nothing more is coming.
    bool reachedEnd() const { return m_stream && m_ended; }
    void setVolume(double volume);
    /// Plays this far behind what arrives.
    void setDelay(double delay);

    ClipStream* stream() const { return m_stream.get(); }
    // All 0 without a stream.
    int duration() const { return m_stream ? toInt32(m_stream->client.duration) : 0; }
    double time() const { return m_stream ? m_stream->time() : 0; }
    double volume() const { return m_stream ? m_stream->volume() : 0; }
    qint64 bytesLoaded() const { return m_stream ? m_stream->info().bytesLoaded : 0; }

private:
    RCClip* connectedClip() const;
    bool chooseName(const QString& name);
    /// Tells the class that the recording asked for is not on the server, which gives the channel up.
    void reportMissingRecording();
    void openStream(RCClip& clip, const QString& name);
    double placeReached();
    void streamEvent(const NetStatus& status);
    void retryWithCopy();

    RCVideoWndCell& m_cell;
    std::unique_ptr<ClipStream> m_stream;
    QString m_peerID;
    int m_streamRole = NR_GUEST;
    bool m_played = false;
    bool m_answered = false;
    bool m_ended = false;
    bool m_paused = false;
    struct Place {
        double time;
        bool paused;
    };
    /// Where a recording's new stream is to go once it plays.
    std::optional<Place> m_resumeAt;
    std::optional<double> m_soughtWhileDown;

    double m_bufferTime;
    bool m_speakerMuted = false;
    bool m_isReceiveVideoData = true;

    Millis m_retryDelay = 1s;
    Timer m_retryTimer{m_retryDelay, Timer::Once, [this] { retryWithCopy(); }};
};

} // namespace mirvala
