#include "phone/video/RCVideoWndCellMobile.h"

#include "foundation/Config.h"

namespace mirvala {
namespace {

// Mobile networks stall for longer.
constexpr double BUFFER_TOLERANCE = 6;
constexpr qreal OVERLAY_DIVISOR = 3;

} // namespace

RCVideoWndCellMobile::RCVideoWndCellMobile(const CellClips& clips, const QString& confID, int channelID)
    : RCVideoWndCell(clips, confID, channelID, "RCVideoWndCellMobile_")
{
    watchdog().setBufferTolerance(BUFFER_TOLERANCE);
}

void RCVideoWndCellMobile::init()
{
    RCVideoWndCell::init();
    setObjectName("cell");
    setDoubleClickEnabled(false);
}

void RCVideoWndCellMobile::autoFit()
{
    const Config& c = config();
    const QSizeF source = sourceSize();
    QSizeF full = c.mobileLandscapeStatus ? QSizeF(c.screenHeight, c.screenWide)
                                          : QSizeF(c.screenWide, c.screenWide * source.height() / source.width());
    // The shape comes from a peer, who could send a sliver of any height.
    full.setHeight(std::min<qreal>(full.height(), c.screenHeight));
    setSize(inBigWindow ? full : full / OVERLAY_DIVISOR);
    setPictureArea(boundingRect());
}

} // namespace mirvala
