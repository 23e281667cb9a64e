#include "devserver/documents/DocumentServer.h"

#include "devserver/FileNames.h"

namespace mirvala {

DocumentServer::DocumentServer(const QString& folder) : m_folder(folder)
{
    m_http.route("/DocSharing/logUpload", std::bind_front(&DocumentServer::storeLog, this));
}

HttpReply DocumentServer::storeLog(const HttpRequest& request)
{
    const QString classFolder = "logs/" + safeFileName(request.field("meetingid"));
    m_folder.mkpath(classFolder);
    QFile file(m_folder.filePath(classFolder + '/' + safeFileName(request.field("fileName"))));
    // Unbuffered, so that a full disk fails the write here and not in the close, which nobody would hear of.
    const QByteArray lines = request.field("data").toUtf8();
    if (!file.open(QIODevice::Append | QIODevice::Unbuffered))
        return {500};
    // What did fit of a refused upload would stay as a torn line before the next one.
    const qint64 before = file.size();
    if (file.write(lines) == lines.size())
        return {200};
    file.resize(before);
    return {500};
}

} // namespace mirvala
