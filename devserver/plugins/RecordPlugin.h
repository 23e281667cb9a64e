// Stand-in for the local recording plug-in: it keeps no file, but answers every command as the real one does.
#pragma once

#include "devserver/plugins/PluginServer.h"

#include <QStringList>

namespace mirvala {

class RecordPlugin : public PluginServer {
public:
    struct Command {
        int code = 0;
        QString microphone; ///< what a start names
    };

    /// What the microphone list tells, in this order.
    QStringList microphones{"Test microphone"};
    /// Answers the microphone list with a refusal.
    bool refusesMicrophones = false;
    /// Whether a recording runs, by the commands received.
    bool recording() const { return m_recording; }
    /// Every command received, oldest first.
    const QList<Command>& commands() const { return m_commands; }

    /// Its sessions tell it when they end, so they end first.
    ~RecordPlugin() override;

private:
    friend class RecordSession;
    PluginSession* createSession(QWebSocket* socket) override;

    bool m_recording = false;
    QList<Command> m_commands;
};

} // namespace mirvala
