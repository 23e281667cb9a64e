#include "devserver/DevServer.h"

namespace mirvala {
namespace {

/// Every server has `bool listen(quint16)` and `quint16 port()`.
template <class Server>
void start(Server& server, quint16& port, const std::string& name)
{
    if (!server.listen(port))
        throw std::runtime_error("the " + name + " cannot listen on port " + std::to_string(port));
    port = server.port();
}

} // namespace

DevServer::DevServer(const QString& dataFolder, const Ports& wanted)
    : m_ports(wanted), m_documents(dataFolder + "/documents")
{
    start(m_portal.http(), m_ports.portal, "portal");
    start(m_documents.http(), m_ports.documents, "document server");
}

} // namespace mirvala
