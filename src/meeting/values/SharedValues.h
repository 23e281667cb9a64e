// Small values that the model and several kinds of view pass around.
#pragma once

#include "runtime/Numbers.h"

namespace mirvala {

/// The kinds of sharing component.
namespace SharingComType {
inline constexpr char browser[] = "share.com.browser";
inline constexpr char document[] = "share.com.document";
inline constexpr char whiteboard[] = "share.com.whiteboard";
inline constexpr char screen[] = "share.com.screen";
inline constexpr char video[] = "share.com.video";
inline constexpr char chat[] = "share.com.chat";
inline constexpr char more[] = "share.com.more";
inline constexpr char info[] = "share.com.info";
inline constexpr char media[] = "share.com.media";
} // namespace SharingComType

/// The title of a shared tab.
struct RCUpdateTitleInfo_T {
    static constexpr char TYPE_FAST[] = "fast";

    QString id; ///< the tab id in decimal, which is also the name of the tab's mediator
    QString title;
    OptionalText type; ///< TYPE_FAST for a fast media share
};

/// A meeting as the portal knows it.
struct RCPortalMeetingInfo_T {
    bool anonymous = true;
    OptionalText createUser;
    OptionalText temp;
    OptionalText inviteMailAddr;
    OptionalText meetingName;
    OptionalText meetingNumber;
    OptionalText userId;
    OptionalText serverIp;
    OptionalText meetingUrl;
    OptionalText id;
    OptionalText meetingStatus;
    OptionalText meetingContent;
    OptionalText beginTime;
    OptionalText endTime;
    OptionalText meetingKey;
    OptionalText param;
};

} // namespace mirvala
