#include "meeting/record/RCRecordXmlUpload.h"

#include "foundation/Config.h"
#include "foundation/XMLUtil.h"

#include <QCoreApplication>

namespace mirvala {
namespace {

/// No answer came, or a gateway in front of the server answered for it: it could not reach the server (502, 504) or
/// is not letting requests through while the server starts again (503).
bool serverOutOfReach(int status)
{
    return status == 0 || status == 502 || status == 503 || status == 504;
}

} // namespace

RCRecordXmlUpload& RCRecordXmlUpload::getInstance()
{
    static QPointer<RCRecordXmlUpload> instance;
    if (!instance)
        instance = new RCRecordXmlUpload(QCoreApplication::instance());
    return *instance;
}

void RCRecordXmlUpload::uploadRecordXMLFile()
{
    m_log.debug("updateRecordXMLFile");
    queue(XMLUtil::recordXML().toUtf8());
}

void RCRecordXmlUpload::uploadRecordXMLFileUnlessSent()
{
    QByteArray description = XMLUtil::recordXML().toUtf8();
    if (m_queue.empty() && description == m_lastArrived)
        return;
    if (!m_queue.empty() && description == m_queue.back().description) {
        m_queue.back().allowed += MAX_ATTEMPTS;
        return;
    }
    m_log.debug("updateRecordXMLFile");
    queue(std::move(description));
}

void RCRecordXmlUpload::queue(QByteArray description)
{
    m_queue.push_back({config().docServerUrl("/DocSharing/xmlStream"), std::move(description)});
    if (m_queue.size() == 1)
        postOldest();
}

void RCRecordXmlUpload::postOldest()
{
    Post& post = m_queue.front();
    ++post.attempts;
    // The server expects the bare document under the content type of a form.
    http::post(this, post.url, "application/x-www-form-urlencoded", post.description,
               [this](const http::Response& response) { take(response); });
}

void RCRecordXmlUpload::take(const http::Response& response)
{
    if (response.ok()) {
        m_log.debug(QString("updateRecordXMLFile_completeHandler, status %1").arg(response.status));
        m_lastArrived = m_queue.front().description;
    } else {
        m_log.error("updateRecordXMLFile_ioErrorHandler, " + response.error);
        Post& post = m_queue.front();
        if (serverOutOfReach(response.status)) {
            m_retryTimer.restart(post.attempts < MAX_ATTEMPTS ? RETRY_DELAY : OUT_OF_REACH_DELAY);
            return;
        }
        if (++post.refusals < post.allowed) {
            m_retryTimer.restart(RETRY_DELAY);
            return;
        }
    }

    m_queue.pop_front();
    if (!m_queue.empty())
        postOldest();
}

} // namespace mirvala
