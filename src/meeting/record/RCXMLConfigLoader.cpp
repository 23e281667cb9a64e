#include "meeting/record/RCXMLConfigLoader.h"

#include "foundation/Config.h"

namespace mirvala {
namespace {

// What the portal and the document server call a client that replays recordings.
constexpr char DEVICE_TAG[] = "flashplayer";

} // namespace

RCXMLConfigLoader::RCXMLConfigLoader(QString url, Loaded onLoaded, Failed onError)
    : m_url(std::move(url)), m_onLoaded(std::move(onLoaded)), m_onError(std::move(onError))
{
}

void RCXMLConfigLoader::load()
{
    m_attemptTimer.restart();
}

void RCXMLConfigLoader::request()
{
    m_log.info("onLoadConfigFileTimer, from " + m_url);
    QUrl url(m_url);
    url.setQuery(http::encodeForm({{"meetingNumber", textOrNull(config().confID)}, {"device", DEVICE_TAG}}));
    if (m_request)
        m_request->cancel();
    m_request = http::get(this, url, [this](const http::Response& response) { take(response); });
}

// The callbacks run as copies, because they may replace this loader. A web page, as a school's filter sends in place
// of what was asked, is well-formed often enough, but is neither list nor description.
void RCXMLConfigLoader::take(const http::Response& response)
{
    const auto document = response.ok() ? XmlElement::parse(response.body) : std::nullopt;
    if (document && !document->isWebPage()) {
        m_log.info("ParseConfigXML");
        m_attemptTimer.stop();
        Loaded{m_onLoaded}(*document);
        return;
    }

    m_log.info("onIOErrorHandler, " + (!response.ok() ? response.error
                                       : document     ? "the reply is a web page"
                                                      : "the reply is not XML"));
    if (++m_failures < MAX_ATTEMPTS) {
        m_attemptTimer.restart();
        return;
    }
    m_failures = 0;
    Failed{m_onError}();
}

} // namespace mirvala
