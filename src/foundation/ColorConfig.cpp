/*
 * Holds the named interface colours and adapts them to the customer and the user's role. The
 * constructor loads the initial column of COLORS; setColorStyle then picks a style from the
 * configuration and overwrites the values for which that style has an entry. Changes go through
 * setValue, which announces them by signal.
 */
#include "foundation/ColorConfig.h"

#include "foundation/Config.h"

namespace mirvala {
namespace {

// The order matches the columns of byStyle. A new style belongs before StyleCount and needs a
// value in each row, because a column left out would be filled with 0, which is black and not
// KEEP.
enum Style { Default, Oskarel, Zendry, QuobelTeacher, QuobelStudent, StyleCount };

// Has the top byte set, so it cannot be confused with white, 0xFFFFFF.
constexpr quint32 KEEP = 0xFFFFFFFF;

struct Row {
    const char* name;
    quint32 initial;
    quint32 byStyle[StyleCount];
};

// The names are the keys for value and setValue. TitleAlpha is no colour but a plain number, 0 or
// 1, kept in the same table.
constexpr Row COLORS[] = {
    {"popupTitleBgColor", 0x3E77CE, {0x3E77CE, 0x67C985, 0x4CA1EC, 0x25C6B7, 0x1C1C1C}},
    {"popupTitleFontColor", 0xFFFFFF, {KEEP, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x727272}},
    {"popupTabColor", 0x3E77CE, {0x3E77CE, 0x67C985, 0x4CA1EC, 0x0EC4B8, 0x0EC4B8}},
    {"conformButtonColor", 0x3E77CE, {0x3E77CE, 0x67C985, 0x4CA1EC, 0x0FC3B8, 0x08BAAA}},
    {"mediaSettingGuideBackgroundColor", 0x3E77CE, {KEEP, KEEP, 0x2784D9, 0x25C6B7, 0x171717}},
    {"mediaSettingGuideControlBackgroundColor", 0xFCFCFC, {KEEP, KEEP, 0xF5F5F5, 0xFCFCFC, 0x1C1C1C}},
    {"mediaSettingGuideCutOffRuleColor", 0x70BEE1, {KEEP, KEEP, 0x3CCCC3, 0x3CCCC3, 0x222222}},
    {"mediaSettingGuideHelpFontColor", 0xFFFFFF, {KEEP, KEEP, 0xFFFFFF, 0xFFFFFF, 0xD1D1D1}},
    {"mediaSettingGuideSpeakerSetFontColor", 0xC0DFF5, {KEEP, KEEP, 0xC0DFF5, 0xC0DFF5, 0xBBBBBB}},
    {"mediaSettingGuideSkipButtonColor", 0xEAEAEA, {KEEP, KEEP, 0xEAEAEA, 0xEAEAEA, 0x313133}},
    {"mediaSettingPlaySoundButtonColor", 0xF1B555, {KEEP, KEEP, 0x08BAAA, 0x08BAAA, 0x08BAAA}},
    {"mediaSettingButtonColor", 0x000000, {KEEP, KEEP, 0x08BAAA, 0x08BAAA, 0x08BAAA}},
    {"topBackgroundColor", 0x3E77CE, {0x3E77CE, KEEP, KEEP, 0x25C6B7, 0x161616}},
    {"backgroundColor", 0xFFFFFF, {0xFFFFFF, KEEP, KEEP, 0xFCFCFC, 0x070209}},
    {"titleBackgroundColor", 0xFFFFFF, {0xFFFFFF, KEEP, KEEP, 0xF5F5F5, 0x141414}},
    {"sideBackgroundColor", 0xFFFFFF, {0xFFFFFF, KEEP, 0xADCCE4, 0xF0F0F0, 0x171717}},
    {"topFontColor", 0xFFFFFF, {0xFFFFFF, KEEP, KEEP, 0xFFFFFF, 0x898989}},
    {"titleFontColor", 0x6B7078, {0x6B7078, KEEP, KEEP, 0x6B7078, 0x727272}},
    {"bottomFontColor", 0xA0A0A4, {0xA0A0A4, KEEP, KEEP, 0xA0A0A4, 0x666666}},
    {"bottomBackgroundColor", 0xDEE0E5, {0xDEE0E5, KEEP, KEEP, 0xDEE0E5, 0x161616}},
    {"scrollBarOverColor", 0xABAEAF, {KEEP, KEEP, KEEP, 0xABAEAF, 0x3D3D3D}},
    {"scrollBarLinkColor", 0xC6CACD, {KEEP, KEEP, KEEP, 0xC6CACD, 0x2C2C2C}},
    {"chatSelfFontColor", 0xA0A0A4, {0xA0A0A4, KEEP, KEEP, 0x05BBA5, 0x05BBA5}},
    {"chatTeacherFontColor", 0xA0A0A4, {0xA0A0A4, KEEP, KEEP, 0x6772CE, 0xFFED12}},
    {"chatOthersFontColor", 0xA0A0A4, {0xA0A0A4, KEEP, KEEP, 0x666666, 0x666666}},
    {"chatMessageFontColor", 0x000000, {0x000000, KEEP, KEEP, 0x000000, 0x989898}},
    {"callOutButtonLinkColor", 0xFFFFFF, {0xFFFFFF, KEEP, KEEP, 0xF7F7F7, 0x1E1E1E}},
    {"callOutButtonOverColor", 0x3E77CE, {0x3E77CE, KEEP, KEEP, 0x0FC3B8, 0x2B2B2B}},
    {"callOutButtonFontLinkColor", 0x666666, {0x666666, KEEP, KEEP, 0x066666, 0xFFFFFF}},
    {"callOutButtonFontOverColor", 0xFFFFFF, {0xFFFFFF, KEEP, KEEP, 0xFFFFFF, 0xFFFFFF}},
    {"cutOffRuleColor", 0xCACECF, {0xCACECF, KEEP, KEEP, 0xCACECF, 0x212121}},
    {"TitleAlpha", 0, {0, KEEP, 1, 1, 1}},
};

Style currentStyle()
{
    const Config& state = config();
    if (state.customer == Config::customerClass)
        return Oskarel;
    if (state.customer == Config::customerZendry)
        return Zendry;
    // Only this customer's style depends on the role, so setColorStyle must run again after a
    // change of host or presenter for the colours to follow.
    if (state.customer == Config::customerQuobel)
        return state.isHost() || state.isPresenter() ? QuobelTeacher : QuobelStudent;
    return Default;
}

} // namespace

ColorConfig& ColorConfig::instance()
{
    static ColorConfig colors;
    return colors;
}

ColorConfig::ColorConfig()
{
    for (const Row& row : COLORS)
        m_values.insert(row.name, row.initial);
}

quint32 ColorConfig::value(const QString& name) const
{
    // The assertion works in debug builds only; elsewhere an unknown name gives 0.
    Q_ASSERT(contains(name));
    return m_values.value(name);
}

void ColorConfig::setValue(const QString& name, quint32 value)
{
    Q_ASSERT(contains(name));
    // exchange stores the new value and returns the old one, so listeners find the new colour in
    // place, and setting an equal value emits nothing.
    if (std::exchange(m_values[name], value) != value)
        emit changed(name);
}

void ColorConfig::setColorStyle()
{
    const Style style = currentStyle();
    for (const Row& row : COLORS) {
        // KEEP leaves the current value, not the initial one: popupTitleFontColor set to 0x727272
        // by the student style stays so when the default style follows. Signals go out row by row,
        // so a listener may still see old values for later rows.
        if (row.byStyle[style] != KEEP)
            instance().setValue(row.name, row.byStyle[style]);
    }
}

} // namespace mirvala
