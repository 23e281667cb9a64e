#include "runtime/Addresses.h"

#include <QHostAddress>
#include <QRegularExpression>

#include <algorithm>

namespace mirvala {

bool mayOpen(const QUrl& address, AddressUse use)
{
    const QString scheme = address.scheme();
    const bool allowed = scheme == "http" || scheme == "https" || (use == AddressUse::Stream && scheme == "rtmp");
    return allowed && address.isValid() && !address.host().isEmpty();
}

QString hostInAddress(const QString& host)
{
    return host.contains(':') && !host.startsWith('[') ? '[' + host + ']' : host;
}

namespace {

/// A name written in its own script ("学校.example") stands for its ASCII form, which is what the resolver is asked
/// for; it is kept as written, as the URL and the resolver take it so.
std::optional<HostAndPort> internationalName(const QString& text)
{
    const qsizetype colon = text.lastIndexOf(':');
    const QString name = colon < 0 ? text : text.left(colon);
    if (std::ranges::all_of(name, [](QChar character) { return character.unicode() < 0x80; }))
        return {};
    const QByteArray ascii = QUrl::toAce(name);
    if (ascii.isEmpty())
        return {};
    auto parsed = HostAndPort::parse(QString::fromLatin1(ascii) + (colon < 0 ? QString() : text.mid(colon)));
    if (!parsed || parsed->host.startsWith('['))
        return {};
    parsed->host = name;
    return parsed;
}

} // namespace

std::optional<HostAndPort> HostAndPort::parse(const QString& text)
{
    // An IPv6 address in brackets may end in IPv4's dotted form or name its interface ("fe80::1%eth0").
    static const QRegularExpression form(
        R"(\A([A-Za-z0-9][A-Za-z0-9._-]*|\[([0-9A-Fa-f:.]+(?:%[A-Za-z0-9._-]+)?)\])(?::([0-9]{1,5}))?\z)");
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return internationalName(text);
    if (match.hasCaptured(2) && QHostAddress(match.captured(2)).protocol() != QAbstractSocket::IPv6Protocol)
        return {};
    if (!match.hasCaptured(3))
        return HostAndPort{match.captured(1), {}};
    const int port = match.captured(3).toInt();
    if (port < 1 || port > 0xFFFF)
        return {};
    return HostAndPort{match.captured(1), quint16(port)};
}

} // namespace mirvala
