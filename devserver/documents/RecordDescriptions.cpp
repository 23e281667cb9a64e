#include "devserver/documents/RecordDescriptions.h"

#include "devserver/FileNames.h"
#include "runtime/SavedFile.h"
#include "runtime/Xml.h"

#include <QFile>

namespace mirvala {
namespace {

const QString DATA_PATH = "/DocSharing/data/";
const QByteArray CONTENT_START = "<content>";
const QByteArray CONTENT_END = "</content>";

/// The actions as they were written, so that the drawings inside them stay the same to the byte.
QByteArray actionsOf(const QByteArray& description)
{
    const qsizetype start = description.indexOf(CONTENT_START);
    const qsizetype end = description.lastIndexOf(CONTENT_END);
    if (start < 0 || end < start)
        return {};
    return description.first(end).sliced(start + CONTENT_START.size());
}

QString relativePath(const QString& folder, const QString& fileName)
{
    return "data/" + safeFileName(folder) + '/' + safeFileName(fileName);
}

} // namespace

RecordDescriptions::RecordDescriptions(HttpServer& http, const QDir& folder) : m_folder(folder)
{
    http.route("/DocSharing/xmlStream", std::bind_front(&RecordDescriptions::append, this));
    http.route(DATA_PATH, std::bind_front(&RecordDescriptions::serve, this));
}

HttpReply RecordDescriptions::append(const HttpRequest& request) const
{
    const auto posted = XmlElement::parse(request.body);
    const QString fileName = posted ? posted->value("fileName") : "";
    const qsizetype content = request.body.indexOf(CONTENT_START);
    if (fileName.isEmpty() || content < 0)
        return {400};

    const QString stored = relativePath(fileName.section('_', 0, 0), fileName);
    m_folder.mkpath(QFileInfo(stored).path());
    const QString path = m_folder.filePath(stored);

    // The newest head wins, for only it knows when the recording ended.
    QByteArray whole = request.body;
    if (QFile earlier(path); earlier.open(QIODevice::ReadOnly))
        whole.insert(content + CONTENT_START.size(), actionsOf(earlier.readAll()));

    // On a full disk the description stays as it was, and the client is told to send again.
    return {saveWhole(path, whole) ? 500 : 200};
}

HttpReply RecordDescriptions::serve(const HttpRequest& request) const
{
    const QString rest = request.path.sliced(DATA_PATH.size());
    return HttpReply::file(m_folder.filePath(relativePath(rest.section('/', 0, 0), rest.section('/', 1))));
}

} // namespace mirvala
