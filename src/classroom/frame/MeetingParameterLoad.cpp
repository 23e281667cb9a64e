#include "classroom/frame/MeetingParameterLoad.h"

#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "runtime/Xml.h"

namespace mirvala {

MeetingParameterLoad::MeetingParameterLoad(QObject* owner, std::function<void()> done, std::function<void()> unknown)
    : m_owner(owner), m_done(std::move(done)), m_unknown(std::move(unknown))
{
}

void MeetingParameterLoad::start()
{
    if (!m_isDone && !m_isRefused && !m_isStopped)
        m_timer.start();
}

void MeetingParameterLoad::stop()
{
    m_isStopped = true;
    m_timer.stop();
    if (m_request)
        m_request->cancel();
}

void MeetingParameterLoad::load()
{
    const Config& c = config();
    m_log.info("loadXMLConfig, from " + c.portalIP + ':' + c.portalPort + ", meetingNumber=" + textOrNull(c.confID));
    if (c.portalIP.isEmpty())
        return m_timer.start();

    if (m_request)
        m_request->cancel();
    const http::Form form{{"meetingNumber", textOrNull(c.confID)}, {"device", "flashplayer"}};
    m_request = http::post(m_owner, c.portalUrl("/qz/meeting/getMeetingParam.do"), form,
                           [this](const http::Response& response) { takeReply(response); });
    m_log.info("loadXMLConfig, browser:" + Util::getBrowserType());
}

// A reply that is no XML is tried again like a lost one: the frame must not wait on its connecting view for ever. Nor
// is a web page the parameters: read as such it would blank every server's address, the portal's among them.
void MeetingParameterLoad::takeReply(const http::Response& response)
{
    // The portal has said that it knows no class by this number: asking again would only wait for ever.
    if (response.status == 404) {
        m_log.info("loadXMLConfigIOErrorHandler: " + response.error + ", no such class");
        m_isRefused = true;
        return m_unknown();
    }
    const auto parameters = response.ok() ? XmlElement::parse(response.body) : std::nullopt;
    if (!parameters || parameters->isWebPage()) {
        const QString reason = !response.ok() ? response.error
                               : parameters   ? "the reply is a web page"
                                              : "the reply is no XML";
        m_log.info("loadXMLConfigIOErrorHandler: " + reason);
        return m_timer.restart();
    }
    m_log.debug("parseConfigXML, " + response.text());
    m_isDone = true;
    config().parseConfigXML(*parameters);
    config().applyVideoCdn();
    if (!Util::isMobilePlatform())
        mediaSettings().getMediaSetting();
    m_done();
}

} // namespace mirvala
