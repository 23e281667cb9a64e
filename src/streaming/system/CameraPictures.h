// Reads a camera's picture from Qt Multimedia's frame into the plain record that the program copies from.
#pragma once

#include "streaming/devices/SystemDeviceLibrary.h"

#include <QVideoFrame>

namespace mirvala {

/// Maps `source` for reading, hands it to `use` as a picture and unmaps it; a frame that cannot be mapped is handed
/// over as a picture in no format. May be called on any thread.
void useCameraFrame(QVideoFrame source, const std::function<void(const CameraPicture&)>& use);

} // namespace mirvala
