// How a published picture is encoded.
#pragma once

#include <QSize>
#include <QString>

namespace mirvala {

struct VideoSettings {
    enum class Codec { H263, H264 };
    enum class Profile { Baseline, Main };

    Codec codec = Codec::H263;
    Profile profile = Profile::Baseline; ///< H.264 only.
    QString level{};                     ///< H.264 only, such as "5.1"; empty declares the one needed.
    QSize size{};                        ///< Invalid keeps the camera's size.
    int fps = 0;                         ///< An upper limit; 0 keeps the camera's rate.
    int bandwidth = 0;                   ///< Bytes per second at most; 0 takes what the quality needs.
    int quality = 0;                     ///< 1 to 100; 0 is the best that the bandwidth allows.
    int keyFrameInterval = 15;           ///< In frames.

    bool operator==(const VideoSettings&) const = default;
};

} // namespace mirvala
