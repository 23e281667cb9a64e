/*
 * Accepts connections on the loopback address and keeps what the clients have in common: the
 * answer to a connect, the live streams by name and the latest requests and messages. Clients are
 * owned here, but live streams are held only weakly, so a stream lasts as long as some
 * ServedStream publishes or watches it. Streams of different clients meet through liveStream(),
 * which gives the same object for the same name.
 */
#include "devserver/media/MediaServer.h"

#include "devserver/FileNames.h"
#include "devserver/Ports.h"
#include "devserver/media/LiveStream.h"
#include "devserver/media/MediaClient.h"

namespace mirvala {
namespace {

constexpr int HISTORY_LENGTH = 100;

template <class Item>
void remember(QList<Item>& history, const Item& item)
{
    // The history grows to 101 for a moment, then loses its oldest entry.
    history.append(item);
    if (history.size() > HISTORY_LENGTH)
        history.removeFirst();
}

} // namespace

MediaServer::MediaServer(const QString& folder) : m_folder(folder)
{
    m_folder.mkpath(".");
    connect(&m_listener, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_listener.nextPendingConnection())
            m_clients.push_back(std::make_unique<MediaClient>(*this, socket));
    });
}

MediaServer::~MediaServer()
{
    stop();
}

bool MediaServer::listen(quint16 port)
{
    if (!listenOn(m_listener, QHostAddress(LOOPBACK), port))
        return false;
    // Read back because port 0 lets the system choose. The number outlives stop(), so the server
    // can return at the same address.
    m_port = m_listener.serverPort();
    return true;
}

void MediaServer::stop()
{
    m_listener.close();
    // A server that goes down says no goodbyes: the links go first, then the streams.
    for (const auto& client : m_clients)
        client->cutLink();
    // Destroying the clients closes their streams, which lets go of the live streams; their
    // entries in m_streams then expire by themselves.
    m_clients.clear();
}

QString MediaServer::url() const
{
    return QString("rtmp://%1:%2").arg(LOOPBACK).arg(m_port);
}

void MediaServer::reject(const QString& code)
{
    m_admission = {NetStatus::error(code, "Connection refused.")};
}

void MediaServer::redirectTo(const QString& address)
{
    // Comes first because it replaces the whole admission, and because it fills in the refusal
    // that the next line dereferences.
    reject();
    m_admission.refusal->redirect = address;
}

void MediaServer::callClients(const DataMessage& call, const std::function<void(std::optional<amf::Value>)>& onAnswer)
{
    for (const auto& client : m_clients)
        client->call(call, onAnswer);
}

bool MediaServer::isPublished(const QString& name) const
{
    // A name can still be in the map after its stream has died, so lock() may give null here too.
    const auto stream = m_streams.contains(name) ? m_streams.at(name).lock() : nullptr;
    return stream && stream->isPublished();
}

int MediaServer::playerCount(const QString& name) const
{
    const auto stream = m_streams.contains(name) ? m_streams.at(name).lock() : nullptr;
    return stream ? stream->playerCount() : 0;
}

int MediaServer::videoPlayerCount(const QString& name) const
{
    const auto stream = m_streams.contains(name) ? m_streams.at(name).lock() : nullptr;
    return stream ? stream->videoPlayerCount() : 0;
}

QString MediaServer::recordingPath(const QString& name) const
{
    return m_folder.filePath(safeFileName(name) + ".flv");
}

std::shared_ptr<LiveStream> MediaServer::liveStream(const QString& name)
{
    // Nothing removes a name when its stream dies, so dead entries are swept on each request.
    std::erase_if(m_streams, [](const auto& entry) { return entry.second.expired(); });
    // An unknown name gets an empty weak pointer here, whose lock() is null. The map never keeps a
    // new stream alive: the caller has to store the result.
    std::shared_ptr<LiveStream> stream = m_streams[name].lock();
    if (!stream)
        m_streams[name] = stream = std::make_shared<LiveStream>();
    return stream;
}

void MediaServer::noteConnect(const DataMessage& request)
{
    remember(m_connectRequests, request);
}

void MediaServer::noteMessage(const Published& published)
{
    // Each message name has a history of its own, so frequent messages do not push out rare ones.
    remember(m_messages[published.message.name], published);
}

void MediaServer::drop(const MediaClient* client)
{
    std::erase_if(m_clients, [client](const auto& known) { return known.get() == client; });
}

} // namespace mirvala
