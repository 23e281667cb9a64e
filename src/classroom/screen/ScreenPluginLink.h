// The sharer's link to the capture plug-in: both kinds of sharing need its version, and fast sharing its capture.
#pragma once

#include "connectors/plugins/PluginSocket.h"

namespace mirvala {

/// Raises PLUG_IN_DOWNLOAD once when the plug-in is missing, and then keeps calling it; also for a refused version.
/// Only LOST is raised while the user does not want to share, so a late reply starts nothing.
class ScreenPluginLink : public QObject, public Dispatcher {
public:
    /// The plug-in is connected and its version accepted.
    static constexpr Topic<> READY{"screen.plugin.ready"};
    static constexpr Topic<> REFUSED{"screen.plugin.refused"};
    static constexpr Topic<> CAPTURE_STARTED{"screen.plugin.started"};
    static constexpr Topic<> CAPTURE_FAILED{"screen.plugin.failed"};
    /// A connection that was open has closed.
    static constexpr Topic<> LOST{"screen.plugin.lost"};

    static constexpr Millis RETRY_PERIOD = 2s;

    explicit ScreenPluginLink(const Log& ownersLog);

    bool isWanted() const { return _screenSharing; }
    /// The user wants to share. A new capture has to wait until the previous one has stopped.
    void prepare(bool forCapture);
    void startCapture(const QString& url);
    /// The user no longer wants to share: ends the retries, and the capture if there is one.
    void withdraw();

private:
    void proceed();
    void sendWebSocketCmd(int command, const QByteArray& body = {});
    void handleWebSocketOpen();
    void handleWebSocketClosed();
    void handleWebSocketMessage(const PluginReply& reply);
    void checkVersion(qint32 version);

    Log log;
    PluginSocket _webSocket;
    Timer _timerForConnect{RETRY_PERIOD, Timer::Repeating, [this] { _webSocket.open(); }};
    bool _screenSharing = false;
    bool _notInstalled = true;
    bool _WebSocketGetConnect = false;
    bool _versionMatched = false;
    bool _finishStop = true;     ///< the plug-in has no capture running
    bool m_captureAsked = false; ///< a start command has gone out, and no stop command since
};

} // namespace mirvala
