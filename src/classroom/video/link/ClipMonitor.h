// Counts the attempts of a clip that is down, asks for another server, and says what the user should know of it.
#pragma once

#include "meeting/facade/NotificationBodies.h"

#include <QObject>

#include <functional>

namespace mirvala {

class RCClip;

/// A connection that returns within two attempts does so in silence.
class ClipMonitor : public QObject {
public:
    using Report = std::function<void(const AppInfo&)>;

    ClipMonitor(RCClip& clip, Report report);

private:
    static constexpr int MaxTimes = 3;
    static constexpr int MaxchangeServerTimes = 2;

    void onConnected();
    void onReconnect();

    RCClip& m_clip;
    Report m_report;
    int m_reconnectTimes = 0;
};

} // namespace mirvala
