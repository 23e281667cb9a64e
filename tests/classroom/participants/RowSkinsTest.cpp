// The looks of a participant row's device toggles and menu entries, state by state: what each shows and how strongly
// it is drawn when it is off.
#include "classroom/participants/RCUserListItemRender.h"
#include "support/Testing.h"
#include "toolkit/skins/SkinPainter.h"
#include "toolkit/skins/SkinTable.h"

namespace mirvala::test {
namespace {

const QStringList TOGGLE_STATES{
    "up", "over", "down", "disabled", "upAndSelected", "overAndSelected", "downAndSelected", "disabledAndSelected"};

QList<QJsonObject> picturesOf(const QString& skin, const QString& state)
{
    QList<QJsonObject> pictures;
    for (const QJsonObject& layer : SkinTable::instance().look(skin, state).layers) {
        if (layer.contains("picture"))
            pictures.append(layer);
    }
    return pictures;
}

/// How strongly the one picture of the state is drawn: its own alpha within the skin's.
qreal pictureStrength(const QString& skin, const QString& state)
{
    const QList<QJsonObject> pictures = picturesOf(skin, state);
    if (pictures.size() != 1)
        return -1;
    return SkinPainter(SkinTable::instance().look(skin, state), {}).alpha() * pictures.first()["alpha"].toDouble(1);
}

qreal skinAlpha(const QString& skin, const QString& state)
{
    return SkinPainter(SkinTable::instance().look(skin, state), {}).alpha();
}

// Each state of a device toggle shows one picture. Off, a closed device is drawn at a quarter and an open one at half.
// A closed microphone looks alike at every level, and the pointer changes nothing on an open one's level.
TEST(RowSkins, DeviceTogglesShowOnePictureAndFadeByWhetherTheDeviceIsOpen)
{
    const SkinTable& table = SkinTable::instance();
    QStringList toggles{"live/UserListItemCamera"};
    for (int level = 1; level <= 7; ++level)
        toggles.append(QString("live/UserListItemMicLevel%1").arg(level));
    for (const QString& skin : toggles) {
        ASSERT_TRUE(table.contains(skin)) << qPrintable(skin);
        EXPECT_EQ(table.states(skin), TOGGLE_STATES) << qPrintable(skin);
        for (const QString& state : TOGGLE_STATES)
            EXPECT_EQ(picturesOf(skin, state).size(), 1) << qPrintable(skin) << " " << qPrintable(state);
        EXPECT_DOUBLE_EQ(pictureStrength(skin, "disabled"), 0.25) << qPrintable(skin);
        EXPECT_DOUBLE_EQ(pictureStrength(skin, "disabledAndSelected"), 0.5) << qPrintable(skin);
        EXPECT_DOUBLE_EQ(skinAlpha(skin, "disabledAndSelected"), 1) << qPrintable(skin);
        EXPECT_NE(picturesOf(skin, "up"), picturesOf(skin, "upAndSelected")) << qPrintable(skin);
        EXPECT_EQ(picturesOf(skin, "down"), picturesOf(skin, "over")) << qPrintable(skin);
    }
    for (int level = 2; level <= 7; ++level) {
        const QString skin = QString("live/UserListItemMicLevel%1").arg(level);
        for (const char* state : {"up", "over", "down", "disabled"})
            EXPECT_EQ(table.look(skin, state).layers, table.look("live/UserListItemMicLevel1", state).layers)
                << level << " " << state;
        for (const char* state : {"overAndSelected", "downAndSelected"})
            EXPECT_EQ(table.look(skin, state).layers, table.look(skin, "upAndSelected").layers)
                << level << " " << state;
    }
}

// Off, the English private-chat and host entries keep their picture alone at half strength while the entry itself
// stays whole; the classic removal entry drops its picture and fades as a whole; the presenter boxes fade as a whole
// and keep the ticked look when ticked. The row's menu buttons look alike under the pointer and pressed, and off are
// drawn at a quarter.
TEST(RowSkins, RowEntriesAndMenuButtonsFadeWhenOffAsEachLookSays)
{
    const SkinTable& table = SkinTable::instance();
    for (const char* skin : {"english/UserListItemGrabHostEnglish", "english/UserListItemSetHostEnglish",
                             "english/UserListItemChatEnglish"}) {
        ASSERT_TRUE(table.contains(skin)) << skin;
        EXPECT_DOUBLE_EQ(skinAlpha(skin, "disabled"), 1) << skin;
        EXPECT_DOUBLE_EQ(pictureStrength(skin, "disabled"), 0.5) << skin;
        EXPECT_EQ(table.look(skin, "disabled").layers.size(), 1) << skin << ": the picture alone";
    }
    EXPECT_TRUE(picturesOf("live/UserListItemKickOutButtonSkin", "disabled").isEmpty());
    EXPECT_DOUBLE_EQ(skinAlpha("live/UserListItemKickOutButtonSkin", "disabled"), 0.5);

    for (const char* skin : {"live/UserListItemSetPresenter", "english/UserListItemSetPresenterEnglish"}) {
        EXPECT_TRUE(picturesOf(skin, "disabled").isEmpty()) << skin;
        EXPECT_DOUBLE_EQ(skinAlpha(skin, "disabled"), 0.5) << skin;
        EXPECT_DOUBLE_EQ(skinAlpha(skin, "disabledAndSelected"), 0.5) << skin;
        EXPECT_EQ(picturesOf(skin, "disabledAndSelected"), picturesOf(skin, "upAndSelected")) << skin;
        EXPECT_EQ(SkinPainter(table.look(skin, "disabledAndSelected"), {}).shownText(),
                  SkinPainter(table.look(skin, "upAndSelected"), {}).shownText())
            << skin;
    }
    for (const char* state : {"overAndSelected", "downAndSelected"})
        EXPECT_EQ(table.look("english/UserListItemSetPresenterEnglish", state).layers,
                  table.look("english/UserListItemSetPresenterEnglish", "upAndSelected").layers)
            << state;

    for (const char* skin : {"live/AuthorityButtonSkin", "live/CallOutButtonSkin"}) {
        EXPECT_EQ(table.look(skin, "down").layers, table.look(skin, "over").layers) << skin;
        EXPECT_DOUBLE_EQ(pictureStrength(skin, "disabled"), 0.25) << skin;
    }
}

// A row wears the camera look of the set that its microphone levels come from, in each edition's list.
TEST(RowSkins, EachRowWearsTheDeviceLooksOfItsOwnSet)
{
    const std::tuple<const char*, QVariantMap, QString> rows[] = {
        {"classic", RCUserListItemRender().skins(), "live"},
        {"one-to-one", RCUserListP2PItemRender().skins(), "P2P"},
        {"class", RCUserListClassItemRender().skins(), "P2P"},
        {"newer", RCUserListNewItemRender().skins(), "webNew"},
    };
    for (const auto& [row, skins, set] : rows) {
        EXPECT_EQ(skins["micSet"].toString(), set) << row;
        EXPECT_EQ(skins["camera"].toString(), set + "/UserListItemCamera") << row;
    }
}

} // namespace
} // namespace mirvala::test
