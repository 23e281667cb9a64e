/*
 * Opens the WebSocket library once and keeps the result; a failed opening is not retried, and each
 * later call reports the same reason.
 */
#include "connectors/plugins/WebSocketLibrary.h"

#include "runtime/OwnLibraries.h"

namespace mirvala {

WebSocketLibrary* webSocketLibrary(QString& error)
{
    static QString openingError;
    static WebSocketLibrary* const library = ownLibraryTable<WebSocketLibrary>(
        ownLibraryPath("mirvala-websockets.so"), "mirvala_web_sockets", WEB_SOCKET_INTERFACE, openingError);
    if (!library)
        error = openingError;
    return library;
}

} // namespace mirvala
