// Plays the mixer's output on the system's default speaker.
#pragma once

#include "streaming/codec/Resampler.h"
#include "streaming/devices/DeviceThread.h"

#include <memory>

namespace mirvala {

/// Pulls sound from `render` until the result is dropped; at the pace of real time if there is no speaker.
/// What `render` returns is read before it is called again.
std::unique_ptr<DeviceThread> openSpeaker(std::function<const Samples&(int frames)> render);

} // namespace mirvala
