// Who runs the program at the other end of a connection to this computer.
//
// Plug-ins and capture programs listen on fixed ports of the loopback address, and on a computer that several people
// use at once, such as a terminal server in a school's computer room, the port may be held by another user's program:
// that of the first user to start one. Connected to it, the class would share that user's screen or files.
#pragma once

#include <QByteArray>

#include <optional>

#include <sys/types.h>

namespace mirvala {

/// The user whose program holds the far end of the established TCP connection from `localPort` to `peerPort` on
/// this computer; nothing when the system does not tell.
std::optional<uid_t> loopbackPeerUser(quint16 localPort, quint16 peerPort);

/// The same, read from one of the system's tables of TCP connections, as "/proc/net/tcp" writes it.
std::optional<uid_t> loopbackPeerUserIn(const QByteArray& table, quint16 localPort, quint16 peerPort);

/// False only when the far end is known to belong to another person who logs in to this computer: a program that runs
/// as this program's user, as root, as another account of the system's own or as nobody counts as this user's.
bool isOwnLoopbackPeer(quint16 localPort, quint16 peerPort);

/// The user that this program takes itself to run as, for a test; nothing gives back the real one.
void pretendToRunAs(std::optional<uid_t> user);

/// The first user that this program takes for a person who logs in, for a test; nothing gives back the system's.
void pretendFirstLoginUser(std::optional<uid_t> user);

} // namespace mirvala
