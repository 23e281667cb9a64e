#include "runtime/LoopbackOwner.h"

#include <QFile>

#include <unistd.h>

namespace mirvala {
namespace {

constexpr int ESTABLISHED = 1;
/// A table of some thousand connections; a system with far more is not read to its end.
constexpr qint64 MAX_TABLE = 16 << 20;

std::optional<uid_t> pretendedUser;
std::optional<std::pair<uid_t, uid_t>> pretendedLoginUsers;

/// The users that people log in as: "UID_MIN" to "UID_MAX" of the system's login settings. Everyone else, root
/// included, is an account that only the system or an administrator runs programs as.
std::pair<uid_t, uid_t> loginUsers()
{
    if (pretendedLoginUsers)
        return *pretendedLoginUsers;
    std::pair<uid_t, uid_t> range{1000, 60000};
    QFile file("/etc/login.defs");
    if (!file.open(QIODevice::ReadOnly))
        return range;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine(4096).simplified().split(' ');
        bool ok = false;
        const uint value = fields.size() >= 2 ? fields[1].toUInt(&ok) : 0;
        if (ok && fields[0] == "UID_MIN")
            range.first = uid_t(value);
        else if (ok && fields[0] == "UID_MAX")
            range.second = uid_t(value);
    }
    return range;
}

/// The port of an address as the system's tables write it: "0100007F:1F90".
std::optional<quint16> portOf(const QByteArray& address)
{
    const qsizetype colon = address.lastIndexOf(':');
    bool ok = false;
    const uint port = address.mid(colon + 1).toUInt(&ok, 16);
    return colon > 0 && ok && port <= 0xFFFF ? std::optional(quint16(port)) : std::nullopt;
}

std::optional<uid_t> ownerIn(const QString& table, quint16 localPort, quint16 peerPort)
{
    QFile file(table);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.read(MAX_TABLE).split('\n');
    // Each row: number, local address, remote address, state, queues, timer, retransmits, uid, ...
    for (const QByteArray& line : lines.mid(1)) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 8)
            continue;
        bool ok = false;
        // The far end's row is the one whose own port is our peer's and whose remote port is ours.
        if (portOf(fields[1]) != peerPort || portOf(fields[2]) != localPort ||
            fields[3].toInt(&ok, 16) != ESTABLISHED || !ok)
            continue;
        const uint user = fields[7].toUInt(&ok);
        if (ok)
            return uid_t(user);
    }
    return std::nullopt;
}

} // namespace

std::optional<uid_t> loopbackPeerUser(quint16 localPort, quint16 peerPort)
{
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"})
        if (const auto user = ownerIn(table, localPort, peerPort))
            return user;
    return std::nullopt;
}

bool isOwnLoopbackPeer(quint16 localPort, quint16 peerPort)
{
    const std::optional<uid_t> user = loopbackPeerUser(localPort, peerPort);
    if (!user || *user == pretendedUser.value_or(geteuid()))
        return true;
    // A plug-in or screen server that the system starts, or an administrator under an account of its own, serves
    // whoever uses the computer; only another person's program would hand over that person's screen or files.
    const auto [first, last] = loginUsers();
    return *user < first || *user > last;
}

void pretendToRunAs(std::optional<uid_t> user)
{
    pretendedUser = user;
}

void pretendLoginUsers(std::optional<std::pair<uid_t, uid_t>> range)
{
    pretendedLoginUsers = range;
}

} // namespace mirvala
