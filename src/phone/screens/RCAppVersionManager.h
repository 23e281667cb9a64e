// Asks the portal for the oldest version that it accepts, and sends an older client to the download.
#pragma once

#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "runtime/Events.h"
#include "runtime/Http.h"

namespace mirvala {

class RCAppVersionManager : public QObject, public Dispatcher {
public:
    /// The check has ended without an update.
    static constexpr Topic<> UPDATE_VERSION_DONE{"mainframe.update.version.done"};

    /// Asks after 500 ms, and again 500 ms after each failure.
    void updateVersion() { m_updateVersionTimer.start(); }
    void release();

private:
    void getVersionConfig();
    void parseVersionConfig(const http::Response& response);
    bool updateIfDemanded();

    Log m_log{"RCAppVersionManager"};
    Timer m_updateVersionTimer{500ms, Timer::Once, [this] { getVersionConfig(); }};
    http::Handle m_getVersionLoader;
};

} // namespace mirvala
