// Plays an mp4, flv or mp3 file from a web server while it downloads, with seeking.
#pragma once

#include "runtime/Events.h"
#include "streaming/VideoFeed.h"
#include "streaming/playback/MediaFileInfo.h"

#include <QUrl>

namespace mirvala {

class FileReader;
class Playout;

/// The file's header has been read; `info()` holds the same from now on.
inline constexpr Topic<MediaFileInfo> PLAYER_LOADED{"player.loaded"};

/// The end was reached. The player stays there, not paused: a seek plays on from its target.
inline constexpr Topic<> PLAYER_ENDED{"player.ended"};

/// The file is missing, refused or damaged, or its server went away and the buffer has played out.
inline constexpr Topic<MediaFileError> PLAYER_FAILED{"player.failed"};

/// True when playing has stalled for lack of data, false when there is enough.
inline constexpr Topic<bool> PLAYER_BUFFERING{"player.buffering"};

/// Events are never raised from inside a call, and a listener may close or destroy the player.
/// Every operation works at any time after `load`. Times are in seconds.
class ProgressivePlayer : public QObject, public Dispatcher {
public:
    explicit ProgressivePlayer(QObject* parent = nullptr);
    ~ProgressivePlayer() override;

    /// Replaces the file and stands paused at its first picture. Only http and https are opened.
    void load(const QUrl& address);
    void close();

    void play();
    void pause();
    bool paused() const { return m_paused; }

    /// Exact to the frame. `time()` is the target at once; when paused, its picture is shown.
    void seek(double seconds);
    double time() const;

    bool loaded() const { return m_info.has_value(); }
    bool ended() const { return m_ended; }
    bool failed() const { return m_failed; }

    /// All zero until the file is loaded.
    MediaFileInfo info() const { return m_info.value_or(MediaFileInfo()); }
    double duration() const { return info().duration; }

    /// How much is downloaded ahead of `time()`.
    double bufferLength() const;

    /// 0 to 1, on top of the mixer's master volume.
    double volume() const { return m_volume; }
    void setVolume(double volume);

    /// For `VideoItem::attachFeed`.
    VideoFeed& video() { return m_video; }

private:
    void setPaused(bool paused);
    void reachEnd();
    void fail(const MediaFileError& error);

    VideoFeed m_video;
    std::unique_ptr<Playout> m_playout;
    std::unique_ptr<FileReader> m_reader;
    std::optional<MediaFileInfo> m_info;
    std::optional<MediaFileError> m_readError;
    double m_volume = 1;
    bool m_paused = true;
    bool m_ended = false;
    bool m_failed = false;
    bool m_sought = false;
};

} // namespace mirvala
