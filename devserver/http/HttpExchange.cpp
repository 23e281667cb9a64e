/*
 * Carries one request and its reply over a socket. read() gathers bytes until the head and then
 * the announced length of body are there, and hands the parsed request to the handler once. The
 * reply comes back through send(), at once or later. A file follows the headers block by block as
 * the socket drains, and the connection closes after the last byte.
 */
#include "devserver/http/HttpExchange.h"

#include <QRegularExpression>

namespace mirvala {
namespace {

constexpr qsizetype MAX_HEAD_SIZE = 64 * 1024;
constexpr qint64 MAX_BODY_SIZE = 1 << 30;
constexpr qint64 BLOCK_SIZE = 256 * 1024;

/// A form's client writes a quote and a line break in a part's name as "%22", "%0D" and "%0A", as browsers do.
QString unescapedName(QString name)
{
    return name.replace("%22", "\"").replace("%0D", "\r").replace("%0A", "\n");
}

// The first part's head still holds the opening boundary line, which the pattern passes over in
// its search for the name. Each later part starts right behind a separator. After the closing
// boundary no blank line follows, which ends the loop; a part without a separator behind it is
// dropped.
void readMultipart(const QByteArray& body, const QByteArray& boundary, HttpRequest& request)
{
    static const QRegularExpression disposition(R"re(\bname="([^"]*)"(?:; filename="([^"]*)")?)re");
    const QByteArray separator = "\r\n--" + boundary;
    for (qsizetype start = 0;;) {
        const qsizetype headEnd = body.indexOf("\r\n\r\n", start);
        const qsizetype end = headEnd < 0 ? -1 : body.indexOf(separator, headEnd + 4);
        if (end < 0)
            return;
        const QRegularExpressionMatch part = disposition.match(QString::fromUtf8(body.mid(start, headEnd - start)));
        const QByteArray content = body.mid(headEnd + 4, end - headEnd - 4);
        // A filename, even an empty one, makes the part a file. Of several files the last one
        // stays.
        if (part.hasCaptured(2))
            request.file = {unescapedName(part.captured(2)), content};
        else
            request.fields.append({unescapedName(part.captured(1)), QString::fromUtf8(content)});
        start = end + separator.size();
    }
}

void readBody(const QByteArray& body, HttpRequest& request)
{
    static const QRegularExpression multipart(R"re(^multipart/form-data;\s*boundary="?([^";]+))re");
    const QByteArray type = request.headers.value("content-type");
    if (const QRegularExpressionMatch match = multipart.match(type); match.hasMatch())
        return readMultipart(body, match.captured(1).toLatin1(), request);
    request.body = body;
    // These go behind the query's fields, and HttpRequest::field() takes the first match, so the
    // query wins when both have a name.
    if (type.startsWith("application/x-www-form-urlencoded"))
        request.fields += http::decodeForm(body);
}

} // namespace

HttpExchange::HttpExchange(QTcpSocket* socket, HttpServer::DeferredHandler handler)
    : QObject(socket), m_socket(socket), m_handler(std::move(handler))
{
    connect(socket, &QTcpSocket::readyRead, this, &HttpExchange::read);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void HttpExchange::read()
{
    const QByteArray arrived = m_socket->readAll();
    // Whatever arrives after the request was handed over is read and dropped.
    if (!m_handler)
        return;
    m_received += arrived;
    if (m_request.method.isEmpty() && !readHead())
        return;

    // A missing length reads as 0, so such a request is handled as soon as its head is complete.
    const qint64 length = m_request.headers.value("content-length").toLongLong();
    if (length < 0 || length > MAX_BODY_SIZE)
        return m_socket->abort();
    if (m_received.size() < length)
        return;
    readBody(std::exchange(m_received, {}).left(length), m_request);
    // The handler is emptied before it runs, so no second request can reach it. The guarded
    // pointer lets a late answer find that the exchange has gone with its socket.
    std::exchange(m_handler, {})(m_request, [exchange = QPointer(this)](const HttpReply& reply) {
        if (exchange)
            exchange->send(reply);
    });
}

bool HttpExchange::readHead()
{
    const qsizetype end = m_received.indexOf("\r\n\r\n");
    if (end < 0) {
        if (m_received.size() > MAX_HEAD_SIZE)
            m_socket->abort();
        return false;
    }
    QByteArrayList lines = m_received.left(end).split('\n');
    m_received.remove(0, end + 4);

    const QByteArrayList words = lines.takeFirst().split(' ');
    const QByteArrayList target = words.value(1).split('?');
    m_request.method = words[0];
    m_request.path = QUrl::fromPercentEncoding(target[0]);
    // Only the first question mark divides: "/a?x=1?2" gives the path "/a" and the query "x=1?2".
    m_request.fields = http::decodeForm(target.mid(1).join('?'));
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        m_request.headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }
    return true;
}

void HttpExchange::send(HttpReply reply)
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    // This has to come before the status line is built, because openFile() may turn the reply into
    // a 404, 416 or 206, and it sets the count that Content-Length adds.
    QByteArray fileHeaders = reply.filePath.isEmpty() ? "" : openFile(reply);
    if (!reply.location.isEmpty())
        fileHeaders += "Location: " + reply.location + "\r\n";
    m_socket->write("HTTP/1.1 " + QByteArray::number(reply.status) + (reply.status < 400 ? " OK" : " Error") +
                    "\r\nContent-Type: " + reply.contentType +
                    "\r\nContent-Length: " + QByteArray::number(reply.body.size() + m_fileBytesLeft) +
                    "\r\nConnection: close\r\n" + fileHeaders + "\r\n" + reply.body);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &HttpExchange::sendMoreOfFile);
    sendMoreOfFile();
}

/// Positions the file at the range asked for, and returns the headers that describe it.
QByteArray HttpExchange::openFile(HttpReply& reply)
{
    m_file.setFileName(reply.filePath);
    if (!m_file.open(QIODevice::ReadOnly)) {
        reply = {404};
        return {};
    }
    const qint64 size = m_file.size();
    // Only a single range with a start is understood. Other forms, such as "bytes=-500", get the
    // whole file with the reply's own status.
    static const QRegularExpression form(R"(^bytes=(\d+)-(\d+)?$)");
    const QRegularExpressionMatch range = form.match(m_request.headers.value("range"));
    if (!range.hasMatch()) {
        m_fileBytesLeft = size;
        return "Accept-Ranges: bytes\r\n";
    }
    const qint64 first = range.captured(1).toLongLong();
    // With 1000 bytes, "bytes=200-" gives 200 to 999, which is 800 bytes, and "bytes=900-2000" is
    // cut to 900 to 999. "bytes=1000-" starts behind the end and is answered with 416.
    const qint64 last = range.hasCaptured(2) ? std::min(range.captured(2).toLongLong(), size - 1) : size - 1;
    if (first > last) {
        reply = {416};
        return "Content-Range: bytes */" + QByteArray::number(size) + "\r\n";
    }
    reply.status = 206;
    m_file.seek(first);
    m_fileBytesLeft = last - first + 1;
    return QString("Accept-Ranges: bytes\r\nContent-Range: bytes %1-%2/%3\r\n")
        .arg(first)
        .arg(last)
        .arg(size)
        .toLatin1();
}

void HttpExchange::sendMoreOfFile()
{
    // Runs again whenever the socket has written something. Reading stops once a block's worth is
    // waiting, so a large file is never held in memory whole.
    while (m_fileBytesLeft > 0 && m_socket->bytesToWrite() < BLOCK_SIZE) {
        const QByteArray block = m_file.read(std::min(m_fileBytesLeft, BLOCK_SIZE));
        // An empty read, at the file's end or on an error, ends the sending, as the loop would
        // otherwise never finish.
        m_fileBytesLeft = block.isEmpty() ? 0 : m_fileBytesLeft - block.size();
        m_socket->write(block);
    }
    // Reached at once for a reply without a file; the socket still writes out what is pending
    // before it closes.
    if (m_fileBytesLeft == 0)
        m_socket->disconnectFromHost();
}

} // namespace mirvala
