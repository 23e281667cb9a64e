/*
 * Gives tests addresses that never answer and names that lead where the test wants. The listener
 * fills its own queue with connections that it never accepts, and the names are served by a lookup
 * handed to Dialer, which the destructor takes back.
 */
#include "support/SilentAddresses.h"

#include "support/Testing.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mirvala::test {

SilentListener::SilentListener(const char* address, quint16 port)
{
    sockaddr_in where{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {}, .sin_zero = {}};
    inet_pton(AF_INET, address, &where.sin_addr);
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const bool listening =
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 && ::listen(m_listener, 0) == 0;
    if (!listening)
        throw std::runtime_error("cannot listen on " + std::string(address) + ':' + std::to_string(port));
    // Linux queues one connection even with a backlog of 0, so three are enough to fill it. They
    // do not block, since those beyond the queue would hold up the constructor.
    for (int& filler : m_fillers) {
        filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(filler, reinterpret_cast<sockaddr*>(&where), sizeof where);
    }
    // Leaves the handshakes time to fill the queue.
    settle(50ms);
}

SilentListener::~SilentListener()
{
    for (const int filler : m_fillers)
        ::close(filler);
    ::close(m_listener);
}

Names::Names(QHash<QString, QList<QHostAddress>> known)
{
    Dialer::setNameLookup([known](const QString& name) -> std::optional<QList<QHostAddress>> {
        if (const auto found = known.find(name); found != known.end())
            return *found;
        // Tells an unlisted name from a listed one that has no addresses.
        return std::nullopt;
    });
}

Names::~Names()
{
    Dialer::setNameLookup({});
}

} // namespace mirvala::test
