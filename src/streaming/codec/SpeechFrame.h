// Twenty milliseconds of mono speech: the unit of capture, clean-up and encoding.
#pragma once

#include <QtGlobal>

#include <array>

namespace mirvala {

struct SpeechFrame {
    static constexpr int RATE = 16000;
    static constexpr int DURATION_MS = 20;
    static constexpr int SIZE = RATE * DURATION_MS / 1000;

    std::array<qint16, SIZE> samples{};
};

} // namespace mirvala
