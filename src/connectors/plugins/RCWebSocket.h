// Fast media sharing: the sharer's plug-in publishes a local video file, and every node plays that stream.
#pragma once

#include "connectors/plugins/PluginChannel.h"
#include "connectors/plugins/PluginCodes.h"
#include "connectors/plugins/PluginPlayback.h"

#include <QSizeF>

namespace mirvala {

/// One per media tab. Only the sharer's connects to the plug-in. A listener may release or destroy it.
///
/// The properties are all that the player view shows, and the three invokables all that the user can do to it.
class RCWebSocket : public PluginChannel {
    Q_OBJECT
    Q_PROPERTY(bool controlsShown READ controlsShown NOTIFY controlsChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY controlsChanged)
    Q_PROPERTY(double position READ position NOTIFY controlsChanged)
    Q_PROPERTY(int duration READ duration NOTIFY controlsChanged)
    Q_PROPERTY(QString timeLabel READ timeLabel NOTIFY controlsChanged)

public:
    /// video() is a new feed and should be placed.
    static constexpr Topic<> VIDEO_CREATED{"video.created"};
    static constexpr Topic<> UPLOAD_SELECTING{"speed.upload.selecting"};
    /// With the address of the plug-in's stream.
    static constexpr Topic<QString> UPLOAD_RESPONSE{"speed.upload.response"};
    static constexpr Topic<> UPLOAD_SELECTED{"speed.upload.selected"};
    static constexpr Topic<> UPLOAD_CANCELED{"speed.upload.canceled"};
    static constexpr Topic<> MEDIA_PAUSE{"speed.media.pause"};
    static constexpr Topic<> MEDIA_RESUME{"speed.media.resume"};
    static constexpr Topic<> MEDIA_SEEK{"speed.media.seek"};
    static constexpr Topic<> MEDIASHARING_STARTED{"mediaSharing.started"};
    static constexpr Topic<> MEDIASHARING_STOPPED{"mediaSharing.stopped"};
    static constexpr Topic<> PLUG_IN_DOWNLOAD = mirvala::PLUG_IN_DOWNLOAD;
    static constexpr Topic<> CANCEL_PLUG_IN_DOWNLOAD = mirvala::CANCEL_PLUG_IN_DOWNLOAD;
    /// With a text that the owner shows in an alert; UPLOAD_CANCELED follows.
    static constexpr Topic<QString> ALERT{"speed.alert"};

    explicit RCWebSocket(qint32 tabId);

    /// The sharer's start: the plug-in is asked for its version, then lets the user choose a file.
    void webSocketConnect();
    /// Plays the stream from a new connection to `url`.
    void netConnection(const QString& url, double width, double height);
    // These two follow the sharer's announcements; the plug-in is not told.
    void pause();
    void resume();
    void prepareForQuit();

    QString fileName() const { return _fileName; }
    /// 0 while unknown.
    double videoWidth() const { return _videoSize.width(); }
    double videoHeight() const { return _videoSize.height(); }
    /// For `VideoItem::attachFeed`; null before VIDEO_CREATED.
    VideoFeed* video() const { return _playback.video(); }

    bool controlsShown() const { return !_init; }
    bool playing() const { return _playing; }
    /// The slider's value and its maximum, in seconds.
    double position() const { return _sliderValue; }
    int duration() const { return _videoTime.value_or(0); }
    QString timeLabel() const { return _timeLabel; }
    /// "01:05" for 65.9 seconds; the minutes are not capped.
    Q_INVOKABLE static QString formatTime(double seconds);

    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void moveSlider(double seconds);
    /// The player view has been taken off the display, which pauses it.
    Q_INVOKABLE void leaveDisplay();

signals:
    void controlsChanged();

private:
    void onOpen() override;
    void onClose() override { _isSeeking = _pauseUnanswered = false; }
    void onReply(const PluginReply& reply) override;
    void onVersion(qint32 version);
    void onStarted();
    void onStartFailed();
    void onProperties(const PluginReply& reply);
    void onResumed();
    void onSought();
    void onStreamStarted();

    void sendCmd(PluginCommand command);
    void seek(double seconds);
    void reconnect() { netConnection(_rtmpURL, videoWidth(), videoHeight()); }
    void showPosition(double seconds);
    bool raiseAndGoOn(const std::function<void()>& raise);

    qint32 _tabId;
    QString _streamName;
    QString _rtmpURL;
    PluginPlayback _playback;
    Timer _timerForPlayProcess;
    bool _released = false;

    QString _fileName;
    QSizeF _videoSize{0, 0};
    std::optional<qint32> _videoTime;
    qint32 _postion = 0; ///< Where in the file the plug-in's current stream starts.

    bool _init = true;
    bool _playing = true;
    double _sliderValue = 0;
    QString _timeLabel;
    double _pausePostion = 0;
    bool _pauseUnanswered = false; ///< A pause went out and the plug-in has not answered it yet.
    bool _resumedSincePause = true;
    bool _isSeeking = false;
    double _seekPostion = 0;
};

} // namespace mirvala
