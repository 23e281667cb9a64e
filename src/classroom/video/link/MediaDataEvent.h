// What the playback of a recorded stream, or the recording of a published one, reports. The events are raised on the
// clip that carries the stream.
#pragma once

#include "meeting/facade/NotificationBodies.h"
#include "runtime/Amf.h"
#include "runtime/Events.h"

namespace mirvala::MediaDataEvent {

// A stream that is fed from a file raises these on itself, with the tags that it has just taken.
inline constexpr Topic<QByteArray> HOOK_MEDIA_DATA{"hook.media.data"};
inline constexpr Topic<QByteArray> HOOK_SCRIPT_DATA{"hook.script.data"};

inline constexpr Topic<amf::Object> RECORDED_APP_DATA{"recorded.app.data"};
inline constexpr Topic<double> RECORDED_XML_DATA{"recorded.xml.data"};    ///< seconds since the recording began
inline constexpr Topic<int> RECORDED_BUFFER_FULL{"recorded.buffer.full"}; ///< the duration in seconds
inline constexpr Topic<PlayProgress> RECORDED_PLAY_TIME{"recorded.play.time"};
inline constexpr Topic<PlayProgress> RECORDED_ACTION_CLOSED{"recorded.action.closed"};
inline constexpr Topic<> RECORDED_ACTION_SEEKED{"recorded.action.seeked"};
inline constexpr Topic<> RECORDED_ACTION_PAUSED{"recorded.action.paused"};
inline constexpr Topic<LoadingNotice> LOADING_SHOW{"loading.show"};
inline constexpr Topic<LoadingNotice> LOADING_HIDE{"loading.hide"};
inline constexpr Topic<double> SHAMLIVE_TIME_UPDATE{"shamlive.time.update"}; ///< the host's play time
/// A recording goes on under a new name on a new stream; the body is the name of the part that has ended.
inline constexpr Topic<QString> RECORD_CONTINUED{"record.continued"};
/// The media server has said that it cannot record; the body is the name of the recording it refused.
inline constexpr Topic<QString> RECORD_FAILED{"record.failed"};

} // namespace mirvala::MediaDataEvent
