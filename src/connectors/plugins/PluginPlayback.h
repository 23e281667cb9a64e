// Plays the stream that the media plug-in publishes, on every node of the class.
#pragma once

#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "streaming/NetConnection.h"
#include "streaming/NetStream.h"

namespace mirvala {

class PluginPlayback : public QObject {
public:
    /// A connection that breaks or fails is made again after it, until close().
    static constexpr Millis RECONNECT_DELAY = 1s;

    /// `onStarted` runs whenever a new connection has got its stream; it may destroy the playback.
    PluginPlayback(const QString& streamName, const Log& ownersLog, std::function<void()> onStarted);

    /// Connects anew. The old picture stays until the new stream is there.
    void open(const QString& url);
    void close();
    void pause();
    /// Plays from what is live now; false if the connection is down.
    bool resume();

    bool hasStream() const { return _stream != nullptr; }
    double time() const { return _stream ? _stream->time() : 0; }
    VideoFeed* video() const { return _stream ? &_stream->video() : nullptr; }

private:
    void netStatusHandler(const NetStatus& status);

    Log log;
    QString _streamName;
    std::function<void()> _onStarted;
    NetConnection _connection;
    std::unique_ptr<NetStream> _stream;
    QString m_url; ///< what open() was given, until close()
    Timer m_reconnect{RECONNECT_DELAY, Timer::Once, [this] { _connection.open(m_url); }};
};

} // namespace mirvala
