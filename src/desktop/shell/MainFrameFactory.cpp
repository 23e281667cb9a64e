#include "desktop/shell/MainFrameFactory.h"

#include "desktop/classic/RCMainFrameZivOr.h"
#include "desktop/live/RCMainFrameLive.h"
#include "desktop/oskarel/RCMainFrameWebClass.h"
#include "desktop/quobel/RCMainFrameWebQuobel.h"
#include "desktop/quobel/RCMainFrameWebQuobelStd.h"
#include "desktop/ramsoo/RCMainFrameWebP2P.h"
#include "desktop/webnew/RCMainFrameWebNew.h"
#include "desktop/zendry/RCMainFrameWebZendry.h"
#include "foundation/ColorConfig.h"
#include "foundation/Config.h"

namespace mirvala {

RCMainFrameBase* createMainframe(QObject* owner)
{
    ColorConfig::setColorStyle();
    Config& c = config();
    c.editionHasNoGifts = false;
    if (c.customer == Config::customerRAMSOO) {
        c.cameraControlPrivilege = c.micControlPrivilege = true;
    } else if (c.customer == Config::customerKestrin) {
        c.enableGift = false;
        c.editionHasNoGifts = true;
        // Without a booking page the button would open nothing, so the rows offer it only when one is set.
        c.reserveTeacherURL = settings().kestrinReservation;
        c.enableReserveTeacher = !c.reserveTeacherURL.isEmpty();
    }
    // The role at launch chooses once: a pupil promoted later keeps the student's frame.
    if (c.customer == Config::customerQuobel) {
        if (c.isHost() || c.isPresenter())
            return makeView<RCMainFrameWebQuobel>(owner);
        return makeView<RCMainFrameWebQuobelStd>(owner);
    }
    if (c.customer == Config::customerLive)
        return makeView<RCMainFrameLive>(owner);
    if (c.customer == Config::customerClass)
        return makeView<RCMainFrameWebClass>(owner);
    if (c.customer == Config::customerRAMSOO)
        return makeView<RCMainFrameWebP2P>(owner);
    // The plain classic frame opens only when the launch file names it; every other customer, named or not, gets
    // the newer layout.
    const bool classicBased = c.customer == CLASSIC_FRAME;
    if (classicBased)
        return makeView<RCMainFrameZivOr>(owner);
    if (c.customer == Config::customerZendry)
        return makeView<RCMainFrameWebZendry>(owner);
    return makeView<RCMainFrameWebNew>(owner);
}

} // namespace mirvala
