// Puts the pages' request rule into the engine's profile.
#include "classroom/web/WebEngineGuard.h"

#include <QQuickWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

namespace mirvala {
namespace {

// An origin without an address, as the engine writes it.
constexpr const char* NO_ADDRESS = "null";

bool isLoadOfTheProgram(const QWebEngineUrlRequestInfo& info)
{
    return info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame && info.requestMethod() == "GET";
}

class RequestScreen : public QWebEngineUrlRequestInterceptor {
public:
    RequestScreen(WebEngineLibrary::RequestRule rule, QObject* profile)
        : QWebEngineUrlRequestInterceptor(profile), m_rule(rule)
    {
    }

    // A frame whose origin has no address, such as a sandboxed frame, asks without an initiator, as the program does
    // when it loads a page. The program only ever GETs the top frame: any other request without an initiator is one of
    // the page that is shown, or, sent in the top frame's place (a form), of no address at all.
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        QUrl initiator = info.initiator();
        if (initiator.isEmpty() && !isLoadOfTheProgram(info)) {
            if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
                initiator = info.firstPartyUrl();
            if (initiator.isEmpty())
                initiator = QUrl(NO_ADDRESS);
        }
        if (!m_rule(info.requestUrl(), initiator))
            info.block(true);
    }

private:
    WebEngineLibrary::RequestRule m_rule;
};

class Engine : public WebEngineLibrary {
public:
    bool screenRequests(QObject* given, RequestRule rule) override
    {
        auto* const profile = qobject_cast<QQuickWebEngineProfile*>(given);
        if (!profile)
            return false;
        // The screen goes with its profile, which the engine keeps to the end.
        if (!profile->findChild<QWebEngineUrlRequestInterceptor*>(QString(), Qt::FindDirectChildrenOnly))
            profile->setUrlRequestInterceptor(new RequestScreen(rule, profile));
        return true;
    }
};

} // namespace
} // namespace mirvala

extern "C" Q_DECL_EXPORT mirvala::WebEngineLibrary* mirvala_web_engine(int interfaceVersion)
{
    static mirvala::Engine engine;
    return interfaceVersion == mirvala::WEB_ENGINE_INTERFACE ? &engine : nullptr;
}
