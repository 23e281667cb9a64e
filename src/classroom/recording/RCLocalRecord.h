// The client of the local recording plug-in: it records the class on this computer, with the chosen microphone.
#pragma once

#include "connectors/plugins/PluginSocket.h"
#include "foundation/Log.h"

namespace mirvala {

/// A start checks the plug-in's version where updates are forced, asks for its microphones and starts with the one
/// that matches the device settings' choice. Only a start that is still wanted runs when the connection opens: a stop
/// cancels a start that is waiting for the plug-in, so a stop can never begin a recording.
class RCLocalRecord : public QObject, public Dispatcher {
public:
    /// A start did not come about, or a recording ended with the connection; the owner's toggle goes off.
    static constexpr Topic<> REC_START_FAILED{"localRecord.start.failed"};

    RCLocalRecord();

    /// Starts a recording, connecting first when need be.
    void getWebSocketConnect();
    /// Sends a command; while the connection is not open it is not kept, and a connection attempt starts instead.
    /// A stop also cancels a start that waits for the connection.
    void sendWebSocketCmd(int code);
    /// Nothing reaches the owner afterwards; the connection stays as it is.
    void prepareForQuit();

    const QStringList& micArray() const { return _micArray; }
    bool connected() const { return _webSocket.connected(); }

private:
    void handleWebSocketOpen();
    void handleWebSocketClosed();
    void handleWebSocketMessage(const PluginReply& reply);
    void beginStart();
    QString chosenMicrophone() const;

    Log m_log{"RCLocalRecord"};
    PluginSocket _webSocket;
    bool _versionMatched = false;
    bool _notInstalled = false;
    bool m_startPending = false; ///< a start was asked for and has not yet been sent to the plug-in
    QStringList _micArray;
};

} // namespace mirvala
