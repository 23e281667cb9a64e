/*
 * Checks skins, pictures and drop-down lists, mostly by showing a small QML scene, moving the
 * pointer or setting properties, and reading back pixels, texts or bounds. The skin tests share
 * one set named "test", added once to the table that the whole process uses, while each test has a
 * Ui of its own. The editions' colours also live in a shared instance, and a change there must
 * reach controls that are already on screen. The drop-down tests follow a list from its opening
 * through the ways in which it closes.
 */
#include "foundation/ColorConfig.h"
#include "foundation/Config.h"
#include "support/ui/Ui.h"
#include "toolkit/Stage.h"
#include "toolkit/skins/Picture.h"
#include "toolkit/skins/Pictures.h"
#include "toolkit/skins/SkinTable.h"

#include <QFontMetricsF>
#include <QJsonDocument>
#include <QTest>

#include <utility>

namespace mirvala::test {
namespace {

class Skins : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The table is the program's one, and keeps the set when the tests run again in this process.
        static bool added = false;
        // exchange returns the old value while setting the new one, so the first run gets false
        // and adds the set, and a later run returns here.
        if (std::exchange(added, true))
            return;
        // "like" takes over another skin's entries, and "$rest" stands for the skin's own "rest".
        // Thus Seven goes through Red and Black to the layers of Plate, keeps Red's colour and
        // replaces only the kind of states. The skins differ in their "states" because that
        // decides which state a control can be in.
        SkinTable::instance().add(QJsonDocument::fromJson(R"({
            "set": "test",
            "templates": {"Plate": {"states": "toggle", "alpha": {"disabled": 0.5}, "layers": [
                {"rect": {"default": "$rest", "overStates": "lime", "selectedStates": "blue", "overAndSelected": "cyan"},
                 "alpha": {"disabled": 0.5}},
                {"label": {"default": true, "selectedStates": "Close"}, "align": "top"}]}},
            "skins": {
                "Black": {"like": "Plate", "rest": "black", "english": "Red"},
                "Red": {"like": "Black", "rest": "red"},
                "Seven": {"like": "Red", "states": "selectable"},
                "Live": {"states": "container", "alpha": 0.5, "layers": [{"rect": "@topBackgroundColor"}]},
                "Groups": {"states": "toggle", "layers": [{"rect": {"default": "black", "selectedUpStates": "red",
                    "overUnSelectedStates": "lime", "unSelectedStats": "blue"}}]},
                "Tinted": {"states": "container", "chrome": "@topBackgroundColor", "layers": [
                    {"rect": "#808080"}, {"rect": "#808080", "tint": false, "size": [50, 50], "align": "top left"}]},
                "TintedPlain": {"states": "container", "chrome": "@topBackgroundColor", "layers": [{"rect": "#808080"}]},
                "List": {"states": "dropDown", "popUpFill": "#FFFF00", "popUpBorder": "blue", "popUpShadow": false,
                         "layers": [{"rect": {"default": "white", "open": "black"}}]}
            }})")
                                      .object());
    }

    // The point lies at the left edge near the bottom of a 100 by 100 control, clear of the label
    // at the top and of anything 50 by 50 in the top left corner. It is grabbed anew at each call,
    // so the result follows the control's present state.
    QColor shown() { return ui.grab("control").pixelColor(2, 90); }

    Ui ui;
};

TEST(Pictures, ACaptionTakesASmallerFontBeforeItIsCut)
{
    const QString text = "Open video";
    const Pictures::Caption roomy = Pictures::fitCaption(text, 20, 500);
    EXPECT_EQ(std::tuple(roomy.font.pixelSize(), roomy.text), std::tuple(20, text));
    // The widths below are fractions of this measured one, so the test holds whatever font the
    // machine supplies.
    const qreal natural = QFontMetricsF(roomy.font).horizontalAdvance(text);

    // At 85 percent of the width a size near 17 fits, which is still above the smallest allowed,
    // 15 for a wanted 20.
    const Pictures::Caption tight = Pictures::fitCaption(text, 20, natural * 0.85);
    EXPECT_EQ(tight.text, text);
    EXPECT_LT(tight.font.pixelSize(), 20);
    EXPECT_GE(tight.font.pixelSize(), 15);
    EXPECT_LE(QFontMetricsF(tight.font).horizontalAdvance(text), natural * 0.85);

    // Half the width would need a size near 10, so the font stops at 15 and the text is cut,
    // ending in an ellipsis.
    const Pictures::Caption cut = Pictures::fitCaption(text, 20, natural * 0.5);
    EXPECT_EQ(cut.font.pixelSize(), 15);
    EXPECT_TRUE(cut.text.endsWith(QChar(0x2026))) << cut.text.toStdString();
}

