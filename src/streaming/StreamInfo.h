// A stream's statistics and the settings of its playback. Times are in seconds.
#pragma once

#include <QtGlobal>

namespace mirvala {

struct StreamInfo {
    /// What waits to be played; on a published stream, how long the waiting bytes will take to leave.
    double bufferLength = 0;
    double audioBufferLength = 0;
    double videoBufferLength = 0;

    /// How far a live stream plays behind what has arrived.
    double liveDelay = 0;

    /// The share of recent packets, 0 to 1, that were dropped at this end. TCP itself loses none.
    double audioLossRate = 0;
    double videoLossRate = 0;

    /// Sound, picture and messages, over the last two seconds.
    double currentBytesPerSecond = 0;
    double currentFps = 0;

    qint64 bytesLoaded = 0;
    qint64 decodedFrames = 0;
};

/// What a play asks the server for. A recording alone is refused when the server lacks it, where the other waits.
enum class PlaySource { LiveOrRecorded, Recorded };

struct PlaySettings {
    double bufferTime = 0;
    double bufferTimeMax = 0;
    double volume = 1;
    bool receiveAudio = true;
    bool receiveVideo = true;
};

} // namespace mirvala
