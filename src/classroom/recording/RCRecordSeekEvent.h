// What the recorded-class panel and the record playback bar tell their mediators.
#pragma once

#include "meeting/facade/NotificationBodies.h"
#include "runtime/Events.h"

namespace mirvala {

/// The key points and the length of a recording, in seconds.
struct RecordXmlReady {
    QList<double> tickValues;
    std::optional<double> totalTime;
};

namespace RCRecordSeekEvent {
inline constexpr Topic<> SEEK_XML{"seek.xml"};
inline constexpr Topic<> RECORD_VIDEO_PALY{"record.video.play"};
inline constexpr Topic<RecordXmlReady> RECORD_XML_READY{"record.xml.ready"};
inline constexpr Topic<> RECORDHSLIDER_SHOW{"recordhslider.show"};
inline constexpr Topic<QString> SHAMLIVE_SELECTED{"shamlive.selected"}; ///< the description's address
inline constexpr Topic<int> SHAMLIVE_PROMPT{"shamlive.prompt"};         ///< the kind of prompt
inline constexpr Topic<LoadingNotice> LOADING_SHOW{"loading.show"};
/// An empty text closes the wait at once.
inline constexpr Topic<LoadingNotice> LOADING_HIDE{"loading.hide"};
} // namespace RCRecordSeekEvent

/// A key point has been chosen; the frame moves the recorded video there.
namespace RCPlayRecordSeekTimeEvent {
inline constexpr Topic<double> NAME{"RCPlayRecordSeekTimeEvent"}; ///< seconds from the recording's start
} // namespace RCPlayRecordSeekTimeEvent

namespace RCRecordProcessHsliderEvent {
inline constexpr Topic<> SEEK_XML{"seek.xml"};
inline constexpr Topic<> RECORD_VIDEO_PALY{"record.video.play"};
inline constexpr Topic<double> RECORD_VIDEO_SEEK{"record.video.seek"};
inline constexpr Topic<double> RECORD_XML_SEEK{"record.xml.seek"};
inline constexpr Topic<> RECORD_VIDEO_PAUSE{"record.video.pause"};
inline constexpr Topic<> RECORD_VIDEO_THUMBPRESS{"record.video.thumbpress"};
inline constexpr Topic<double> RECORD_VIDEO_THUMBRELEASE{"record.video.thumbrelease"};
inline constexpr Topic<double> RECORD_VIDEO_THUMBCHANGES{"record.video.thumbchanges"};
inline constexpr Topic<> RECORD_VIDEO_RESUME{"record.video.resume"};
inline constexpr Topic<> RECORD_PLAY_GOES_ON{"record.play.goes.on"};
inline constexpr Topic<> RECORD_VIDEO_RESET{"record.video.reset"};
inline constexpr Topic<int> SHAMLIVE_PROMPT{"shamlive.prompt"};
inline constexpr Topic<double> RECORD_XML_DOTDATA_SEEK{"record.xml.dotdata.seek"};
} // namespace RCRecordProcessHsliderEvent

} // namespace mirvala
