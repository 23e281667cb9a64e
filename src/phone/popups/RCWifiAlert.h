// Tells the user, and its owner, when Wi-Fi goes and when it comes back. It watches on iOS only.
#pragma once

#include "runtime/Clock.h"
#include "runtime/Events.h"

namespace mirvala {

class RCPopupNoticeAlert;

namespace RCNetWorkInfo {
bool wifiInternet();
bool mobileInternet();
} // namespace RCNetWorkInfo

class RCWifiAlert : public QObject, public Dispatcher {
public:
    static constexpr Topic<> WIFI_DOWN{"wifiDown"};
    static constexpr Topic<> WIFI_UP{"wifiUp"};
    /// The user put the notice away while Wi-Fi was still gone: they go on without it.
    static constexpr Topic<> NOTICE_DISMISSED{"wifiNoticeDismissed"};

    explicit RCWifiAlert(QObject* owner = nullptr);

    void run();
    /// Runs until the user has dismissed the notice once.
    void runOnce();
    void pause() { m_timer.stop(); }
    /// For good.
    void stop();

private:
    void poll();
    void onNoticeDismissed();

    RCPopupNoticeAlert* m_notice = nullptr;
    bool m_runOnce = false;
    bool m_stopped = false;
    Timer m_timer{3s, Timer::Repeating, [this] { poll(); }};
};

} // namespace mirvala
