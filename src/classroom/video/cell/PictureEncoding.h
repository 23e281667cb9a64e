// How a cell encodes the camera's picture on a desktop. Phones send it as the camera's own settings say.
#pragma once

#include "streaming/VideoSettings.h"

namespace mirvala {

class Camera;

struct PictureEncoding {
    QSize size{320, 240};
    int fps = 15;
    /// In bytes per second, for sizes that have no rate of their own; 0 leaves it to the encoder.
    int otherBandwidth = 0;

    VideoSettings plain() const;
    VideoSettings h264() const;
    /// Makes the camera capture what is encoded.
    void applyTo(Camera& camera) const;
};

} // namespace mirvala
