/*
 * Sets up the permission prompt for the configured language, reports its confirmation to the
 * owner, and opens two download pages on request.
 */
#include "classroom/dialogs/windows/RCPrivacyConform.h"

#include "foundation/Config.h"
#include "foundation/Settings.h"
#include "runtime/Texts.h"
#include "toolkit/Platform.h"

namespace mirvala {

RCPrivacyConform::RCPrivacyConform() : m_languageFlag(config().language == Config::LANGUAGE_CN)
{
    setTitle(localized("PrivacyConformTitle"));
    // The Chinese layout gets a fixed width and height; for other languages only the width is set
    // here.
    if (m_languageFlag)
        setSize({512, 250});
    else
        setWidth(525);
}

void RCPrivacyConform::conform()
{
    // Listeners hear of it while the prompt is still open.
    send(CONFORM);
    close();
}

void RCPrivacyConform::onDownloadChromeClick()
{
    m_log.info("onDownloadChromeClick");
    openLink(QUrl(settings().browserDownload));
}

void RCPrivacyConform::onDownloadWinAirAppClick()
{
    m_log.info("onDownloadWinAirAppClick");
    openLink(config().portalUrl("/qz/download_winApp.do"));
}

} // namespace mirvala
