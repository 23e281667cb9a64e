// The portal's check of a host password, for the desktop clients' take-host dialog.
#pragma once

#include "devserver/http/HttpServer.h"

#include <functional>

namespace mirvala {

/// A form post of meetingNumber and password answers {"flag":"true"} when the password is the class's host key and
/// {"flag":"false"} otherwise, also for an unknown class or a class without a host key. It never answers the key.
class HostCheck {
public:
    static constexpr char PATH[] = "/qz/meeting/checkHostPassword.do";

    /// The host key of a class, or nothing for an unknown one.
    using HostKeyOf = std::function<std::optional<QString>(const QString& meetingNumber)>;

    /// Adds its route to the portal's server.
    HostCheck(HttpServer& server, HostKeyOf hostKeyOf);

private:
    HttpReply check(const HttpRequest& request) const;

    HostKeyOf m_hostKeyOf;
};

} // namespace mirvala
