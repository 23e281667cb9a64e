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

    using QObject::QObject;

    /// Asks after 500 ms, and again 500 ms after each failure.
    void updateVersion();
    void release();
    /// For a screen that goes away before the answer: a class entered by a link, or at once, is no way past a
    /// demanded update. The check goes on under the stage without retries, and the manager then deletes itself.
    void finishUnattended();

private:
    enum class State { Idle, Checking, Ended };

    void end();

    void getVersionConfig();
    void parseVersionConfig(const http::Response& response);
    bool updateIfDemanded();

    Log m_log{"RCAppVersionManager"};
    Timer m_updateVersionTimer{500ms, Timer::Once, [this] { getVersionConfig(); }};
    http::Handle m_getVersionLoader;
    State m_state = State::Idle;
    bool m_unattended = false;
};

} // namespace mirvala
