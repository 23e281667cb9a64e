/*
 * Checks in the skin table how phone controls look when disabled. For each listed skin the test
 * walks through all of its states, fetches the look of each, and asks three small helpers about
 * its layers and its strength.
 */
#include "toolkit/skins/SkinTable.h"

#include <gtest/gtest.h>

namespace mirvala::test {
namespace {

bool hasPicture(const SkinLook& look)
{
    return std::ranges::any_of(look.layers, [](const QJsonObject& layer) { return layer.contains("picture"); });
}

bool hasLabel(const SkinLook& look)
{
    return std::ranges::any_of(look.layers, [](const QJsonObject& layer) { return layer.contains("label"); });
}

double alphaOf(const SkinLook& look)
{
    // A skin that doesn't set alpha counts as 1, fully opaque.
    return look.skin["alpha"].toDouble(1);
}

// These controls say that they are out of use by dropping their picture, not by fading: what stays, the label or
// the plate, keeps its full strength.
TEST(PhoneSkins, SomeDisabledControlsDropTheirPictureAndKeepTheirStrength)
{
    const struct {
        const char* skin;
        bool label;
    } cases[] = {
        {"mobile/MobileOperateUserVoiceSkin", true},
        {"mobile/MobileOperateUserVedioSkin", true},
        {"mobile/MobileOperateUserPrivateChatSkin", true},
        {"mobile/MobileOperateUserRemoveSkin", true},
        {"mobile/MobileOperateUserAssistantSkin", true},
        {"mobile/MobileOperateUserPresenterSkin", true},
        {"mobile/MobileUploadBoardSkin", true},
        {"mobile/MobileUploadPictureSkin", true},
        {"mobile/MobileCalloutMenuButtonSkin", false},
        {"mobile/MobileSwitchScreenButtonSkin", false},
        {"mobile/MobileTitleButtonWithIconSkin", true},
    };
    const SkinTable& table = SkinTable::instance();
    for (const auto& [skin, label] : cases) {
        // The states come from the table itself, so a state added to a skin is checked without a
        // change here.
        for (const QString& state : table.states(skin)) {
            const SkinLook look = table.look(skin, state);
            SCOPED_TRACE(qPrintable(QString("%1 %2").arg(skin, state)));
            EXPECT_EQ(alphaOf(look), 1);
            // Works both ways: a state whose name starts with "disabled" must have no picture, and
            // any other must have one.
            EXPECT_EQ(hasPicture(look), !state.startsWith("disabled"));
            EXPECT_EQ(hasLabel(look), label);
        }
    }
}

} // namespace
} // namespace mirvala::test
