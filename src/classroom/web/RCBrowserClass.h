// The oskarel edition's web-page tab, which is only an address bar: each page opens in the system's browser.
#pragma once

#include "classroom/web/RCBrowserBase.h"
#include "runtime/Addresses.h"
#include "runtime/Texts.h"
#include "toolkit/Platform.h"
#include "toolkit/popups/Alert.h"

namespace mirvala {

class RCBrowserClass : public RCBrowserBase {
    Q_OBJECT

public:
    void setSource(const QString& address) override
    {
        RCBrowserBase::setSource(address);
        // The tab shows nothing of the page itself, so a system without a browser would leave its user waiting.
        const QUrl url(address);
        if (mayOpen(url) && !platform().openUrl(url))
            Alert::show(this, localized("webNoBrowser").arg(address));
    }
};

} // namespace mirvala
