#include "devserver/Ports.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>

namespace mirvala {

int lowestOutgoingPort()
{
    constexpr int USUAL = 32768;
    QFile range("/proc/sys/net/ipv4/ip_local_port_range");
    if (!range.open(QIODevice::ReadOnly))
        return USUAL;
    bool isNumber = false;
    const int lowest = QString::fromLatin1(range.readAll()).simplified().section(' ', 0, 0).toInt(&isNumber);
    return isNumber ? lowest : USUAL;
}

bool listenOn(QTcpServer& listener, const QHostAddress& address, quint16 port)
{
    if (port != 0)
        return listener.listen(address, port);
    // Ports of the range are picked at random, as the system picks its own: two servers of programs that start at
    // the same moment rarely meet.
    constexpr int TRIES = 20;
    constexpr int WIDTH = 22000;
    const int end = lowestOutgoingPort();
    const int start = std::max(1024, end - WIDTH);
    for (int tried = 0; end - start >= 1000 && tried < TRIES; ++tried) {
        if (listener.listen(address, quint16(QRandomGenerator::global()->bounded(start, end))))
            return true;
    }
    return listener.listen(address, 0);
}

} // namespace mirvala
