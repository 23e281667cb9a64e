/*
 * Takes signed batches of chat messages by HTTP and keeps them in memory in the order they arrive.
 * add() checks the signature before it parses anything.
 */
#include "devserver/portal/ChatArchive.h"

#include "foundation/PortalSignature.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace mirvala {

ChatArchive::ChatArchive(HttpServer& server)
{
    server.route(PATH, std::bind_front(&ChatArchive::add, this));
}

QStringList ChatArchive::messages() const
{
    QStringList messages;
    std::ranges::transform(m_records, std::back_inserter(messages), &ChatRecord::context);
    return messages;
}

HttpReply ChatArchive::add(const HttpRequest& request)
{
    // The signature covers siteId and timestamp, in this order; its hex digits may come in either
    // case.
    if (request.field("authId").toLower() != portalSignature({request.field("siteId"), request.field("timestamp")}))
        return {403, "bad signature"};
    const QJsonValue batch = QJsonDocument::fromJson(request.field("json").toUtf8()).object().value("listRecord");
    // An empty array passes and adds nothing, but a missing or unreadable list is refused.
    if (!batch.isArray())
        return {400, "no records"};

    for (const QJsonValue record : batch.toArray()) {
        m_records.append({record["meetingNumber"].toString(), record["userName"].toString(),
                          record["context"].toString(), record["recordTime"].toString()});
    }
    return HttpReply::json(R"({"flag":"true"})");
}

} // namespace mirvala
