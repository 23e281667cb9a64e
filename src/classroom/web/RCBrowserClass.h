// The oskarel edition's web-page tab, which is only an address bar: each page opens in the system's browser.
#pragma once

#include "classroom/web/RCBrowserBase.h"
#include "toolkit/Platform.h"

namespace mirvala {

class RCBrowserClass : public RCBrowserBase {
    Q_OBJECT

public:
    void setSource(const QString& address) override
    {
        RCBrowserBase::setSource(address);
        openLink(QUrl(address));
    }
};

} // namespace mirvala
