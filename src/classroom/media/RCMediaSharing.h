// The tab of one shared medium: an uploaded video, a piece of music, or a video that the sharer's plug-in streams.
#pragma once

#include "classroom/media/MediaSource.h"
#include "classroom/media/RCMediaSharingEvent.h"
#include "classroom/sharing/RCSharingBase.h"

namespace mirvala {

class MediaUpload;
class RCBackgroundMusic;
class RCPalette;
class RCVideoDisplayer;
class RCWebSocket;
class SharedPlayback;
class VideoPlayer;
struct MediaFileError;

/// Every node has one for each medium. It follows the calls of its mediator, and tells it what the user does through
/// RCMediaSharingEvent. A music tab is never shown; the music panel stands for it.
class RCMediaSharing : public RCSharingBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* player READ playerItem NOTIFY changed)
    Q_PROPERTY(QString uploadProcessText MEMBER m_uploadProcessText NOTIFY changed)
    Q_PROPERTY(int uploadPercent MEMBER m_uploadPercent NOTIFY changed)
    Q_PROPERTY(QString errorText MEMBER m_errorText NOTIFY changed)

public:
    // The user wants to share another file.
    static constexpr Topic<> OPEN_FILE{"document.open.file"};
    static constexpr Topic<> OPEN_FILE_FAST{"document.open.file.fast"};

    // The course of an upload.
    static constexpr Topic<> UPLOAD_CANCELED{"upload.canceled"};
    static constexpr Topic<> UPLOAD_SELECTING{"upload.selecting"};
    static constexpr Topic<> UPLOAD_MUSIC_SELECTING{"upload.music.selecting"};
    static constexpr Topic<QString> UPLOAD_SELECTED{"upload.selected"}; ///< a video's file name
    static constexpr Topic<> UPLOAD_PROGRESS{"upload.progress"};
    static constexpr Topic<QString> UPLOAD_RESPONSE{"upload.response"}; ///< the stored file's address
    static constexpr Topic<> UPLOAD_FAILED{"upload.failed"};

    ~RCMediaSharing() override;

    /// A MediaKind.
    int parentComponet = UPLOAD_VIDEO;
    bool isMusic() const { return isMusicKind(parentComponet); }
    RCBackgroundMusic& musicPanel() const { return m_musicPanel; }

    void openFileBrowser();
    void openMusicBrowser();
    /// Whether this user's file is on its way to the document server.
    bool isUploading() const;
    void showUploadProcess(const QString& text, int percent = -1);
    void hideUploadProcess() { showUploadProcess({}); }
    /// An alert that stays when the tab goes.
    void alert(const QString& message);

    /// The medium stands paused at its start.
    void loadURL(const QString& url, const QString& fileName);
    /// Shows the stream that the plug-in client has just connected to.
    void addVideo(RCWebSocket& client);

    // These do nothing before loadURL(). Positions are in seconds for video and in milliseconds for music.
    void play();
    void pause() override;
    void seek(double position);
    void init(double controllersPosition);
    bool isPlaying() const;
    /// A controller's report of where it stands, now rather than at its next tick.
    void reportPosition();
    /// The controller's next position is taken as a first one.
    void forgetClassPosition();

    void setToolBarVisible(bool visible) override;
    /// Ends transfer and playback for good.
    void prepareForQuit();

signals:
    void changed();

protected:
    explicit RCMediaSharing(RCBackgroundMusic& musicPanel);

    void init() override;
    QString layoutFile() const override { return "Media/RCMediaSharingLayout.qml"; }
    virtual QString playerSkin() const { return "Media/MediaSharePlayerSkin.qml"; }
    /// Makes the controls of a new player steer the class.
    virtual void onCreationComplete(VideoPlayer& player);

    void addedToStage() override;
    void removedFromStage() override;
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

private:
    void browse(MediaKind kind, const QString& filter);
    void onFileChosen(const QString& name);
    void showProgress(int percent);
    void hideProgress();
    void loadVideo(const QUrl& address);
    void showError(const MediaFileError& error);
    void report(const MediaAction& action) { send(RCMediaSharingEvent::MEDIA_SHARING, action); }
    QQuickItem* playerItem() const;

    RCBackgroundMusic& m_musicPanel;
    std::unique_ptr<MediaUpload> m_upload;
    std::unique_ptr<SharedPlayback> m_playback;
    RCPalette* m_palette = nullptr;
    VideoPlayer* m_player = nullptr;
    RCVideoDisplayer* m_displayer = nullptr;
    QString m_uploadProcessText;
    int m_uploadPercent = -1;
    QString m_errorText;
    bool m_hasControl = true;
};

} // namespace mirvala
