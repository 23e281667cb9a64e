/*
 * Plays a recorder that only keeps state: it logs the commands, and answers them from the plugin's
 * settings and one recording flag. The flag and the log belong to RecordPlugin, so all its
 * sessions share them and a second start fails while a recording runs.
 */
#include "devserver/plugins/RecordPlugin.h"

#include <QWebSocket>

namespace mirvala {

class RecordSession : public PluginSession {
public:
    RecordSession(QWebSocket* socket, RecordPlugin& plugin) : PluginSession(socket), m_plugin(plugin) {}

    void handle(int command, ByteReader body) override
    {
        // Only a start has its body read. If the name is cut short, the reader throws before the
        // command is logged or answered.
        RecordPlugin::Command received{command};
        if (command == WS_CMD_REC_START)
            received.microphone = QString::fromUtf8(body.bytes(body.i32()));
        m_plugin.m_commands << received;

        switch (command) {
        case WS_CMD_REC_VERSION:
            return reply(WS_RES_REC_VERSION, ByteWriter().i32(m_plugin.version).data());
        case WS_CMD_REC_GET_MIC: {
            if (m_plugin.refusesMicrophones)
                return reply(WS_RES_REC_GET_MIC_FAIL);
            ByteWriter list;
            list.i32(qint32(m_plugin.microphones.size()));
            for (const QString& name : m_plugin.microphones) {
                const QByteArray utf8 = name.toUtf8();
                list.i32(qint32(utf8.size())).bytes(utf8);
            }
            return reply(WS_RES_REC_GET_MIC_SUC, list.data());
        }
        case WS_CMD_REC_START:
            if (m_plugin.m_recording)
                return reply(WS_RES_REC_START_FAIL);
            m_plugin.m_recording = true;
            return reply(WS_RES_REC_START_SUC);
        case WS_CMD_REC_STOP:
            // Reads and clears the flag in one step, so a second stop in a row fails.
            if (!std::exchange(m_plugin.m_recording, false))
                return reply(WS_RES_REC_STOP_FAIL);
            return reply(WS_RES_REC_STOP_SUC);
        case WS_CMD_REC_PAUSE:
            // Pause and resume leave the flag alone: a paused recording still counts as running,
            // and a resume succeeds without a pause before it.
            return reply(m_plugin.m_recording ? WS_RES_REC_PAUSE_SUC : WS_RES_REC_PAUSE_FAIL);
        case WS_CMD_REC_RESUME:
            return reply(m_plugin.m_recording ? WS_RES_REC_RESUME_SUC : WS_RES_REC_RESUME_FAIL);
        }
    }

    // A recording does not outlive the connection that started it.
    ~RecordSession() override { m_plugin.m_recording = false; }

private:
    RecordPlugin& m_plugin;
};

RecordPlugin::~RecordPlugin()
{
    // Left to the QObject destructor, the sockets would go after m_recording and m_commands, and
    // each session's destructor would write to a member that is already gone.
    qDeleteAll(findChildren<QWebSocket*>(Qt::FindDirectChildrenOnly));
}

PluginSession* RecordPlugin::createSession(QWebSocket* socket)
{
    return new RecordSession(socket, *this);
}

} // namespace mirvala
