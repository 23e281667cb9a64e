/*
 * Turns what the user does in the frame's views into facade notifications, requests to the class
 * and calls of the portal. The constructor subscribes to the events group by group, and each
 * handler then runs when the frame raises its event. Device, stream and recording events go mainly
 * to the facade, many with this node's id read at that moment, while commands, votes and quizzes
 * go out through the meeting's requests. Where a handler returns a Reply, a veto carries a failure
 * back to the view.
 */
#include "classroom/frame/FrameRequests.h"

#include "classroom/recording/RecordProcessHsliderMediator.h"
#include "classroom/recording/RecordSeekMediator.h"
#include "classroom/sharing/RCVoteEvent.h"
#include "foundation/Config.h"
#include "foundation/XMLUtil.h"
#include "runtime/Texts.h"

namespace mirvala {

using namespace RCMainFrameEvent;

FrameRequests::FrameRequests(RCMainFrameBase& frame) : FrameCollaborator(frame)
{
    listenToDevices();
    listenToStreams();
    listenToClass();
    listenToRecording();
    listenToVotes();
}

void FrameRequests::listenToDevices()
{
    switchOwnDevices(OPEN_CAMERA, {notify::OPEN_CAMERA});
    switchOwnDevices(CLOSE_CAMERA, {notify::CLOSE_CAMERA});
    switchOwnDevices(OPEN_MIC, {notify::OPEN_MIC});
    switchOwnDevices(CLOSE_MIC, {notify::CLOSE_MIC});
    switchOwnDevices(OPEN_MIC_CAM_ZENDRY, {notify::OPEN_CAMERA});
    // The list is sent in its order, so the camera's notification goes out before the
    // microphone's.
    switchOwnDevices(CLOSE_MIC_CAM_ZENDRY, {notify::CLOSE_CAMERA, notify::CLOSE_MIC});
    switchOwnDevices(CLOSE_CAMERAMIC_RECORD, {notify::CAMERAMIC_CLOSE});

    // A recording replayed as live holds the host's channel without a device: opening the camera would end the
    // replay halfway, and closing the devices would give its channel back. The class's start and pause leave the
    // devices alone then, as the rows' device buttons do.
    const auto replays = [] { return config().isAvailableShamlive && config().isOpenShamLive; };
    // The flags are read when the event comes, not when the listener is set up, so a replay begun
    // later counts. Both must be set: with isAvailableShamlive true and isOpenShamLive false the
    // camera still opens.
    m_frame.listen(START_CLASS, this, [this, replays] {
        m_log.info("onStartClass");
        if (!replays())
            m_facade.send(notify::OPEN_CAMERA, ownNode());
    });
    m_frame.listen(PAUSE_CLASS, this, [this, replays] {
        m_log.info("onPauseClass");
        if (replays())
            return;
        m_facade.send(notify::CLOSE_CAMERA, ownNode());
        m_facade.send(notify::CLOSE_MIC, ownNode());
    });

    // These two go round through the conference, and close the device when they come back.
    m_frame.listen(CLOSE_CAMERA_RECORD, this,
                   [this] { command(ownNode(), NT_MEDIA_DEVICE_ACTION, nameOf(notify::CLOSE_CAMERA)); });
    m_frame.listen(CLOSE_MIC_RECORD, this,
                   [this] { command(ownNode(), NT_MEDIA_DEVICE_ACTION, nameOf(notify::CLOSE_MIC)); });
    forward(RESET_CAMERA, notify::RESET_CAMERA);
    forward(RESET_MIC, notify::RESET_MIC);
}

void FrameRequests::listenToStreams()
{
    // The request is taken by value so that the initiator can be filled in here, over whatever the
    // view put there. Unlike forward, this returns no Reply, so a veto of the notification does
    // not get back to the view.
    const auto relay = [this](Topic<StreamRequest> event, Topic<StreamRequest> notification, const char* logLine) {
        m_frame.listen(event, this, [this, notification, logLine](StreamRequest request) {
            m_log.info(logLine);
            request.initiator = ownNode();
            m_facade.send(notification, request);
        });
    };
    relay(OPEN_STREAM, notify::OPEN_STREAM, "open stream");
    relay(CLOSE_STREAM, notify::CLOSE_STREAM, "close stream");
    relay(SELECT_STREAM, notify::SELECT_STREAM, "select Stream");
    relay(BROADCAST_STREAM, notify::BROADCAST_STREAM, "broadcast stream");

    forward(PLAY_VIDEO_RECONTRUCTION, notify::PLAY_VIDEO_RECONTRUCTION);
    forward(QUIT_SCREEN_SHARING, notify::STOP_SCREEN_SHARING);
    // One topic serves on both sides: it is heard on the frame and sent on through the facade.
    forward(notify::CANCEL_PLUG_IN_DOWNLOAD, notify::CANCEL_PLUG_IN_DOWNLOAD);
}

void FrameRequests::listenToClass()
{
    m_frame.listen(HAND_UP, this, [this] { return raiseHand(true); });
    m_frame.listen(HAND_DOWN, this, [this] { return raiseHand(false); });
    m_frame.listen(CLOSE_CLASS, this, [this] {
        // The command reports no result, so whether it could go out is read from canSend right
        // after it; a veto means that the class was not told.
        command(0, NT_CLOSE_CLASS, "");
        return m_meeting.requests().canSend() ? Reply::Pass : Reply::Veto;
    });
    m_frame.listen(UPDATE_CLASS_TIME, this,
                   [this](const QString& seconds) { command(0, NT_CLASS_TIME_SYNC, seconds); });
    // The event carries no name: whoever raises it must have written the new one to Config first,
    // or the roster gets the old one again.
    m_frame.listen(UPDATE_USER_NAME, this, [this] {
        if (RCConferenceApe* conference = m_meeting.conference_ape())
            conference->update_userName(config().userName);
    });
    m_frame.listen(USER_OPERATION, this, &FrameRequests::operateOnUser);
    m_frame.listen(ACTIVATE_TOOL, this, &FrameRequests::activateTool);
    forward(AppInfoEvent::NAME, notify::CHAT_APP_INFO);

    m_frame.listen(RCFeedbackEvent::NAME, this, &FrameRequests::sendFeedback);
    m_frame.listen(RCInviteEvent::NAME, this, [this](const QString& addresses) {
        m_meeting.portal().sendInviteMail(
            {.inviteMailAddr = addresses, .meetingNumber = m_meeting.conference().conference_id()});
    });
}

void FrameRequests::listenToRecording()
{
    m_frame.listen(RECORD_START, this, [this](RecordRequest request) {
        m_log.info("start record");
        // Comes before START_RECORD, so that its listeners begin with the record data already
        // initialised.
        XMLUtil::initRecordData();
        request.initiator = ownNode();
        m_facade.send(notify::START_RECORD, request);
    });
    m_frame.listen(RECORD_STOP, this, [this](RecordRequest request) {
        m_log.info("stop record");
        request.initiator = ownNode();
        m_facade.send(notify::STOP_RECORD, request);
        // Follows the notification, so that what the listeners do during the send to end the
        // recording is done before the upload begins.
        m_frame.uploadRecordXMLFile();
    });
    m_frame.listen(SEND_DOC_RECORD, this, [this] {
        if (config().enableRecord)
            m_facade.send(notify::WBD_ANNOTATION_DRAWN);
    });
    forward(SEND_WBD_RECORD, notify::INIT_RECORD_DATA);
    m_frame.listen(RECORDSEEK_NETXML_INIT, this, [this] {
        // The host's panel may be new: its mediator takes the place of the one before.
        m_facade.registerMediator(
            std::make_unique<RecordSeekMediator>(RecordSeekMediator::NAME, m_frame.recordSeekPoints()));
        // Sent after the registration, so that the mediator just put in place can hear it; the
        // other way round, a new panel would miss it.
        m_facade.send(notify::RECORDSEEK_NETXML_INIT);
    });
    m_frame.listen(REGISTER_RECORDHSLIDER_MEDIATOR, this, [this] {
        // The mediator is built on the slider itself, so none is registered while the frame has no
        // slider.
        if (m_frame.recordHslider() && config().isShowProcessHslider == 1)
            m_facade.registerMediator(std::make_unique<RecordProcessHsliderMediator>(RecordProcessHsliderMediator::NAME,
                                                                                     m_frame.recordHslider()));
    });
}

void FrameRequests::listenToVotes()
{
    // The handlers outlive this method. They refer to the request object itself and not to a local
    // copy, so that object must last as long as they do.
    ClassRequests& requests = m_meeting.requests();
    // A vote or quiz that could not be published or ended stays as it was on the host's screen.
    m_frame.listen(RCVoteEvent::VOTE_PUBLISH, this, [&requests](const RCVoteQuestionPdu& question) {
        return requests.votePublishRequest(question) ? Reply::Pass : Reply::Veto;
    });
    m_frame.listen(RCVoteEvent::VOTE_STOP, this,
                   [&requests] { return requests.stopVoteRequest() ? Reply::Pass : Reply::Veto; });
    // A participant whose answers could not go out, or would reach no teacher, keeps them, to try again.
    m_frame.listen(RCVoteEvent::VOTE_SUBMIT, this, [&requests](const RCVoteQuestionPdu& answered) {
        return answersReachATeacher() && requests.SendSubmitVoteRequest(0, NT_VOTE_SUBMIT, answered) ? Reply::Pass
                                                                                                     : Reply::Veto;
    });

    m_frame.listen(QuizEvent::QUIZ_EVENT_DELIVER_POLL, this, [&requests](const RCVotingPollRecordPdu& poll) {
        return requests.deliverPollRequest(poll) ? Reply::Pass : Reply::Veto;
    });
    // The teacher is checked first, and the && then keeps the answers from being sent at all when
    // there is none.
    m_frame.listen(QuizEvent::QUIZ_EVENT_COMMIT_POLL, this, [&requests](const RCVotingPollRecordPdu& answered) {
        return answersReachATeacher() && requests.commitPollRequest(answered) ? Reply::Pass : Reply::Veto;
    });
    m_frame.listen(QuizEvent::QUIZ_EVENT_TERMINATE_POLL, this,
                   [&requests] { return requests.terminatePollRequest() ? Reply::Pass : Reply::Veto; });
}

// The node id is read at each event and not stored with the listener, since a rejoin can give this
// node another one.
void FrameRequests::switchOwnDevices(Topic<> event, QList<Topic<int>> notifications)
{
    m_frame.listen(event, this, [this, notifications] {
        for (const auto notification : notifications)
            m_facade.send(notification, ownNode());
    });
}

void FrameRequests::command(int peer, RCNotifyType_E code, const QString& argument)
{
    m_meeting.requests().SendCMDRequest(peer, code, argument);
}

// The veto tells the view that the roster could not be changed.
Reply FrameRequests::raiseHand(bool raise)
{
    m_log.info(raise ? "hand up, update roster" : "hand down, update roster");
    RCConferenceApe* conference = m_meeting.conference_ape();
    // Checked before the roster is touched: without a conference there is no record to change, and
    // without a link the hand would be up here but not for the class.
    if (!conference || !m_meeting.requests().canSend())
        return Reply::Veto;
    conference->hand_up(raise);
    return Reply::Pass;
}

// The veto tells the view that nothing went out, so that it does not report success.
Reply FrameRequests::operateOnUser(const UserOperation& operation)
{
    // A type that matches no branch sends nothing from here. APPLYHOST is such a one: ClassRoles
    // listens to the same event and takes the role, and this handler just adds its answer on the
    // link.
    const QString& type = operation.operationType;
    if (type == UserOperation::SETPRESENTER)
        command(operation.node_id, NT_AUTHORIZE, operation.name);
    else if (type == UserOperation::CONTROLMEDIA)
        command(operation.node_id, NT_MEDIA_DEVICE_ACTION, operation.cmd);
    else if (type == UserOperation::REMOVE)
        command(operation.node_id, NT_KICK_OUT, operation.name);
    else if (type == UserOperation::PRIVATECHAT)
        m_facade.send(notify::PRIVATE_CHAT, {operation.node_id, operation.name});
    // Covers every type alike, so a private chat opened while the link is down is vetoed too,
    // although its notification has already been sent.
    return m_meeting.requests().canSend() ? Reply::Pass : Reply::Veto;
}

void FrameRequests::activateTool(const ToolChoice& choice)
{
    // Goes out before Config changes, so listeners that read annotationState during the send still
    // see the state of the previous tool.
    m_facade.send(notify::ACTIVATE_TOOL, choice);

    const QString& tool = choice.ActiveTool;
    // Clearing counts as annotating, as the pen does: PEN or CLEAR_DOCUMENT gives true, and any
    // tool besides these three gives false and so ends the state.
    config().annotationState =
        tool == ToolChoice::PEN || tool == ToolChoice::CLEAR_WHITEBOARD || tool == ToolChoice::CLEAR_DOCUMENT;
    m_frame.setAnnotationState(config().annotationState);
}

// The mail goes to the service's own staff, so it is in Chinese whatever the user's language.
void FrameRequests::sendFeedback(const QString& message)
{
    const RCConference& conference = m_meeting.conference();
    // All four values go into one arg call, which fills the places in a single pass. With chained
    // calls, a user name containing "%3" would have the user id put into it.
    m_meeting.portal().sendFeedbackMail(
        config().feedbackAddress,
        QString("会议号:%1,用户名:%2,用户id:%3,反馈内容:%4")
            .arg(textOrNull(conference.conference_id()), conference.node_name(), QString::number(ownNode()), message),
        [frame = QPointer(&m_frame)](PortalRequests::NotSent why) {
            // The answer may come after the frame is gone. The QPointer is null by then and the
            // message is dropped; for the same reason the callback does not capture this object.
            if (frame)
                frame->feedbackNotSent(
                    localized(why == PortalRequests::NotSent::Nowhere ? "SendFailedNoAddress" : "SendFailedNetError"));
        });
}

} // namespace mirvala
