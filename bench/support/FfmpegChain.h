// The reference for the delay of live video: ffmpeg, through a media server, to ffmpeg.
#pragma once

#include <QSize>
#include <QString>

namespace mirvala::bench {

/// The median time in milliseconds from handing ffmpeg a picture of 320 x 240, or of `size`, twelve a second, to
/// getting it back decoded from a second ffmpeg that plays `url`. Both are set up for the least delay.
double ffmpegChainDelayMs(const QString& url, QSize size = {320, 240});

} // namespace mirvala::bench
