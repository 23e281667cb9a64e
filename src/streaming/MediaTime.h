// The real, monotonic time that sound and picture run on; tests cannot move it.
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <chrono>

namespace mirvala {

/// Microseconds since an arbitrary moment that all processes of the machine share.
inline qint64 mediaNowUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

/// The same in milliseconds, cut off as `mediaNowUs() / 1000` is.
inline qint64 mediaNowMs()
{
    return mediaNowUs() / 1000;
}

/// Seconds from a caller or a peer as stream time, which is never negative and fits 31 bits.
inline qint64 toStreamMs(double seconds)
{
    return seconds > 0 ? qRound64(std::min(seconds * 1000, 2e9)) : 0;
}

inline double toSeconds(qint64 ms)
{
    return double(ms) / 1000;
}

} // namespace mirvala
