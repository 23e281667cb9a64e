// The view events with which a main frame and its children ask things of the classroom.
#pragma once

#include "meeting/facade/NotificationBodies.h"
#include "runtime/Events.h"

namespace mirvala {

struct Logout {
    QString joinState; ///< "false" after a refused join, else empty
};

/// What the user wants done to a participant.
struct UserOperation {
    static constexpr char SETPRESENTER[] = "SETPRESENTER";
    static constexpr char APPLYHOST[] = "APPLYHOST";
    static constexpr char CONTROLMEDIA[] = "CONTROLMEDIA";
    static constexpr char REMOVE[] = "REMOVE";
    static constexpr char PRIVATECHAT[] = "PRIVATECHAT";

    QString operationType;
    int node_id = 0;
    QString name; ///< the participant's; for SETPRESENTER the new authority bits in decimal
    QString cmd;  ///< a notification's name, such as "open.mic"
    bool camOpened = false;
    bool micOpened = false;
};

namespace RCMainFrameEvent {

// Entering and leaving
inline constexpr Topic<> UPDATE_VERSION_DONE{"mainframe.update.version.done"};
inline constexpr Topic<> LOG_IN{"mainframe.login"};
inline constexpr Topic<> LOADING_CLOSE{"mainframe.loadingclose"};
inline constexpr Topic<> PRE_LOG_OUT{"mainframe.prelogout"};
inline constexpr Topic<Logout> LOG_OUT{"mainframe.logout"};
inline constexpr Topic<> UPDATE_USER_NAME{"mainframe.update.name"};

// Class control
inline constexpr Topic<> START_CLASS{"start.class"};
inline constexpr Topic<> PAUSE_CLASS{"pause.class"};
inline constexpr Topic<> STOP_CLASS{"stop.class"};
inline constexpr Topic<> CLOSE_CLASS{"close.class"};
inline constexpr Topic<> DIRECTCLOSE_CLASS{"directclose.class"};
inline constexpr Topic<QString> UPDATE_CLASS_TIME{"update.class.time"}; ///< seconds, in decimal

// Participants
inline constexpr Topic<> HAND_UP{"hand.up"};
inline constexpr Topic<> HAND_DOWN{"hand.down"};
inline constexpr Topic<> GRAB_HOST_PASSWORD_OK{"grab.host.password.ok"};
inline constexpr Topic<UserOperation> USER_OPERATION{"mobile.user.action"};
inline constexpr Topic<> UPDATE_GIFT_STATUS{"update.gift.server.status"};

// Devices and streams
inline constexpr Topic<> OPEN_CAMERA{"mainframe.open.camera"};
inline constexpr Topic<> CLOSE_CAMERA{"mainframe.close.camera"};
inline constexpr Topic<> OPEN_MIC{"mainframe.open.mic"};
inline constexpr Topic<> CLOSE_MIC{"mainframe.close.mic"};
inline constexpr Topic<> OPEN_MIC_CAM_ZENDRY{"open.mic.cam.zendry"};
inline constexpr Topic<> CLOSE_MIC_CAM_ZENDRY{"close.mic.cam.zendry"};
inline constexpr Topic<> NO_VOICE_ZENDRY{"no.voice.zendry"};
inline constexpr Topic<> DETECT_DEVICE_PRIVACY{"detect.device.privacy"};
inline constexpr Topic<StreamRequest> OPEN_STREAM{"mainframe.open.stream"};
inline constexpr Topic<StreamRequest> CLOSE_STREAM{"mainframe.close.stream"};
inline constexpr Topic<StreamRequest> SELECT_STREAM{"mainframe.select.stream"};
inline constexpr Topic<StreamRequest> BROADCAST_STREAM{"mainframe.broadcast.stream"};
inline constexpr Topic<> PLAY_VIDEO_RECONTRUCTION{"play.video.reconstruction"};

// Tabs. The NEW_..._PAGE names also tell a frame into which group a view goes.
inline constexpr Topic<DocumentChoice> OPEN_DOCUMENT{"mainframe.new.docsharing.self.page"};
inline constexpr Topic<DocumentChoice> NEW_PICTURE_PAGE{"mainframe.new.picture.page"};
inline constexpr Topic<> ADD_DOCUMENT{"mainframe.add.document"};       ///< on a document view whose upload starts
inline constexpr Topic<> DELETE_DOCUMENT{"mainframe.delete.document"}; ///< on one whose upload has failed
inline constexpr Topic<> NEW_DOCSHARING_PAGE{"mainframe.new.docsharing.page"};
inline constexpr Topic<> NEW_EDITOR_PAGE{"mainframe.new.editor.page"};
inline constexpr Topic<> NEW_WHITEBOARD_PAGE{"mainframe.new.whiteboard.page"};
inline constexpr Topic<> NEW_BROWSER_PAGE{"mainframe.new.browser.page"};
inline constexpr Topic<> NEW_INFO_PAGE{"mainframe.new.info.page"};
inline constexpr Topic<> NEW_MEDIASHARING_PAGE{"mainframe.new.mediasharing.page"};
inline constexpr Topic<> NEW_MEDIASHARING_PAGE_FAST{"mainframe.new.mediasharing.page.fast"};
inline constexpr Topic<> NEW_SCREENSHARING_PAGE{"mainframe.new.screensharing.page"};
inline constexpr Topic<> NEW_VIDEOSHARE_PAGE{"mainframe.new.videosharing.page"};
inline constexpr Topic<> QUIT_SCREEN_SHARING{"quit.screen.sharing"};
inline constexpr Topic<ToolChoice> ACTIVATE_TOOL{"mobile.activate.tool"};
inline constexpr Topic<QString> SWITCH_VIDEO_SHARE{"mainframe.switch.video"}; ///< the name of one of the next two
inline constexpr Topic<> MOVE_SHARE_TO_VIDEOWINDOW{"share.to.videoWin"};
inline constexpr Topic<> MOVE_VIDEO_TO_VIDEOWINDOW{"video.to.videoWin"};

// Recording
inline constexpr Topic<RecordRequest> RECORD_START{"record.start"};
inline constexpr Topic<RecordRequest> RECORD_STOP{"record.stop"};
inline constexpr Topic<> CLOSE_CAMERA_RECORD{"close.camera.onRecording"};
inline constexpr Topic<> CLOSE_MIC_RECORD{"close.mic.onRecording"};
inline constexpr Topic<> CLOSE_CAMERAMIC_RECORD{"close.cameramic.onRecording"};
inline constexpr Topic<> RESET_CAMERA{"reset.camera"};
inline constexpr Topic<> RESET_MIC{"reset.mic"};
inline constexpr Topic<> SEND_WBD_RECORD{"send.wbd.onRecording"};
inline constexpr Topic<> SEND_DOC_RECORD{"send.doc.onRecording"};
inline constexpr Topic<> REGISTER_RECORDHSLIDER_MEDIATOR{"register.recordhslider.mediator"};
inline constexpr Topic<> RECORDSEEK_NETXML_INIT{"recordseek.netxml.init"};

// The desktop window
inline constexpr Topic<> MIN_DESKTOP{"min.desktop"};
inline constexpr Topic<> MAX_DESKTOP{"max.desktop"};
inline constexpr Topic<> CLOSE_DESKTOP{"close.desktop"};

// Reserved names, which nothing listens to
inline constexpr Topic<> OPEN_ITEM{"mainframe.new.item"};
inline constexpr Topic<> CLOSE_ITEM{"mainframe.delete.item"};
inline constexpr Topic<> INDEX_CHANGE{"mainframe.index.changed"};
inline constexpr Topic<> GET_MEDIASERVER{"mainframe.getMediaServer"};
inline constexpr Topic<> WORKSPACE_RESIZE{"mainframe.workspace.resize"};
inline constexpr Topic<> SHOW_CHAT_VIEW{"mainframe.mobile.show.chatview"};
inline constexpr Topic<> HIDE_CHAT_VIEW{"mainframe.mobile.hide.chatview"};
inline constexpr Topic<> SHOW_USER_VIEW{"mainframe.mobile.show.userview"};
inline constexpr Topic<> VIDEO_WINDOW_BACK{"mainframe.video.back"};
inline constexpr Topic<> LOCK_ROOM{"mainframe.lockroom"};
inline constexpr Topic<> UNLOCK_ROOM{"mainframe.unlockroom"};
inline constexpr Topic<> SEEK_STREAM{"mainframe.seek.stream"};
inline constexpr Topic<> RECORDED_APP_DATA{"mainframe.recorded.app.data"};
inline constexpr Topic<> RE_CHOOSE_MS{"re.choose.ms"};

} // namespace RCMainFrameEvent

namespace AppInfoEvent {
/// A status message for the user.
inline constexpr Topic<AppInfo> NAME{"AppInfoEvent"};
inline constexpr Topic<> CHANGE_MOBILE_VIDEO{"change.mobile.video"};
} // namespace AppInfoEvent

namespace RCFeedbackEvent {
inline constexpr Topic<QString> NAME{"feedback.event"};
}

namespace RCInviteEvent {
/// The addresses to invite, each followed by ";".
inline constexpr Topic<QString> NAME{"invite.event"};
} // namespace RCInviteEvent

} // namespace mirvala
