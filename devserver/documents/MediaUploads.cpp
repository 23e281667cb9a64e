/*
 * Saves a file sent as a multipart form under a freshly made key, and answers with the address
 * from which serve() hands it out again.
 */
#include "devserver/documents/MediaUploads.h"

#include "devserver/FileNames.h"
#include "runtime/SavedFile.h"

#include <QUuid>

namespace mirvala {
namespace {

const QString SERVED_BELOW = "/DocSharing/media/";

} // namespace

MediaUploads::MediaUploads(HttpServer& http, const QDir& folder) : m_http(http), m_folder(folder.filePath("media"))
{
    http.route("/DocSharing/mediaupload", std::bind_front(&MediaUploads::store, this));
    http.route(SERVED_BELOW, std::bind_front(&MediaUploads::serve, this));
}

HttpReply MediaUploads::store(const HttpRequest& request)
{
    const QString name = request.field("filename");
    // A size that is missing or not a number reads as 0, so it passes only with an empty file.
    if (!request.file || name.isEmpty() || request.field("size").toLongLong() != request.file->content.size())
        return {400};

    const QString key = QUuid::createUuid().toString(QUuid::Id128);
    m_folder.mkpath(".");
    if (saveWhole(m_folder.filePath(key), request.file->content))
        return {500};
    return {200, m_http.url(SERVED_BELOW + key + '/').toEncoded() + safeFileName(name).toLatin1()};
}

HttpReply MediaUploads::serve(const HttpRequest& request) const
{
    // Of "ab12/clip.mp4" below the route only "ab12" is used; the name behind it is there for the
    // client.
    const QString key = request.path.mid(SERVED_BELOW.size()).section('/', 0, 0);
    return HttpReply::file(m_folder.filePath(safeFileName(key)));
}

} // namespace mirvala
