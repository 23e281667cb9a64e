#include "runtime/Http.h"

#include "runtime/Addresses.h"
#include "runtime/Clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QSet>
#include <QThread>
#include <QTimer>

namespace mirvala::http {
namespace {

constexpr Millis SILENCE_LIMIT = 30s;
// The document server answers an upload only when it has converted the file.
constexpr Millis UPLOAD_SILENCE_LIMIT = 10min;
constexpr qint64 MAX_BODY_SIZE = 512 << 20;

/// How long the end of the program waits for Qt's HTTP thread to let go of the replies that ended last.
constexpr Millis CLOSING_LIMIT = 2s;

// QObject tells only its own kind whether one of its signals is connected.
struct SignalProbe : QObject {
    static bool connected(const QObject& object, const QMetaMethod& signal)
    {
        return (object.*(&SignalProbe::isSignalConnected))(signal);
    }
};

/// The system's proxy, except for the hosts that `no_proxy` (or `NO_PROXY`) names as most programs read it: an entry
/// also covers the names under it ("school.lan" covers "portal.school.lan"), in any case, with or without a final dot
/// or a leading "." or "*.", an IPv6 address with or without brackets, and "*" covers every host. The system's own
/// reading takes only some of these forms, and would send a school's own servers to a proxy that may not reach them.
/// The loopback is always asked directly.
class WebProxies : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        if (isExempt(query.url().host()))
            return {QNetworkProxy::NoProxy};
        return systemProxyForQuery(query);
    }

private:
    static QString plain(QString host)
    {
        host = host.trimmed().toLower();
        if (host.startsWith('[') && host.endsWith(']'))
            host = host.sliced(1, host.size() - 2);
        while (host.endsWith('.'))
            host.chop(1);
        return host;
    }

    static bool isExempt(const QString& url)
    {
        const QString host = plain(url);
        if (host == "localhost" || host.startsWith("localhost.") || QHostAddress(host).isLoopback())
            return true;
        QByteArray names = qgetenv("no_proxy");
        if (names.isNull())
            names = qgetenv("NO_PROXY");
        for (const QString& entry : QString::fromLocal8Bit(names).split(',')) {
            QString name = plain(entry);
            if (name == "*")
                return true;
            if (name.startsWith("*."))
                name.remove(0, 2);
            else if (name.startsWith('.'))
                name.remove(0, 1);
            if (!name.isEmpty() && (host == name || host.endsWith('.' + name)))
                return true;
        }
        return false;
    }
};

/// Qt's HTTP thread holds its half of each reply (the request, the answer, the body's forwarder) and frees it by a
/// call queued into that thread when the reply ends; the manager does not wait for such calls when it ends the
/// thread, so a half still held then is lost. A reply that has ended is therefore deleted only once that half has
/// let go of it, and at the end of the program the requests still running are ended and their replies let go before
/// the manager goes, ahead of the application's other objects.
class Network : public QObject {
public:
    static Network& instance()
    {
        if (!s_network) {
            s_network = new Network(QCoreApplication::instance());
            qAddPostRoutine(close);
        }
        return *s_network;
    }
    /// Null before the first request and once the program has closed the network.
    static Network* existing() { return s_network; }

    QNetworkAccessManager& manager() { return m_manager; }
    void add(Request* request) { m_requests.insert(request); }
    void remove(Request* request) { m_requests.remove(request); }

    /// Takes a reply that is no longer watched, also from inside one of its signals. One that is cut short no longer
    /// hears what its half in the HTTP thread sent it before learning of the end. One that has failed is over in that
    /// thread, only the news of its end is still on the way, and it is not cut short again.
    void retire(QNetworkReply* reply)
    {
        if (reply->isRunning() && reply->error() == QNetworkReply::NoError) {
            reply->abort();
            reply->installEventFilter(&m_deaf);
        }
        reply->setParent(this);
        m_retired.append(reply);
        if (!m_reaper.isActive())
            m_reaper.start();
    }

private:
    explicit Network(QObject* parent) : QObject(parent)
    {
        m_manager.setProxyFactory(new WebProxies);
        m_reaper.setSingleShot(true);
        m_reaper.setInterval(REAPING_INTERVAL);
        connect(&m_reaper, &QTimer::timeout, this, &Network::reap);
    }

    static constexpr Millis REAPING_INTERVAL = 50ms;

    /// The half in the HTTP thread is the receiver of the reply's abort, and is disconnected when it is freed.
    static bool heldByItsThread(const QNetworkReply& reply)
    {
        const QMetaObject& type = *reply.metaObject();
        const int abort = type.indexOfSignal("abortHttpRequest()");
        return abort >= 0 && SignalProbe::connected(reply, type.method(abort));
    }

