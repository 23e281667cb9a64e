// The stand-in for the conference server. Any conference id names a conference, which begins with its first join.
#pragma once

#include "devserver/conference/HostedConference.h"

#include <QTcpServer>

namespace mirvala {

class ConferenceServer : public QObject {
public:
    explicit ConferenceServer(QObject* parent = nullptr);
    ~ConferenceServer() override;

    /// Port 0 takes a free port.
    bool listen(quint16 port = 0);
    /// Still known after stop().
    quint16 port() const { return m_port; }

    /// Cuts every link and forgets all rows, as a crash would. Capacities and names stay.
    void stop();
    /// Stops if need be, and listens where it did before.
    bool restart();

    /// Where a class's capacity and name are set and its members and rows can be looked at.
    HostedConference& conference(const QString& conferenceId);

private:
    void accept();
    void receive(ConferenceLink& link, const RCSendDataPdu& envelope);
    HostedConference& conference(qint32 id);

    QTcpServer m_listener;
    quint16 m_port = 0;
    std::map<qint32, HostedConference> m_conferences;
};

} // namespace mirvala
