// The classic frame's panel looks in both languages, state by state: the sharing entries and toggles, the device
// settings' tabs and boxes, the chat's send button, the invitation's buttons and the sharing groups.
#include "foundation/Config.h"
#include "runtime/Texts.h"
#include "support/Testing.h"
#include "toolkit/skins/SkinPainter.h"
#include "toolkit/skins/SkinTable.h"

namespace mirvala::test {
namespace {

const QStringList BUTTON_STATES{"up", "over", "down", "disabled"};

QList<QJsonObject> layersOf(const QString& skin, const QString& state, const char* kind)
{
    QList<QJsonObject> found;
    for (const QJsonObject& layer : SkinTable::instance().look(skin, state).layers) {
        if (layer.contains(kind))
            found.append(layer);
    }
    return found;
}

qreal skinAlpha(const QString& skin, const QString& state)
{
    return SkinPainter(SkinTable::instance().look(skin, state), {}).alpha();
}

class PanelSkins : public testing::Test {
protected:
    ~PanelSkins() override
    {
        config().language = Config::LANGUAGE_CN;
        setTextLocale("zh_CN");
    }
    /// The skin that a control named by its Chinese look wears in English.
    static QString english(const QString& chinese)
    {
        config().language = Config::LANGUAGE_EN;
        return SkinTable::instance().inLanguage(chinese);
    }
};

// In English the entries and toggles take their English looks. The entries have no selected look and show their
// front picture alone, faded, when off; a ticked shape tool or a sharing button that is on keeps its look however the
// pointer stands, and off, a started sharing still shows its stop picture whole.
TEST_F(PanelSkins, TheEnglishSharingEntriesAndTogglesFollowTheirStates)
{
    const SkinTable& table = SkinTable::instance();
    const std::pair<QString, QString> twins[] = {
        {"annotation/DocShareMenubarSpeedShareButtonSkin", "classic/DocShareMenubarSpeedShareEnglishnSkin"},
        {"shared/MediashareMenubarOpenButtonSkin", "classic/MediashareMenubarOpenEnglishButtonSkin"},
        {"annotation/DocshareMenubarOpenButtonSkin", "classic/DocshareMenubarOpenEnglishButtonSkin"},
        {"annotation/DocshareMenubarSaveButtonSkin", "classic/DocshareMenubarSaveEnglishButtonSkin"},
        {"annotation/DocshareMenubarOutlinedRectAnnoButtonSkin",
         "classic/DocshareMenubarOutlinedRectAnnoEnglishButtonSkin"},
        {"annotation/DocshareMenubarOutlinedEclipseAnnoButtonSkin",
         "classic/DocshareMenubarOutlinedEclipseAnnoEnglishButtonSkin"},
        {"shared/ScreenShareButtonSkin", "classic/ScreenShareEnglishButtonSkin"},
        {"shared/ScreenFastShareButtonSkin", "classic/ScreenFastShareEnglishButtonSkin"},
    };
    for (const auto& [chinese, twin] : twins) {
        EXPECT_EQ(english(chinese), twin);
        ASSERT_TRUE(table.contains(twin)) << qPrintable(twin);
    }
    for (int entry = 0; entry < 4; ++entry) {
        const QString& skin = twins[entry].second;
        EXPECT_EQ(table.states(skin), BUTTON_STATES) << qPrintable(skin);
        EXPECT_FALSE(layersOf(skin, "disabled", "picture").isEmpty()) << qPrintable(skin) << ": off, it still shows";
    }
    for (int toggle = 4; toggle < 8; ++toggle) {
        const QString& skin = twins[toggle].second;
        for (const char* state : {"overAndSelected", "downAndSelected"})
            EXPECT_EQ(table.look(skin, state).layers.size(), table.look(skin, "upAndSelected").layers.size())
                << qPrintable(skin) << " " << state;
        EXPECT_DOUBLE_EQ(skinAlpha(skin, "disabledAndSelected"), 1) << qPrintable(skin);
        for (const QJsonObject& picture : layersOf(skin, "disabledAndSelected", "picture"))
            EXPECT_DOUBLE_EQ(picture["alpha"].toDouble(1), 1) << qPrintable(skin);
    }
}

// The device settings' tabs: resting, a tab shows its label alone; pressed, one plate; hovered or chosen, both; off,
// the whole tab at half. The test-sound buttons never change, and a title box that is off fades with its content.
TEST_F(PanelSkins, TheDeviceSettingsTabsSoundButtonsAndBoxesFollowTheirStates)
{
    const SkinTable& table = SkinTable::instance();
    const QString tab = "live/MediaSettingTabBarButtonSin";
    ASSERT_TRUE(table.contains(tab));
    const std::pair<const char*, int> plates[] = {
        {"up", 0},
        {"over", 2},
        {"down", 1},
        {"disabled", 0},
        {"upAndSelected", 2},
        {"overAndSelected", 2},
        {"downAndSelected", 2},
        {"disabledAndSelected", 2},
    };
    for (const auto& [state, count] : plates) {
        EXPECT_EQ(layersOf(tab, state, "rect").size(), count) << state;
        EXPECT_EQ(layersOf(tab, state, "label").size(), 1) << state;
        EXPECT_DOUBLE_EQ(skinAlpha(tab, state), QString(state).startsWith("disabled") ? 0.5 : 1) << state;
    }
    for (const char* skin : {"live/MediaSettingPlaySoundButtonSkin", "live/MediaSettingPlaySoundButtonGuideSkin"}) {
        ASSERT_TRUE(table.contains(skin)) << skin;
        for (const QString& state : BUTTON_STATES) {
            EXPECT_EQ(table.look(skin, state).layers, table.look(skin, "up").layers)
                << skin << " " << qPrintable(state);
            EXPECT_DOUBLE_EQ(skinAlpha(skin, state), 1) << skin << " " << qPrintable(state);
        }
    }
    EXPECT_DOUBLE_EQ(skinAlpha("live/MediaSettingTitleBoxBgSkin", "disabled"), 0.5);
}

// The send buttons show one picture in each state, another for each; the invitation's buttons look alike resting and
// hovered and put their pressed picture in front of the resting one; the sharing groups look alike when off.
TEST_F(PanelSkins, TheSendInvitationAndGroupLooksFollowTheirStates)
{
    const SkinTable& table = SkinTable::instance();
    for (const QString& skin : {QString("live/ChatSendButtonSkin"), english("live/ChatSendButtonSkin")}) {
        ASSERT_TRUE(table.contains(skin)) << qPrintable(skin);
        for (const char* state : {"up", "over", "down"})
            EXPECT_FALSE(table.look(skin, state).layers.isEmpty()) << qPrintable(skin) << " " << state;
        EXPECT_NE(table.look(skin, "over").layers, table.look(skin, "up").layers) << qPrintable(skin);
        EXPECT_NE(table.look(skin, "down").layers, table.look(skin, "over").layers) << qPrintable(skin);
    }

    const std::pair<QString, qreal> invitation[] = {
        {english("shared/InviteWindowAddAdress"), 0.25},
        {english("shared/InviteWindowAddressCopyButtonSkin"), 0.5},
    };
    for (const auto& [skin, offStrength] : invitation) {
        ASSERT_TRUE(table.contains(skin)) << qPrintable(skin);
        EXPECT_EQ(table.look(skin, "over").layers, table.look(skin, "up").layers) << qPrintable(skin);
        // The pictures may be plates: whatever is not the label.
        const auto drawn = [&](const char* state) {
            QList<QJsonObject> found = table.look(skin, state).layers;
            found.removeIf([](const QJsonObject& layer) { return layer.contains("label"); });
            return found;
        };
        const QList<QJsonObject> resting = drawn("up");
        const QList<QJsonObject> pressed = drawn("down");
        ASSERT_EQ(pressed.size(), resting.size() + 1) << qPrintable(skin);
        EXPECT_EQ(pressed.first(), resting.first()) << qPrintable(skin);
        const QList<QJsonObject> off = drawn("disabled");
        ASSERT_FALSE(off.isEmpty()) << qPrintable(skin);
        EXPECT_DOUBLE_EQ(skinAlpha(skin, "disabled") * off.last()["alpha"].toDouble(1), offStrength)
            << qPrintable(skin);
    }

    for (const char* group : {"live/SharingGroupLiveBgSkin", "live/SharingGroupBgSkin"}) {
        ASSERT_TRUE(table.contains(group)) << group;
        EXPECT_EQ(table.look(group, "disabled").layers, table.look(group, "normal").layers) << group;
        EXPECT_DOUBLE_EQ(skinAlpha(group, "disabled"), 1) << group;
    }
}

} // namespace
} // namespace mirvala::test
