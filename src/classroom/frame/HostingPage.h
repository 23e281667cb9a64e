// The web page that hosts a browser classroom, reached through its script bridge: calls by function name, both ways.
#pragma once

#include "foundation/Log.h"

#include <QVariant>

#include <functional>

namespace mirvala {

/// The desktop client has no hosting page, so its bridge is unavailable and every call is skipped; a browser build
/// would install one that is. Frames ask `available()` before every call, as a page may lack the bridge.
class HostingPage {
public:
    using Callback = std::function<void(const QVariantList& arguments)>;

    virtual ~HostingPage() = default;

    virtual bool available() const { return false; }
    /// Calls a function of the page and gives its result; nothing when the bridge is unavailable.
    virtual QVariant call(const QString& /*function*/, const QVariantList& /*arguments*/ = {}) { return {}; }
    /// Lets the page call `name`.
    virtual void addCallback(const QString& /*name*/, Callback /*callback*/) {}

    /// Calls the page when it can, and logs the call under the caller's name.
    QVariant callIfAvailable(const Log& log, const QString& function, const QVariantList& arguments = {});

    /// The process's bridge.
    static HostingPage& current();
    /// Replaces it; the bridge stays the caller's.
    static void install(HostingPage* bridge);
};

/// How the page's answers count as true: true, a non-zero number or a non-empty text.
bool pageTruth(const QVariant& answer);

} // namespace mirvala
