/*
 * Takes uploads over HTTP, has each one converted and answers with the address of the stored
 * result. The answer waits for the Conversion, which is kept under a key of meeting and tab so
 * that readProgress() can find or cancel it meanwhile. publish() and serve() both build the file's
 * place with storedPath(), so an address leads back to the file it was made for. While hold() is
 * on, finished answers queue up instead of going out.
 */
#include "devserver/documents/DocumentUploads.h"

#include "devserver/FileNames.h"
#include "devserver/documents/Conversion.h"
#include "foundation/Base64.h"
#include "runtime/SavedFile.h"
#include "runtime/Xml.h"

#include <QUuid>

namespace mirvala {
namespace {

const QString CONVERTED_PATH = "/DocSharing/converted/";
/// So that its Base64 fits a file's name.
constexpr int LONGEST_NAME = 48;

QString storedPath(const QString& folder, const QString& fileName)
{
    return "converted/" + safeFileName(folder) + '/' + safeFileName(fileName);
}

HttpReply refusal(int flag)
{
    XmlElement reply{"result"};
    reply.add("flag", QString::number(flag));
    return HttpReply::xml(reply.toString());
}

HttpReply acceptance(const QString& address, const QString& name, const Conversion::Result& result)
{
    XmlElement reply{"result"};
    reply.add("flag", "0");
    reply.add("filepath", address);
    reply.add("filetype", result.fileType);
    reply.add("fileName", name);
    reply.add("imgList").add("imgSize", QString::number(result.pageCount));
    return HttpReply::xml(reply.toString());
}

} // namespace

DocumentUploads::DocumentUploads(HttpServer& http, const QDir& folder) : m_http(http), m_folder(folder)
{
    http.routeDeferred("/DocSharing/fileupload", std::bind_front(&DocumentUploads::upload, this));
    http.route("/DocSharing/readprogress", std::bind_front(&DocumentUploads::readProgress, this));
    http.route(CONVERTED_PATH, std::bind_front(&DocumentUploads::serve, this));
}

void DocumentUploads::upload(const HttpRequest& request, const HttpServer::Respond& respond)
{
    if (!request.file)
        return respond({400});
    // Applies to one upload and is then reset; a request without a file does not use it up.
    if (const int flag = std::exchange(m_nextFlag, 0))
        return respond(refusal(flag));

    // Meeting 12 and tab 2048 give "12_2048", which clients must send as the key when they ask for
    // progress.
    const QString key = request.field("meetingid") + '_' + request.field("tabid");
    const QString name = request.file->name;
    auto* conversion = new Conversion(this);
    // Entered before start(), which may call back at once: the answer would otherwise find nothing
    // to remove, and the entry would outlive its conversion.
    m_conversions[key] = conversion;

    // Captures copies, since it usually runs after upload() has returned.
    const auto answer = [this, key, name, respond, conversion](const Conversion::Result& result) {
        const QString address = result.flag ? "" : publish(name, result.content);
        if (result.flag)
            respond(refusal(result.flag));
        else
            respond(address.isEmpty() ? HttpReply{500} : acceptance(address, name, result));
        // A newer upload for the same tab may have taken over the key, and its entry has to stay.
        if (m_conversions.value(key) == conversion)
            m_conversions.remove(key);
        // Not deleted directly, because this runs inside the conversion's own finish().
        conversion->deleteLater();
    };
    conversion->start(name, request.file->content, request.field("convertTools") == "pptflash",
                      [this, answer](const Conversion::Result& result) {
                          // bind_front() copies the result, which a held answer needs after the
                          // original is gone.
                          m_holds ? m_heldAnswers.append(std::bind_front(answer, result)) : answer(result);
                      });
}

void DocumentUploads::hold(bool holds)
{
    m_holds = holds;
    // Tested again before each answer, in case one of them turns holding on again.
    while (!m_holds && !m_heldAnswers.isEmpty())
        m_heldAnswers.takeFirst()();
}

QString DocumentUploads::publish(const QString& name, const QByteArray& content, const QString& given)
{
    const QString folder = given.isEmpty() ? QUuid::createUuid().toString(QUuid::Id128) : given;
    // Keeps the end of a long name; 48 bytes make 64 characters of Base64.
    const QString fileName = Base64::base64_url_encode(name.right(LONGEST_NAME)) + ".swf";
    const QString stored = storedPath(folder, fileName);
    m_folder.mkpath(QFileInfo(stored).path());
    const QString path = m_folder.filePath(stored);
    // saveWhole() returns something true on failure; the empty address then becomes a 500 in
    // upload().
    if (saveWhole(path, content))
        return {};
    return m_http.url(CONVERTED_PATH + folder + '/' + fileName).toString();
}

HttpReply DocumentUploads::readProgress(const HttpRequest& request)
{
    Conversion* conversion = m_conversions.value(request.field("key"));
    // Stays at -1 for an unknown or finished key, and for a cancelled one. Cancelling also answers
    // the waiting upload with ConverterFailed. While answers are held, the share stops at 0.5, so
    // that no client sees a finished conversion without its answer.
    double share = -1;
    if (conversion && request.field("quit") == "true")
        conversion->cancel();
    else if (conversion)
        share = m_holds ? std::min(conversion->share(), 0.5) : conversion->share();

    // Clients look for "p" right behind the brace. The address is not known before the answer.
    return HttpReply::json(R"({"p":)" + toText(share).toUtf8() + R"(,"l":""})");
}

HttpReply DocumentUploads::serve(const HttpRequest& request) const
{
    // What follows the prefix is split at its first slash into folder and file name, as publish()
    // joined them.
    const QString path = request.path.mid(CONVERTED_PATH.size());
    return HttpReply::file(m_folder.filePath(storedPath(path.section('/', 0, 0), path.section('/', 1))));
}

} // namespace mirvala
