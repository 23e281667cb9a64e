#include "phone/MobileAdapter.h"

#include "foundation/Util.h"
#include "runtime/DeviceProfile.h"

namespace mirvala {
namespace {

enum Column { Pad, Density160, Density240, Density320, Density480, Other, IPhone5 };

} // namespace

int MobileAdapter::column()
{
    if (Util::isPadPlatform())
        return Pad;
    if (Util::isiPhone5Platform())
        return IPhone5;
    static const QHash<int, Column> byDensity{
        {160, Density160}, {240, Density240}, {320, Density320}, {480, Density480}};
    return byDensity.value(SpecialCaseMapping::runtimeDPI(), Other);
}

QString MobileAdapter::PreloaderURLRequest()
{
    return std::array{"1080x1920", "480x800", "640x960", "720x1280", "1080x1920", "720x1280", "720x1280"}[column()];
}

} // namespace mirvala
