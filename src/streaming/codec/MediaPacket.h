// One unit on its way to playback: coded sound, a coded picture, or an action due at a stream time.
#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

struct AVCodecParameters;

namespace mirvala {

/// What a decoder must know of a track. Packets share it; a new object means a new decoder.
using CodecFormat = std::shared_ptr<const AVCodecParameters>;

struct MediaPacket {
    enum class Kind { Audio, Video, Cue };

    Kind kind = Kind::Cue;
    qint64 timeMs = 0; ///< Decoding time.
    bool keyFrame = false;
    QByteArray data{};
    CodecFormat format{};
    std::function<void()> cue{}; ///< Runs on the application's thread.
    int turnDegrees = 0;         ///< Clockwise, to stand the decoded picture upright.
    bool mirrored = false;       ///< Left to right, before the turn.
    double pixelAspect = 1;      ///< How much wider than high a decoded pixel is to be shown.
};

} // namespace mirvala
