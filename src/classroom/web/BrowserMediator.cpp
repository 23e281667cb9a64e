#include "classroom/web/BrowserMediator.h"

#include "meeting/proxies/MeetingProxy.h"
#include "runtime/Addresses.h"

namespace mirvala {
namespace {

/// A page display reports "http://Example.org" as "http://example.org/".
QUrl asDisplayed(const QString& address)
{
    QUrl url = QUrl(address).adjusted(QUrl::NormalizePathSegments);
    if (url.path().isEmpty())
        url.setPath("/");
    return url;
}

} // namespace

BrowserMediator::BrowserMediator(int tabID, RCBrowserBase& view) : RCIMediator(tabID, view), m_view(view)
{
    view.listen(RCBrowserBase::HISTORY_BACK, this, [this] { m_view.historyBack(); });
    view.listen(RCBrowserBase::HISTORY_FORWARD, this, [this] { m_view.historyForward(); });
    view.listen(RCBrowserBase::BROWSE, this, &BrowserMediator::shareTypedAddress);
    view.listen(RCBrowserBase::DISABLE, this, [this] { m_view.setEditable(false); });
    view.listen(RCBrowserBase::ENABLE, this, [this] { m_view.setEditable(true); });
    view.listen(HtmlEvent::LOCATION_CHANGE, this, &BrowserMediator::onLocationChange);

    facade().listen(notify::BROWSER, this, &BrowserMediator::onWebRecord);
}

void BrowserMediator::shareTypedAddress()
{
    const QString typed = m_view.source().trimmed();
    if (typed.isEmpty())
        return;
    const bool hasScheme =
        typed.startsWith("http://", Qt::CaseInsensitive) || typed.startsWith("https://", Qt::CaseInsensitive);
    share(hasScheme ? typed : "http://" + typed);
}

void BrowserMediator::onLocationChange(const QString& address)
{
    m_view.showAddress(address);
    m_location = asDisplayed(address);
    if (m_location != asDisplayed(m_lastReceived)) {
        m_reported.append(m_location);
        share(address);
    }
}

void BrowserMediator::onWebRecord(const WebChange& change)
{
    if (!change.page || change.page->tab != name())
        return;
    if (!mayOpen(QUrl(change.page->uri))) {
        Log("BrowserMediator").warn("refused an address that is neither http nor https");
        return;
    }
    m_lastReceived = change.page->uri;
    // Where the page has gone by itself needs no loading, which would only start it again and could stop the page's
    // next step halfway.
    const QUrl address = asDisplayed(m_lastReceived);
    if (m_reported.removeOne(address) && address == m_location)
        return;
    m_view.setSource(m_lastReceived);
}

void BrowserMediator::share(const QString& address)
{
    facade().retrieveProxy<MeetingProxy>()->requests().SendBrowseRequest(name(), address);
}

} // namespace mirvala
