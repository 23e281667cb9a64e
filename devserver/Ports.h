// Where the local servers listen, all on the loopback address.
#pragma once

#include <QtGlobal>

class QHostAddress;
class QTcpServer;

namespace mirvala {

inline constexpr char LOOPBACK[] = "127.0.0.1";

struct Ports {
    quint16 portal = 8080;
    quint16 conference = 3428;
    quint16 media = 3035;
    quint16 documents = 8081;

    /// Lets the system choose free ones.
    static Ports any() { return {0, 0, 0, 0}; }
};

/// Listens on `port`; where that is 0, on a free port below the range from which the system gives outgoing links
/// theirs. A server that stops and listens again on its port would otherwise now and then find it taken by a link
/// that some other program opened meanwhile. A port chosen so stays claimed for as long as `listener` lives, even
/// while it does not listen, and no server of any program that chooses its port here takes a claimed one.
bool listenOn(QTcpServer& listener, const QHostAddress& address, quint16 port);

/// Whether some server that chose `port` through `listenOn` still claims it.
bool portClaimed(quint16 port);

/// The lowest port that the system gives an outgoing link.
int lowestOutgoingPort();

} // namespace mirvala
