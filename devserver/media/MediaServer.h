// Stand-in for the media and record servers: relays, records and replays streams over RTMP.
#pragma once

#include "streaming/NetStatus.h"

#include <QDir>
#include <QTcpServer>

#include <map>

namespace mirvala {

class LiveStream;
class MediaClient;

/// All applications share one set of stream names.
class MediaServer : public QObject {
public:
    struct Published {
        QString stream;
        DataMessage message;
    };

    /// Recordings lie in `folder`.
    explicit MediaServer(const QString& folder);
    ~MediaServer() override;

    /// Port 0 takes a free one.
    bool listen(quint16 port = 0);
    /// Stops listening and cuts every connection; listen(port()) brings the server back.
    void stop();
    quint16 port() const { return m_port; }
    /// "rtmp://127.0.0.1:port"
    QString url() const;

    // How connections are answered from now on.
    void accept() { m_admission = {}; }
    void acceptAndClose() { m_admission = {.closes = true}; }
    void reject(const QString& code = netstatus::CONNECT_REJECTED);
    void redirectTo(const QString& address);

    /// Answers every play of the name with an error status; an empty code ends that.
    void failPlay(const QString& name, const QString& code = netstatus::PLAY_FAILED) { m_playFailures[name] = code; }

    /// Calls a method of every connected client; `onAnswer` gets each result, or none for a refusal.
    void callClients(const DataMessage& call, const std::function<void(std::optional<amf::Value>)>& onAnswer = {});

    int connectionCount() const { return int(m_clients.size()); }
    /// The latest connect requests, oldest first: the application's name and the arguments.
    const QList<DataMessage>& connectRequests() const { return m_connectRequests; }
    bool isPublished(const QString& name) const;
    /// Those who play the live stream or wait for it.
    int playerCount(const QString& name) const;
    /// Those of them who take its pictures.
    int videoPlayerCount(const QString& name) const;
    /// The latest data messages of this name from any publisher, oldest first.
    QList<Published> messages(const QString& name) const { return m_messages.value(name); }

    /// Where the recording of that name lies or would lie; always inside the folder.
    QString recordingPath(const QString& name) const;

private:
    friend class MediaClient;
    friend class ServedStream;

    struct Admission {
        std::optional<NetStatus> refusal;
        bool closes = false;
    };

    /// The stream exists while a publisher or a player holds it.
    std::shared_ptr<LiveStream> liveStream(const QString& name);
    void noteConnect(const DataMessage& request);
    void noteMessage(const Published& published);
    void drop(const MediaClient* client);

    QDir m_folder;
    QTcpServer m_listener;
    quint16 m_port = 0;
    Admission m_admission;
    QHash<QString, QString> m_playFailures;
    QList<DataMessage> m_connectRequests;
    QHash<QString, QList<Published>> m_messages;
    std::map<QString, std::weak_ptr<LiveStream>> m_streams;
    std::vector<std::unique_ptr<MediaClient>> m_clients;
};

} // namespace mirvala
