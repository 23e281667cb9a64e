// The view events with which the phone classroom's components tell their frame what the user asked for.
#pragma once

#include "runtime/Events.h"

namespace mirvala {

/// A participant as a row of the phone's list shows them.
struct MobileParticipant {
    int nodeId = 0;
    int role = 0;
    int status = 0;
    QString name;
};

struct UserControlRequest {
    MobileParticipant participant;
    int audioDeviceOpenedUsers = 0;
    int videoDeviceOpenedUsers = 0;
    /// Asks for the choice of a picture instead of a participant's operations.
    bool ifOperatePic = false;
};

struct SharingChoice {
    QString type; ///< "doc" or "board"
    int id = 0;   ///< the tab
};

namespace RCMobileEvent {

inline constexpr Topic<> CLOSE_LOADING_PAGE{"mobile.close.loading.page"};
inline constexpr Topic<> EXIT_CLASSROOM{"mobile.exit.classroom"};
inline constexpr Topic<> CLOSE_QUIT_WINDOW{"mobile.close.quit.window"};
inline constexpr Topic<> SWITCH_TITLE_VISIBLE{"mobile.switch.title.visible"};
inline constexpr Topic<> SHOW_SHARING_CONTROL{"mobile.show.sharing.control"};
inline constexpr Topic<> HIDE_SHARING_CONTROL{"mobile.hide.sharing.control"};
inline constexpr Topic<> CLASS_NOTIFICATION{"mobile.class.notification"};
inline constexpr Topic<> FEEDBACK{"mobile.feedback"};
inline constexpr Topic<> REPORT{"mobile.report"};
inline constexpr Topic<> SIGN_IN{"mobile.sign.in"};
inline constexpr Topic<UserControlRequest> SHOW_USER_CONTROL{"mobile.show.user.control"};
inline constexpr Topic<> HIDE_USER_CONTROL{"mobile.hide.user.control"};
inline constexpr Topic<SharingChoice> SWITCH_SHARING{"mobile.switch.sharing"};
inline constexpr Topic<MobileParticipant> ITEM_CLICK{"item.click"};
inline constexpr Topic<> SWITCH_SHARING_SCREEN{"mobile.switch.sharing.screen"};
inline constexpr Topic<> SWITCH_VIDEO_SCREEN{"mobile.switch.video.screen"};
inline constexpr Topic<> SWITCH_TITLE_SATATE{"mobile.switch.title.state"};
inline constexpr Topic<> CLOSE_ALERT_WINDOW{"mobile.close.alert.window"};
inline constexpr Topic<> OK_ALERT_WINDOW{"mobile.ok.alert.window"};
/// Whether the annotation menu bar is to be shown.
inline constexpr Topic<bool> SWITCH_ANNOTATION_SHOW{"mobile.switch.annotation.show"};

} // namespace RCMobileEvent
} // namespace mirvala
