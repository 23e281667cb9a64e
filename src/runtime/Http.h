// HTTP requests that belong to an owner and end silently with it.
#pragma once

#include <QList>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QNetworkReply;

namespace mirvala::http {

/// Fields in the order in which they are sent.
using Form = QList<std::pair<QString, QString>>;

QByteArray encodeForm(const Form& form);
Form decodeForm(const QByteArray& encoded);

/// "http://host:port/path". An empty port is left out.
QUrl address(const QString& host, const QString& port, const QString& path);
QUrl address(const QString& host, int port, const QString& path);

/// The proxy that a web request to this address goes through; a NoProxy one when it goes straight to its server.
QNetworkProxy proxyFor(const QUrl& address);

struct Response {
    int status = 0; ///< 0 when no answer came
    QByteArray body;
    QString error; ///< empty on success; never holds the address, whose query may carry a key

    bool ok() const { return error.isEmpty(); }
    QString text() const { return QString::fromUtf8(body); }
};

using Callback = std::function<void(const Response&)>;
using Progress = std::function<void(qint64 done, qint64 total)>;

/// A request under way. It calls back exactly once, never from inside the call that started it, and then deletes
/// itself. Only http and https are fetched; a request fails after a long silence or when the answer is too large.
class Request : public QObject {
public:
    ~Request() override;

    /// Ends the request without calling back.
    void cancel();
    /// Reports the progress of the answer's body.
    void onDownloadProgress(Progress progress);

private:
    friend struct Sender;
    Request(QObject* owner, Callback done);
    void watch(QNetworkReply* reply);
    void finish(const Response& response);
    void end();

    Callback m_done;
    QNetworkReply* m_reply = nullptr;
};

/// Null once the request has ended.
using Handle = QPointer<Request>;

Handle get(QObject* owner, const QUrl& url, Callback done);
Handle post(QObject* owner, const QUrl& url, const Form& form, Callback done);
Handle post(QObject* owner, const QUrl& url, const QByteArray& contentType, const QByteArray& body, Callback done);

/// A multipart form with one file, which is streamed from disk.
struct Upload {
    Form fields;
    QString fileField = "Filedata";
    QString fileName;
    QString path;       ///< the file to send, or
    QByteArray content; ///< the bytes to send when there is no path
};

Handle upload(QObject* owner, const QUrl& url, const Upload& upload, Progress progress, Callback done);

/// Ends the requests still running and the network's thread while the application still exists; a later request
/// starts it again. Left to the end of the application object, a thread that was just starting would warn that it
/// has no application.
void closeNetwork();

} // namespace mirvala::http
