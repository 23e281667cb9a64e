#include "toolkit/Theme.h"

#include "foundation/Config.h"
#include "foundation/Util.h"
#include "runtime/DeviceProfile.h"

namespace mirvala {

QColor Theme::accent()
{
    return QColor(config().customerMobileKestrin ? 0x4E9988 : 0x3498DB);
}

QFont Theme::font()
{
    QFont font("Noto Sans CJK SC");
    // A desktop window is not scaled: its text has the size of any other desktop program's.
    font.setPixelSize(device().resizable ? 13 : px(28));
    // The screen is scaled to the window, which hinted letter widths would not survive.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

qreal Theme::unit()
{
    const int density = SpecialCaseMapping::runtimeDPI();
    if (Util::isPadPlatform())
        return 1.5;
    if (Util::isiPhone5Platform() || density == 320)
        return 1;
    return density == 480 ? 1.5 : 0.75;
}

} // namespace mirvala
