// The view of the screen-sharing tab: a presenter's two buttons, or the screen that somebody else shares.
#pragma once

#include "classroom/screen/FastScreenPlayer.h"
#include "classroom/screen/ScreenPluginLink.h"
#include "classroom/screen/ScreenViewer.h"
#include "classroom/sharing/RCSharingBase.h"

namespace mirvala {

/// It decides nothing about the conference: it raises the RCScreenSharingEvent topics and PLUG_IN_DOWNLOAD, and its
/// mediator calls back when the screen channel changes.
class RCScreenSharing : public RCSharingBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* screenViewer READ screenViewer CONSTANT)
    Q_PROPERTY(QQuickItem* videoDisplay READ videoDisplay CONSTANT)
    Q_PROPERTY(bool onDesktop READ onDesktop CONSTANT)
    Q_PROPERTY(bool showsViewer READ showsViewer NOTIFY changed)
    Q_PROPERTY(bool showsVideo READ showsVideo NOTIFY changed)
    Q_PROPERTY(bool showsButtons MEMBER m_showsButtons NOTIFY changed)
    Q_PROPERTY(bool offersFastSharing READ offersFastSharing NOTIFY changed)
    Q_PROPERTY(bool sharingNormally READ sharingNormally NOTIFY changed)
    Q_PROPERTY(bool sharingFast READ sharingFast NOTIFY changed)
    /// The text key of what keeps the user's own screen from the class, or empty.
    Q_PROPERTY(QString sharingNotice READ sharingNotice NOTIFY changed)

public:
    /// The channel's stream type.
    enum SharingType { NORMAL_SCREEN_SHARING = 0, FAST_SCREEN_SHARING = 1 };

    /// The one panel of the class, made for `owner` by the first call. Every call is counted.
    static RCScreenSharing* create(QObject* owner);
    static int reference() { return _instance ? _reference : 0; }

    /// What the names of normal sharing's streams begin with.
    void setStreamName(const QString& prefix) { _streamNamePR = prefix; }
    /// The kind whose button the user last clicked.
    SharingType screenSharingType() const { return _screenSharingType; }

    /// The user asked to share while another participant's sharing holds the channel.
    void channelTaken();

    // The channel has been granted. If the user has said no meanwhile, it is given back.
    void publish(int channel);
    void fastScreenSharingPulish(int channel, int uniqueId);
    void requestKeyframe();

    // Somebody else shares.
    void play(int channel, const QRect& rectangle);
    void playRecord(const QString& name);
    void netConnection(const QString& url, QSize videoSize);

    /// Ends whatever is shared or shown, and offers a host or presenter the buttons again.
    void stop();
    /// Ends the user's own sharing.
    void releaseChannel();
    /// The recording's sharing has ended: its screen goes, and so does the user's own sharing.
    void endRecordedSharing();
    void cancelDownLoadPlug();
    /// After it, create() makes a new panel.
    void prepareForQuit();

    void disableSharingControl(bool disabled) override;
    void pause() override;
    void resume() override;
    bool connected() const { return _screenViewer->connected(); }
    /// Whether the user shares, of either kind, from the click until he stops or it fails.
    bool wantsToShare() const { return m_plugin.isWanted(); }
    /// Whether the user shares through the local screen server, from the click until he stops or it fails.
    bool sharingNormally() const { return m_plugin.isWanted() && _screenSharingType == NORMAL_SCREEN_SHARING; }

    Q_INVOKABLE void toggleSharing() { toggle(NORMAL_SCREEN_SHARING); }
    Q_INVOKABLE void toggleFastSharing() { toggle(FAST_SCREEN_SHARING); }
    Q_INVOKABLE void showFullScreen() { _videoDisplay->goFullScreen(); }

signals:
    void changed();

protected:
    void init() override;
    QString layoutFile() const override { return "Screen/RCScreenSharingLayout.qml"; }

private:
    enum class Shown { Nothing, Viewer, Video };

    QQuickItem* screenViewer() const { return _screenViewer; }
    QQuickItem* videoDisplay() const { return _videoDisplay; }
    bool onDesktop() const;
    bool showsViewer() const { return m_shown == Shown::Viewer; }
    bool showsVideo() const { return m_shown == Shown::Video; }
    bool offersFastSharing() const;
    bool sharingFast() const { return m_plugin.isWanted() && _screenSharingType == FAST_SCREEN_SHARING; }
    QString sharingNotice() const;

    void toggle(SharingType type);
    void watch(const QString& streamName);
    void onVideoStarted();
    void onPluginLost();
    void endSharing();
    void raise(Topic<RCScreenSharingEvent> topic, RCScreenSharingEvent event = {});
    QString channelStreamName() const;

    static inline QPointer<RCScreenSharing> _instance;
    static inline int _reference = 0;

    Log log{"RCScreenSharing"};
    ScreenPluginLink m_plugin{log};
    ScreenViewer* _screenViewer = nullptr;
    FastScreenPlayer* _videoDisplay = nullptr;
    QString _streamNamePR;
    QString _rtmpURL;
    int _channel_id = 0; ///< the channel that the panel last worked with
    SharingType _screenSharingType = NORMAL_SCREEN_SHARING;
    Shown m_shown = Shown::Nothing;
    bool m_showsButtons = false;
    bool m_channelTaken = false; ///< since the user's last click
    bool m_showsRecord = false;  ///< the viewer plays a recorded screen, which no channel stands for
};

} // namespace mirvala
