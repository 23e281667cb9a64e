#include "foundation/ColorConfig.h"
#include "foundation/Config.h"
#include "support/ui/Ui.h"
#include "toolkit/skins/SkinTable.h"

#include <QJsonDocument>

namespace mirvala::test {
namespace {

class Skins : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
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
                "Live": {"states": "container", "alpha": 0.5, "layers": [{"rect": "@topBackgroundColor"}]}
            }})")
                                      .object());
    }

    QColor shown() { return ui.grab("control").pixelColor(2, 90); }

    Ui ui;
};

TEST_F(Skins, FollowTheControlsState)
{
    QQuickItem& button = *ui.showQml(R"(Rectangle { objectName: "page"
        SkinnedButton { objectName: "control"; skin: "test/Black"; text: "Open"; width: 100; height: 100 } })")
                              .childItems()[0];
    ui.hover("page");
    EXPECT_EQ(shown(), Qt::black);
    ui.tap("control");
    EXPECT_EQ(shown(), Qt::green) << "hovered, and a click does not select";
    button.setProperty("selected", true);
    EXPECT_EQ(shown(), Qt::cyan);
    EXPECT_EQ(ui.texts(), QStringList{"Close"});
    ui.hover("page");
    EXPECT_EQ(shown(), Qt::blue);

    button.setProperty("selected", false);
    button.setEnabled(false);
    EXPECT_NEAR(shown().red(), 191, 2) << "two halves make a quarter";

    button.setProperty("selected", true);
    button.setProperty("skin", "test/Seven");
    EXPECT_EQ(ui.texts(), QStringList{"Open"}) << "without disabledAndSelected it is merely disabled";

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
    EXPECT_EQ(shown(), Qt::white);

    ColorConfig::instance().setValue("topBackgroundColor", 0);
    panel.setProperty("skin", "test/Live");
    EXPECT_NEAR(ui.grab("child").pixelColor(5, 5).red(), 127, 2);
    ColorConfig::instance().setValue("topBackgroundColor", 0x0000FF);
    EXPECT_NEAR(shown().blue(), 127, 2);

    panel.setProperty("skin", "test/Red");
    EXPECT_EQ(shown(), Qt::red) << "a painted look after a plain one";
    panel.setProperty("skin", "test/Live");
    EXPECT_NEAR(shown().blue(), 127, 2) << "and a plain one again";
    ColorConfig::setColorStyle();
}

} // namespace
} // namespace mirvala::test
