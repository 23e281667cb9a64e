// The document server's upload script: it converts what it is given, reports how far it is, and serves the results.
#pragma once

#include "devserver/http/HttpServer.h"

#include <QDir>

namespace mirvala {

class Conversion;

class DocumentUploads : public QObject {
public:
    DocumentUploads(HttpServer& http, const QDir& folder);

    // For tests.
    /// Answers the next upload with this flag, from 1 to 3.
    void refuseNext(int flag) { m_nextFlag = flag; }
    /// While it holds, finished conversions stay at half way and are not answered.
    void hold(bool holds);
    /// Stores a file as if it had been converted, and returns its address. A file given a `folder` of its own takes
    /// the place of the one stored there before, as the documents that every start prepares do.
    QString publish(const QString& name, const QByteArray& content, const QString& folder = {});

private:
    void upload(const HttpRequest& request, const HttpServer::Respond& respond);
    HttpReply readProgress(const HttpRequest& request);
    HttpReply serve(const HttpRequest& request) const;

    HttpServer& m_http;
    QDir m_folder;
    /// By meeting and tab, until they are answered.
    QHash<QString, QPointer<Conversion>> m_conversions;
    int m_nextFlag = 0;
    bool m_holds = false;
    QList<std::function<void()>> m_heldAnswers;
};

} // namespace mirvala
