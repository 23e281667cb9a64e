/*
 * Titles a popup and handles its two answers: confirming opens the configured link, cancelling
 * sends CANCEL_PLUG_IN_DOWNLOAD, and both then close the window.
 */
#include "classroom/video/window/Prompts.h"

#include "connectors/plugins/PluginSocket.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"
#include "toolkit/Platform.h"

namespace mirvala {

void RCPlugInDownLoadWindow::init()
{
    RCPopupBase::init();
    setTitle(localized("MainFrameLogoutTitle"));
}

void RCPlugInDownLoadWindow::confirm()
{
    openLink(QUrl(config().loadSpeedSite));
    close();
}

void RCPlugInDownLoadWindow::cancel()
{
    send(CANCEL_PLUG_IN_DOWNLOAD);
    close();
}

} // namespace mirvala
