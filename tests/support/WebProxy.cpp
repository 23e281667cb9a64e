/*
 * Listens on a loopback port that the system picks, notes the first line of a request, then sends
 * a fixed reply or aborts the link.
 */
#include "support/WebProxy.h"

#include <QTcpSocket>

#include <gtest/gtest.h>

namespace mirvala::test {

WebProxy::WebProxy(Answer answer)
{
    EXPECT_TRUE(m_listener.listen(QHostAddress::LocalHost));
    QObject::connect(&m_listener, &QTcpServer::newConnection, [this, answer] {
        QTcpSocket* link = m_listener.nextPendingConnection();
        QObject::connect(link, &QTcpSocket::readyRead, link, [this, link, answer] {
            // A partial line stays in the socket's buffer until a later readyRead completes it.
            if (!link->canReadLine())
                return;
            asked << QString::fromLatin1(link->readLine()).trimmed();
            if (answer == ANSWERS_NOTHING) {
                link->abort();
                return;
            }
            // Content-Length must match the body: "proxied" has 7 bytes.
            link->write("HTTP/1.1 200 OK\r\nContent-Length: 7\r\nConnection: close\r\n\r\nproxied");
            link->disconnectFromHost();
        });
    });
}

QByteArray WebProxy::address() const
{
    return "http://127.0.0.1:" + QByteArray::number(m_listener.serverPort());
}

} // namespace mirvala::test
