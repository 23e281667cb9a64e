// Plays the mixer's output on the system's default speaker.
#pragma once

#include "streaming/codec/Resampler.h"
#include "streaming/devices/DeviceThread.h"

#include <memory>

namespace mirvala {

/// Pulls sound from `render` until the result is dropped; at the pace of real time if there is no speaker.
std::unique_ptr<DeviceThread> openSpeaker(std::function<Samples(int frames)> render);

} // namespace mirvala
