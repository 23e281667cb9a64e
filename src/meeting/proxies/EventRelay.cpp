#include "meeting/proxies/EventRelay.h"

#include "foundation/Config.h"
#include "meeting/facade/Notifications.h"
#include "meeting/proxies/UserListProxy.h"

namespace mirvala {

using namespace RCApeEvent;

// The lists empty with a lost link, and what went out to them goes with them: the rejoin's roster finds this node's old
// row, unseen under a new id, as an older login of its account.
EventRelay::EventRelay(Dispatcher& notifications) : m_notifications(notifications)
{
    m_notifications.listen(notify::SOCKET_DOWN, this, [this] { m_seen.clear(); });
}

void EventRelay::watch(Dispatcher& source)
{
    relay(source, E_GET_CONFERENCE_INFO_COMPLETE, notify::CONF_INITIALIZED);
    relay(source, E_HOST_ROLE_HAS_EXIST, notify::HOST_HAS_EXIST);
    relayRoster(source, E_INSERT_ROSTER, notify::INSERT_ROSTER);
    relayRoster(source, E_UPDATE_ROSTER, notify::UPDATE_ROSTER);
    source.listen(E_DELETE_ROSTER, this, [this](const ObjectDeletion& deletion) {
        m_seen.remove(deletion.item);
        deliver(notify::DELETE_ROSTER, deletion);
    });

    relay(source, E_TABBAR_NEW, notify::NEW_TAB_BAR);
    relay(source, E_TABBAR_UPDATE, notify::UPDATE_TAB_BAR);
    relay(source, E_TABBAR_DELETE, notify::DELETE_TAB_BAR);
    relay(source, E_VOTE_PUBLISH, notify::RECEIVE_VOTE_PUBLISH);
    relay(source, E_VOTE_STOP, notify::RECEIVE_VOTE_STOP);
    relay(source, E_POLL_DELIVER, notify::QUIZ_DELIVER_POLL);
    relay(source, E_POLL_COMMIT, notify::QUIZ_COMMIT_POLL);
    relay(source, E_POLL_TERMINATE, notify::QUIZ_TERMINATE_POLL);
    relay(source, E_RECORD_START, notify::RECEIVE_RECORD_STARTED);
    relay(source, E_RECORD_STOP, notify::RECEIVE_RECORD_STOPED);
    relay(source, E_SHAMLIVE_ACTION, notify::RECEIVE_SHAMLIVE_ACTION);
    relay(source, E_SHAMLIVE_UNACTION, notify::RECEIVE_SHAMLIVE_UNACTION);

    relay(source, E_CHAT_NOTIFY, notify::CHAT_MESSAGE);
    relay(source, E_CHAT_DATA, notify::CHAT_DATA);
    relay(source, E_WBD_DATA, notify::WBD_UPDATE);
    relay(source, E_DOC_ANNOTATION, notify::DOC_ANNOTATION);
    relay(source, E_WBD_LASER_PEN, notify::WBD_LASER_PEN);
    relay(source, E_WEB_DATA, notify::BROWSER);
    relay(source, E_DOC_UPDATE, notify::DOC_UPDATE);
    relay(source, E_MEDIA_DATA, notify::MEDIASHARING);

    relay(source, E_UPDATE_CHANNEL, notify::UPDATE_TABLE);
    relay(source, E_UPDATE_AUDIO_CHANNEL, notify::UPDATE_AUDIO_TABLE);
    relay(source, E_INIT_CHANNEL_OVER, notify::INIT_CHANEL_OVER);
    relay(source, E_AUDIO_DATA, notify::AUDIO_DATA);
    relay(source, E_VIDEO_DATA, notify::VIDEO_DATA);
    relay(source, E_SCR_UPDATE_CHANNEL, notify::SCR_UPDATE_CHANNEL);
    relay(source, E_SCR_DATA, notify::SCRSHARING);

    relay(source, E_STREAM_PUBLISH, notify::PUBLISH_STREAM);
    relay(source, E_STREAM_UNPUBLISH, notify::UNPUBLISH_STREAM);
    relay(source, E_SCR_PUBLISH, notify::PUBLISH_SCREEN);
    relay(source, E_SCR_UNPUBLISH, notify::UNPUBLISH_SCREEN);

    logOnly(source, E_JOIN_SESSION_SUCCESS);
    logOnly(source, E_JOIN_CHANNEL_SUCCESS);
    logOnly(source, E_INSERT_QUEUE);
    logOnly(source, E_UPDATE_QUEUE);
    logOnly(source, E_DELETE_QUEUE);
    source.listen(E_JOIN_CHANNEL_FAILURE, this, [this](const SessionJoin& join) {
        m_log.error(QString("_on_receive_data E_JOIN_CHANNEL_FAILURE:%1, %2").arg(join.sessionId).arg(join.channelId));
    });
}

template <class Body>
void EventRelay::relay(Dispatcher& source, Topic<Body> event, Topic<Body> notification)
{
    source.listen(event, this, [this, notification](const Body& body) { deliver(notification, body); });
}

// An invisible participant is known to nobody but itself. One who stood in for the host or presenter was seen
// meanwhile, and leaves the others' lists when it goes unseen again. An observer who comes in a second time is still
// one user twice, and the account's logins must find each other as anybody's do.
void EventRelay::relayRoster(Dispatcher& source, Topic<RosterChange> event, Topic<RosterChange> notification)
{
    source.listen(event, this, [this, notification](const RosterChange& change) {
        const int nodeId = change.item->nodeId;
        if (change.item->role != NR_INVISIBLE || nodeId == config().nodeID) {
            m_seen.insert(nodeId);
            deliver(notification, change);
        } else if (m_seen.remove(nodeId)) {
            deliver(notify::DELETE_ROSTER, ObjectDeletion{change.sessionId, change.objectId, nodeId});
        } else if (!UserListProxy::isGuest(change.item->userId) && change.item->userId == config().userID) {
            deliver(notify::UNSEEN_LOGIN, change);
        }
    });
}

template <class Body>
void EventRelay::logOnly(Dispatcher& source, Topic<Body> event)
{
    source.listen(event, this, [this, event] { m_log.debug("_on_receive_data " + nameOf(event)); });
}

// Mediators decode rows themselves. An event that was held back comes from a timer, where nobody would catch for them.
template <class Body>
void EventRelay::deliver(Topic<Body> notification, const Body& body)
{
    try {
        m_notifications.send(notification, body);
    } catch (const DecodeError& error) {
        m_log.error(QString("Dropped a bad %1: %2").arg(nameOf(notification), error.what()));
    }
}

} // namespace mirvala
