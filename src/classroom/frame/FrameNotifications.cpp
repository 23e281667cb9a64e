#include "classroom/frame/FrameNotifications.h"

#include "foundation/Config.h"
#include "protocol/pdu/PduCodec.h"

namespace mirvala {
namespace {

using Frame = RCMainFrameBase;

constexpr Millis AUTO_RECORD_DELAY = 1000ms;

/// The links that the invitation dialog offers.
void buildJoinLinks()
{
    const auto encoded = [](const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };

    Config& c = config();
    const QString base = c.portalUrl("/qz/attend.do").toString() + "?meetingNumber=" + encoded(textOrNull(c.confID));
    // Only the host's invitation offers the host's link, and only with the key: a pupil made host has none, and a
    // link with an empty password would be refused.
    c.hostURL = c.isHost() && c.hostKey ? base + "&userRole=host&password=" + encoded(*c.hostKey) : QString();
    c.normalURL = base + "&userRole=normal&password=" + encoded(c.userKey);
    c.recordURL = base + "&userRole=record&password=" + encoded(c.userKey);
    c.recordPlayURL = base;
}

} // namespace

FrameNotifications::FrameNotifications(RCMainFrameBase& frame) : FrameCollaborator(frame)
{
    listenToConnection();
    listenToClass();
    listenToDevices();
    listenToRecording();
    listenToVotes();
}

void FrameNotifications::listenToConnection()
{
    m_facade.listen(notify::CONNECTTED, this, &FrameNotifications::onJoined);
    m_facade.listen(notify::CONNECTFAIL, this, [this](const JoinRefusal& refusal) {
        m_log.info(QString("handleNotification, connect to server failed:%1").arg(refusal.error));
        m_frame.joinConferenceFailed(refusal.error);
    });
    tellFrame(notify::SOCKET_UP, &Frame::online);
    tellFrame(notify::SOCKET_DOWN, &Frame::offline);
    // The next join's roster row carries no hand, so a hand raised before the link went is down for the class.
    m_facade.listen(notify::SOCKET_DOWN, this, [this] { m_frame.showHandDown(); });
}

void FrameNotifications::listenToClass()
{
    m_facade.listen(notify::CLOSE_CLASS, this, [this] { m_frame.classClosed(); });
    m_facade.listen(notify::UPDATE_USER_NUM, this, [this] { m_frame.updateUserNum(config().userNum); });
    m_facade.listen(notify::HAND_DOWN, this, &FrameNotifications::onHandLowered);
    tellFrame(notify::SHOW_MESSAGE, &Frame::chatMessageReceived);
    tellFrame(notify::NEW_USER_COME_IN, &Frame::userComeINAlert);
    tellFrame(notify::UPDATE_CLASSTIME, &Frame::updateClassTime);
    tellFrame(notify::GRAB_HOST, &Frame::showGrabHostDialog);

    tellFrame(notify::UPDATE_DOCUMENT_TITLE, &Frame::updateDocumentTitle);
    tellFrame(notify::DOC_UPLOAD_PROCESS, &Frame::showDocUploadProcess);
    tellFrame(notify::PLUG_IN_DOWNLOAD, &Frame::showPlugInDownLoadPrompt);
    tellFrame(notify::LOADING_SHOW, &Frame::showWaitLoading);
    tellFrame(notify::LOADING_HIDE, &Frame::hideWaitLoading);
    m_facade.listen(notify::DOC_SYN, this, [this](QObject* document) {
        m_frame.addDocument(qobject_cast<RCSharingBase*>(document), Frame::DOC_TYPE_MY);
    });
}

void FrameNotifications::listenToDevices()
{
    tellFrame(notify::OPEN_CAMERA, &Frame::selfCameraOpened);
    tellFrame(notify::CLOSE_CAMERA, &Frame::selfCameraClosed);
    tellFrame(notify::OPEN_MIC, &Frame::selfMicOpened);
    tellFrame(notify::CLOSE_MIC, &Frame::selfMicClosed);
    for (const auto opened : {notify::OPEN_CAMERA, notify::OPEN_MIC})
        m_facade.listen(opened, this, &FrameNotifications::recordSoonIfAutomatic);
}

void FrameNotifications::listenToRecording()
{
    for (const auto request : {notify::CLOSE_MIC_ONRECORDING, notify::CLOSE_CAMERA_ONRECORDING})
        m_facade.listen(request, this, [this, request] { m_frame.showCloseCameraPrompt(nameOf(request)); });
    m_facade.listen(notify::CLOSE_RECORD_ONRECORDING, this, [this](int kind) {
        m_frame.showCloseCameraPrompt(nameOf(notify::CLOSE_RECORD_ONRECORDING), kind);
    });
    m_facade.listen(notify::RECEIVE_RECORD_STARTED, this, [](const OwnedRow& row) {
        const auto recording = decodePdu<RCRecordActionInfoPdu>(row.bytes);
        if (config().isHost())
            return;
        config().streamNameOfRecord = recording.xmlName;
        config().recordStartTime = recording.time;
    });
    tellFrame(notify::RECORD_CONTINUED, &Frame::continueRecord);
    tellFrame(notify::RECORD_FAILED, &Frame::recordFailed);
    tellFrame(notify::RECORDHSLIDER_SHOW, &Frame::showRecordHslider);
    tellFrame(notify::RECORDHSLIDER_HIDE, &Frame::hideRecordHslider);
    tellFrame(notify::SHAMLIVE_LIST_SHOW, &Frame::showShamLiveList);
}

void FrameNotifications::listenToVotes()
{
    m_facade.listen(notify::RECEIVE_VOTE_PUBLISH, this,
                    [this](const OwnedRow& row) { m_frame.showVoteNew(decodePdu<RCVoteQuestionPdu>(row.bytes)); });
    // The whole class hears the answers, and the frame of anyone who may take the class over keeps them.
    m_facade.listen(notify::RECEIVE_VOTE_SUBMIT, this, [this](const VoteSubmission& vote) {
        if (config().isHost())
            m_log.info(QString("handleNotification, from:%1").arg(vote.initiator));
        if (isUnseen(vote.initiator))
            return;
        m_frame.receiveVoteSubmit(vote.answers, m_meeting.get_node_name(vote.initiator),
                                  m_meeting.get_node_person(vote.initiator));
    });
    tellFrame(notify::RECEIVE_VOTE_STOP, &Frame::hideVoteNew);

    m_facade.listen(notify::QUIZ_DELIVER_POLL, this, [this](const OwnedRow& row) {
        m_frame.showVotingPoll(decodePdu<RCVotingPollRecordPdu>(row.bytes));
    });
    m_facade.listen(notify::QUIZ_COMMIT_POLL, this, [this](const PollAnswer& answer) {
        m_log.info(QString("handleNotification, from:%1").arg(answer.initiator));
        if (isUnseen(answer.initiator))
            return;
        m_frame.receiveVotingPoll(decodePdu<RCVotingPollRecordPdu>(answer.bytes),
                                  m_meeting.get_node_name(answer.initiator),
                                  m_meeting.get_node_person(answer.initiator));
    });
    tellFrame(notify::QUIZ_TERMINATE_POLL, &Frame::hideVotingPoll);
}

// An observer is in the class for nobody but itself: an answer of one would count in the class's result, beside
// pupils who may not have answered at all, and put a name in it that the class does not know.
bool FrameNotifications::isUnseen(int node) const
{
    if (m_meeting.get_node_role(node) != NR_INVISIBLE)
        return false;
    m_log.info(QString("handleNotification, the answer of observer %1 not counted").arg(node));
    return true;
}

void FrameNotifications::onJoined()
{
    m_log.info("handleNotification, connect to server success");
    buildJoinLinks();
    m_frame.updateMeetingInfo(m_meeting.conference().conference_info().info);
    m_frame.showMainframeView();
}

void FrameNotifications::onHandLowered()
{
    m_frame.showHandDown();
    if (RCConferenceApe* conference = m_meeting.conference_ape())
        conference->hand_up(false);
}

// The role may go during the wait, as to whoever takes the class over while a lost link comes back and the camera
// opens again: only the host records the class, and only the host's frame offers to stop it.
void FrameNotifications::recordSoonIfAutomatic()
{
    if (config().isHost() && config().autoRecord && config().supportRecord) {
        later(AUTO_RECORD_DELAY, [this] {
            if (config().isHost())
                m_frame.autoRecord();
        });
    }
}

} // namespace mirvala
