// Stand-in for the document server, which keeps whatever clients upload below one folder.
#pragma once

#include "devserver/documents/RecordDescriptions.h"
#include "devserver/http/HttpServer.h"

#include <QDir>

namespace mirvala {

class DocumentServer {
public:
    explicit DocumentServer(const QString& folder);

    HttpServer& http() { return m_http; }
    QDir folder() const { return m_folder; }

private:
    HttpReply storeLog(const HttpRequest& request);

    QDir m_folder;
    HttpServer m_http;
    RecordDescriptions m_recordDescriptions{m_http, m_folder};
};

} // namespace mirvala
