// Takes the pictures of a real camera from Qt Multimedia into frames of our own.
#pragma once

#include "streaming/codec/VideoFrame.h"

#include <QVideoFrame>

namespace mirvala {

/// Null for a picture that cannot be read. May be called on any thread.
VideoFrame copyCameraFrame(QVideoFrame source);

} // namespace mirvala
