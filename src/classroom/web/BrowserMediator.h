// Binds a web-page tab to the class: every node's page follows the last address that anybody has opened.
#pragma once

#include "classroom/sharing/RCIMediator.h"
#include "classroom/web/RCBrowserBase.h"
#include "runtime/Clock.h"

namespace mirvala {

struct WebChange;

/// A typed address opens only when it comes back from the conference, on this node as on every other.
class BrowserMediator : public RCIMediator {
public:
    BrowserMediator(int tabID, RCBrowserBase& view);

private:
    void Release() override { m_view.hide(); }

    void shareTypedAddress();
    void onLocationChange(const QString& address);
    void onWebRecord(const WebChange& change);
    void share(const QString& address);

    RCBrowserBase& m_view;
    QString m_lastReceived;
    QString m_wentTo; ///< the last address that this page went to by itself and shared
    Timer m_opening{0ms, Timer::Once, [this] { m_view.setSource(m_lastReceived); }};
};

} // namespace mirvala
