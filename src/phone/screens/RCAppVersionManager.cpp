/*
 * Fetches the version limits from the portal into Config and holds this client against the one for
 * its platform. updateVersion() starts a timer, the timer runs getVersionConfig(), and the reply
 * goes to parseVersionConfig(), which restarts the timer if the request failed. A client that must
 * update is sent to the download and quits; UPDATE_VERSION_DONE is not sent then, so whoever waits
 * for it does not go on.
 */
#include "phone/screens/RCAppVersionManager.h"

#include "foundation/Config.h"
#include "foundation/Util.h"
#include "toolkit/Platform.h"
#include "toolkit/Stage.h"

namespace mirvala {
namespace {

struct Demand {
    QString platform;
    OptionalText mustVersion;
    QString download;
};

QString onPortalUnlessAbsolute(const QString& address)
{
    // A scheme is the same in any case: "HTTP://" on the end of the portal's address would lead nowhere.
    const bool isAbsolute =
        address.contains("http://", Qt::CaseInsensitive) || address.contains("https://", Qt::CaseInsensitive);
    if (isAbsolute)
        return address;
    // A path written without its first slash would run into the portal's port.
    return config().portalUrl(address.startsWith('/') ? address : '/' + address).toString();
}

Demand demandForThisPlatform()
{
    const Config& state = config();
    if (Util::isAndroidPlatform())
        return {"android", state.androidAppMustVersion, onPortalUnlessAbsolute(state.androidAppDownloadURL)};
    // The iOS address is used as it stands; the other two may be paths on the portal.
    if (Util::isiOSPlatform())
        return {"ios", state.iosAppMustVersion, state.iosAppDownloadURL};
    return {"windows", state.windowsDesktopMustVersion, onPortalUnlessAbsolute(state.windowsDesktopDownloadURL)};
}

} // namespace

// Stops both the waiting timer and the running request. getVersionConfig() calls it first, so that
// a new request replaces the old one instead of running beside it.
void RCAppVersionManager::release()
{
    m_updateVersionTimer.stop();
    if (m_getVersionLoader)
        m_getVersionLoader->cancel();
}

void RCAppVersionManager::getVersionConfig()
{
    m_log.info("getVersionConfig, from " + config().portalIP + ':' + config().portalPort);
    release();
    m_getVersionLoader = http::post(this, config().portalUrl("/qz/get_app_version.do"), http::Form(),
                                    std::bind_front(&RCAppVersionManager::parseVersionConfig, this));
}

void RCAppVersionManager::parseVersionConfig(const http::Response& response)
{
    if (!response.ok()) {
        m_log.info("parseVersionConfigIOErrorHandler");
        return m_updateVersionTimer.restart();
    }
    m_log.info("parseVersionConfig");
    m_updateVersionTimer.stop();
    const std::optional<XmlElement> versions = XmlElement::parse(response.body);
    if (!versions)
        return;
    m_log.debug(response.text());
    config().parseVersionConfig(*versions);
    // Outside the Air platform the limits are only stored: the test stops at its first half, and
    // no update is forced.
    if (!Util::isAirPlatform() || !updateIfDemanded())
        send(UPDATE_VERSION_DONE);
}

// False means that nothing was done. True means that the exit is already scheduled, and the caller
// must not report the check as finished.
bool RCAppVersionManager::updateIfDemanded()
{
    const Demand demand = demandForThisPlatform();
    if (Util::checkVersion(demand.mustVersion.value_or(""), config().publishVersion) <= 0)
        return false;

    m_log.info(QString("parseVersionConfig, update %1 app:%2-%3, url:%4")
                   .arg(demand.platform, config().publishVersion, *demand.mustVersion, demand.download));
    if (!openLink(QUrl(demand.download)))
        m_log.error("The download address is neither http nor https");
    // The stage owns the exit, so that leaving the screen does not escape it.
    callLater(Stage::current(), 1s, [] { platform().quit(); });
    return true;
}

} // namespace mirvala
