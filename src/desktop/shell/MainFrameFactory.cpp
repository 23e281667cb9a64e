#include "desktop/shell/MainFrameFactory.h"

#include "desktop/classic/RCMainFrameZivOr.h"
#include "desktop/oskarel/RCMainFrameWebClass.h"
#include "desktop/ramsoo/RCMainFrameWebP2P.h"
#include "desktop/webnew/RCMainFrameWebNew.h"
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
        c.enableReserveTeacher = true;
        c.reserveTeacherURL = settings().kestrinReservation;
    }
    if (c.customer == Config::customerClass)
        return makeView<RCMainFrameWebClass>(owner);
    if (c.customer == Config::customerRAMSOO)
        return makeView<RCMainFrameWebP2P>(owner);
    // The editions that derive from the classic frame keep it until their own frame is there; every other
    // customer, named or not, gets the newer layout.
    const bool classicBased = c.customer == CLASSIC_FRAME || c.customer == Config::customerLive;
    if (classicBased)
        return makeView<RCMainFrameZivOr>(owner);
    return makeView<RCMainFrameWebNew>(owner);
}

} // namespace mirvala
