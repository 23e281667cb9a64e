// Decides which addresses from outside may be used.
#pragma once

#include <QUrl>

#include <optional>

namespace mirvala {

enum class AddressUse { Web, Stream };

/// Whether an address from a peer, a portal or a link may be opened: http and https, and for streams also rtmp.
bool mayOpen(const QUrl& address, AddressUse use = AddressUse::Web);

/// Whether an address leads to the computer that opens it: a loopback address, the unspecified address (which
/// connects to this computer as well), or the name "localhost" and the names below it.
bool leadsToThisComputer(const QUrl& address);

/// A host as it stands in an address: an IPv6 address in brackets, which keep its colons apart from the port's.
QString hostInAddress(const QString& host);

struct HostAndPort {
    QString host;
    std::optional<quint16> port;

    /// Accepts exactly "host" or "host:port".
    static std::optional<HostAndPort> parse(const QString& text);
};

} // namespace mirvala
