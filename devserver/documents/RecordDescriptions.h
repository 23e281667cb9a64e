// The document server's side of a recording: gathers the posted actions into one description and serves it.
#pragma once

#include "devserver/http/HttpServer.h"

#include <QDir>

namespace mirvala {

class RecordDescriptions {
public:
    /// Adds its routes to `http`. The description "812_2_noon.xml" is kept as "data/812/812_2_noon.xml" in `folder`.
    RecordDescriptions(HttpServer& http, const QDir& folder);

private:
    HttpReply append(const HttpRequest& request) const;
    HttpReply serve(const HttpRequest& request) const;

    QDir m_folder;
};

} // namespace mirvala