// Qt asks hidden items for their nodes too; a picture paints only once it shows, in the look given it meanwhile.
TEST(Pictures, AHiddenPictureShowsTheLookGivenItWhileHidden)
{
    Ui ui;
    QQuickItem& page = ui.showQml(R"(Item { width: 300; height: 100
        Item { visible: false
            Picture { objectName: "late"; width: 96; height: 96; name: "glyph:person" } }
        Picture { objectName: "early"; x: 150; width: 96; height: 96; name: "glyph:schedule"; color: "red" } })");
    QQuickItem& holder = *page.childItems()[0];
    QQuickItem& late = *holder.childItems()[0];
    // The hidden picture gets time to take up its first look, so that the changes below must
    // replace it.
    settle();
    late.setProperty("name", "glyph:schedule");
    late.setProperty("color", QColor(Qt::red));
    settle();
    holder.setVisible(true);
    const QImage shown = ui.grab("late");
    EXPECT_EQ(shown, ui.grab("early"));
    // Two blank pictures would be equal as well, so the middle must show something other than the
    // white ground.
    EXPECT_NE(shown.pixelColor(48, 48), QColor(Qt::white)) << "the glyph is drawn";
}

// The stage tells of every resize; a picture paints again only where its size in pixels changed.
TEST(Pictures, PaintAgainWhenTheScreensScaleChangesTheirPixels)
{
    Ui ui;
    QQuickItem& page = ui.showQml(R"(Item { Picture { width: 96; height: 96; name: "glyph:person" } })");
    // The cast to a reference throws if the item is no Picture, rather than leaving a null pointer
    // to use.
    auto& picture = dynamic_cast<Picture&>(*page.childItems()[0]);
    // A grab draws a frame, and the picture is polished and painted for it.
    ui.grab();
    // Counting starts after the first grab, so the first painting is not among the counted ones.
    int paints = 0;
    QObject::connect(&picture, &SharpItem::redrawn, [&] { ++paints; });
    const QSize screen = ui.stage().size();
    ui.stage().resize(screen.width(), screen.height() + 100);
    settle();
    ui.grab();
    EXPECT_EQ(paints, 0) << "a taller window leaves the scale";
    // With width and height both halved the scale halves too, and 96 units come to 48 pixels.
    ui.stage().resize(screen / 2);
    settle();
    ui.grab();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(picture.textureSize(), QSize(48, 48));
}

TEST_F(Skins, FollowTheControlsState)
{
    QQuickItem& button = *ui.showQml(R"(Rectangle { objectName: "page"
        SkinnedButton { objectName: "control"; skin: "test/Black"; text: "Open"; width: 100; height: 100 } })")
                              .childItems()[0];
    // With the pointer on the page the button is in its up state, for which no group has a colour,
    // so the default "$rest" applies, black here.
    ui.hover("page");
    EXPECT_EQ(shown(), Qt::black);
    ui.tap("control");
    // Qt::green is pure green, the colour that QML and the table call "lime".
    EXPECT_EQ(shown(), Qt::green) << "hovered, and a click does not select";
    button.setProperty("selected", true);
    // The state overAndSelected also belongs to the over and the selected groups; the entry for
    // the exact state wins, giving cyan rather than lime or blue.
    EXPECT_EQ(shown(), Qt::cyan);
    EXPECT_EQ(ui.texts(), QStringList{"Close"});
    ui.hover("page");
    EXPECT_EQ(shown(), Qt::blue);

    button.setProperty("selected", false);
    button.setEnabled(false);
    // The skin and its layer each have an alpha of 0.5 when disabled. Black at 0.25 over white
    // gives 255 * 0.75, about 191; one half alone would give about 127.
    EXPECT_NEAR(shown().red(), 191, 2) << "two halves make a quarter";

    button.setProperty("selected", true);
    button.setProperty("skin", "test/Seven");
    EXPECT_EQ(ui.texts(), QStringList{"Open"}) << "without disabledAndSelected it is merely disabled";

    // In English the entry "english" sends Black on to Red, so the same skin name now shows red at
    // rest.
    config().language = Config::LANGUAGE_EN;
    button.setEnabled(true);
    button.setProperty("selected", false);
    button.setProperty("skin", "test/Black");
    EXPECT_EQ(shown(), Qt::red);
}

