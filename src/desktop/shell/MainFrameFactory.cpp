#include "desktop/shell/MainFrameFactory.h"

#include "desktop/classic/RCMainFrameZivOr.h"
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
    return makeView<RCMainFrameZivOr>(owner);
}

} // namespace mirvala
