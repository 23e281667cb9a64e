// All the local stand-ins together: the program mirvala-devserver, and an object inside the tests.
#pragma once

#include "devserver/Ports.h"
#include "devserver/conference/ConferenceServer.h"
#include "devserver/documents/DocumentServer.h"
#include "devserver/media/MediaServer.h"
#include "devserver/plugins/CapturePlugin.h"
#include "devserver/plugins/MediaPlugin.h"
#include "devserver/plugins/RecordPlugin.h"
#include "devserver/portal/Portal.h"

namespace mirvala {

class DevServer {
public:
    /// Starts listening; throws std::runtime_error when a port is taken.
    DevServer(const QString& dataFolder, const Ports& wanted);

    /// Where the launch files of the desktop classrooms lie, one for each edition, role and language.
    QString launchFolder() const { return m_launchFolder; }

    const Ports& ports() const { return m_ports; }
    Portal& portal() { return m_portal; }
    ConferenceServer& conferences() { return m_conferences; }
    MediaServer& media() { return m_media; }
    DocumentServer& documents() { return m_documents; }

    /// The plug-in programs run only on request, because most desktops have none. Throws as the constructor does.
    void startPlugins(quint16 mediaPort, quint16 capturePort, quint16 recordPort);
    MediaPlugin& mediaPlugin() { return m_mediaPlugin; }
    CapturePlugin& capturePlugin() { return m_capturePlugin; }
    RecordPlugin& recordPlugin() { return m_recordPlugin; }

private:
    Ports m_ports;
    QString m_launchFolder;
    Portal m_portal{m_ports};
    ConferenceServer m_conferences;
    MediaServer m_media;
    DocumentServer m_documents;
    MediaPlugin m_mediaPlugin;
    CapturePlugin m_capturePlugin;
    RecordPlugin m_recordPlugin;
};

} // namespace mirvala
