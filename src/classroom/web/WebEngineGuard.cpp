#include "classroom/web/WebEngineGuard.h"

#include "foundation/Log.h"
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
bool mayRequest(const QUrl& target, const QUrl& initiator)
{
    return !leadsToThisComputer(target) || initiator.isEmpty() || leadsToThisComputer(initiator);
}

} // namespace mirvala
