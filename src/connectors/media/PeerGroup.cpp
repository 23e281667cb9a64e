/*
 * Opens a connection, joins a group on it if the configuration asks for one, and reports both
 * through topics. The statuses of the connection and of the group meet in one handler, which sorts
 * them by code. With groups enabled, a successful connection only starts the join, and CONNECT
 * follows when the group reports success; otherwise CONNECT follows at once. The connected flag is
 * set at that same point, and post() and connection() depend on it.
 */
#include "connectors/media/PeerGroup.h"

#include "foundation/Config.h"

#include <QPointer>
#include <QRandomGenerator>

namespace mirvala {

using namespace PeerGroupEvent;

namespace {

constexpr Millis STATISTICS_PERIOD = 5s;
// A smaller group is fully meshed, so sending to each neighbour reaches everybody sooner than a post does.
constexpr qsizetype NEIGHBORS_FOR_POSTING = 14;

// The flags add up to 4 + 8 + 32 = 44.
constexpr int LOCAL_OPTIONS =
    GroupSpecifier::Posting | GroupSpecifier::Routing | GroupSpecifier::IpMulticastMemberUpdates;
// Adds 1, 2 and 16 to the local 44, which makes 63 and still fits the single byte that toText()
// writes.
constexpr int SERVER_OPTIONS =
    LOCAL_OPTIONS | GroupSpecifier::Multicast | GroupSpecifier::ServerChannel | GroupSpecifier::ObjectReplication;

} // namespace

PeerGroup::PeerGroup(const QString& connectionType, const OptionalText& server, const OptionalText& groupID,
                     const QString& multicastAddress, const QString& path)
    : _server(server ? "rtmfp://" + *server : settings().rtmfpServer),
      _qos_timer(STATISTICS_PERIOD, Timer::Repeating, [this] { logStatistics(); })
{
    if (!_server.endsWith('/'))
        _server += '/';
    // A missing id leaves the object idle until connect() is called, while an empty one connects
    // under a random name.
    if (groupID)
        connect(connectionType, *groupID, multicastAddress, path);
}

void PeerGroup::connect(const QString& connectionType, const QString& groupID, const QString& multicastAddress,
                        const QString& path)
{
    const QString name = groupID.isEmpty()
                             ? QString("RandomNetGroup%1").arg(QRandomGenerator::global()->bounded(1'000'000'000))
                             : groupID;
    log.info("connect to Group ID " + name);
    // Listening starts before either open, so that no early status is lost.
    _netConnection.listen(NET_STATUS, this, &PeerGroup::onConnectionStatus);

    if (connectionType == LOCAL_CONNECTION) {
        _groupSpec = {name, LOCAL_OPTIONS, multicastAddress};
        _netConnection.open(LOCAL_SERVER);
    } else if (connectionType == CIRRUS_CONNECTION) {
        _groupSpec = {name, SERVER_OPTIONS, multicastAddress};
        _netConnection.open(_server + path);
    }
}

void PeerGroup::disconnect()
{
    _connected = false;
    // Unlistening comes before the close, so that a status raised by closing does not reach the
    // listeners as DISCONNECT.
    _netConnection.unlisten(this);
    _netConnection.close();
    _netGroup.reset();
    _qos_timer.stop();
}

void PeerGroup::post(amf::Object message)
{
    if (!_netGroup || !_connected)
        return;

    // The message is this method's own copy, so the stamp does not change the caller's object.
    message.set("sender", _netGroup->groupAddressOf(_netConnection.nearId()));
    // With 13 neighbours the message goes to each directly; from 14 on it is posted.
    if (neighbors.size() < NEIGHBORS_FOR_POSTING)
        _netGroup->sendToAllNeighbors(message);
    else
        _netGroup->post(message);
    // Raised locally too, so this node's listeners get the stamped message that was handed to the
    // group.
    send(POST, message);
}

std::optional<PeerGroup::Neighbor> PeerGroup::getNeighbor(const QString& neighborID) const
{
    const auto found = std::ranges::find(neighbors, neighborID, &Neighbor::neighborID);
    // Hands out a copy, which stays valid when the list changes later.
    return found == neighbors.end() ? std::nullopt : std::optional(*found);
}

OptionalText PeerGroup::groupSpec() const
{
    return _groupSpec ? OptionalText(_groupSpec->toText()) : std::nullopt;
}

// Taken by value, because onNeighborStatus() still reads the status after its listeners have run
// and may have dropped the group that raised it.
void PeerGroup::onStatus(PeerStatus status)
{
    const QString& code = status.code;
    if (code == netstatus::CONNECT_SUCCESS) {
        onConnectionUp();
    } else if (code == netstatus::CONNECT_CLOSED || code == netstatus::CONNECT_FAILED) {
        // Cleared before the send, so a listener that asks for connection() already gets null.
        _connected = false;
        send(code == netstatus::CONNECT_CLOSED ? DISCONNECT : FAILED, status.details);
    } else if (code == "NetGroup.Connect.Success" && _netGroup) {
        onGroupJoined(status.group);
    } else if (code == "NetGroup.MulticastStream.PublishNotify") {
        send(PUBLISH_NOTIFY, status.name);
    } else if (code == "NetGroup.SendTo.Notify" || code == "NetGroup.Posting.Notify") {
        send(RECEIVE, status.message);
    } else if (code == "NetGroup.Neighbor.Connect") {
        onNeighborStatus(status, true);
    } else if (code == "NetGroup.Neighbor.Disconnect") {
        onNeighborStatus(status, false);
    } else if (code == "NetStream.Connect.Success" && status.stream) {
        send(NETSTREAM_CONNECT, status.stream);
    } else if (code == "NetStream.Connect.Closed" && status.stream) {
        send(NETSTREAM_DISCONNECT, status.stream);
    } else if (code == netstatus::PLAY_FAILED) {
        _netConnection.open(status.description);
    } else {
        log.info(QString("%1, level %2, group %3").arg(code, status.level, status.group));
    }
}

void PeerGroup::onConnectionUp()
{
    if (config().enableNetGroup) {
        _netGroup = createGroup();
        // The listener is attached before the join, whose result may arrive as a status of the
        // group.
        _netGroup->listen(NetGroup::STATUS, this, &PeerGroup::onStatus);
        _netGroup->join(_netConnection, _groupSpec->toText());
        // The flag stays false until onGroupJoined(), so post() does nothing and connection() is
        // null while the join is pending.
        return;
    }
    _connected = true;
    peerID = _netConnection.nearId();
    send(CONNECT, {peerID, &_netConnection});
}

void PeerGroup::onGroupJoined(const QString& group)
{
    _connected = true;
    peerID = _netGroup->groupAddressOf(_netConnection.nearId());
    // Neighbours of an earlier join are dropped before CONNECT, so its listeners start with an
    // empty list.
    neighbors.clear();
    _qos_timer.start();
    send(CONNECT, {peerID, &_netConnection, group});
}

// Listeners see the list as it was before the change.
void PeerGroup::onNeighborStatus(const PeerStatus& status, bool arrived)
{
    // A listener may destroy this object during the send, and the list may then no longer be
    // touched.
    const QPointer self(this);
    send(arrived ? NEIGHBOR_CONNECT : NEIGHBOR_DISCONNECT, status.neighbor);
    if (!self)
        return;

    if (arrived)
        neighbors.append({status.neighbor, status.peerID});
    else if (const auto found = std::ranges::find(neighbors, status.neighbor, &Neighbor::neighborID);
             found != neighbors.end())
        neighbors.erase(found);
}

void PeerGroup::logStatistics() const
{
    // The specification and the group are read unchecked, because the timer starts only after a
    // join and disconnect() stops it when it drops the group.
    log.debug(QString("group %1, neighbors %2").arg(_groupSpec->toText()).arg(neighbors.size()));
    log.debug(_netGroup->statistics());
}

} // namespace mirvala
