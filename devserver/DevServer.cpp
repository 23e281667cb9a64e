#include "devserver/DevServer.h"

#include <QBuffer>
#include <QDir>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>

namespace mirvala {
namespace {

/// A lesson of twelve pages, so that the prepared list and the page bar have something to page through. The
/// server has no fonts: a page shows its number as that many dots under a band in the lesson's colour.
QByteArray lessonPages(QColor colour)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.setPen(Qt::NoPen);
    for (int page = 1; page <= 12; ++page) {
        if (page > 1)
            writer.newPage();
        const QRectF area = painter.viewport();
        painter.fillRect(area, QColor(0xF7F9FB));
        painter.fillRect(QRectF(area.left(), area.top() + area.height() * 0.2, area.width(), area.height() * 0.2),
                         colour);
        painter.setBrush(QColor(0x2C3E50));
        const qreal dot = area.width() / 30;
        for (int each = 0; each < page; ++each)
            painter.drawEllipse(QRectF(area.left() + dot * (2 + 2 * each), area.top() + area.height() * 0.6, dot, dot));
    }
    painter.end();
    return pdf;
}

/// The documents prepared for the demo class: six, so that the list has a second page.
QJsonArray preparedDocuments(DocumentUploads& uploads)
{
    QJsonArray documents;
    const QStringList titles{"Triangles", "Angles", "Circles", "Areas", "Volumes", "Review"};
    for (int index = 0; index < titles.size(); ++index) {
        const QByteArray pages = lessonPages(QColor::fromHsv(30 + 55 * index, 120, 220));
        const QString name = titles[index] + ".pdf";
        // In the same place at every start, so that the data folder does not grow by six files each time.
        const QString address = uploads.publish(name, pages, "prepared-" + titles[index].toLower());
        documents.append(QJsonObject{{"docName", name},
                                     {"absoluteDocURL", address},
                                     {"relativeDocURL", QUrl(address).path()},
                                     {"dynamicPPT", "0"},
                                     {"docSize", QString::number(pages.size())},
                                     {"docUpdate", QString("2026-12-%1 09:00:00").arg(20 + index)}});
    }
    return documents;
}

/// The servers keep their files below this folder whatever the working directory of whoever reads the paths that
/// they hand out.
QString absoluteFolder(const QString& folder)
{
    return QDir(folder).absolutePath();
}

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
    : m_ports(wanted), m_launchFolder(absoluteFolder(dataFolder) + "/launch"),
      m_media(absoluteFolder(dataFolder) + "/recordings"), m_documents(absoluteFolder(dataFolder) + "/documents")
{
    m_portal.keepRecordingsIn(absoluteFolder(dataFolder) + "/portal/recordings.json");
    for (const PortalClass& listed : m_portal.classes())
        m_conferences.conference(listed.number).name = listed.name;

    start(m_portal.http(), m_ports.portal, "portal");
    start(m_conferences, m_ports.conference, "conference server");
    start(m_media, m_ports.media, "media server");
    start(m_documents.http(), m_ports.documents, "document server");
    m_portal.setPreparedDocuments(preparedDocuments(m_documents.uploads()));
    m_portal.writeLaunchFiles(m_launchFolder);
}

void DevServer::startPlugins(quint16 mediaPort, quint16 capturePort, quint16 recordPort)
{
    start(m_mediaPlugin, mediaPort, "media plug-in");
    start(m_capturePlugin, capturePort, "capture plug-in");
    start(m_recordPlugin, recordPort, "recording plug-in");
}

} // namespace mirvala