TEST_F(Skins, APanelKeepsAndDimsItsChildrenAndFollowsTheEditionsColours)
{
    QQuickItem& panel = *ui.showQml(R"(Rectangle { color: "black"
        SkinnedPanel { objectName: "control"; skin: "later/Unknown"; width: 100; height: 100
            Rectangle { objectName: "child"; width: 50; height: 50; color: "white" } } })")
                             .childItems()[0];
    // The point is outside the child and the page is black, so the white comes from the panel
    // itself, whose skin name is in no set added here.
    EXPECT_EQ(shown(), Qt::white);

    ColorConfig::instance().setValue("topBackgroundColor", 0);
    panel.setProperty("skin", "test/Live");
    // The panel's half alpha covers its children: white at half over black gives 127, where an
    // undimmed child would stay at 255.
    EXPECT_NEAR(ui.grab("child").pixelColor(5, 5).red(), 127, 2);
    // The skin is not set again, so the new colour has to reach the panel by itself. Blue at half
    // over the black page gives 127.
    ColorConfig::instance().setValue("topBackgroundColor", 0x0000FF);
    EXPECT_NEAR(shown().blue(), 127, 2);

    panel.setProperty("skin", "test/Red");
    EXPECT_EQ(shown(), Qt::red) << "a painted look after a plain one";
    panel.setProperty("skin", "test/Live");
    EXPECT_NEAR(shown().blue(), 127, 2) << "and a plain one again";
    ColorConfig::setColorStyle();
}

TEST_F(Skins, TheGroupsOfStatesThatTheTablesName)
{
    const SkinTable& table = SkinTable::instance();
    const auto fill = [&](const QString& state) { return table.look("test/Groups", state).layers[0]["rect"]; };
    // "over" and "down" take lime from the narrower group, which leaves "up" and "disabled" to
    // unSelectedStats. Selected, "up" and "disabled" are in selectedUpStates, while "over" and
    // "down" match no group and fall back to the default black.
    const std::pair<QString, QString> cases[] = {
        {"up", "blue"},
        {"over", "lime"},
        {"down", "lime"},
        {"disabled", "blue"},
        {"upAndSelected", "red"},
        {"disabledAndSelected", "red"},
        {"overAndSelected", "black"},
        {"downAndSelected", "black"},
    };
    for (const auto& [state, color] : cases)
        EXPECT_EQ(fill(state), color) << qPrintable(state);
}

TEST_F(Skins, TheChromeColourTintsAllButTheExcludedLayers)
{
    QQuickItem& panel =
        ui.showQml(R"(SkinnedPanel { objectName: "control"; skin: "test/Tinted"; width: 100; height: 100 })");
    ColorConfig::instance().setValue("topBackgroundColor", 0xCCCCCC);
    EXPECT_EQ(shown(), QColor(0x808080)) << "the neutral grey leaves the skin as drawn";

    ColorConfig::instance().setValue("topBackgroundColor", 0xFF99CC);
    // The tint shifts each channel by the chrome colour's distance from 0xCC. Red gains 51, from
    // 128 to 179 (0xB3), green loses 51 to 77 (0x4D), and blue stays at 0x80.
    EXPECT_EQ(shown(), QColor(0xB34D80));
    // This point is inside the 50 by 50 layer with "tint" false, which keeps its grey.
    EXPECT_EQ(ui.grab("control").pixelColor(10, 10), QColor(0x808080));
    panel.setProperty("skin", "test/TintedPlain");
    EXPECT_EQ(shown(), QColor(0xB34D80)) << "a plain rectangle is tinted too";
    ColorConfig::setColorStyle();
}

