// Plays the video of a fast sharing, centred and in the shape of the sharer's screen.
#pragma once

#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "streaming/NetConnection.h"
#include "streaming/NetStream.h"
#include "streaming/VideoItem.h"

namespace mirvala {

class FastScreenPlayer : public QQuickItem {
    Q_OBJECT

public:
    /// A lost or failed connection to the media server is made again after it, until stop().
    static constexpr Millis RECONNECT_DELAY = 1s;

    FastScreenPlayer(const Log& ownersLog, QObject* owner);
    ~FastScreenPlayer() override;

    /// The stream's name is the last part of the address. The size is the video's shape until its pictures come.
    void play(const QString& url, QSize videoSize);
    /// Also leaves full screen.
    void stop();
    void goFullScreen();

signals:
    void started();

protected:
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

private:
    void onNetStatus(const NetStatus& status);
    void onVideoSizeChanged();
    /// Onto the full-screen canvas, in the video's shape.
    void moveToCanvas();
    void setVideoStyle();
    /// The pictures' own size once they come, and until then the size that play() was given.
    QSize videoShape() const;

    Log log;
    NetConnection _connection;
    NetStream _stream{&_connection};
    VideoItem _video{this};
    QString _streamName;
    QString m_url; ///< what play() was given, until stop()
    QSize m_videoSize;
    Timer m_reconnect{RECONNECT_DELAY, Timer::Once, [this] {
                          _stream.close();
                          _connection.open(m_url);
                      }};
    QPointer<QQuickItem> m_fullScreenCanvas;
};

} // namespace mirvala
