/*
 * Keeps a media connection up, either by RTMP to a server or through a peer group, and announces
 * its changes as events. Connecting starts a repeating timer beside the first attempt; an attempt
 * reports through takeConnection() or loseConnection(), and the timer tries again while nothing is
 * connected. Each connection taken raises a number by which streams notice that theirs was
 * replaced. The class also answers calls from the server and finds the owner of a media channel.
 */
#include "classroom/video/link/RCClip.h"

#include "classroom/video/link/MediaDataEvent.h"
#include "classroom/video/link/RCMSInfoSeek.h"
#include "connectors/media/PeerGroup.h"
#include "connectors/media/RCRTMPConnector.h"
#include "foundation/Config.h"
#include "meeting/entities/RCConferenceApe.h"
#include "meeting/entities/RCVideoApe.h"
#include "runtime/Addresses.h"
#include "streaming/NetStream.h"

namespace mirvala {
namespace {

amf::Value firstOf(const amf::Array& arguments)
{
    return arguments.empty() ? amf::Value() : arguments.front();
}

} // namespace

// The timer is only set up here; the connect methods start it.
RCClip::RCClip(Kind kind)
    : m_kind(kind), m_reconnectTimer(Millis(config().connectTimeout), Timer::Repeating, [this] { onReconnectTimer(); })
{
}

// Defined here, where the connector and peer group types are complete, as destroying them through
// unique pointers requires.
RCClip::~RCClip() = default;

// Connecting

void RCClip::connectMediaServer(const QString& groupId)
{
    m_log.info("connectMediaServer");
    // An empty id keeps the group of the previous call.
    if (!groupId.isEmpty())
        m_groupID = groupId;
    // Must come before the timer is started, because it stops the timer.
    disconnect();

    m_servesRecording = false;
    m_reconnectTimer.start();
    if (mediaType() == Config::MEDIA_CS)
        connectByRtmp(mediaServerAddr(), mediaServerPort());
    else
        connectDirectly();
}

void RCClip::connectRecordServer()
{
    m_log.info("connectRecordServer");
    // Sends later timer ticks to the recording server, until connectMediaServer() clears it.
    m_servesRecording = true;
    m_reconnectTimer.start();
    connectByRtmp(config().recordServerAddr, config().recordServerPort);
}

void RCClip::disconnect()
{
    if (connected())
        m_log.info("disconnect");
    m_reconnectTimer.stop();
    // Cleared before the connector and the group that supplied it are destroyed.
    m_connection = nullptr;
    m_connector.reset();
    m_peerGroup.reset();
    m_peerStreams.clear();
}

void RCClip::changeMediaServer()
{
    if (m_kind == Kind::ShamLive)
        RCMSInfoSeek::getInstance().seekShamLive();
    else
        RCMSInfoSeek::getInstance().seek();
}

void RCClip::onReconnectTimer()
{
    if (connected() || attemptUnderWay())
        return;
    // The recording server is called again without NET_RECONNECT, so listeners that count attempts
    // don't see these.
    if (m_servesRecording)
        return connectByRtmp(config().recordServerAddr, config().recordServerPort);
    if (mediaServerAddr().isEmpty())
        return;

    m_log.info(
        QString("onReconnectMediaServerTimer connect to server %1:%2").arg(mediaServerAddr()).arg(mediaServerPort()));
    // Sent before the attempt: the address is read again below, so a server that a listener sets
    // during this call is used at once.
    send(NET_RECONNECT);
    if (!m_reconnectTimer.isRunning()) // a listener has disconnected
        return;

    if (mediaType() == Config::MEDIA_DIRECT || mediaType() == Config::MEDIA_NONE)
        connectDirectly();
    else
        connectByRtmp(mediaServerAddr(), mediaServerPort());
}

// On a slow school link the handshake and the connect call take longer than a period. Starting over at every tick
// would throw away each attempt just before the server's answer and never connect. An attempt whose server has said
// nothing since the previous tick is dropped as before, so a server that answers the handshake and then falls silent,
// or a link that stalls half-open, is still called again and reported within two periods.
bool RCClip::attemptUnderWay()
{
    // Without a connector, as with a peer group alone, or with a failed one, nothing counts as
    // under way and the tick starts a new attempt.
    NetConnection* pending = m_connector && !m_connector->failed() ? m_connector->connection() : nullptr;
    const qint64 heard = pending ? pending->heardFromServer() : 0;
    // The earlier reading counts only for the same connection; another one is measured from 0. A
    // first reading of 5 keeps the attempt, a second 5 gives it up, and an 8 would have kept it.
    const qint64 heardBefore = pending && pending == m_attemptSeen ? m_attemptHeard : 0;
    m_attemptSeen = pending;
    m_attemptHeard = heard;
    return heard > heardBefore;
}

// Replacing the connector ends any earlier RTMP attempt.
void RCClip::connectByRtmp(const QString& address, int port)
{
    m_peerGroup.reset();
    m_connector = std::make_unique<RCRTMPConnector>(
        QString("rtmp://%1:%2").arg(hostInAddress(address)).arg(port),
        [this](NetConnection& connection) { answerServerCalls(connection); },
        [this](RCRTMPConnector&, NetConnection& connection) { takeConnection(&connection); },
        [this] {
            m_log.error("_onConnectFailure");
            loseConnection(NET_FAILURE);
        },
        [this](const NetStatus& status) {
            if (status.code == netstatus::CONNECT_CLOSED)
                loseConnection(NET_CLOSED);
        });
    m_connector->connect();
}

void RCClip::connectDirectly()
{
    using namespace PeerGroupEvent;

    m_peerGroup.reset();
    const QString address = config().mediaServerAddr.value_or("");
    // With no address there is no attempt and no event; later ticks return early too while it
    // stays empty.
    if (address.isEmpty())
        return;

    m_peerGroup = std::make_unique<PeerGroup>(PeerGroup::CIRRUS_CONNECTION,
                                              hostInAddress(address) + ':' + QString::number(config().mediaServerPort));
    PeerGroup& group = *m_peerGroup;
    group.listen(CONNECT, this, [this](const PeerConnection& peer) { takeConnection(peer.connection); });
    group.listen(DISCONNECT, this, [this] { loseConnection(NET_CLOSED); });
    group.listen(FAILED, this, [this] { loseConnection(NET_FAILURE); });
    group.listen(NETSTREAM_CONNECT, this, [this](NetStream* stream) {
        if (!stream)
            return;
        // Listed before the event goes out, so that a listener calling broadcast() already reaches
        // the new peer.
        m_peerStreams.append(stream);
        send(PEER_CONNECTED);
    });
    group.listen(NETSTREAM_DISCONNECT, this, [this](NetStream* stream) {
        if (!stream)
            return;
        m_peerStreams.removeAll(stream);
        send(PEER_DISCONNECTED);
    });
    for (const auto notice : {NEIGHBOR_CONNECT, NEIGHBOR_DISCONNECT, PUBLISH_NOTIFY})
        group.listen(notice, this,
                     [this, notice](const QString& what) { m_log.debug(notice.name.data() + (", " + what)); });
    group.listen(POST, this, [this](const amf::Object& post) { m_log.debug("post, " + post["action"].toString()); });
    // Comes last, so that all listeners are in place before the group can report anything.
    group.connect(PeerGroup::CIRRUS_CONNECTION, m_groupID);
}

void RCClip::takeConnection(NetConnection* connection)
{
    m_connection = connection;
    // Pointer and number are both set before the event, since a listener may create a stream at
    // once and that stream records them.
    ++m_connectionNumber;
    send(NET_CONNECTED);
}

// The number stays as it is and the timer is not stopped, so a later tick tries again unless a
// listener disconnects.
void RCClip::loseConnection(Topic<> event)
{
    m_connection = nullptr;
    send(event);
}

bool RCClip::connected() const
{
    // Holding a pointer is not enough, because the connection may have closed without being let go
    // yet.
    return m_connection && m_connection->connected();
}

NetConnection* RCClip::connection() const
{
    return m_connection;
}

QString RCClip::mediaServerAddr() const
{
    return (m_kind == Kind::ShamLive ? config().shamLiveServerAddr : config().mediaServerAddr).value_or("");
}

int RCClip::mediaServerPort() const
{
    return m_kind == Kind::ShamLive ? config().shamLiveServerPort : config().mediaServerPort;
}

QString RCClip::mediaType() const
{
    // Sham live goes by RTMP whatever media type is configured.
    return m_kind == Kind::ShamLive ? QString(Config::MEDIA_CS) : config().mediaType;
}

// Peers

QString RCClip::publishPeerID() const
{
    if (mediaType() == Config::MEDIA_CS)
        return CONNECT_TO_FMS;
    // The group's specification stands in for a peer id; it is empty as long as there is no group.
    if (config().enableNetGroup)
        return m_peerGroup ? m_peerGroup->groupSpec().value_or("") : "";
    return config().publishPeerID == PublishMode::DirectConnections ? DIRECT_CONNECTIONS : CONNECT_TO_FMS;
}

// Same as for publishing, except with direct connections: there the group's peerID is returned, or
// an empty text without a group.
QString RCClip::playPeerID() const
{
    const QString published = publishPeerID();
    if (published != DIRECT_CONNECTIONS)
        return published;
    return m_peerGroup ? m_peerGroup->peerID : "";
}

// Reaches only the streams of connected peers, not a media server.
void RCClip::broadcast(const QByteArray& bytes)
{
    for (NetStream* stream : std::as_const(m_peerStreams)) {
        if (stream)
            stream->sendMessage("onMediaData", bytes);
    }
}

// The server's calls

void RCClip::answerServerCalls(NetConnection& connection)
{
    connection.setCallHandler("onBWDone", [](const amf::Array&) { return amf::Value(true); });
    connection.setCallHandler("onBWCheck", [](const amf::Array&) { return amf::Value(0); });

    // Wraps a handler that needs just the first argument and has no answer to give; a call without
    // arguments hands it an empty value. The handler is captured by copy because it outlives this
    // method.
    const auto take = [&](const QString& name, std::function<void(const amf::Value&)> handler) {
        connection.setCallHandler(name, [handler](const amf::Array& arguments) {
            handler(firstOf(arguments));
            return amf::Value();
        });
    };
    take("SetAvailableFlvs", [this](const amf::Value& names) { SetAvailableFlvs(names.toArray()); });
    take("onAppData", [this](const amf::Value& data) { onAppData(data.toObject()); });
    take("seekAppXMLData", [this](const amf::Value& time) { seekAppXMLData(time.toNumber()); });
}

void RCClip::SetAvailableFlvs(const amf::Array& names)
{
    // Starts a new list on each call. Even a call with no names leaves the list set, which differs
    // from never having been told.
    m_availableFlvs.emplace();
    for (const amf::Value& name : names) {
        m_log.debug(QString("SetAvailableFlvs[%1] = %2").arg(m_availableFlvs->size()).arg(name.toString()));
        m_availableFlvs->append(name.toString());
    }
}

// Reached both by a call from the server and by NetStreamClient during a replay, so listeners need
// not know the source.
void RCClip::onAppData(const amf::Object& data)
{
    send(MediaDataEvent::RECORDED_APP_DATA, data);
}

void RCClip::seekAppXMLData(double time)
{
    send(MediaDataEvent::RECORDED_XML_DATA, time);
}

// Channel owners

void RCClip::setConferenceApe(RCConferenceApe* entity)
{
    m_confApe = entity;
}

void RCClip::setVideoApe(RCVideoApe* entity)
{
    m_videoApe = entity;
}

// Goes from the channel to its row and from the row's owner to the node. The result is null when
// either entity is unset or the channel is unknown, and callers have to check it.
std::shared_ptr<RCNodeInfoRecordPdu> RCClip::ownerOf(int channelId) const
{
    const auto row = m_confApe && m_videoApe ? m_videoApe->channelInfo(channelId) : nullptr;
    return row ? m_confApe->get_node_info(row->owner) : nullptr;
}

// 0 stands for an owner that was not found.
int RCClip::getNodeIdByChannelid(int channelId) const
{
    const auto owner = ownerOf(channelId);
    return owner ? owner->nodeId : 0;
}

QString RCClip::getNameByChannelid(int channelId) const
{
    // Logs a missing entity or channel; a known channel whose owner isn't found yields an empty
    // name without a log entry.
    if (!m_confApe || !m_videoApe || !m_videoApe->channelInfo(channelId))
        m_log.error(QString("getNameByChannelid, channelid:%1").arg(channelId));
    const auto owner = ownerOf(channelId);
    return owner ? owner->name : QString();
}

int RCClip::getOwnerRoleByChannelid(int channelId) const
{
    const auto owner = ownerOf(channelId);
    // An owner that isn't found counts as NR_NORMAL, so the caller can't tell the two apart.
    return owner ? owner->role : NR_NORMAL;
}

} // namespace mirvala
