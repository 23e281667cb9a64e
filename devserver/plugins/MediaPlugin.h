// Stand-in for the fast media-sharing plug-in: publishes a video file, and pauses, resumes and seeks in it.
#pragma once

#include "devserver/plugins/PluginServer.h"

namespace mirvala {

class MediaPlugin : public PluginServer {
public:
    /// The file that the user "chooses". Without one the choice is cancelled.
    QString file;

private:
    PluginSession* createSession(QWebSocket* socket) override;
};

} // namespace mirvala
