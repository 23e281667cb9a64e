#include "phone/popups/RCWifiAlert.h"

#include "foundation/Util.h"
#include "phone/RCMobileEvent.h"
#include "phone/popups/Notices.h"
#include "runtime/Texts.h"
#include "toolkit/Platform.h"

namespace mirvala {
namespace {

bool isAnyActive(const QStringList& names)
{
    return std::ranges::any_of(platform().networkInterfaces(),
                               [&](const NetworkInterface& each) { return each.active && names.contains(each.name); });
}

} // namespace

bool RCNetWorkInfo::wifiInternet()
{
    return isAnyActive({"en0", "en1", "WIFI"});
}

bool RCNetWorkInfo::mobileInternet()
{
    return isAnyActive({"pdp_ip0", "pdp_ip1", "pdp_ip2"});
}

RCWifiAlert::RCWifiAlert(QObject* owner) : QObject(owner), m_stopped(!Util::isiOSPlatform())
{
    if (m_stopped)
        return;
    m_notice = makeView<RCPopupNoticeAlert>(this, localized("wifiAlert"));
    m_notice->listen(RCMobileEvent::CLOSE_ALERT_WINDOW, this, &RCWifiAlert::onNoticeDismissed);
}

void RCWifiAlert::run()
{
    if (!m_stopped)
        m_timer.start();
}

void RCWifiAlert::runOnce()
{
    m_runOnce = true;
    run();
}

void RCWifiAlert::stop()
{
    m_stopped = true;
    pause();
}

void RCWifiAlert::poll()
{
    const bool hasWifi = RCNetWorkInfo::wifiInternet();
    if (!hasWifi && !m_notice->isOpen()) {
        send(WIFI_DOWN);
        m_notice->open(Popup::Modal);
    } else if (hasWifi && m_notice->isOpen()) {
        send(WIFI_UP);
        m_notice->close();
    }
}

void RCWifiAlert::onNoticeDismissed()
{
    pause();
    if (!m_runOnce)
        run();
    m_notice->close();
    send(NOTICE_DISMISSED);
}

} // namespace mirvala
