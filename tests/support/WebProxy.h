// A web proxy on the loopback address, which notes what it is asked.
#pragma once

#include <QStringList>
#include <QTcpServer>

namespace mirvala::test {

class WebProxy {
public:
    enum Answer { ANSWERS_ITSELF, ANSWERS_NOTHING };

    /// ANSWERS_ITSELF answers each request with the body "proxied"; ANSWERS_NOTHING closes the link once asked.
    explicit WebProxy(Answer answer = ANSWERS_ITSELF);

    /// As `http_proxy` names it.
    QByteArray address() const;

    /// The first line of each request, such as "GET http://host:80/a HTTP/1.1".
    QStringList asked;

private:
    QTcpServer m_listener;
};

} // namespace mirvala::test
