// Commands of the test client that report what live media and the sharing list hold without showing it.
#pragma once

namespace mirvala::test {

/// "micLevels" takes the queued microphone levels, as a participant list would.
/// "livePicture" reads the newest test picture that any cell of the "user" has, whether it shows or not.
/// "sharingTabs" gives the "tabs" that the sharing list offers, as "ID NAME", and the ID of the one "shown", whether
/// the list shows or not.
/// "groupTabs" gives every tab that the sharing groups hold, as "KIND ID TITLE", and the one "shown" in sight.
/// "paintDelays" gives, for each test picture painted since it was last called, the milliseconds since its capture.
void addVideoProbes();

} // namespace mirvala::test
