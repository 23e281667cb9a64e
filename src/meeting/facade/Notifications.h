// The names of the classroom's notifications, each with its type of body.
//
// The texts are a contract, misspellings included: several travel as tab kinds, as command arguments and in recordings.
#pragma once

#include "meeting/facade/NotificationBodies.h"
#include "meeting/values/SharedValues.h"
#include "protocol/RCApeEvent.h"

namespace mirvala {

/// A name as the text that travels: `tabType == nameOf(notify::NEW_WHITEBOARD)`.
template <class Body>
QString nameOf(Topic<Body> topic)
{
    return QString::fromLatin1(topic.name.data(), qsizetype(topic.name.size()));
}

namespace notify {

using NodeId = int;
using RowId = int; ///< for a tab, its tab id
using Seconds = double;
using StreamName = QString;

// Start-up, connection and teardown
inline constexpr Topic<QObject*> STARTUP{"startup"}; ///< the main frame
inline constexpr Topic<> SHUTDOWN{"shutdown"};
inline constexpr Topic<> CONNECT{"connect"};
inline constexpr Topic<> CONNECTTING{"connectting"};
inline constexpr Topic<> CONNECTTED{"connectted"};
inline constexpr Topic<JoinRefusal> CONNECTFAIL{"connectfailed"};
inline constexpr Topic<> HOST_HAS_EXIST{"host.has.exist"};
inline constexpr Topic<> CONF_INITIALIZED{"conference.initialized"};
inline constexpr Topic<> DISCONNECT{"disconnect"};
inline constexpr Topic<> SOCKET_UP{"socket.up"};
inline constexpr Topic<LinkFailure> SOCKET_DOWN{"socket.down"};
inline constexpr Topic<> BEFORE_SOCKET_CLOSE{"before.socket.close"};
inline constexpr Topic<> RELEASE_MEETING_RESOURCE{"release.meeting.resource"};

// Roster, roles and gifts
inline constexpr Topic<RosterChange> INSERT_ROSTER{"insert.roster"};
inline constexpr Topic<RosterChange> UPDATE_ROSTER{"update.roster"};
inline constexpr Topic<ObjectDeletion> DELETE_ROSTER{"delete.roster"};
inline constexpr Topic<NodeId> SEND_DELETE_ROSTER_REQ{"send.delete.roster.req"};
/// A row of another login of this user's own account that is in no list, as an observer's is: it still counts as a
/// login of the account, older or newer than this one.
inline constexpr Topic<RosterChange> UNSEEN_LOGIN{"unseen.login"};
inline constexpr Topic<> NEW_USER_COME_IN{"new.user.comein"};
inline constexpr Topic<> UPDATE_USER_NUM{"update.user.num"};
/// Whether the roster holds a host, each time that changes.
inline constexpr Topic<bool> HOST_PRESENCE{"host.presence"};
inline constexpr Topic<PrivateChat> PRIVATE_CHAT{"private.chat.on"};
inline constexpr Topic<Authorization> AUTHORIZE{"authorize"};
inline constexpr Topic<> KICK_OUT{"kick.out"};
inline constexpr Topic<> GRAB_HOST{"grab.host"};
inline constexpr Topic<NodeId> SET_HOST{"set.host"};
inline constexpr Topic<NodeId> HAND_UP{"hand.up"};
inline constexpr Topic<> HAND_DOWN{"hand.down"};
inline constexpr Topic<> SEND_FLOWER_GIFT{"send.flower"};
inline constexpr Topic<> SEND_EGG_GIFT{"send.egg"};
inline constexpr Topic<> UPDATE_SERVER_GITF_STATUS{"update.server.gift.status"};
inline constexpr Topic<GiftStatus> UPDATE_LOCAL_GIFT_STATUS{"update.local.gift.status"};

// Tab bar and workspace
inline constexpr Topic<TabRow> NEW_TAB_BAR{"new.tab.bar"};
inline constexpr Topic<TabRow> UPDATE_TAB_BAR{"update.tab.bar"};
inline constexpr Topic<RowId> DELETE_TAB_BAR{"delete.tab.bar"};
inline constexpr Topic<> SELECT_TAB_BAR{"select.tab.bar"};
inline constexpr Topic<> SYNC_TAB_BAR{"sync.tab.bar"};
inline constexpr Topic<RowId> SYNC_TAB{"sync.tab"};
inline constexpr Topic<RCUpdateTitleInfo_T> UPDATE_DOCUMENT_TITLE{"update.document.title"};
inline constexpr Topic<ToolChoice> ACTIVATE_TOOL{"activate.tool"};
inline constexpr Topic<> VIEW_RESIZE{"view.resize"};
inline constexpr Topic<LoadingNotice> LOADING_SHOW{"loading.show"};
inline constexpr Topic<LoadingNotice> LOADING_HIDE{"loading.hide"};

// Tab kinds and sharing pages
inline constexpr Topic<> NEW_BROWSER{"show.browser"};
inline constexpr Topic<> NEW_EDITOR{"show.editor"};
inline constexpr Topic<> NEW_WHITEBOARD{"show.whiteboard"};
inline constexpr Topic<> NEW_DOCUMENT{"show.docsharing"};
inline constexpr Topic<DocumentChoice> OPEN_DOCUMENT{"show.docsharing.self"};
inline constexpr Topic<> SHOW_DASHBOARD{"show.dashboard"};
inline constexpr Topic<> NEW_INFO{"show.info"};
inline constexpr Topic<> OPEN_MEDIA{"show.mediasharing.upload"};
inline constexpr Topic<> OPEN_MEDIA_FAST{"show.mediasharing.upload.fast"};
inline constexpr Topic<> OPEN_MUSIC{"show.musicsharing.upload"};
inline constexpr Topic<MediaTab> ADD_MEDIA{"show.mediasharing"};
inline constexpr Topic<MediaTab> ADD_MUSIC{"show.musicSharing"};
inline constexpr Topic<> NEW_MEDIASHARING{"show.mediasharing.all"};
inline constexpr Topic<> NEW_MUSICSHARING{"show.musicsharing.all"};
inline constexpr Topic<> NEW_SCREENSHARE{"show.screensharing"};
inline constexpr Topic<> NEW_VIDEO{"show.videosharing"};
inline constexpr Topic<> MOVE_SHARE_TO_VIDEOWINDOW{"share.to.videoWin"};
inline constexpr Topic<> MOVE_VIDEO_TO_VIDEOWINDOW{"video.to.videoWin"};

// Shared content from the protocol entities
inline constexpr Topic<DrawingChange> WBD_UPDATE{"whiteboard.change"};
inline constexpr Topic<DrawingChange> DOC_ANNOTATION{"doc.annotation"};
inline constexpr Topic<LaserPenMove> WBD_LASER_PEN{"whiteboard.laser.pen"};
inline constexpr Topic<> WBD_ANNOTATION_DRAWN{"whiteboard.annotation.drawn"};
inline constexpr Topic<RowChange> DOC_UPDATE{"docsharing.update"};
inline constexpr Topic<WebChange> BROWSER{"browser"};
inline constexpr Topic<RowChange> MEDIASHARING{"mediasharing.update"};
inline constexpr Topic<VideoChannelUpdate> SCR_UPDATE_CHANNEL{"scrsharing.update.channel"};
inline constexpr Topic<ChannelMessage<RCVideoData_T>> SCRSHARING{"scrsharing.update"};
inline constexpr Topic<StreamName> PUBLISH_SCREEN{"publish.screen"};
inline constexpr Topic<StreamName> UNPUBLISH_SCREEN{"unpublish.screen"};
inline constexpr Topic<> STOP_SCREEN_SHARING{"stop.screen.sharing"};
inline constexpr Topic<> INIT_RECORD_DATA{"init.record.data"};

// Local sharing, documents and music
inline constexpr Topic<> EDITOR{"editor"};
inline constexpr Topic<> MEDIA_SHARING{"media.sharing"};
inline constexpr Topic<> MEDIASHARING_STARTED{"mediaSharing.started"};
inline constexpr Topic<> MEDIASHARING_STOPPED{"mediaSharing.stopped"};
inline constexpr Topic<QString> MEDIASHARING_MUSIC_PAUSE{"mediasharing.music.pause"}; ///< see MusicPause::other
inline constexpr Topic<MusicPause> MUSIC_PAUSE_OTHER{"music.pause.other"};
inline constexpr Topic<> MUSIC_STATUS_CHANGE{"music.status.change"};
inline constexpr Topic<> LOAD_PREPARE_DOCUMENT{"load.prepared.document"};
inline constexpr Topic<> LOAD_PREPARE_MUSIC{"load.prepared.music"};
inline constexpr Topic<UploadProgress> DOC_UPLOAD_PROCESS{"doc.upload.process"};
inline constexpr Topic<QObject*> DOC_SYN{"doc.syn"}; ///< the document's view
inline constexpr Topic<> SAVE_DOCUMENT{"save.documnet"};
inline constexpr Topic<> SCALE_CHANGED{"scale.changed"};
/// The name of the mediator whose attempt found no plug-in, or an old one.
inline constexpr Topic<QString> PLUG_IN_DOWNLOAD{"plug-in.download"};
/// The name of the mediator whose attempt the user gave up: the prompt ends no other.
inline constexpr Topic<QString> CANCEL_PLUG_IN_DOWNLOAD{"cancel.plug-in.download"};

// Chat
inline constexpr Topic<ChannelMessage<RCChatData_T>> CHAT_MESSAGE{"chat.message"};
inline constexpr Topic<RowChange> CHAT_DATA{"chat.data"};
inline constexpr Topic<AppInfo> CHAT_APP_INFO{"chat.application.info"};
inline constexpr Topic<> SHOW_MESSAGE{"show.message"};
inline constexpr Topic<> SAVE_CHAT{"save_chat"};

// Audio, video, devices and streams
inline constexpr Topic<ChannelMessage<RCAudioData_T>> AUDIO_DATA{"audio.data"};
inline constexpr Topic<ChannelMessage<RCVideoData_T>> VIDEO_DATA{"video.data"};
inline constexpr Topic<VideoChannelUpdate> UPDATE_TABLE{"update.table"};
inline constexpr Topic<AudioChannelUpdate> UPDATE_AUDIO_TABLE{UPDATE_TABLE.name};
inline constexpr Topic<> INIT_CHANEL_OVER{"init.chanel.over"};
inline constexpr Topic<NodeId> OPEN_CAMERA{"open.camera"};
inline constexpr Topic<NodeId> CLOSE_CAMERA{"close.camera"};
inline constexpr Topic<NodeId> OPEN_MIC{"open.mic"};
inline constexpr Topic<NodeId> CLOSE_MIC{"close.mic"};
inline constexpr Topic<> RESET_CAMERA{"reset.camera"};
inline constexpr Topic<> RESET_MIC{"reset.mic"};
inline constexpr Topic<StreamRequest> OPEN_STREAM{"open.stream"};
inline constexpr Topic<StreamRequest> CLOSE_STREAM{"close.stream"};
inline constexpr Topic<StreamRequest> SELECT_STREAM{"select.stream"};
inline constexpr Topic<StreamName> PUBLISH_STREAM{"publish.stream"};
inline constexpr Topic<StreamName> UNPUBLISH_STREAM{"unpublish.stream"};
inline constexpr Topic<StreamRequest> BROADCAST_STREAM{"broadcast.stream"};
inline constexpr Topic<> PUBLISH{"video.publish"};
inline constexpr Topic<NodeId> CAMERAMIC_CLOSE{"cameramic.close"};
inline constexpr Topic<NodeId> CAMERAMIC_UNRELEASE_CLOSE{"cameramic.unrelease.close"};
inline constexpr Topic<> CLOSE_MIC_ONRECORDING{"close.mic.on.recording"};
inline constexpr Topic<> CLOSE_CAMERA_ONRECORDING{"close.camera.on.recording"};
inline constexpr Topic<int> CLOSE_RECORD_ONRECORDING{"close.record.on.recording"}; ///< the kind of prompt

// Recording
inline constexpr Topic<RecordRequest> START_RECORD{"start.record"};
inline constexpr Topic<> STARTED_RECORD{"started.record"};
/// The recording goes on under a new name; the body names the part that has ended.
inline constexpr Topic<QString> RECORD_CONTINUED{"record.continued"};
/// The media server cannot record the class; the body names the recording it refused.
inline constexpr Topic<QString> RECORD_FAILED{"record.failed"};
inline constexpr Topic<RecordRequest> STOP_RECORD{"stop.record"};
inline constexpr Topic<amf::Object> RECORD_DATA{"record.data"}; ///< see record/RecordData.h
inline constexpr Topic<amf::Object> APP_DATA{"app.data"};
inline constexpr Topic<OwnedRow> RECEIVE_RECORD_STARTED{"receive.record.started"};
inline constexpr Topic<RowId> RECEIVE_RECORD_STOPED{"receive.record.stoped"};

// Playback of recorded classes
inline constexpr Topic<> RECORD_VIDEO_PALY{"record.video.play"};
inline constexpr Topic<Seconds> RECORD_VIDEO_SEEK{"record.video.seek"};
inline constexpr Topic<> RECORD_VIDEO_PAUSE{"record.video.pause"};
inline constexpr Topic<> RECORD_VIDEO_RESUME{"record.video.resume"};
/// The bar runs again after a pause or a jump: whatever the recording plays goes on from here.
inline constexpr Topic<> RECORD_PLAY_GOES_ON{"record.play.goes.on"};
inline constexpr Topic<> RECORD_VIDEO_RESET{"record.video.reset"};
inline constexpr Topic<> RECORD_VIDEO_READY{"record.video.ready"};
inline constexpr Topic<> RECORD_VIDEO_THUMBPRESS{"record.video.thumbPress"};
inline constexpr Topic<Seconds> RECORD_VIDEO_THUMBRELEASE{"record.video.thumbRelease"};
inline constexpr Topic<Seconds> RECORD_VIDEO_THUMBCHANGES{"record.video.thumbchanges"};
inline constexpr Topic<> PLAY_VIDEO_RECONTRUCTION{"play.video.reconstruction"};
inline constexpr Topic<PlayProgress> RECORD_HSLIDER_VALUE{"record.hslider.value"};
inline constexpr Topic<Seconds> RECORD_HSLIDER_MAXIMUM{"record.hslider.maximum"};
inline constexpr Topic<> RECORD_XML_READY{"record.xml.ready"};
inline constexpr Topic<PlayProgress> RECORD_VIDEO_END{"record.video.end"};
inline constexpr Topic<> RECORD_VIDEO_RESETHSLIDER{"record.video.resethslider"};
inline constexpr Topic<> RECORDSEEK_NETXML_INIT{"recordseek.netxml.init"};
inline constexpr Topic<RecordDocument> RECORDSEEK_NETXML_CALL{"recordseek.netxml.call"};
inline constexpr Topic<> RECORDSEEK_NETERROR_CALL{"recordseek.neterror.call"};
inline constexpr Topic<> RECORDED_CALL_SEEKED{"recorded.call.seeked"};
inline constexpr Topic<> RECORDED_CALL_PAUSED{"recorded.call.paused"};
/// Plays the recording's class events on their own clock from the given time, without a stream.
inline constexpr Topic<Seconds> SEEK_XML{"seek.xml"};
inline constexpr Topic<Seconds> SEEK_XML_FRAME{"seek.xml.frame"};
inline constexpr Topic<Seconds> SEEK_XML_DOTDATA{"seek.xml.dotdata"};
inline constexpr Topic<> RECORDHSLIDER_SHOW{"recordhslider.show"};
inline constexpr Topic<> RECORDHSLIDER_HIDE{"recordhslider.hide"};

// Sham live, a recording replayed as if live
inline constexpr Topic<OwnedRow> RECEIVE_SHAMLIVE_ACTION{"receive.shamlive.action"};
inline constexpr Topic<RowId> RECEIVE_SHAMLIVE_UNACTION{"receive.shamlive.unaction"};
inline constexpr Topic<> SHAMLIVE_LIST_SHOW{"shamlive.list.show"};
inline constexpr Topic<QString> UPDATE_SHAMLIVETIME{"update.shamlivetime"}; ///< seconds, in decimal
inline constexpr Topic<> SHAMLIVE_CONNECTTED{"shamlive.connectted"};

// Class control, votes and quizzes
inline constexpr Topic<> CLOSE_CLASS{"close.class"};
inline constexpr Topic<QString> UPDATE_CLASSTIME{"update.classTime"}; ///< seconds, in decimal
inline constexpr Topic<OwnedRow> RECEIVE_VOTE_PUBLISH{"receive.vote.publish"};
inline constexpr Topic<RowId> RECEIVE_VOTE_STOP{"receive.vote.stop"};
inline constexpr Topic<VoteSubmission> RECEIVE_VOTE_SUBMIT{"receive.vote.submit"};
inline constexpr Topic<OwnedRow> QUIZ_DELIVER_POLL{"quiz.deliver.poll"};
inline constexpr Topic<PollAnswer> QUIZ_COMMIT_POLL{"quiz.commit.poll"};
inline constexpr Topic<RowId> QUIZ_TERMINATE_POLL{"quiz.terminate.poll"};

// Portal results
inline constexpr Topic<std::optional<RCPortalMeetingInfo_T>> CREATE_PORTAL_MEETING_RESULT{
    "create.portal.meeting.result"};
inline constexpr Topic<QString> SEND_MEETING_INVITE_RESULT{"send.meeting.invite.result"};
inline constexpr Topic<QString> SEND_FEEDBACK_MAIL_RESULT{"send.feedback.mail.result"};

} // namespace notify
} // namespace mirvala
