// The in-stream messages that ask the media server's push service to pass a published stream on.
#pragma once

#include "streaming/NetStatus.h"

namespace mirvala::RCNetStream {

// What is pushed. The codes travel as texts.
inline constexpr char PRT_DOC_SOUND[] = "1";
inline constexpr char PRT_SCREEN_SOUND[] = "2";
inline constexpr char PRT_CAM_SOUND[] = "3";
inline constexpr char PRT_MOV[] = "4";
inline constexpr char PRT_SOUND[] = "5";
inline constexpr char PRT_CAM[] = "6";

// Send them on the published stream: `stream.sendMessage(message.name, message.argument())`.
DataMessage startPush(const QString& streamType);
DataMessage stopPush(const QString& streamType);
/// One block of class sound, as the capture plug-in has delivered it.
DataMessage pushAudioData(const QByteArray& audio);

} // namespace mirvala::RCNetStream
