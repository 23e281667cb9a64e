/*
 * Connects the participant list to the rest of the application in both directions. Roster and
 * model notifications from the facade are passed to the users proxy and the list, while the events
 * that rows raise become commands to the meeting, a roster deletion or further notifications. The
 * constructor makes every subscription, and the list's destruction or the preparation for quitting
 * ends them. No handler changes a row in answer to a row's own request.
 */
#include "classroom/participants/UserListMediator.h"

#include "classroom/participants/RCUserListBase.h"
#include "foundation/Config.h"
#include "meeting/proxies/MeetingProxy.h"
#include "meeting/proxies/UserListProxy.h"

namespace mirvala {
namespace {

constexpr int REPLAY_RUNNING_PROMPT = 1;

} // namespace

UserListMediator::UserListMediator(const QString& name, RCUserListBase* list)
    : Mediator(name), m_list(list), m_meeting(facade().retrieveProxy<MeetingProxy>()),
      m_users(facade().retrieveProxy<UserListProxy>())
{
    listenToRoster();
    listenToModel();
    listenToRows();
    // The handlers use the list through a plain pointer without checking it, so none may run once
    // the list is gone.
    connect(list, &QObject::destroyed, this, [this] { stopListening(this); });
}

void UserListMediator::listenToRoster()
{
    // In these four handlers the proxy takes the change before the list, so a list that consults
    // the proxy while updating finds the new state there.
    facade().listen(notify::SOCKET_DOWN, this, [this] {
        m_users->removeAllUser();
        m_list->removeAllUser();
    });
    facade().listen(notify::INSERT_ROSTER, this, [this](const RosterChange& change) {
        m_users->insertUser(change);
        m_list->insertUser(change);
    });
    facade().listen(notify::UPDATE_ROSTER, this, [this](const RosterChange& change) {
        m_users->updateUser(change);
        m_list->updateUser(change);
    });
    facade().listen(notify::DELETE_ROSTER, this, [this](const ObjectDeletion& deletion) {
        m_users->deleteUser(deletion);
        m_list->deleteUser(deletion);
    });
    // Only the proxy hears of this login; the list gets no row for it.
    facade().listen(notify::UNSEEN_LOGIN, this,
                    [this](const RosterChange& change) { m_users->noteUnseenLogin(change); });
}

void UserListMediator::listenToModel()
{
    facade().listen(notify::RELEASE_MEETING_RESOURCE, this, &UserListMediator::prepareForQuit);
    facade().listen(notify::SEND_DELETE_ROSTER_REQ, this, &UserListMediator::deleteRosterRow);
    facade().listen(notify::UPDATE_LOCAL_GIFT_STATUS, this, [this](const GiftStatus& gifts) {
        m_list->onUpdateNodeGift(gifts.nodeID, gifts.flowers, gifts.eggs);
    });
    for (const Topic<> reset : {notify::RESET_CAMERA, notify::RESET_MIC})
        facade().listen(reset, this, [this] { m_list->updateUI(); });
}

void UserListMediator::listenToRows()
{
    using Row = RCUserListEvent;
    onAction(Row::DEVICE_ACTION, [this](const Row& row) { command(row.node_id, NT_MEDIA_DEVICE_ACTION, row.cmd); });
    onAction(Row::AUTHORIZE, [this](const Row& row) { command(row.node_id, NT_AUTHORIZE, row.name); });
    onAction(Row::HAND_DOWN, [this](const Row& row) { command(row.node_id, NT_HAND_DOWN, row.name); });
    onAction(Row::SET_HOST, [this](const Row& row) { command(row.node_id, NT_SET_HOST, row.name); });
    // Unlike its neighbours, this command carries the notification's name as its argument, not the
    // row's text.
    onAction(Row::SEND_GIFT,
             [this](const Row& row) { command(row.node_id, NT_SEND_FLOWER_Gift, nameOf(notify::SEND_FLOWER_GIFT)); });
    onAction(Row::KICK_OUT, [this](const Row& row) { deleteRosterRow(row.node_id); });
    onAction(Row::PRIVATE_CHAT, [](const Row& row) { facade().send(notify::PRIVATE_CHAT, {row.node_id, row.name}); });
    onAction(Row::GRAB_HOST, [](const Row&) { facade().send(notify::GRAB_HOST); });
    onAction(Row::UPDATE_GIFT_STATUS, [](const Row&) { facade().send(notify::UPDATE_SERVER_GITF_STATUS); });
    onAction(Row::CLOSE_CAMERA_MIC, [this](const Row& row) { askToStopRecording(row); });
    onAction(Row::CLOSE_SHAMLIVE_PROMPT, [](const Row&) {
        if (config().isOpenShamLive)
            facade().send(notify::CLOSE_RECORD_ONRECORDING, REPLAY_RUNNING_PROMPT);
    });
}

void UserListMediator::onAction(Topic<RCUserListEvent> action, std::function<void(const RCUserListEvent&)> handler)
{
    // The handler is captured by copy because it runs long after this call has returned.
    m_list->listen(action, this, [this, handler](const RCUserListEvent& event) {
        m_log.info(QString("eventHandler, node_id=%1, action=%2").arg(event.node_id).arg(event.cmd));
        handler(event);
    });
}

void UserListMediator::command(int peer, RCNotifyType_E code, const QString& argument)
{
    m_meeting->requests().SendCMDRequest(peer, code, argument);
}

void UserListMediator::deleteRosterRow(int nodeId)
{
    // Without a conference the request is dropped. The row itself goes only when DELETE_ROSTER
    // arrives.
    if (RCConferenceApe* conference = m_meeting->conference_ape())
        conference->delete_roster(nodeId);
}

void UserListMediator::askToStopRecording(const RCUserListEvent& event)
{
    // The event's cmd holds the name of a notification, which selects the device; any other text
    // sends nothing.
    if (event.cmd == nameOf(notify::CLOSE_CAMERA))
        facade().send(notify::CLOSE_CAMERA_ONRECORDING);
    else if (event.cmd == nameOf(notify::CLOSE_MIC))
        facade().send(notify::CLOSE_MIC_ONRECORDING);
}

void UserListMediator::prepareForQuit()
{
    m_log.info("prepareForQuit");
    // The list prepares while its events are still heard, so a request it raises in doing so is
    // still handled; unlistening first would lose it.
    m_list->prepareForQuit();
    m_list->unlisten(this);
}

} // namespace mirvala
