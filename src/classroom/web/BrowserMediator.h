// Binds a web-page tab to the class: every node's page follows the last address that anybody has opened.
#pragma once

#include "classroom/sharing/RCIMediator.h"
#include "classroom/web/RCBrowserBase.h"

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
    QUrl m_location;
    /// The locations that this page has shared and the conference has not yet sent back, oldest first.
    QList<QUrl> m_reported;
};

} // namespace mirvala
