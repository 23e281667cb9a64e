// Puts the pages' request rule into the engine's profile.
#include "classroom/web/WebEngineGuard.h"

#include <QQuickWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

namespace mirvala {
namespace {

class RequestScreen : public QWebEngineUrlRequestInterceptor {
public:
    RequestScreen(WebEngineLibrary::RequestRule rule, QObject* profile)
        : QWebEngineUrlRequestInterceptor(profile), m_rule(rule)
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (!m_rule(info.requestUrl(), info.initiator()))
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
