// The phone's web-page tab, which tells the class where its user goes.
#pragma once

#include "classroom/web/RCBrowser.h"

namespace mirvala {

class RCBrowserAir : public RCBrowser {
    Q_OBJECT

public:
    QUrl location() const override;

protected:
    void init() override;
};

} // namespace mirvala
