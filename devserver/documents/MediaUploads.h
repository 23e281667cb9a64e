// The document server's store of shared videos and music.
#pragma once

#include "devserver/http/HttpServer.h"

#include <QDir>

namespace mirvala {

/// An upload is answered with "/DocSharing/media/<key>/<the name it was sent under>", which is served with byte ranges.
/// Only the key, which the server makes, becomes a file name.
class MediaUploads {
public:
    MediaUploads(HttpServer& http, const QDir& folder);

private:
    HttpReply store(const HttpRequest& request);
    HttpReply serve(const HttpRequest& request) const;

    HttpServer& m_http;
    QDir m_folder;
};

} // namespace mirvala
