/*
 * Turns a clip's connection events into notices for the user. Reconnect attempts are counted until
 * a connection succeeds, and the count decides which notice goes out and when another server is
 * asked for.
 */
#include "classroom/video/link/ClipMonitor.h"

#include "classroom/video/link/RCClip.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"

namespace mirvala {

ClipMonitor::ClipMonitor(RCClip& clip, Report report) : m_clip(clip), m_report(std::move(report))
{
    clip.listen(RCClip::NET_CONNECTED, this, &ClipMonitor::onConnected);
    clip.listen(RCClip::NET_RECONNECT, this, &ClipMonitor::onReconnect);
}

void ClipMonitor::onConnected()
{
    // Zero means a connection without a counted attempt; from three on the user has already seen
    // the error, so the recovery is announced.
    const int attempts = std::exchange(m_reconnectTimes, 0);
    if (attempts == 0 || attempts >= MaxTimes)
        m_report({AppInfo::APP_EVENT_INFO, localized("StatusMediaConnected")});
}

void ClipMonitor::onReconnect()
{
    ++m_reconnectTimes;
    // With ifSeekMS off, the second attempt passes without a notice.
    if (m_reconnectTimes == MaxchangeServerTimes && config().ifSeekMS) {
        m_clip.changeMediaServer();
        m_report({AppInfo::APP_EVENT_WARN, localized("StatusMediaServerChanging")});
    } else if (m_reconnectTimes == MaxTimes) {
        m_report({AppInfo::APP_EVENT_ERROR, localized("StatusMediaServerDisconnectted")});
    } else if (m_reconnectTimes > MaxTimes) {
        m_report({AppInfo::APP_EVENT_WARN, localized("StatusMediaServerReConnectting")});
    }
}

} // namespace mirvala
