// Just enough HTTP/1.1 for the portal and the document server: one request for each connection.
#pragma once

#include "runtime/Http.h"

#include <QHash>
#include <QTcpServer>

#include <optional>

namespace mirvala {

struct HttpRequest {
    struct File {
        QString name;
        QByteArray content;
    };

    QByteArray method;
    QString path;                          ///< percent-decoded
    QHash<QByteArray, QByteArray> headers; ///< by lower-case name
    QByteArray body;                       ///< empty for a multipart form
    http::Form fields;                     ///< of the query, then of the form
    std::optional<File> file;              ///< of a multipart form

    QString field(const QString& name) const;
};

struct HttpReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/plain; charset=utf-8";
    QString filePath;    ///< sent in place of the body, honouring byte ranges
    QByteArray location; ///< where a redirect leads

    static HttpReply xml(const QString& text) { return {200, text.toUtf8(), "text/xml; charset=utf-8"}; }
    static HttpReply json(const QByteArray& text) { return {200, text, "application/json; charset=utf-8"}; }
    static HttpReply file(const QString& path);
};

class HttpServer : public QObject {
public:
    using Respond = std::function<void(const HttpReply&)>;
    using Handler = std::function<HttpReply(const HttpRequest&)>;
    using DeferredHandler = std::function<void(const HttpRequest&, Respond)>;

    HttpServer();

    /// Port 0 takes a free one. Another address than the loopback's stands for a server elsewhere on the network.
    bool listen(quint16 port = 0, const QHostAddress& address = QHostAddress::LocalHost);
    /// Stops listening and cuts every connection; listen(port()) brings the server back.
    void stop();
    quint16 port() const { return m_port; }
    QUrl url(const QString& path) const;

    /// Sets or replaces the handler of a path. One that ends in "/" takes everything below it.
    void route(const QString& path, Handler handler);
    /// For answers that take time. Responding after the client has gone is harmless.
    void routeDeferred(const QString& path, DeferredHandler handler);

    /// Answers the next `count` requests to a path with status 500.
    void failNext(const QString& path, int count = 1) { answerNext(path, {500}, count); }
    /// Answers the next `count` requests to a path with `reply`, as something between client and server might.
    void answerNext(const QString& path, const HttpReply& reply, int count = 1) { m_failures[path] = {reply, count}; }
    /// The next `count` requests to a path are handled, and their answers are lost on the way back, as on a link that
    /// breaks or a gateway that gives up waiting: the client sees a gateway timeout.
    void loseNextAnswers(const QString& path, int count = 1) { m_lostAnswers[path] = count; }
    /// The latest requests to a path, oldest first, without their files' content.
    QList<HttpRequest> requests(const QString& path) const { return m_history.value(path); }

private:
    void dispatch(const HttpRequest& request, const Respond& respond);

    QTcpServer m_listener;
    quint16 m_port = 0;
    QHostAddress m_address = QHostAddress::LocalHost;
    QHash<QString, DeferredHandler> m_routes;
    QHash<QString, std::pair<HttpReply, int>> m_failures;
    QHash<QString, int> m_lostAnswers;
    QHash<QString, QList<HttpRequest>> m_history;
};

} // namespace mirvala
