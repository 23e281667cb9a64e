/*
 * Asks the given function for the class's key at each post, so a changed key counts from the next
 * request.
 */
#include "devserver/portal/HostCheck.h"

namespace mirvala {

HostCheck::HostCheck(HttpServer& server, HostKeyOf hostKeyOf) : m_hostKeyOf(std::move(hostKeyOf))
{
    server.route(PATH, std::bind_front(&HostCheck::check, this));
}

HttpReply HostCheck::check(const HttpRequest& request) const
{
    const std::optional<QString> key = m_hostKeyOf(request.field("meetingNumber"));
    // Without the isEmpty() test, an empty password would match a class that has no host key.
    const bool accepted = key && !key->isEmpty() && request.field("password") == *key;
    return HttpReply::json(accepted ? R"({"flag":"true"})" : R"({"flag":"false"})");
}

} // namespace mirvala
