// Commands of the test client that report what live media does without showing it on the screen.
#pragma once

namespace mirvala::test {

/// "micLevels" takes the queued microphone levels, as a participant list would.
/// "paintDelays" gives, for each test picture painted since it was last called, the milliseconds since its capture.
void addVideoProbes();

} // namespace mirvala::test
