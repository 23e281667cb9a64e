#include "connectors/plugins/WebSocketLibrary.h"

#include "runtime/OwnLibraries.h"

namespace mirvala {

WebSocketLibrary* webSocketLibrary(QString& error)
{
    static QString openingError;
    static WebSocketLibrary* const library = [] {
        const auto entry = reinterpret_cast<decltype(&mirvala_web_sockets)>(
            ownLibraryEntry(ownLibraryPath("mirvala-websockets.so"), "mirvala_web_sockets", openingError));
        WebSocketLibrary* const opened = entry ? entry(WEB_SOCKET_INTERFACE) : nullptr;
        if (entry && !opened)
            openingError = "the WebSocket library was built for another version of the program";
        return opened;
    }();
    if (!library)
        error = openingError;
    return library;
}

} // namespace mirvala
