// Reads a short sound that comes with the program, such as a chime, whole into memory.
#pragma once

#include "streaming/codec/Resampler.h"

#include <QString>

#include <optional>

namespace mirvala {

/// In the mixer's format. None when the file is missing, is no MP3 sound or lasts longer than `maxMs`. It blocks:
/// run it on a worker.
std::optional<Samples> readSoundFile(const QString& path, int maxMs = 30000);

} // namespace mirvala