    /// Deletes the retired replies that their thread has let go of. True when none is left.
    bool reap()
    {
        m_retired.removeIf([](QNetworkReply* reply) {
            if (heldByItsThread(*reply))
                return false;
            reply->deleteLater();
            return true;
        });
        if (!m_retired.isEmpty() && !m_reaper.isActive())
            m_reaper.start();
        return m_retired.isEmpty();
    }

public:
    // Runs as the application object goes, before its children do, unless the program closed the network before.
    static void close()
    {
        if (!s_network)
            return;
        Network& network = *s_network;
        for (Request* request : QSet(network.m_requests))
            request->cancel();
        const QDeadlineTimer deadline(CLOSING_LIMIT.count());
        while (!network.reap() && !deadline.hasExpired()) {
            // A call that the HTTP thread waits on in this thread is delivered, or swallowed for a reply cut short.
            for (QNetworkReply* reply : std::as_const(network.m_retired))
                QCoreApplication::sendPostedEvents(reply, QEvent::MetaCall);
            QThread::msleep(1);
        }
        if (!network.m_retired.isEmpty())
            qWarning("Qt's HTTP thread still holds %lld replies at the end", qlonglong(network.m_retired.size()));
        delete &network;
    }

private:
    static inline QPointer<Network> s_network;

    // Swallows the queued calls to a reply.
    struct Deaf : QObject {
        bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::MetaCall; }
    };

    QNetworkAccessManager m_manager;
    Deaf m_deaf;
    QSet<Request*> m_requests;
    QList<QNetworkReply*> m_retired;
    QTimer m_reaper;
};

QNetworkAccessManager& network()
{
    return Network::instance().manager();
}

QString describeFailure(const QNetworkReply& reply, int status)
{
    if (status >= 300)
        return QString("HTTP status %1").arg(status);
    if (reply.error() == QNetworkReply::OperationCanceledError)
        return "Timed out";
    return reply.errorString().remove(reply.url().toString());
}

/// A post is followed only to the server that it was sent to, or to the same host over https. Elsewhere, as to the
/// login page of a school's filter, it would take its form along (a 307 or 308 sends it again as it was, password and
/// all), and the page there would pass for the server's answer. A redirect refused ends the post with its status.
void keepPostAtItsServer(QNetworkRequest& header)
{
    header.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
}

QNetworkReply* keptAtItsServer(QNetworkReply* reply)
{
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        const QUrl sent = reply->request().url();
        const bool sameOrigin =
            target.scheme() == sent.scheme() && target.host() == sent.host() && target.port(80) == sent.port(80);
        const bool upgraded = target.scheme() == "https" && target.host() == sent.host();
        if (sameOrigin || upgraded)
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    return reply;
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

Request::Request(QObject* owner, Callback done) : QObject(owner), m_done(std::move(done))
{
    Network::instance().add(this);
}

// An owner that goes ends its requests with it.
Request::~Request()
{
    end();
    if (Network* network = Network::existing())
        network->remove(this);
}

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
    end();
    setParent(&Network::instance());
    deleteLater();
}

void Request::end()
{
    m_done = nullptr;
    if (QNetworkReply* reply = std::exchange(m_reply, nullptr)) {
        reply->disconnect(this);
        if (Network* network = Network::existing()) {
            network->retire(reply);
        } else {
            reply->abort();
            reply->deleteLater();
        }
    }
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
    return QUrl("http://" + hostInAddress(host) + (port.isEmpty() ? "" : ':' + port) + path);
}

QUrl address(const QString& host, int port, const QString& path)
{
    return address(host, QString::number(port), path);
}

QNetworkProxy proxyFor(const QUrl& address)
{
    return WebProxies().queryProxy(QNetworkProxyQuery(address)).value(0, QNetworkProxy::NoProxy);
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
        keepPostAtItsServer(header);
        return keptAtItsServer(network().post(header, body));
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
        // A link to a device or a pipe passes for a file of no bytes, whose reading never ends.
        if (!QFileInfo(upload.path).isFile())
            return Sender::fail(owner, std::move(done), "Not a file");
        auto* file = new QFile(upload.path, multiPart.get());
        if (!file->open(QIODevice::ReadOnly))
            return Sender::fail(owner, std::move(done), file->errorString());
        filePart.setBodyDevice(file);
    }
    multiPart->append(filePart);

    QNetworkReply* reply = nullptr;
    const Handle request = Sender::send(owner, url, std::move(done), [&](QNetworkRequest& header) {
        header.setTransferTimeout(UPLOAD_SILENCE_LIMIT.count());
        keepPostAtItsServer(header);
        reply = keptAtItsServer(network().post(header, multiPart.get()));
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
    Network::close();
}

} // namespace mirvala::http
