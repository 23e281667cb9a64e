#include "runtime/Http.h"

#include "runtime/Addresses.h"
#include "runtime/Clock.h"

#include <QCoreApplication>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace mirvala::http {
namespace {

constexpr Millis SILENCE_LIMIT = 30s;
// The document server answers an upload only when it has converted the file.
constexpr Millis UPLOAD_SILENCE_LIMIT = 10min;
constexpr qint64 MAX_BODY_SIZE = 512 << 20;

QPointer<QNetworkAccessManager>& networkManager()
{
    static QPointer<QNetworkAccessManager> manager;
    return manager;
}

QNetworkAccessManager& network()
{
    QPointer<QNetworkAccessManager>& manager = networkManager();
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

QString describeFailure(const QNetworkReply& reply, int status)
{
    if (status >= 300)
        return QString("HTTP status %1").arg(status);
    if (reply.error() == QNetworkReply::OperationCanceledError)
        return "Timed out";
    return reply.errorString().remove(reply.url().toString());
}

QHttpPart formPart(const QString& name, const QString& fileName = {})
{
    const auto quoted = [](QString text) {
        return '"' + text.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A").toUtf8() + '"';
    };
    QHttpPart part;
    QByteArray disposition = "form-data; name=" + quoted(name);
    if (!fileName.isNull())
        disposition += "; filename=" + quoted(fileName);
    part.setRawHeader("Content-Disposition", disposition);
    return part;
}

} // namespace

struct Sender {
    static Handle fail(QObject* owner, Callback done, const QString& error)
    {
        auto* request = new Request(owner, std::move(done));
        callLater(request, 0ms, [request, error] { request->finish({0, {}, error}); });
        return request;
    }

    static Handle send(QObject* owner, const QUrl& url, Callback done,
                       const std::function<QNetworkReply*(QNetworkRequest&)>& start)
    {
        if (!mayOpen(url))
            return fail(owner, std::move(done), "Not an http or https address");
        QNetworkRequest header(url);
        header.setTransferTimeout(SILENCE_LIMIT.count());
        auto* request = new Request(owner, std::move(done));
        request->watch(start(header));
        return request;
    }
};

Request::Request(QObject* owner, Callback done) : QObject(owner), m_done(std::move(done)) {}

void Request::watch(QNetworkReply* reply)
{
    m_reply = reply;
    reply->setParent(this);
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received) {
        if (received > MAX_BODY_SIZE)
            finish({0, {}, "The answer is too large"});
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        Response response{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()};
        if (reply->isOpen())
            response.body = reply->readAll();
        if (reply->error() != QNetworkReply::NoError || response.status >= 300)
            response.error = describeFailure(*reply, response.status);
        finish(response);
    });
}

void Request::onDownloadProgress(Progress progress)
{
    if (m_reply)
        connect(m_reply, &QNetworkReply::downloadProgress, this, std::move(progress));
}

// The request leaves its owner first, so that the callback may destroy the owner while the reply is still emitting.
void Request::cancel()
{
    m_done = nullptr;
    if (QNetworkReply* reply = std::exchange(m_reply, nullptr)) {
        reply->disconnect(this);
        if (reply->isRunning())
            reply->abort();
    }
    setParent(&network());
    deleteLater();
}

void Request::finish(const Response& response)
{
    const Callback done = std::move(m_done);
    cancel();
    try {
        if (done)
            done(response);
    } catch (const std::exception& error) {
        qWarning("Uncaught exception after an HTTP request: %s", error.what());
    }
}

QByteArray encodeForm(const Form& form)
{
    QByteArrayList fields;
    for (const auto& [name, value] : form)
        fields.append(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value));
    return fields.join('&');
}

Form decodeForm(const QByteArray& encoded)
{
    Form form;
    for (QByteArray field : encoded.split('&')) {
        if (field.isEmpty())
            continue;
        field.replace('+', ' ');
        const qsizetype equals = field.contains('=') ? field.indexOf('=') : field.size();
        form.append({QUrl::fromPercentEncoding(field.left(equals)), QUrl::fromPercentEncoding(field.mid(equals + 1))});
    }
    return form;
}

QUrl address(const QString& host, const QString& port, const QString& path)
{
    return QUrl("http://" + host + (port.isEmpty() ? "" : ':' + port) + path);
}

QUrl address(const QString& host, int port, const QString& path)
{
    return address(host, QString::number(port), path);
}

Handle get(QObject* owner, const QUrl& url, Callback done)
{
    return Sender::send(owner, url, std::move(done), [](QNetworkRequest& header) { return network().get(header); });
}

Handle post(QObject* owner, const QUrl& url, const Form& form, Callback done)
{
    return post(owner, url, "application/x-www-form-urlencoded", encodeForm(form), std::move(done));
}

Handle post(QObject* owner, const QUrl& url, const QByteArray& contentType, const QByteArray& body, Callback done)
{
    return Sender::send(owner, url, std::move(done), [&](QNetworkRequest& header) {
        header.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        return network().post(header, body);
    });
}

Handle upload(QObject* owner, const QUrl& url, const Upload& upload, Progress progress, Callback done)
{
    auto multiPart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : upload.fields) {
        QHttpPart part = formPart(name);
        part.setBody(value.toUtf8());
        multiPart->append(part);
    }

    QHttpPart filePart = formPart(upload.fileField, upload.fileName.isNull() ? "" : upload.fileName);
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    if (upload.path.isEmpty()) {
        filePart.setBody(upload.content);
    } else {
        auto* file = new QFile(upload.path, multiPart.get());
        if (!file->open(QIODevice::ReadOnly))
            return Sender::fail(owner, std::move(done), file->errorString());
        filePart.setBodyDevice(file);
    }
    multiPart->append(filePart);

    QNetworkReply* reply = nullptr;
    const Handle request = Sender::send(owner, url, std::move(done), [&](QNetworkRequest& header) {
        header.setTransferTimeout(UPLOAD_SILENCE_LIMIT.count());
        reply = network().post(header, multiPart.get());
        multiPart.release()->setParent(reply);
        return reply;
    });
    if (reply && progress) {
        QObject::connect(reply, &QNetworkReply::uploadProgress, request, [progress](qint64 sent, qint64 total) {
            if (total > 0)
                progress(sent, total);
        });
    }
    return request;
}

void closeNetwork()
{
    delete networkManager();
}

} // namespace mirvala::http
