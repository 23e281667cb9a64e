// How the screen viewer sets up its RFB client.
#pragma once

#include "foundation/Config.h"

namespace mirvala {

struct VNCSettings {
    qint32 encoding = config().screenShareEncoder;
    int colorDepth = 16;
    int jpegCompression = 6; ///< Tight's JPEG quality from 0 to 9, or -1 for none
    bool viewOnly = true;
    bool shared = true;
    bool scale = true; ///< fit the remote screen into the viewer
    bool useRemoteCursor = true;
};

} // namespace mirvala
