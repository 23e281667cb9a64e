// What the media and the capture channel share: they keep calling their plug-in until it answers.
#pragma once

#include "connectors/plugins/PluginSocket.h"

namespace mirvala {

/// Raises PLUG_IN_DOWNLOAD when the very first attempt fails.
class PluginChannel : public QObject, public Dispatcher {
public:
    static constexpr Millis RETRY_PERIOD = 2s;

    const PluginSocket& webSocket() const { return _webSocket; }

    /// Whether the next close starts the retries.
    bool firstConnect() const { return _firstConnect; }
    void setFirstConnect(bool first) { _firstConnect = first; }

protected:
    PluginChannel(const QUrl& address, const QString& logName);

    virtual void onOpen() = 0;
    virtual void onClose() {}
    virtual void onReply(const PluginReply& reply) = 0;

    void openSocket() { _webSocket.open(); }
    /// Also ends the retries.
    void closeSocket();
    void sendFrame(int command, const QByteArray& body = {});
    void logUnexpected(const PluginReply& reply) const;

    Log log;

private:
    void handleWebSocketOpen();
    void handleWebSocketClosed();

    PluginSocket _webSocket;
    Timer _timerForConnect;
    bool _firstConnect = true;
    bool _installSuccess = false;
};

} // namespace mirvala
