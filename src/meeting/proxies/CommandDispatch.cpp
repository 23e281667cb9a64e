/*
 * Turns each conference command into a notification for the classroom or a change of the shared
 * config. A watched entity hands over the command, whose bytes begin with a code that selects the
 * case and tells how to read the rest. Some commands act just on the node they name, others on
 * whichever node receives them. A command that fails to decode is logged and dropped.
 */
#include "meeting/proxies/CommandDispatch.h"

#include "foundation/Config.h"
#include "foundation/Util.h"
#include "meeting/facade/Notifications.h"
#include "meeting/values/Commands.h"

namespace mirvala {
namespace {

// Counted before percent encoding, which can turn one byte into three characters: 200 bytes may
// log as 600.
constexpr qsizetype LOGGED_BYTES = 200;

bool followsShamLive()
{
    return config().isAvailableShamlive && config().isOpenShamLive && !config().isHost();
}

} // namespace

CommandDispatch::CommandDispatch(Dispatcher& notifications, const RCConference& conference)
    : m_notifications(notifications), m_conference(conference)
{
}

void CommandDispatch::watch(Dispatcher& entity)
{
    entity.listen(RCApeEvent::E_CONFERENCE_NOTIFY, this, [this](const ChannelMessage<RCConferenceNotify_T>& message) {
        try {
            // Each case decodes its argument before it sends or stores anything, so a command cut
            // short has no partial effect.
            _on_conference_notify(message.data);
        } catch (const DecodeError& error) {
            m_log.error(QString("Dropped a bad command of node %1: %2").arg(message.data._initiator).arg(error.what()));
        }
    });
}

void CommandDispatch::_on_conference_notify(const RCConferenceNotify_T& command)
{
    const int self = m_conference.node_id();
    // An exact match: for node 7, peer 7 counts, but peer 0, which stands for everybody, does not.
    const bool addressed = command._peer == self;

    ByteReader data(command._data);
    // Reading the code moves the reader on, so each case starts at its own argument.
    switch (data.i32()) {
    case NT_MEDIA_DEVICE_ACTION:
        if (addressed)
            switchDevice(data.utf());
        break;
    case NT_HAND_UP_ACTION:
        if (data.utf() == nameOf(notify::HAND_UP))
            m_notifications.send(notify::HAND_UP, command._initiator);
        break;
    // Not limited to the addressed node, since the others are told of the new authority too.
    case NT_AUTHORIZE:
        authorize(data.utf(), command._peer);
        break;
    case NT_KICK_OUT:
        m_notifications.send(notify::SEND_DELETE_ROSTER_REQ, command._peer);
        break;
    case NT_HAND_DOWN:
        if (addressed)
            m_notifications.send(notify::HAND_DOWN);
        break;
    case NT_SET_HOST:
        if (addressed)
            m_notifications.send(notify::SET_HOST, self);
        break;
    case NT_SEND_FLOWER_Gift:
        if (addressed)
            ++config().selfFlowerGiftNum;
        break;
    case NT_SEND_EGG_Gift:
        if (addressed)
            ++config().selfEggGiftNum;
        break;
    case NT_CLOSE_CLASS:
        // A desktop host logs out by itself; a phone waits for its own command.
        if (command._initiator != self || Util::isMobilePlatform())
            m_notifications.send(notify::CLOSE_CLASS);
        break;
    case NT_CLASS_TIME_SYNC:
        m_notifications.send(notify::UPDATE_CLASSTIME, data.utf());
        break;
    case NT_VOTE_SUBMIT:
        m_notifications.send(notify::RECEIVE_VOTE_SUBMIT, {command._initiator, amf::read3(data).toArray()});
        break;
    // The time is decoded only if this node follows it.
    case NT_SHAMLIVE_TIME_SYNC:
        if (followsShamLive())
            m_notifications.send(notify::UPDATE_SHAMLIVETIME, data.utf());
        break;
    default:
        m_log.error("_on_conference_notify default a notify: " +
                    QString::fromLatin1(command._data.left(LOGGED_BYTES).toPercentEncoding(" ")));
    }
}

void CommandDispatch::switchDevice(const QString& action)
{
    // An action matching none of the four names does nothing.
    for (const auto notification : {notify::OPEN_CAMERA, notify::CLOSE_CAMERA, notify::OPEN_MIC, notify::CLOSE_MIC}) {
        if (action == nameOf(notification))
            m_notifications.send(notification, m_conference.node_id());
    }
}

void CommandDispatch::authorize(const QString& authority, int peer)
{
    // Stored before the notification goes out, so that a listener reading the config finds the new
    // authority.
    if (peer == m_conference.node_id())
        config().authority = toInt32(authority);
    m_notifications.send(notify::AUTHORIZE, {authority, peer});
}

} // namespace mirvala
