/*
 * Stores the latest content and hands it by signals to the engine's view, which reports back
 * through the invokable methods. The first content that is on the screen starts the engine;
 * engineReady then emits whatever is stored by that time.
 */
#include "classroom/web/WebPage.h"

#include "classroom/web/WebEngineGuard.h"
#include "runtime/Addresses.h"
#include "runtime/Clock.h"

#include <unistd.h>

namespace mirvala {

void WebPage::load(const QUrl& address)
{
    if (!mayOpen(address))
        return;
    m_content = address;
    present();
}

void WebPage::showDocument(const QString& html)
{
    m_content = html;
    present();
}

void WebPage::present()
{
    if (m_isStarted)
        return engineReady();
    if (!isShown() || std::holds_alternative<std::monostate>(m_content))
        return;

    // The engine refuses to run in its sandbox as root.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Set before the signal, whose listeners read it, and never taken back: hiding the page later
    // does not stop the engine.
    m_isStarted = true;
    emit startedChanged();
}

bool WebPage::screenRequests(QObject* profile)
{
    WebEngineLibrary* const engine = webEngineLibrary();
    return engine && engine->screenRequests(profile, &mayRequest);
}

void WebPage::engineReady()
{
    if (const auto* address = std::get_if<QUrl>(&m_content)) {
        emit loadRequested(*address);
    } else if (const auto* html = std::get_if<QString>(&m_content)) {
        // Set before the signal, because the load that follows uses it up in allowsNavigation. The
        // document's own load passes; a link followed in it afterwards is refused.
        m_awaitsDocument = true;
        emit documentRequested(*html);
    }
}

bool WebPage::allowsNavigation(const QUrl& address, bool isMainFrame)
{
    if (std::holds_alternative<QString>(m_content))
        return isMainFrame && std::exchange(m_awaitsDocument, false);

    // Pages fill their inner frames from these without fetching anything.
    static const QStringList madeByThePage{"about", "blob", "data"};
    return mayOpen(address) || (!isMainFrame && madeByThePage.contains(address.scheme()));
}

bool WebPage::allowsNewWindow(const QUrl& address, const QUrl& opener)
{
    // The opener must be checked here: the window opens as a load of the program's own, whose
    // empty initiator mayRequest lets through.
    return allowsNavigation(address, true) && mayRequest(address, opener);
}

void WebPage::reportLocation(const QUrl& address)
{
    if (!mayOpen(address))
        return;
    m_location = address;
    send(LOCATION_CHANGED, address);
}

void WebPage::run(const QString& script, std::function<void(const QVariant&)> done)
{
    ++m_lastCall;
    // The number ties a result to its callback, so results may come in any order. A script without
    // a callback leaves no entry.
    if (done)
        m_calls.emplace(m_lastCall, std::move(done));
    emit scriptRequested(m_lastCall, script);
}

void WebPage::reportResult(int call, const QVariant& result)
{
    // Taken out before it is called, so it runs at most once and may itself call run.
    if (const auto done = m_calls.take(call))
        done(result);
}

void WebPage::itemChange(ItemChange change, const ItemChangeData& data)
{
    View::itemChange(change, data);

    // No item may be added to a tree that is in the middle of entering its window.
    if (!m_isStarted && (change == ItemSceneChange || change == ItemVisibleHasChanged)) {
        // By the time this runs, another change may have started the engine, or the page may be
        // hidden again; present checks the latter.
        callLater(this, 0ms, [this] {
            if (!m_isStarted)
                present();
        });
    }
}

} // namespace mirvala
