/*
 * Shows the portal, site domain and user name, and writes changes to the local store. Values
 * travel from the store into Config through applyStoredPortal(), both when the screen opens and
 * after a save, so Config follows what was stored.
 */
#include "phone/screens/SettingView.h"

#include "foundation/Config.h"
#include "runtime/Addresses.h"
#include "runtime/Texts.h"
#include "toolkit/Stage.h"
#include "toolkit/popups/Alert.h"

namespace mirvala {

bool SettingView::remember(const QList<std::pair<QString, QString>>& values)
{
    LocalStore stored = store();
    for (const auto& [key, value] : values)
        stored.set(key, value);
    if (stored.save())
        return true;
    Log("SettingView").error("The settings could not be written to " + LocalStore::folder());
    return false;
}

void SettingView::applyStoredPortal()
{
    const LocalStore stored = store();
    // A missing or empty value leaves the field in Config as it was.
    const auto take = [&](const char* key, QString& field) {
        if (const QString value = stored.text(key).value_or(""); !value.isEmpty())
            field = value;
    };
    take(SITEDOMAIN, config().siteDomain);
    if (!config().portalIsExplicit) {
        take(PORTALIP, config().portalIP);
        take(PORTALPORT, config().portalPort);
    }
}

void SettingView::creationComplete()
{
    applyStoredPortal();
    const Config& state = config();
    // Port 80 is left out: host "portal" shows as "portal" on port 80 and as "portal:8080" on port
    // 8080.
    m_address = state.portalPort == "80" ? state.portalIP : hostInAddress(state.portalIP) + ':' + state.portalPort;
    m_domain = state.siteDomain;
    m_userName = store().text(USERNAME).value_or("");
    emit changed();
    goBackOnSwipe();
}

void SettingView::modify_clickHandler()
{
    back_clickHandler();
    save();
}

// The portal always follows the site domain, whatever the address field holds.
void SettingView::save()
{
    // Gathers the outcome of each write. The &= does not short-circuit, so a failed write does not
    // keep the later ones from being tried, and one alert covers them all.
    bool stored = true;
    if (!m_domain.isEmpty()) {
        config().siteDomain = m_domain;
        stored = remember({{SITEDOMAIN, m_domain}});
    }
    const Settings& deployment = settings();
    // Asks Config rather than the field: with an empty field, the domain in force so far picks the
    // portal.
    if (deployment.testDomains.contains(config().siteDomain))
        stored &= remember({{PORTALIP, deployment.testPortalHost}, {PORTALPORT, deployment.testPortalPort}});
    else
        stored &= remember({{PORTALIP, deployment.portalHost}, {PORTALPORT, deployment.portalPort}});
    applyStoredPortal();
    if (!m_userName.isEmpty())
        stored &= remember({{USERNAME, m_userName}});
    // The screen is gone by now, and going back looks like a save that worked: a full or locked storage must say so.
    if (!stored)
        Alert::show(Stage::current(), localized("settings.notSaved"));
}

} // namespace mirvala
