/*
 * Keeps one conference session for the life of the object and builds a fresh set of entities on
 * each join. The session's events drive it: a link that comes up is only announced, a join starts
 * the entities, and a failure stops them and picks a new node id for the next attempt. Stopped
 * entities stay in place until the next join replaces them, so roster lookups still answer while
 * the link is down.
 */
#include "meeting/proxies/MeetingConnection.h"

#include "foundation/Config.h"
#include "foundation/Util.h"
#include "meeting/facade/Notifications.h"

#include <QRandomGenerator>

namespace mirvala {

using namespace RCApeEvent;

namespace {

constexpr int NODE_ID_LIMIT = 1'000'000'000;
constexpr int NODE_ID_SPREAD = 10'000'000;

// Node ids come from the clock, and a whole class loses its server in the same millisecond. A random step keeps the
// nodes apart. It goes forwards, because participant lists take the order of the ids for the order of arrival.
int nodeIdAfter(int lostId)
{
    // Starting from the larger of clock and lost id keeps the step forwards even if the clock
    // lags: a lost id of 250,000,000 and a step of 5 give 250,000,005. The sum is made in 64 bits,
    // as it may not fit an int.
    const qint64 latest = std::max(Util::genarateNodeID(), lostId);
    return int((latest + QRandomGenerator::global()->bounded(1, NODE_ID_SPREAD)) % NODE_ID_LIMIT);
}

} // namespace

QList<ClassApe*> ClassEntities::all() const
{
    // The conference stands for all nine, since startEntities() replaces them together.
    if (!conference)
        return {};
    return {conference.get(), chat.get(),  whiteboard.get(), web.get(),   documents.get(),
            media.get(),      audio.get(), video.get(),      screen.get()};
}

MeetingConnection::MeetingConnection(Dispatcher& notifications, std::function<void(RCApe&)> watch)
    : m_notifications(notifications), m_watch(std::move(watch))
{
    m_conference.listen(E_CONNECT_SERVER_SUCCESS, this, &MeetingConnection::onLinkUp);
    m_conference.listen(E_CONNECT_SERVER_FAILURE, this, &MeetingConnection::onLinkDown);
    m_conference.listen(E_JOIN_CONFERENCE_SUCCESS, this, &MeetingConnection::onJoined);
    m_conference.listen(E_JOIN_CONFERENCE_FAILED, this, &MeetingConnection::onJoinRefused);
    m_conference.listen(E_GOT_UNIQUE_ID, this, &MeetingConnection::onIdsAvailable);
}

void MeetingConnection::onLinkUp()
{
    m_notifications.send(notify::SOCKET_UP);
    m_log.info("_on_receive_cmd, connect server success:" + nameOf(E_CONNECT_SERVER_SUCCESS));
}

// The server may keep the lost link's rows for a while, so the next link is a new node.
void MeetingConnection::onLinkDown(const QString& cause)
{
    // Cleared first, so that isReady() is already false for whoever handles the notification. That
    // goes out before the id changes, because it must name the lost node.
    m_joined = false;
    m_notifications.send(notify::SOCKET_DOWN, {m_conference.node_id(), cause});
    config().nodeID = nodeIdAfter(m_conference.node_id());
    m_conference.set_node_id(config().nodeID);
    stopEntities();
    m_log.info("_on_receive_cmd ERROR, connect server failure:" + cause);
}

void MeetingConnection::onJoined()
{
    m_log.info("_on_receive_cmd, join conf success");
    // The entities must exist before the announcement, so that its receivers find those of this
    // join.
    startEntities();
    m_notifications.send(notify::CONNECTTED);
}

void MeetingConnection::onJoinRefused(qint32 result)
{
    m_log.info(QString("_on_receive_cmd, join conf fail:%1").arg(result));
    m_notifications.send(notify::CONNECTFAIL, {m_conference.node_id(), result});
}

void MeetingConnection::onIdsAvailable()
{
    m_notifications.send(notify::LOAD_PREPARE_DOCUMENT);
    m_notifications.send(notify::LOAD_PREPARE_MUSIC);
}

void MeetingConnection::startEntities()
{
    m_log.info("_on_join_conference");
    QSet<qint32> earlierIds = m_joinedIds;
    // The current id is taken out in case it was joined before. After joins as 5 and then 9, the
    // conference entity gets {5} and m_joinedIds holds {5, 9}.
    earlierIds.remove(m_conference.node_id());
    m_joinedIds.insert(m_conference.node_id());
    m_entities = {.conference = std::make_unique<RCConferenceApe>(m_conference.node_info(), std::move(earlierIds)),
                  .chat = std::make_unique<RCChatApe>(),
                  .whiteboard = std::make_unique<RCWhiteBoardApe>(),
                  .web = std::make_unique<RCWebSharingApe>(),
                  .documents = std::make_unique<RCDocSharingApe>(),
                  .media = std::make_unique<RCMediaSharingApe>(),
                  .audio = std::make_unique<RCAudioApe>(),
                  .video = std::make_unique<RCVideoApe>(),
                  .screen = std::make_unique<RCScreenSharingApe>()};

    for (ClassApe* entity : m_entities.all()) {
        // Subscribing and registering come before start(), or events raised while starting would
        // be missed.
        m_watch(*entity);
        m_conference.register_ape(entity->session_id(), entity);
        entity->start();
    }
    m_joined = true;
}

void MeetingConnection::stopEntities()
{
    m_log.info("_on_leave_conference");
    for (ClassApe* entity : m_entities.all()) {
        // Listeners go first, so that nothing raised by stopping reaches them.
        entity->unlistenAll();
        entity->stop();
    }
}

NodeRecord MeetingConnection::findNode(int nodeId) const
{
    return m_entities.conference ? m_entities.conference->get_node_info(nodeId) : nullptr;
}

QString MeetingConnection::nodeName(int nodeId) const
{
    if (const NodeRecord record = findNode(nodeId))
        return record->name;
    m_log.info(QString("get_node_name,Node is not exist with node_id %1").arg(nodeId));
    return QString::number(nodeId);
}

QString MeetingConnection::nodePerson(int nodeId) const
{
    // "0" is the portal's id of a guest, whom many share.
    if (const NodeRecord record = findNode(nodeId);
        record && record->userId && !record->userId->isEmpty() && *record->userId != "0")
        return "user " + *record->userId;
    return "node " + QString::number(nodeId);
}

} // namespace mirvala
