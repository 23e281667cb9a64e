#include "classroom/web/BrowserMediator.h"

#include "meeting/proxies/MeetingProxy.h"
#include "runtime/Addresses.h"
#include "runtime/Texts.h"
#include "toolkit/popups/Alert.h"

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
    // A link broken over lines in a mail or a document comes with its line ends, which no address holds: they go, as
    // a browser's address bar leaves them out.
    QString typed = m_view.source();
    typed.removeIf([](QChar character) { return character == '\t' || character == '\n' || character == '\r'; });
    typed = typed.trimmed();
    if (typed.isEmpty())
        return;
    const bool hasScheme =
        typed.startsWith("http://", Qt::CaseInsensitive) || typed.startsWith("https://", Qt::CaseInsensitive);
    const QString address = hasScheme ? typed : "http://" + typed;
    // Every node, this one included, would refuse it on its way back, so the class would see nothing happen.
    if (!mayOpen(QUrl(address))) {
        Alert::show(&m_view, localized("webAddressInvalid").arg(typed));
        return;
    }
    // Nor would it leave this node.
    if (address.toUtf8().size() > ClassRequests::MAX_ADDRESS_BYTES) {
        Alert::show(&m_view, localized("webAddressTooLong"));
        return;
    }
    m_wentTo.clear();
    m_view.endTyping();
    share(address);
}

void BrowserMediator::onLocationChange(const QString& address)
{
    m_view.showAddress(address);
    if (asDisplayed(address) != asDisplayed(m_lastReceived)) {
        m_wentTo = address;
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

    // The echo of where the page has gone by itself. Loading it again would race whatever the user does next, and a
    // late report of that load would take the class back.
    const QUrl shown = m_view.location();
    if (m_lastReceived == m_wentTo && !shown.isEmpty() &&
        asDisplayed(m_lastReceived) == asDisplayed(shown.toString())) {
        m_opening.stop();
        return m_view.showAddress(m_lastReceived);
    }
    // Entering the class, again too after a lost link, brings every page that the tab has shown at once, the current
    // one last. Only that one is opened: the class edition would open a window of the system's browser for each.
    m_opening.start();
}

void BrowserMediator::share(const QString& address)
{
    facade().retrieveProxy<MeetingProxy>()->requests().SendBrowseRequest(name(), address);
}

} // namespace mirvala
