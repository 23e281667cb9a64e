/*
 * Plays one video file to a client on command: ffprobe reads its facts, and FfmpegPublisher sends
 * it to the address that the client names. A start fills m_file, m_address and m_position; resume
 * and seek publish that file to that address again, from the position last received. They all go
 * through publish(), whose callback picks the reply code.
 */
#include "devserver/plugins/MediaPlugin.h"

#include "devserver/plugins/FfmpegPublisher.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace mirvala {
namespace {

struct VideoFile {
    QFileInfo path;
    qint32 width = 0;
    qint32 height = 0;
    qint32 seconds = 0;
};

std::optional<VideoFile> inspect(const QFileInfo& path)
{
    // Blocks until ffprobe ends, for 30 seconds at most. If it cannot run, its output is empty and
    // the file counts as having no video.
    QProcess ffprobe;
    ffprobe.start("ffprobe", {"-v", "error", "-of", "json", "-select_streams", "v:0", "-show_entries",
                              "stream=width,height:format=duration", path.absoluteFilePath()});
    ffprobe.waitForFinished();

    const QJsonDocument facts = QJsonDocument::fromJson(ffprobe.readAllStandardOutput());
    const QJsonValue picture = facts["streams"][0];
    if (!picture.isObject())
        return std::nullopt;
    // ffprobe gives the duration as text: "12.6" becomes 13, a missing one 0.
    return VideoFile{path, picture["width"].toInt(), picture["height"].toInt(),
                     qRound(facts["format"]["duration"].toString().toDouble())};
}

class MediaSession : public PluginSession {
public:
    MediaSession(QWebSocket* socket, const MediaPlugin& plugin) : PluginSession(socket), m_plugin(plugin)
    {
        connect(&m_publisher, &FfmpegPublisher::finished, this, [this] { reply(WS_RES_MOV_PLAY_FINISH); });
    }

    void handle(int command, ByteReader body) override
    {
        // Read for every command, as the fields follow it; only a start uses it, as the byte count
        // of the address.
        const qint32 length = body.i32();
        switch (command) {
        case WS_CMD_MOV_VERSION:
            return reply(WS_RES_MOV_VERSION, ByteWriter().i32(m_plugin.version).data());
        case WS_CMD_MOV_START:
            return start(QString::fromUtf8(body.bytes(length)));
        case WS_CMD_MOV_STOP:
            m_publisher.stop();
            return reply(WS_RES_MOV_STOP_SUC);
        case WS_CMD_MOV_PAUSE:
            m_position = body.i32();
            m_publisher.stop();
            answerSeek(WS_RES_MOV_SEEK_FAIL);
            return reply(WS_RES_MOV_PAUSE_SUC);
        case WS_CMD_MOV_RESUME:
            // A pending seek has already called publish(), so a resume only confirms.
            if (m_seeking || m_publisher.isRunning())
                return reply(WS_RES_MOV_RESUME_SUC);
            return publish([this](bool begun) { reply(begun ? WS_RES_MOV_RESUME_SUC : WS_RES_MOV_RESUME_FAIL); });
        case WS_CMD_MOV_SEEK:
            m_position = body.i32();
            // Set before publish(), which answers at once when there is no file; answerSeek()
            // stays silent unless the flag is up.
            m_seeking = true;
            return publish([this](bool begun) { answerSeek(begun ? WS_RES_MOV_SEEK_SUC : WS_RES_MOV_SEEK_FAIL); });
        }
    }

private:
    void start(const QString& address)
    {
        if (m_plugin.file.isEmpty())
            return reply(WS_RES_MOV_SELECT_FILE_CANCEL);

        m_address = address;
        m_position = 0;
        m_file = inspect(QFileInfo(m_plugin.file));
        publish([this](bool begun) {
            reply(begun ? WS_RES_MOV_START_SUC : WS_RES_MOV_START_FAIL);
            if (begun)
                sendProperties();
        });
    }

    void publish(const std::function<void(bool)>& answer)
    {
        if (!m_file)
            return answer(false);

        // Properties precede every success, because the client announces name and size as soon as it hears of one.
        const QStringList input{"-ss", QString::number(std::max(m_position, 0)), "-i", m_file->path.absoluteFilePath()};
        // A negative position plays from 0, while sendProperties() reports m_position as it was
        // received.
        m_publisher.start(input, m_address, [this, answer](bool begun) {
            if (begun)
                sendProperties();
            answer(begun);
        });
    }

    /// A client seeks no more until its last seek has been answered, also when a pause has cut that short.
    void answerSeek(PluginReplyCode code)
    {
        // The flag is cleared as it is read, so a pause and a late publisher callback cannot both
        // answer one seek.
        if (std::exchange(m_seeking, false))
            reply(code);
    }

    void sendProperties()
    {
        const QByteArray name = m_file->path.fileName().toUtf8();
        ByteWriter properties;
        properties.i32(m_file->width).i32(m_file->height).i32(0).i32(m_file->seconds).i32(m_position).i32(0);
        // The size counts UTF-8 bytes, not characters, and goes ahead of the name so that the
        // reader knows where it ends.
        properties.i32(qint32(name.size())).i32(0).bytes(name);
        reply(WS_RES_MOV_PROPERTY, properties.data());
    }

    const MediaPlugin& m_plugin;
    FfmpegPublisher m_publisher;
    std::optional<VideoFile> m_file;
    QString m_address;
    qint32 m_position = 0;
    bool m_seeking = false;
};

} // namespace

PluginSession* MediaPlugin::createSession(QWebSocket* socket)
{
    return new MediaSession(socket, *this);
}

} // namespace mirvala
