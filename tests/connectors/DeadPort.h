// A port of the loopback address that refuses every connection and that no other test can take meanwhile.
#pragma once

#include <QTcpSocket>

namespace mirvala::test {

class DeadPort {
public:
    DeadPort() { m_holder.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress); }

    quint16 port() const { return m_port.value_or(m_holder.localPort()); }

    /// Frees the port for a server of this test.
    quint16 release()
    {
        m_port = port();
        m_holder.close();
        return *m_port;
    }

private:
    QTcpSocket m_holder;
    std::optional<quint16> m_port;
};

} // namespace mirvala::test
