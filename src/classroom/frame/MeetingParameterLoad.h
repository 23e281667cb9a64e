// Fetches the class's parameters from the portal for a desktop frame, and asks again until they come.
#pragma once

#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "runtime/Http.h"

namespace mirvala {

/// Every 500 ms it looks for a portal address; once one is known it posts the request, and a failure sends it again
/// 500 ms later, without a limit. The reply goes into Config and `done` is called, once: later starts do nothing.
/// A portal that answers that it has no such class is not asked again: `unknown` is called, once, and the class is
/// not joined. A frame's teardown stops it for good: the frame has left, and nothing of the class may follow.
class MeetingParameterLoad {
public:
    static constexpr Millis RETRY = 500ms;

    MeetingParameterLoad(QObject* owner, std::function<void()> done, std::function<void()> unknown);

    void start();
    /// Drops the pending request and the next try; later starts do nothing.
    void stop();
    bool isDone() const { return m_isDone; }
    bool isRefused() const { return m_isRefused; }

private:
    void load();
    void takeReply(const http::Response& response);

    QObject* m_owner;
    std::function<void()> m_done;
    std::function<void()> m_unknown;
    Timer m_timer{RETRY, Timer::Once, [this] { load(); }};
    http::Handle m_request;
    bool m_isDone = false;
    bool m_isRefused = false;
    bool m_isStopped = false;
    Log m_log{"RCMainFrameBase"};
};

} // namespace mirvala
