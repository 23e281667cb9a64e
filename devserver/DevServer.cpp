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
    : m_ports(wanted), m_launchFolder(dataFolder + "/launch"), m_media(dataFolder + "/recordings"),
      m_documents(dataFolder + "/documents")
{
    for (const PortalClass& listed : m_portal.classes())
        m_conferences.conference(listed.number).name = listed.name;

    start(m_portal.http(), m_ports.portal, "portal");
    start(m_conferences, m_ports.conference, "conference server");
    start(m_media, m_ports.media, "media server");
    start(m_documents.http(), m_ports.documents, "document server");
    m_portal.writeLaunchFiles(m_launchFolder);
}

void DevServer::startPlugins(quint16 mediaPort, quint16 capturePort, quint16 recordPort)
{
    start(m_mediaPlugin, mediaPort, "media plug-in");
    start(m_capturePlugin, capturePort, "capture plug-in");
    start(m_recordPlugin, recordPort, "recording plug-in");
}

} // namespace mirvala
