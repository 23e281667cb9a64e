#include "phone/media/RCBrowserAir.h"

#include "classroom/web/WebPage.h"

namespace mirvala {

void RCBrowserAir::init()
{
    RCBrowser::init();

    // Where a page that nobody looks at is redirected to is no news for the class.
    page().listen(WebPage::LOCATION_CHANGED, this, [this](const QUrl& address) {
        if (page().isShown())
            send(HtmlEvent::LOCATION_CHANGE, address.toString(QUrl::FullyEncoded));
    });
}

QUrl RCBrowserAir::location() const
{
    return page().location();
}

} // namespace mirvala
