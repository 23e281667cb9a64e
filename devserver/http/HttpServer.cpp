/*
 * Accepts connections, gives each an HttpExchange, and passes the finished request to the handler
 * of its path. dispatch() first records the request, then applies a failure or a lost answer
 * arranged for that path, and only then looks for a route. Handlers that answer at once are
 * wrapped as deferred ones, so one table serves both kinds.
 */
#include "devserver/http/HttpServer.h"

#include "devserver/Ports.h"
#include "devserver/http/HttpExchange.h"
#include "runtime/Addresses.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace mirvala {
namespace {

constexpr qsizetype HISTORY_LENGTH = 500;

} // namespace

QString HttpRequest::field(const QString& name) const
{
    for (const auto& [key, value] : fields) {
        if (key == name)
            return value;
    }
    return {};
}

HttpReply HttpReply::file(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return {404};
    return {200, {}, QMimeDatabase().mimeTypeForFile(path).name().toLatin1(), path};
}

HttpServer::HttpServer()
{
    connect(&m_listener, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_listener.nextPendingConnection())
            new HttpExchange(socket, std::bind_front(&HttpServer::dispatch, this));
    });
}

bool HttpServer::listen(quint16 port, const QHostAddress& address)
{
    if (!listenOn(m_listener, address, port))
        return false;
    m_port = m_listener.serverPort();
    m_address = address;
    return true;
}

void HttpServer::stop()
{
    m_listener.close();
    // Accepted sockets are children of the listener, and closing it leaves them open, so they are
    // cut one by one.
    for (QTcpSocket* socket : m_listener.findChildren<QTcpSocket*>())
        socket->abort();
}

QUrl HttpServer::url(const QString& path) const
{
    return http::address(m_address == QHostAddress::LocalHost ? QString(LOOPBACK) : hostInAddress(m_address.toString()),
                         m_port, path);
}

void HttpServer::route(const QString& path, Handler handler)
{
    routeDeferred(path, [handler](const HttpRequest& request, const Respond& respond) { respond(handler(request)); });
}

void HttpServer::routeDeferred(const QString& path, DeferredHandler handler)
{
    m_routes.insert(path, std::move(handler));
}

void HttpServer::dispatch(const HttpRequest& request, const Respond& respond)
{
    QList<HttpRequest>& history = m_history[request.path];
    if (history.size() == HISTORY_LENGTH)
        history.removeFirst();
    if (auto& file = history.emplaceBack(request).file)
        file->content = {};

    // An arranged reply goes out without the handler running, and it uses up none of the answers
    // to be lost.
    if (auto failure = m_failures.find(request.path); failure != m_failures.end() && failure->second > 0) {
        --failure->second;
        const HttpReply reply = failure->first;
        return respond(reply);
    }
    Respond answer = respond;
    if (auto lost = m_lostAnswers.find(request.path); lost != m_lostAnswers.end() && *lost > 0) {
        --*lost;
        answer = [respond](const HttpReply&) { respond({504}); };
    }
    // The longest route wins. "/DocSharing/media/ab/clip.mp4" is tried whole, then as
    // "/DocSharing/media/ab/", "/DocSharing/media/", "/DocSharing/" and "/". The shortened paths
    // end in a slash, so a route without one matches only exactly.
    for (QString path = request.path; !path.isEmpty(); path.truncate(path.chopped(1).lastIndexOf('/') + 1)) {
        if (const DeferredHandler handler = m_routes.value(path))
            return handler(request, answer);
    }
    respond({404});
}

} // namespace mirvala
