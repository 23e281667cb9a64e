#include "runtime/LoopbackOwner.h"

#include <QFile>

#include <map>

#include <unistd.h>

namespace mirvala {
namespace {

constexpr int ESTABLISHED = 1;
constexpr int LISTENING = 10;
/// A table of some thousand connections; a system with far more is not read to its end.
constexpr qint64 MAX_TABLE = 16 << 20;

std::optional<uid_t> pretendedUser;
std::optional<uid_t> pretendedFirstLoginUser;
/// The account that no person logs in as, which the system gives to programs that should own nothing.
constexpr uid_t NOBODY = 65534;

/// The first user that people log in as: "UID_MIN" of the system's login settings. The users below it, root
/// included, are accounts that only the system or an administrator runs programs as. Those above the local range
/// that the settings name may be people too, such as the users of a school's directory.
uid_t firstLoginUser()
{
    if (pretendedFirstLoginUser)
        return *pretendedFirstLoginUser;
    uid_t first = 1000;
    QFile file("/etc/login.defs");
    if (!file.open(QIODevice::ReadOnly))
        return first;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine(4096).simplified().split(' ');
        bool ok = false;
        const uint value = fields.size() >= 2 && fields[0] == "UID_MIN" ? fields[1].toUInt(&ok) : 0;
        if (ok)
            first = uid_t(value);
    }
    return first;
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
    return loopbackPeerUserIn(file.read(MAX_TABLE), localPort, peerPort);
}

} // namespace

std::optional<uid_t> loopbackPeerUserIn(const QByteArray& table, quint16 localPort, quint16 peerPort)
{
    std::optional<uid_t> farEnd;
    bool farEndAccepted = false;
    QByteArray farEndAddress;
    std::map<QByteArray, uid_t> listeners;
    // Each row: number, local address, remote address, state, queues, timer, retransmits, uid, timeout, inode, ...
    for (const QByteArray& line : table.split('\n').mid(1)) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 10)
            continue;
        bool ok = false;
        const int state = fields[3].toInt(&ok, 16);
        if (!ok || portOf(fields[1]) != peerPort)
            continue;
        const uint user = fields[7].toUInt(&ok);
        if (!ok)
            continue;
        if (state == LISTENING) {
            listeners[fields[1].left(fields[1].lastIndexOf(':'))] = uid_t(user);
        } else if (state == ESTABLISHED && !farEnd && portOf(fields[2]) == localPort) {
            // The far end's row is the one whose own port is our peer's and whose remote port is ours.
            farEnd = uid_t(user);
            farEndAccepted = fields[9] != "0";
            farEndAddress = fields[1].left(fields[1].lastIndexOf(':'));
        }
    }
    if (!farEnd || farEndAccepted)
        return farEnd;
    // A connection that its server has not yet accepted belongs to no program, and some systems show it as root's:
    // the program that listens for it is the one that will take it.
    for (const QByteArray& address : {farEndAddress, QByteArray(farEndAddress.size(), '0')})
        if (const auto listener = listeners.find(address); listener != listeners.end())
            return listener->second;
    return farEnd;
}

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
    return *user < firstLoginUser() || *user == NOBODY;
}

void pretendToRunAs(std::optional<uid_t> user)
{
    pretendedUser = user;
}

void pretendFirstLoginUser(std::optional<uid_t> user)
{
    pretendedFirstLoginUser = user;
}

} // namespace mirvala
