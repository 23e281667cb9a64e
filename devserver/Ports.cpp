#include "devserver/Ports.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>

#include <memory>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#endif

namespace mirvala {
namespace {

/// Holds a name in the system's abstract socket namespace, which only one socket can hold at a time and which goes
/// with its process, so that a port stays claimed however its owner ends.
class PortClaim : public QObject {
public:
    explicit PortClaim(quint16 port)
    {
#ifdef Q_OS_LINUX
        m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_socket < 0)
            return;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = "mirvala-port-" + QByteArray::number(port);
        std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
        if (::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
            ::close(m_socket);
            m_socket = -1;
        }
#else
        Q_UNUSED(port)
#endif
    }
    ~PortClaim() override
    {
#ifdef Q_OS_LINUX
        if (m_socket >= 0)
            ::close(m_socket);
#endif
    }
    Q_DISABLE_COPY_MOVE(PortClaim)

    bool held() const
    {
#ifdef Q_OS_LINUX
        return m_socket >= 0;
#else
        return true;
#endif
    }

private:
    int m_socket = -1;
};

} // namespace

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
    // A port chosen anew frees the one chosen before.
    const QObjectList children = listener.children();
    for (QObject* child : children)
        delete dynamic_cast<PortClaim*>(child);
    // Ports of the range are picked at random, as the system picks its own: two servers of programs that start at
    // the same moment rarely meet, and one whose server is down keeps its port from the others by its claim.
    constexpr int TRIES = 20;
    constexpr int WIDTH = 22000;
    const int end = lowestOutgoingPort();
    const int start = std::max(1024, end - WIDTH);
    for (int tried = 0; end - start >= 1000 && tried < TRIES; ++tried) {
        const auto candidate = quint16(QRandomGenerator::global()->bounded(start, end));
        auto claim = std::make_unique<PortClaim>(candidate);
        if (claim->held() && listener.listen(address, candidate)) {
            claim.release()->setParent(&listener);
            return true;
        }
    }
    return listener.listen(address, 0);
}

bool portClaimed(quint16 port)
{
    return !PortClaim(port).held();
}

} // namespace mirvala
