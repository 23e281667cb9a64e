// Reads the packets of a media file on a web server. Its calls block.
#pragma once

#include "streaming/codec/MediaPacket.h"
#include "streaming/playback/MediaFileInfo.h"

#include <QUrl>

#include <atomic>
#include <optional>

struct AVFormatContext;

namespace mirvala {

/// The address comes from a peer: FFmpeg may use nothing but HTTP and the mp4, flv and mp3 containers.
class Demuxer {
public:
    /// Setting `interrupted` makes a blocked call give up.
    Demuxer(const QUrl& address, std::atomic_bool& interrupted);
    ~Demuxer();
    Q_DISABLE_COPY_MOVE(Demuxer)

    bool open();
    MediaFileInfo info() const;

    /// None at the end of the file or after an error. Times count from the start of the file.
    std::optional<MediaPacket> read();
    void seek(qint64 positionMs);

    const std::optional<MediaFileError>& error() const { return m_error; }

private:
    struct Track {
        int index = -1;
        CodecFormat format;
        qint64 lastTimeMs = 0;
        int turnDegrees = 0;
        bool mirrored = false;
        double pixelAspect = 1;
    };

    Track findTrack(int mediaType) const;
    qint64 startMs() const;
    bool fail(MediaFileError::Kind kind, int code);

    const QUrl m_address;
    std::atomic_bool& m_interrupted;
    AVFormatContext* m_context = nullptr;
    Track m_audio;
    Track m_video;
    std::optional<MediaFileError> m_error;
};

} // namespace mirvala
