#include "classroom/video/cell/PictureEncoding.h"

#include "classroom/video/settings/BitrateTable.h"
#include "streaming/Camera.h"

namespace mirvala {
namespace {

constexpr SizeBitrate STREAM_BITRATES[] = {
    {{120, 90}, 40},   {{160, 120}, 60},  {{160, 240}, 100},   {{240, 180}, 130},    {{320, 240}, 180},
    {{320, 480}, 250}, {{640, 480}, 500}, {{1280, 720}, 1200}, {{1920, 1080}, 2000},
};
constexpr int QUALITY = 80;
constexpr int KEY_FRAME_INTERVAL = 300;

} // namespace

VideoSettings PictureEncoding::plain() const
{
    return {.size = size,
            .fps = fps,
            .bandwidth = bandwidthFor(STREAM_BITRATES, size).value_or(otherBandwidth),
            .quality = QUALITY,
            .keyFrameInterval = KEY_FRAME_INTERVAL};
}

// The level is left to the encoder, which declares the one that the size needs.
VideoSettings PictureEncoding::h264() const
{
    VideoSettings settings = plain();
    const bool isLarge = size.width() > 640 || size.height() > 480;
    settings.codec = VideoSettings::Codec::H264;
    settings.profile = isLarge ? VideoSettings::Profile::Baseline : VideoSettings::Profile::Main;
    return settings;
}

void PictureEncoding::applyTo(Camera& camera) const
{
    camera.setMode(size.width(), size.height(), fps);
    camera.setQuality(plain().bandwidth, QUALITY);
}

} // namespace mirvala
