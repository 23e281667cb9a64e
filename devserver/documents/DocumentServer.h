// Stand-in for the document server, which keeps whatever clients upload below one folder.
#pragma once

#include "devserver/documents/DocumentUploads.h"
#include "devserver/documents/MediaUploads.h"
#include "devserver/documents/RecordDescriptions.h"
#include "devserver/http/HttpServer.h"

#include <QDir>

namespace mirvala {

class DocumentServer {
public:
    explicit DocumentServer(const QString& folder);

    HttpServer& http() { return m_http; }
    DocumentUploads& uploads() { return m_uploads; }
    QDir folder() const { return m_folder; }

private:
    HttpReply storeLog(const HttpRequest& request);

    QDir m_folder;
    HttpServer m_http;
    DocumentUploads m_uploads{m_http, m_folder};
    MediaUploads m_mediaUploads{m_http, m_folder};
    RecordDescriptions m_recordDescriptions{m_http, m_folder};
};

} // namespace mirvala
