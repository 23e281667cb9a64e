/*
 * Accepts clients on the loopback address, wraps each socket in a ConferenceLink and routes its
 * envelopes to a HostedConference. A connect request joins the link to the conference that the
 * envelope names; from then on the link's own conferenceId decides, whatever later envelopes say.
 * Conferences are made at first mention and stay in the map when the server stops.
 */
#include "devserver/conference/ConferenceServer.h"

#include "devserver/Ports.h"
#include "devserver/conference/ConferenceLink.h"
#include "protocol/pdu/RCPduPackage.h"

#include <QNetworkProxy>

namespace mirvala {

ConferenceServer::ConferenceServer(QObject* parent) : QObject(parent)
{
    m_listener.setProxy(QNetworkProxy::NoProxy);
    connect(&m_listener, &QTcpServer::newConnection, this, &ConferenceServer::accept);
}

ConferenceServer::~ConferenceServer()
{
    stop();
}

bool ConferenceServer::listen(quint16 port)
{
    if (!listenOn(m_listener, QHostAddress::LocalHost, port))
        return false;
    m_port = m_listener.serverPort();
    return true;
}

void ConferenceServer::stop()
{
    m_listener.close();
    for (auto& [id, conference] : m_conferences)
        conference.reset();
    // close() emits closed() at once, so leave() runs here, on conferences that have already been
    // reset.
    for (ConferenceLink* link : findChildren<ConferenceLink*>(Qt::FindDirectChildrenOnly))
        link->close();
}

bool ConferenceServer::restart()
{
    stop();
    return listen(m_port);
}

HostedConference& ConferenceServer::conference(const QString& conferenceId)
{
    return conference(RCPduPackage::conference_number(conferenceId));
}

HostedConference& ConferenceServer::conference(qint32 id)
{
    return m_conferences.try_emplace(id, id).first->second;
}

void ConferenceServer::accept()
{
    while (QTcpSocket* socket = m_listener.nextPendingConnection()) {
        auto* link = new ConferenceLink(socket, this);
        link->onEnvelope = [this, link](const RCSendDataPdu& envelope) { receive(*link, envelope); };
        connect(link, &ConferenceLink::closed, this, [this, link] {
            if (link->conferenceId)
                conference(*link->conferenceId).leave(*link);
            // The signal comes from inside the link's own close(), so the deletion has to wait
            // until that has returned.
            link->deleteLater();
        });
    }
}

void ConferenceServer::receive(ConferenceLink& link, const RCSendDataPdu& envelope)
{
    if (envelope.type == RCPDU_CONNECT_PROVIDER_REQUEST) {
        if (!link.conferenceId)
            conference(envelope.confId).join(link);
    } else if (link.conferenceId) {
        conference(*link.conferenceId).handle(link, envelope);
    }
}

} // namespace mirvala
