// The player of an uploaded video: a picture and the state of its controls, in the look that it is given.
#pragma once

#include "runtime/Clock.h"
#include "streaming/ProgressivePlayer.h"
#include "toolkit/View.h"

#include <array>

namespace mirvala {

class VideoItem;

/// It knows nothing of the class. It neither starts nor loops by itself, rewinds at the end, and rests while hidden.
class VideoPlayer : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* videoDisplay READ videoDisplay CONSTANT)
    Q_PROPERTY(double time READ time NOTIFY timeChanged)
    Q_PROPERTY(double duration READ duration NOTIFY changed)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY changed)
    Q_PROPERTY(bool steerable MEMBER m_steerable NOTIFY changed)
    Q_PROPERTY(double volume MEMBER m_volume NOTIFY changed)
    Q_PROPERTY(bool muted MEMBER m_muted NOTIFY changed)
    Q_PROPERTY(bool fullScreen MEMBER m_fullScreen NOTIFY changed)

public:
    static constexpr Topic<> ENDED{"videoplayer.ended"};
    static constexpr Topic<MediaFileError> FAILED{"videoplayer.failed"};
    static constexpr Topic<> RESUMED_ON_SHOW{"videoplayer.resumed.on.show"};

    // The user's actions, raised once the player has carried them out.
    static constexpr Topic<bool> PLAY_TOGGLED{"videoplayer.play.toggled"};
    static constexpr Topic<double> SCRUBBED{"videoplayer.scrubbed"};
    static constexpr Topic<bool> MUTE_TOGGLED{"videoplayer.mute.toggled"};
    static constexpr Topic<double> VOLUME_MOVED{"videoplayer.volume.moved"};

    void load(const QUrl& address) { m_file.load(address); }
    void close();
    void play();
    void pause();
    void seek(double seconds);

    double time() const { return m_file.time(); }
    double duration() const { return m_file.duration(); }
    bool isPlaying() const { return !m_file.paused(); }
    bool hasFailed() const { return m_file.failed(); }
    QQuickItem* videoDisplay() const;

    /// Whether the play button and the scrub bar can be used, in a skin that cares.
    void setSteerable(bool steerable);
    Q_INVOKABLE void setFullScreen(bool fullScreen);

    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void scrubTo(double seconds);
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void moveVolume(double volume);
    Q_INVOKABLE static QString formatTime(double seconds);

signals:
    void timeChanged();
    void changed();

protected:
    /// `skin` is the layout file.
    explicit VideoPlayer(QString skin);

    QString layoutFile() const override { return m_skin; }
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    bool isShownNow() const;
    void followVisibility();
    void applyVolume();

    QString m_skin;
    ProgressivePlayer m_file;
    VideoItem* m_videoDisplay;
    Timer m_timeUpdates;
    QPointer<QQuickItem> m_placeBeforeFullScreen;
    std::array<QMetaObject::Connection, 2> m_followsWindow;
    double m_volume = 1;
    bool m_muted = false;
    bool m_steerable = false;
    bool m_fullScreen = false;
    bool m_isShown = false;
    bool m_playsWhenShown = false;
};

} // namespace mirvala
