#include "classroom/web/WebEngineGuard.h"

#include "foundation/Log.h"
#include "foundation/Settings.h"
#include "runtime/Addresses.h"
#include "runtime/OwnLibraries.h"

namespace mirvala {

WebEngineLibrary* webEngineLibrary()
{
    static WebEngineLibrary* const library = [] {
        QString error;
        WebEngineLibrary* const opened = ownLibraryTable<WebEngineLibrary>(
            ownLibraryPath("mirvala-webengine.so"), "mirvala_web_engine", WEB_ENGINE_INTERFACE, error);
        if (!opened)
            Log("WebPage").error("No web page can be shown: " + error);
        return opened;
    }();
    return library;
}

// The origin of a page that the program loads itself is empty; one that a page made of text of its own, such as a
// frame of `data:` content, is opaque and has no host, and counts as elsewhere.
//
// A name of the web may lead to this computer as well, as its resolver answers now or at the next look, and the engine
// asks the resolver itself. The plug-ins are the servers here that take a page's WebSocket for the client's: their
// ports take none from a page from elsewhere, whatever the host.
bool mayRequest(const QUrl& target, const QUrl& initiator)
{
    if (initiator.isEmpty() || leadsToThisComputer(initiator))
        return true;
    if (leadsToThisComputer(target))
        return false;
    const QString scheme = target.scheme().toLower();
    if (scheme != "ws" && scheme != "wss")
        return true;
    const int port = target.port(scheme == "wss" ? 443 : 80);
    const Settings& ports = settings();
    return port != ports.mediaPluginPort && port != ports.capturePluginPort && port != ports.recordPluginPort;
}

} // namespace mirvala