TEST_F(Skins, ADropDownOpensItsFramedListAboveAllAndClosesOnAChoiceOrOutside)
{
    ui.showQml(R"(Rectangle { objectName: "page"; color: "white"
        SkinnedDropDown { id: field; objectName: "field"; skin: "test/List"; width: 120; x: 10; y: 1200
            list: Column { Repeater { model: 20
                SkinnedButton { required property int index; objectName: "entry" + index; width: 118; height: 24
                    text: index; onClicked: field.open = false } } } } })");
    ui.tap("field_open");
    ASSERT_TRUE(ui.has("field_list"));
    const QRectF list = ui.bounds("field_list");
    EXPECT_LT(list.bottom(), 1200) << "no room below, so it opens above";
    // Twenty rows of 24 would need 480, so the list shows half of them and scrolls to the rest.
    EXPECT_EQ(list.height(), 240);
    EXPECT_EQ(ui.grab("field").pixelColor(60, 5), Qt::black) << "the skin is open";
    EXPECT_EQ(ui.grab("field_list/border").pixelColor(0, 100), Qt::blue);
    EXPECT_EQ(ui.grab("field_list/background").pixelColor(5, 235), QColor(0xFFFF00))
        << "the last entries are scrolled away";

    ui.tap("entry3");
    EXPECT_FALSE(ui.has("field_list"));
    EXPECT_EQ(ui.grab("field").pixelColor(60, 5), Qt::white);

    ui.tap("field_open");
    // The fractions place the press near the top of the page, away from both the field and its
    // list.
    ui.tap("page", {0.5, 0.1});
    EXPECT_FALSE(ui.has("field_list")) << "a press outside closes it";
}

// A desktop window lays its content out anew when it changes size, and the field moves away from where its list hangs.
TEST(DropDown, AnOpenListClosesWhenTheWindowChangesSize)
{
    Ui ui{"desktop"};
    ui.showQml(R"(Rectangle { objectName: "page"; color: "white"
        SkinnedDropDown { id: field; objectName: "field"; skin: "quobel/UserDropDownListSkin"; width: 66
            anchors { right: parent.right; rightMargin: 300; top: parent.top; topMargin: 10 }
            list: Column { Repeater { model: 60
                SkinnedButton { required property int index; objectName: "entry" + index; width: 64; height: 24
                    text: index + 1; onClicked: field.open = false } } } } })");
    ui.tap("field_open");
    ASSERT_TRUE(ui.has("field_list"));
    EXPECT_EQ(ui.bounds("field_list").left(), ui.bounds("field").left());

    ui.resizeWindow({1100, 700});
    // The new layout may come a little later, so this waits for it: 1100 less the margin of 300
    // puts the right edge at 800. Once the field has moved, the list must already be gone, hence
    // the plain checks that follow.
    EXPECT_EVENTUALLY(ui.bounds("field").right() == 800);
    EXPECT_FALSE(ui.has("field_list")) << "no list is left hanging where the field was";
    EXPECT_FALSE(ui.property("field", "open").toBool());

    // Opened again, it hangs from the field where the field now is.
    ui.tap("field_open");
    ASSERT_TRUE(ui.has("field_list"));
    EXPECT_EQ(ui.bounds("field_list").left(), ui.bounds("field").left());
    ui.tap("entry4");
    EXPECT_FALSE(ui.has("field_list"));
}

// A field in a scrolling form, as the quiz builder's question types are: the form must not slide away beneath an
// open list, which would then hang from another field than the one it belongs to.
TEST(DropDown, AWheelOutsideAnOpenListClosesItAndLeavesTheFormBeneathWhereItWas)
{
    Ui ui{"desktop"};
    ui.showQml(R"(Flickable { objectName: "form"; anchors.fill: parent; contentHeight: 3000
        boundsBehavior: Flickable.StopAtBounds
        Rectangle { objectName: "question"; x: 400; y: 100; width: 300; height: 300; color: "white" }
        SkinnedDropDown { id: field; objectName: "field"; skin: "quobel/UserDropDownListSkin"; width: 66; x: 10; y: 100
            list: Column { Repeater { model: 60
                SkinnedButton { required property int index; objectName: "entry" + index; width: 64; height: 24
                    text: index + 1; onClicked: field.open = false } } } } })");
    ui.tap("field_open");
    ASSERT_TRUE(ui.has("field_list"));

    // Inside the list the wheel scrolls the entries only.
    const double firstEntry = ui.bounds("entry0").top();
    // A negative turn scrolls down, so the first entry moves up and its top gets smaller.
    ui.wheel("field_list", -3);
    EXPECT_EVENTUALLY(ui.bounds("entry0").top() < firstEntry);
    EXPECT_TRUE(ui.has("field_list"));
    EXPECT_EQ(ui.property("form", "contentY").toDouble(), 0);
    // Nor past their end, where the list has nothing left to scroll.
    ui.wheel("field_list", -100);
    // Nothing is expected to move, so there is no event to wait for; the pause gives a stray
    // scroll time to show before the check.
    QTest::qWait(300);
    EXPECT_TRUE(ui.has("field_list"));
    EXPECT_EQ(ui.property("form", "contentY").toDouble(), 0);

    // The question begins at x 400, far right of the field and its list, so this turn lands
    // outside them.
    ui.wheel("question", -3);
    EXPECT_FALSE(ui.has("field_list")) << "a wheel outside closes the list, as a press there does";
    EXPECT_FALSE(ui.property("field", "open").toBool());
    QTest::qWait(300);
    EXPECT_EQ(ui.property("form", "contentY").toDouble(), 0) << "the turn that closed the list scrolls nothing";

    // Closed, the field is no obstacle to the wheel.
    ui.wheel("question", -3);
    EXPECT_EVENTUALLY(ui.property("form", "contentY").toDouble() > 0);
}

