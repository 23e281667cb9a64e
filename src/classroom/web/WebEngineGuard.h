// The one thing that the program asks of Qt WebEngine beyond its QML types, from a library of our own that links the
// engine and is opened when the first page starts it.
//
// Every node of a class opens the pages that the class shares, and the programs beside the client (the plug-ins, the
// screen's server) listen on this computer's own addresses, where a browser would not look. A page from elsewhere
// reaches none of them: its requests to this computer, the handshakes of its WebSockets and the navigations of its
// frames among them, are refused before they leave the engine, and so are its WebSockets to the plug-ins' ports on any
// host, which a name may lead here. A page of this computer's own, such as a lesson that its teacher tries out, reaches
// this computer as before.
#pragma once

#include <QObject>
#include <QUrl>

namespace mirvala {

/// Changes with every change of the declarations below, which the program and the library must share.
inline constexpr int WEB_ENGINE_INTERFACE = 1;

class WebEngineLibrary {
public:
    /// Whether a page may send a request to `target`. `initiator` is the origin of the page that asks, empty for a
    /// load that the program starts itself.
    using RequestRule = bool (*)(const QUrl& target, const QUrl& initiator);

    virtual ~WebEngineLibrary() = default;

    /// Makes the pages of `profile`, a WebEngineProfile of the QML types, ask `rule` before every request,
    /// redirects included. False if `profile` is none.
    virtual bool screenRequests(QObject* profile, RequestRule rule) = 0;
};

/// The library beside the program, opened by the first call; null, once an error is logged, if it cannot be opened.
WebEngineLibrary* webEngineLibrary();

/// The rule of every page: nothing on this computer for a page from elsewhere, nor a WebSocket on a plug-in's port.
bool mayRequest(const QUrl& target, const QUrl& initiator);

} // namespace mirvala

/// The one function that the library exports; null if the library was built from another version of this header.
extern "C" mirvala::WebEngineLibrary* mirvala_web_engine(int interfaceVersion);
