// Copies the pictures of a real camera into frames of our own.
#pragma once

#include "streaming/codec/VideoFrame.h"
#include "streaming/devices/SystemDeviceLibrary.h"

namespace mirvala {

/// Null for a picture that cannot be read. May be called on any thread.
VideoFrame copyCameraPicture(const CameraPicture& source);

} // namespace mirvala
