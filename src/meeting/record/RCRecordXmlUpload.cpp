#include "meeting/record/RCRecordXmlUpload.h"

#include "foundation/Config.h"
#include "foundation/XMLUtil.h"

#include <QCoreApplication>

#include <algorithm>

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

bool RCRecordXmlUpload::isIdle() const
{
    return std::ranges::all_of(m_lines, [](const auto& line) { return line.second.posts.empty(); });
}

void RCRecordXmlUpload::uploadRecordXMLFile()
{
    m_log.debug("updateRecordXMLFile");
    const QUrl url = config().docServerUrl("/DocSharing/xmlStream");
    queue(m_lines[url], url, XMLUtil::recordXML().toUtf8());
}

void RCRecordXmlUpload::uploadRecordXMLFileUnlessSent()
{
    const QUrl url = config().docServerUrl("/DocSharing/xmlStream");
    Line& line = m_lines[url];
    QByteArray description = XMLUtil::recordXML().toUtf8();
    if (line.posts.empty() && description == line.lastArrived)
        return;
    if (!line.posts.empty() && description == line.posts.back().description) {
        line.posts.back().allowed += MAX_ATTEMPTS;
        return;
    }
    m_log.debug("updateRecordXMLFile");
    queue(line, url, std::move(description));
}

void RCRecordXmlUpload::queue(Line& line, const QUrl& url, QByteArray description)
{
    line.posts.push_back({std::move(description)});
    if (line.posts.size() == 1)
        postOldest(url);
}

void RCRecordXmlUpload::postOldest(const QUrl& url)
{
    Post& post = m_lines[url].posts.front();
    ++post.attempts;
    // The server expects the bare document under the content type of a form.
    http::post(this, url, "application/x-www-form-urlencoded", post.description,
               [this, url](const http::Response& response) { take(url, response); });
}

void RCRecordXmlUpload::take(const QUrl& url, const http::Response& response)
{
    Line& line = m_lines[url];
    if (response.ok()) {
        m_log.debug(QString("updateRecordXMLFile_completeHandler, status %1").arg(response.status));
        line.lastArrived = line.posts.front().description;
    } else {
        m_log.error("updateRecordXMLFile_ioErrorHandler, " + response.error);
        Post& post = line.posts.front();
        const auto retry = [this, url](Millis delay) { callLater(this, delay, [this, url] { postOldest(url); }); };
        if (serverOutOfReach(response.status)) {
            retry(post.attempts < MAX_ATTEMPTS ? RETRY_DELAY : OUT_OF_REACH_DELAY);
            return;
        }
        if (++post.refusals < post.allowed) {
            retry(RETRY_DELAY);
            return;
        }
    }

    line.posts.pop_front();
    if (!line.posts.empty())
        postOldest(url);
}

} // namespace mirvala
