#include "phone/screens/ClassEntry.h"

#include "foundation/Config.h"
#include "foundation/MobileValue.h"
#include "runtime/Addresses.h"
#include "runtime/Texts.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QStringDecoder>

namespace mirvala {
namespace {

/// The field is split from the link already, so a "," or "&" that its escape stands for is only a part of the name.
/// Nothing if an escape is malformed.
OptionalText decodeUri(const QString& text)
{
    static const QRegularExpression malformed("%(?![0-9A-Fa-f]{2})");
    if (text.contains(malformed))
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(QByteArray::fromPercentEncoding(text.toUtf8()));
    return utf8.hasError() ? OptionalText() : decoded;
}

OptionalText roleOf(const OptionalText& userType)
{
    const double type = toNumber(userType.value_or(""));
    if (type == 1)
        return MobileValue::ROLE_HOST;
    if (type == 2)
        return MobileValue::ROLE_PRESENTER;
    if (type == 8)
        return MobileValue::ROLE_NORMAL;
    return {};
}

/// A portal that names itself by its IPv6 address writes the address without brackets, and its port after the last
/// ":"; it is then taken as if written in brackets, as every other address of a class is.
std::optional<HostAndPort> portalOf(const QString& text)
{
    if (const auto portal = HostAndPort::parse(text))
        return portal;
    const qsizetype colon = text.lastIndexOf(':');
    if (text.contains('[') || text.count(':') < 2)
        return {};
    const QString host = text.left(colon);
    if (QHostAddress(host).protocol() != QAbstractSocket::IPv6Protocol)
        return {};
    const auto portal = HostAndPort::parse('[' + host + ']' + text.mid(colon));
    return portal && portal->port ? portal : std::nullopt;
}

} // namespace

std::optional<ClassEntry> LaunchLink::apply(const QString& link, Name name)
{
    const qsizetype slashes = link.lastIndexOf("//");
    if (slashes < 1)
        return {};
    ClassEntry entry;
    if (link.size() == slashes + 2)
        return entry;

    const QStringList fields = link.mid(slashes + 2).split(',');
    const auto field = [&](int index) { return index < fields.size() ? OptionalText(fields[index]) : std::nullopt; };
    entry.meetingid = field(0);
    entry.loginKey = field(1);
    entry.userName = field(2) ? decodeUri(*field(2)) : std::nullopt;
    if (field(2) && !entry.userName && name == Name::DecodedOrAsItCame)
        entry.userName = field(2);
    if (field(2) && !entry.userName)
        return entry;
    entry.userId = field(3);
    entry.userType = field(4);
    entry.serverIp = field(5);
    entry.siteDomain = field(6);
    entry.userrole = roleOf(entry.userType);

    Config& state = config();
    state.onInvoke = true;
    state.userID = entry.userId;
    if (const auto portal = portalOf(entry.serverIp.value_or(""))) {
        state.portalIP = portal->host;
        state.portalPort = QString::number(portal->port.value_or(80));
        state.siteDomain = entry.siteDomain.value_or(state.siteDomain);
    }
    return entry;
}

QString LaunchLink::withoutKey(const QString& link)
{
    // A key that holds "//" shifts every field, so then only the beginning is safe to show.
    QStringList fields = link.split(',');
    if (link.lastIndexOf("//") > fields.first().size())
        return fields.first();
    if (fields.size() > 1)
        fields[1].clear();
    return fields.join(',');
}

QString describe(EntryFailure failure)
{
    switch (failure) {
    case EntryFailure::WrongKey:
        return localized("mobilePasswordWrong");
    case EntryFailure::NoSuchRoom:
        return localized("mobileMeetingNotExit");
    case EntryFailure::JoinFailed:
        break;
    }
    return localized("mobileTipJoinClassFail");
}

} // namespace mirvala
