// One connection of the HTTP server: reads a request, writes its reply and closes.
#pragma once

#include "devserver/http/HttpServer.h"

#include <QFile>
#include <QTcpSocket>

namespace mirvala {

/// Belongs to its socket, which deletes itself when the connection ends.
class HttpExchange : public QObject {
public:
    HttpExchange(QTcpSocket* socket, HttpServer::DeferredHandler handler);

private:
    void read();
    bool readHead();
    void send(HttpReply reply);
    QByteArray openFile(HttpReply& reply);
    void sendMoreOfFile();

    QTcpSocket* m_socket;
    HttpServer::DeferredHandler m_handler; ///< empty once the request has been handed over
    QByteArray m_received;
    HttpRequest m_request;
    QFile m_file;
    qint64 m_fileBytesLeft = 0;
};

} // namespace mirvala
