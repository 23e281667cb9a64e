#include "runtime/Addresses.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace mirvala {

bool mayOpen(const QUrl& address, AddressUse use)
{
    const QString scheme = address.scheme();
    const bool allowed = scheme == "http" || scheme == "https" || (use == AddressUse::Stream && scheme == "rtmp");
    return allowed && address.isValid() && !address.host().isEmpty();
}

bool leadsToThisComputer(const QUrl& address)
{
    QString host = address.host().toLower();
    if (host.endsWith('.'))
        host.chop(1);
    if (host == "localhost" || host.endsWith(".localhost"))
        return true;
    const QHostAddress literal(host);
    if (literal.isNull())
        return false;
    bool isIPv4 = false;
    const QHostAddress plain(literal.toIPv4Address(&isIPv4));
    const QHostAddress& checked = isIPv4 ? plain : literal;
    return checked.isLoopback() || checked == QHostAddress::AnyIPv4 || checked == QHostAddress::AnyIPv6;
}

QString hostInAddress(const QString& host)
{
    return host.contains(':') && !host.startsWith('[') ? '[' + host + ']' : host;
}

namespace {

/// Whether a name in its own script reads as the server it leads to. Each label holds letters, marks, digits and
/// hyphens of one script (or of the scripts that are written together with Han), and the name begins as an ASCII
/// name must. A mark that only looks like a dot or a slash ("school։edu", "a.com∕b") or a letter of another
/// script among Latin ones ("аpple" with a Cyrillic "а") would show one server and lead to another.
bool readsAsWritten(const QString& name)
{
    using Scripts = QSet<QChar::Script>;
    static const QList<Scripts> togetherWithHan{
        {QChar::Script_Latin, QChar::Script_Han, QChar::Script_Hiragana, QChar::Script_Katakana},
        {QChar::Script_Latin, QChar::Script_Han, QChar::Script_Bopomofo},
        {QChar::Script_Latin, QChar::Script_Han, QChar::Script_Hangul},
    };
    // The width forms of letters, digits and full stops stand for the plain ones, as they do in the ASCII form.
    const QString plain = name.normalized(QString::NormalizationForm_KC);
    if (plain.isEmpty() || !plain.front().isLetterOrNumber())
        return false;
    static const QRegularExpression stops(QStringLiteral(R"([.\x{3002}])"));
    for (const QString& label : plain.split(stops)) {
        Scripts scripts;
        for (const char32_t character : label.toUcs4()) {
            if (character != '-' && !QChar::isLetter(character) && !QChar::isMark(character) &&
                QChar::category(character) != QChar::Number_DecimalDigit)
                return false;
            if (const QChar::Script script = QChar::script(character);
                script != QChar::Script_Common && script != QChar::Script_Inherited)
                scripts.insert(script);
        }
        if (scripts.size() > 1 &&
            std::ranges::none_of(togetherWithHan, [&](const Scripts& allowed) { return allowed.contains(scripts); }))
            return false;
    }
    return true;
}

/// A name written in its own script ("学校.example") stands for its ASCII form, which is what the resolver is asked
/// for; it is kept as written, as the URL and the resolver take it so.
std::optional<HostAndPort> internationalName(const QString& text)
{
    const qsizetype colon = text.lastIndexOf(':');
    const QString name = colon < 0 ? text : text.left(colon);
    if (std::ranges::all_of(name, [](QChar character) { return character.unicode() < 0x80; }))
        return {};
    const QByteArray ascii = QUrl::toAce(name);
    if (ascii.isEmpty() || !readsAsWritten(name))
        return {};
    auto parsed = HostAndPort::parse(QString::fromLatin1(ascii) + (colon < 0 ? QString() : text.mid(colon)));
    if (!parsed || parsed->host.startsWith('['))
        return {};
    parsed->host = name;
    return parsed;
}

/// Whether the name can stand as an address's host. The form above lets through what an address refuses, such as an
/// empty label ("a..b"), one that begins or ends with "-" or one longer than 63 characters, and every request to such
/// a host would fail before it leaves this computer. A host on its own may also be the literal of a future IP version,
/// "v", hexadecimal digits, a dot and nearly anything ("va..b"), which an address holds only in brackets: so the name
/// is tried in an address as well.
bool isHostName(const QString& name)
{
    QUrl host;
    host.setHost(name, QUrl::StrictMode);
    const QUrl address("http://" + name + '/', QUrl::StrictMode);
    return host.isValid() && !host.host().isEmpty() && address.isValid() && !address.host().isEmpty();
}

/// Whether an address can hold the IPv6 address in brackets. The interface's name or number after "%" stands in
/// the address as it is written, where "%" and two hexadecimal digits read as an escape: "%eth0" and "%2" stay,
/// "%12" and "%edh0" break the address.
bool isInAddress(const QString& bracketed)
{
    const QUrl address("http://" + bracketed + '/');
    return address.isValid() && !address.host().isEmpty();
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
    if (match.hasCaptured(2) ? QHostAddress(match.captured(2)).protocol() != QAbstractSocket::IPv6Protocol ||
                                   !isInAddress(match.captured(1))
                             : !isHostName(match.captured(1)))
        return {};
    if (!match.hasCaptured(3))
        return HostAndPort{match.captured(1), {}};
    const int port = match.captured(3).toInt();
    if (port < 1 || port > 0xFFFF)
        return {};
    return HostAndPort{match.captured(1), quint16(port)};
}

} // namespace mirvala
