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

void Theme::useChineseFormsOfHan()
{
    // A family without Chinese characters leaves them to fontconfig, which picks the forms of the computer's own
    // language: Japanese ones on most computers, Korean or traditional ones elsewhere, and simplified ones only on a
    // computer set up in Chinese. So every family that the program names gets the interface font after it.
    const QString han = font().family();
    // Layouts name the Windows face of simplified Chinese, which has Latin letters of its own; where it is missing,
    // the interface font takes its place whole, as it does on a computer set up in Chinese.
    for (const QString& listed : {QStringLiteral("微软雅黑,Arial"), QStringLiteral("微软雅黑")})
        QFont::insertSubstitutions(listed, {"Microsoft YaHei", han});
    // The Latin families of layouts and text boxes, and those that stand in for them, keep their letters. Where the
    // monospaced face of simplified Chinese is missing, the interface font draws its characters, which are as wide.
    const QStringList hanOfEvenWidth = {"Noto Sans Mono CJK SC", han};
    QFont::insertSubstitutions("Arial", {"Liberation Sans", han});
    QFont::insertSubstitutions("Courier New", QStringList{"Liberation Mono"} + hanOfEvenWidth);
    for (const char* family : {"Liberation Sans", "DejaVu Sans"})
        QFont::insertSubstitution(family, han);
    for (const char* family : {"Liberation Mono", "DejaVu Sans Mono"})
        QFont::insertSubstitutions(family, hanOfEvenWidth);
    // The colour emoji face of text boxes has pictures only: its letters come from the face that stands in for it
    // on a computer without it.
    QFont::insertSubstitutions("Noto Color Emoji", {"DejaVu Sans", han});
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
