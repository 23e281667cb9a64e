#include "runtime/LoopbackOwner.h"

#include <QFile>

#include <unistd.h>

namespace mirvala {
namespace {

constexpr int ESTABLISHED = 1;
/// A table of some thousand connections; a system with far more is not read to its end.
constexpr qint64 MAX_TABLE = 16 << 20;

std::optional<uid_t> pretendedUser;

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
    return !user || *user == pretendedUser.value_or(geteuid());
}

void pretendToRunAs(std::optional<uid_t> user)
{
    pretendedUser = user;
}

} // namespace mirvala
