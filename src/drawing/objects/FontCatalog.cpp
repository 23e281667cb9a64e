#include "drawing/objects/FontCatalog.h"

#include "toolkit/Theme.h"

#include <QFontDatabase>

#include <algorithm>

namespace mirvala {

namespace {

struct Favourite {
    QString name;
    QStringList standIns;
};

const Favourite FAVOURITES[] = {
    {"Arial", {"Liberation Sans", "DejaVu Sans"}},
    {"Courier New", {"Liberation Mono", "DejaVu Sans Mono"}},
    {"宋体", {"SimSun", "Noto Serif CJK SC"}},
    {"黑体", {"SimHei", "Noto Sans CJK SC"}},
    {"楷体", {"KaiTi", "AR PL UKai CN", "Noto Serif CJK SC"}},
    {"Android Emoji", {"Noto Color Emoji", "DejaVu Sans"}},
};

/// The application's font, then the favourites, then the system's fonts.
std::vector<FontDescriptor> listFonts()
{
    const QStringList installed = QFontDatabase::families();
    const QString interfaceFamily = Theme::font().family();

    std::vector<FontDescriptor> fonts{{interfaceFamily, interfaceFamily, true}};
    for (const Favourite& favourite : FAVOURITES) {
        const QStringList candidates = QStringList{favourite.name} + favourite.standIns;
        const auto family = std::ranges::find_first_of(candidates, installed);
        fonts.push_back({favourite.name, family == candidates.end() ? interfaceFamily : *family});
    }
    for (const QString& family : installed)
        fonts.push_back({family, family});
    return fonts;
}

const std::vector<FontDescriptor>& allFonts()
{
    // Built once and never changed afterwards, which keeps the addresses handed out valid. Fonts
    // installed later are not noticed.
    static const std::vector<FontDescriptor> fonts = listFonts();
    return fonts;
}

} // namespace

std::vector<const FontDescriptor*> FontCatalog::favourites()
{
    std::vector<const FontDescriptor*> fonts;
    // Index 0 is the application's font, so the favourites start at 1.
    for (size_t index = 1; index <= std::size(FAVOURITES); ++index)
        fonts.push_back(&allFonts()[index]);
    return fonts;
}

const FontDescriptor* FontCatalog::find(const QString& name, bool embeddedOnly)
{
    const auto font = std::ranges::find_if(allFonts(), [&](const FontDescriptor& candidate) {
        return candidate.fontName == name && (candidate.embedded || !embeddedOnly);
    });
    return font == allFonts().end() ? &allFonts().front() : &*font;
}

} // namespace mirvala
