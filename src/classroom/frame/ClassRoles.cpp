#include "classroom/frame/ClassRoles.h"

#include "classroom/frame/tabs/TabBar.h"
#include "classroom/sharing/PresentersFileDialog.h"
#include "foundation/Config.h"
#include "foundation/MobileValue.h"
#include "foundation/Util.h"
#include "meeting/proxies/UserListProxy.h"
#include "runtime/Texts.h"
#include "toolkit/Stage.h"
#include "toolkit/popups/Alert.h"

#include <utility>

namespace mirvala {
namespace {

/// The stage owns the box, since the frame is on its way out.
void tellWhyTheClassEnded(const QString& reason)
{
    Alert::show(Stage::current(), reason, localized("AlertInfo"));
}

} // namespace

ClassRoles::ClassRoles(RCMainFrameBase& frame, const TabBar& tabs) : FrameCollaborator(frame), m_tabs(tabs)
{
    // A later login of this account comes as a new row, or as an update where its row was written before it reached
    // this node: either way this one goes.
    m_facade.listen(notify::INSERT_ROSTER, this, [this](const RosterChange& change) {
        noteEarlierLogin(*change.item);
        showName(*change.item);
        if (isLaterLoginOfUser(*change.item))
            leaveForLaterLogin();
    });
    m_facade.listen(notify::UPDATE_ROSTER, this, [this](const RosterChange& change) { onRosterUpdate(*change.item); });
    m_facade.listen(notify::DELETE_ROSTER, this, [this](const ObjectDeletion& left) { onRosterDelete(left.item); });
    m_facade.listen(notify::AUTHORIZE, this, &ClassRoles::onAuthorize);
    m_facade.listen(notify::KICK_OUT, this, &ClassRoles::onKickOut);
    m_facade.listen(notify::SET_HOST, this, [this] { updateOwnRole(NR_MASTER); });
    m_facade.listen(notify::SOCKET_DOWN, this, &ClassRoles::noteHoldersAtLoss);

    // The veto tells the dialog that the role did not go out.
    frame.listen(RCMainFrameEvent::GRAB_HOST_PASSWORD_OK, this, [this] {
        if (!m_meeting.requests().canSend())
            return Reply::Veto;
        updateOwnRole(NR_MASTER);
        return Reply::Pass;
    });
    frame.listen(RCMainFrameEvent::USER_OPERATION, this, [this](const UserOperation& operation) {
        if (operation.operationType == UserOperation::APPLYHOST && m_meeting.requests().canSend())
            applyForHost();
    });
    frame.listen(RCSharingGroupEvent::START_SHARE, this, &ClassRoles::startSharing);
    frame.listen(RCSharingGroupEvent::STOP_SHARE, this, [this] {
        m_meeting.requests().SendSharingControlRequest(false);
        m_frame.startSharing(false);
    });
}

void ClassRoles::showName(const RCNodeInfoRecordPdu& member)
{
    if (member.role != NR_INVISIBLE)
        m_frame.setUserNameLabel(member.nodeId, member.name, member.status == 0);
}

void ClassRoles::onRosterUpdate(const RCNodeInfoRecordPdu& member)
{
    noteEarlierLogin(member);
    showName(member);
    if (member.role == NR_MASTER)
        onHostSeen(member);
    else if (member.role == NR_SLAVE)
        onPresenterSeen(member);
    else if (member.nodeId == ownNode())
        m_frame.updateLayout();

    if (isLaterLoginOfUser(member)) {
        leaveForLaterLogin();
        return;
    }
    m_frame.setBackGroundMusicButtonLayout(rosterHasPresenter() && config().presenterID != -1);
}

void ClassRoles::onHostSeen(const RCNodeInfoRecordPdu& host)
{
    const bool isSelf = host.nodeId == ownNode();
    if (isSelf && !config().isHost()) {
        becomeHost();
    } else if (!isSelf && config().isHost() && (isSetUp() ? !ownRowInFlight() : wasReplacedWhileAway(host))) {
        // Only the host writes the recording's description, so its end goes in before the role does.
        m_frame.stopRecord();
        stepDown();
        m_facade.send(notify::SAVE_CHAT);
        m_frame.updateLayout();
    }
    config().hostID = host.nodeId;
    config().hostUserID = host.userId;
}

void ClassRoles::onPresenterSeen(const RCNodeInfoRecordPdu& presenter)
{
    if (presenter.nodeId == ownNode()) {
        m_frame.updateLayout();
    } else if (config().isPresenter() && (isSetUp() ? !ownRowInFlight() : wasReplacedWhileAway(presenter))) {
        stepDown();
        m_frame.updateLayout();
    }
    config().presenterID = presenter.nodeId;
    config().presenterUserID = presenter.userId;
}

void ClassRoles::onRosterDelete(int nodeId)
{
    m_frame.setBackGroundMusicButtonLayout(rosterHasPresenter());
    m_frame.cleanUserNameLabel(nodeId);
    // Whoever removes a member deletes its row, so this is how a removal reaches the removed node. A later login of
    // this account deletes it too, and when that login has the lower node id, as it has after this one's link came
    // back, this is all that tells of it.
    if (nodeId != config().nodeID)
        return;
    if (hasOtherLoginOfUser()) {
        leaveForLaterLogin();
        return;
    }
    onKickOut();
}

void ClassRoles::leaveForLaterLogin()
{
    m_frame.leaveForLaterLogin();
    tellWhyTheClassEnded(localized("LoginOther"));
}

// Any right makes this node presenter: the pen on the board and on documents and the sharing of documents are the
// presenter's, so a single right gives them by way of the role, and there is one presenter at a time. Rights taken
// from another node make nobody presenter, so they leave this one presenting.
void ClassRoles::onAuthorize(const Authorization& authorization)
{
    const int rights = toInt32(authorization.authority);
    if (authorization.peer != ownNode()) {
        if (rights != 0 && config().isPresenter()) {
            config().authority &= ~AuthorityValue::AUTH_PRESENTER;
            stepDown();
        }
    } else if (rights == 0) {
        // Taking the rights back takes the presenter's role, and no other: an assistant stays assistant.
        if (config().isPresenter())
            stepDown();
    } else {
        lendRole();
        config().setPresenter(true);
        m_frame.disableSharing(false);
        updateOwnRole(NR_SLAVE);
    }
}

void ClassRoles::onKickOut()
{
    m_frame.logoutClickEventHandler();
    if (Util::isMobilePlatform())
        m_frame.kickedNotice();
    else
        tellWhyTheClassEnded(localized("KickOutInfo"));
}

void ClassRoles::applyForHost()
{
    updateOwnRole(NR_MASTER);
    m_frame.updateLayout();
    m_frame.setBackGroundMusicButtonLayout(rosterHasPresenter());
}

// Only in a class without a host can sharing be taken over; the roster then brings the role.
void ClassRoles::startSharing()
{
    if (m_facade.retrieveProxy<UserListProxy>()->hasPresenter())
        m_frame.startSharing(false);
    else
        m_meeting.requests().SendSharingControlRequest(true);
}

void ClassRoles::becomeHost()
{
    lendRole();
    config().setHost(true);
    m_frame.disableSharing(false);
    m_frame.startSharing(true);
    m_frame.updateLayout();
    if (config().supportRecord) {
        m_facade.send(notify::CHAT_APP_INFO,
                      {AppInfo::APP_EVENT_INFO, localized("StartRecordHint"), AppInfo::APP_ACTION_SETTING});
    }
}

// Presenting and teaching are lent: an assistant who is given either and loses it is an assistant again, with what an
// assistant sees and may do, and not a pupil for the rest of the class; an observer goes unseen again.
void ClassRoles::lendRole()
{
    if (config().isAssistant())
        m_roleBetweenRoles = NR_ASSISTANT;
    else if (config().isInvisible())
        m_roleBetweenRoles = NR_INVISIBLE;
}

void ClassRoles::stepDown()
{
    const int role = std::exchange(m_roleBetweenRoles, NR_NORMAL);
    if (role == NR_ASSISTANT)
        config().setAssistant(true);
    else if (role == NR_INVISIBLE)
        config().setInvisible(true);
    else
        config().setNormal(true);
    m_frame.disableSharing(true);
    updateOwnRole(role);
    // Nobody sees or hears an observer, and an observer's own row cannot switch the devices: a camera or microphone
    // opened while teaching would stay on, holding a channel of the class, with no one able to close it. They close
    // after the role has gone out, as the closing writes the own row, which with the role just left in it would take
    // that role back from whoever has it now.
    if (role == NR_INVISIBLE)
        m_facade.send(notify::CAMERAMIC_CLOSE, config().nodeID);
    // A file that the user goes on to pick would be shared by one who may no longer share.
    closeFileDialogsOfLostRole();
    showWhatTheClassIsShown();
}

// Whoever shares may turn to a kind that holds nothing yet, to share a video or a document there. The buttons that
// lead away from it go with the role, and what the class is shown would not come back until the next switch.
void ClassRoles::showWhatTheClassIsShown()
{
    if (const std::optional<int> shown = m_tabs.shownToClass())
        m_frame.setCurrentTabID(*shown);
}

// A presenter whose link was lost comes back to a class in which the host may have made somebody else presenter
// meanwhile. Announcing the role again would take it from that one, and the screen that the user was sharing would go
// back to the class with it. A host comes back likewise to a class whose teacher may have taken the role back with the
// key. A row that already named its node in that role before is a stale one, and replaced nobody. Nor did one of
// this account's own logins that the user opened meanwhile: this node came after it and puts it out, and the user
// keeps the role. A link lost before the class was set up saw nobody in any role, so the user comes back as she would
// have come in the first time.
bool ClassRoles::wasReplacedWhileAway(const RCNodeInfoRecordPdu& holder) const
{
    return m_meeting.has_rejoined() && m_holdersNoted && !m_meeting.was_own_node(holder.nodeId) &&
           !isOwnAccount(holder) && m_holdersAtLoss.value(holder.nodeId, NR_NORMAL) != holder.role;
}

// The entities of the lost link still hold the roster as it was.
void ClassRoles::noteHoldersAtLoss()
{
    const RCConferenceApe* conference = m_meeting.conference_ape();
    if (!conference || !conference->conf_inited())
        return;
    m_holdersAtLoss.clear();
    m_holdersNoted = true;
    for (const qint32 nodeId : conference->node_ids()) {
        const NodeRecord member = conference->get_node_info(nodeId);
        if (member && (member->role == NR_MASTER || member->role == NR_SLAVE))
            m_holdersAtLoss.insert(nodeId, member->role);
    }
}

// Until then the roster shows the class as it was before this node came, so an earlier holder displaces nobody.
bool ClassRoles::isSetUp() const
{
    return m_meeting.conference_ape() && m_meeting.conference_ape()->conf_inited();
}

// Two nodes that take one role at one moment each see the other's row while their own is on its way: the one whose
// row the server hands out last keeps the role, and the other steps down once that row reaches it.
bool ClassRoles::ownRowInFlight() const
{
    return m_meeting.conference_ape() && m_meeting.conference_ape()->ownRowInFlight();
}

bool ClassRoles::rosterHasPresenter() const
{
    return m_meeting.conference_ape() &&
           m_meeting.conference_ape()->presenter_node_id() != RCConst_E::INVALIDATE_NODE_ID;
}

// A larger node id alone proves nothing: ids wrap round, and leap ahead when a link is lost. A login that was in the
// class before this one came is an earlier one, whatever its id, and what it changes in its row as it goes (a host
// steps down) tells nothing about this one.
bool ClassRoles::isLaterLoginOfUser(const RCNodeInfoRecordPdu& member) const
{
    return isSetUp() && isOwnAccount(member) && member.nodeId > ownNode() && !m_earlierLogins.contains(member.nodeId);
}

// Until this node is set up the roster shows the class as it was before it came.
void ClassRoles::noteEarlierLogin(const RCNodeInfoRecordPdu& member)
{
    if (!isSetUp() && isOwnAccount(member))
        m_earlierLogins.insert(member.nodeId);
}

bool ClassRoles::isOwnAccount(const RCNodeInfoRecordPdu& member) const
{
    return !UserListProxy::isGuest(member.userId) && member.userId == config().userID && member.nodeId != ownNode();
}

bool ClassRoles::hasOtherLoginOfUser() const
{
    return m_facade.retrieveProxy<UserListProxy>()->isLoggedInElsewhere();
}

} // namespace mirvala