// The list look of the documents' page list, the device pages and the quiz builder, in every edition.
TEST_F(Skins, TheUserListLookFramesItsOpenListAsTheControlSaysAndHoldsNothingWhileClosed)
{
    QQuickItem& page = ui.showQml(R"(Rectangle { objectName: "page"; color: "black"
        SkinnedDropDown { id: field; objectName: "field"; skin: "quobel/UserDropDownListSkin"; width: 120; x: 10; y: 10
            buttonSkin: "webNew/UserDropDownListButtonSkin"
            list: Column { Repeater { model: 3
                SkinnedButton { required property int index; objectName: "entry" + index; width: 118; height: 24
                    text: index; onClicked: field.open = false } } } } })");
    auto* field = page.findChild<QQuickItem*>("field");
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(ui.has("field_list"));
    // Not even the list's parts may exist before the first opening, which shows that they are
    // built on demand.
    EXPECT_FALSE(ui.has("border"));

    // Opened with no style of its own: the border shows and the background and rows lie one pixel inside it.
    ui.tap("field_open");
    ASSERT_TRUE(ui.has("field_list/border"));
    const QRectF list = ui.bounds("field_list");
    EXPECT_EQ(ui.bounds("field_list/background"), list.adjusted(1, 1, -1, -1));
    EXPECT_EQ(ui.bounds("field_list/scroller"), list.adjusted(1, 1, -1, -1));
    EXPECT_EQ(ui.grab("page").pixelColor(list.center().x(), list.bottom() + 2), Qt::black) << "no drop shadow";
    ui.tap("entry1");
    EXPECT_FALSE(ui.has("field_list"));
    EXPECT_FALSE(ui.has("scroller")) << "closing drops the whole list";

    // A border hidden by the control, and then one in the control's colour.
    field->setProperty("borderVisible", false);
    ui.tap("field_open");
    ASSERT_TRUE(ui.has("field_list"));
    EXPECT_FALSE(ui.has("field_list/border"));
    // With no border to leave room for, the background takes up the whole list instead of lying
    // one pixel inside.
    EXPECT_EQ(ui.bounds("field_list/background"), ui.bounds("field_list"));
    ui.tap("entry0");
    field->setProperty("borderVisible", QVariant());
    // The empty QVariant just before withdraws the control's own word on the border, so it shows
    // again and its colour can be seen.
    field->setProperty("borderColor", QColor("#e9e8e9"));
    ui.tap("field_open");
    EXPECT_EQ(ui.grab("field_list/border").pixelColor(0, 20), QColor("#e9e8e9"));
    ui.tap("entry0");

    // Disabled, the closed field shows at half opacity.
    const QColor enabled = ui.grab("page").pixelColor(60, 15);
    field->setEnabled(false);
    const QColor disabled = ui.grab("page").pixelColor(60, 15);
    EXPECT_EQ(enabled, Qt::white);
    // White at half opacity over the black page gives about 128, so the page must be black for
    // this to tell dimmed from enabled.
    EXPECT_NEAR(disabled.red(), 128, 3);
}

} // namespace
} // namespace mirvala::test
