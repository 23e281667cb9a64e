// The student's look of a document's menu bar in one edition: who wears it, and what each button shows in each
// state.
#include "classroom/documents/controls/DocToolBar.h"
#include "foundation/Config.h"
#include "support/ui/Ui.h"
#include "toolkit/skins/SkinTable.h"

namespace mirvala::test {
namespace {

/// The pictures that a skin shows in a state, back to front, each with its opacity.
QStringList shown(const QString& skin, const QString& state)
{
    QStringList pictures;
    for (const QJsonObject& layer : SkinTable::instance().look(skin, state).layers)
        pictures << layer["picture"].toString().section('/', -1) + '@' + QString::number(layer["alpha"].toDouble(1));
    return pictures;
}

TEST(MenuBarLook, OnlyAStudentOfTheEditionWearsIt)
{
    Ui ui{"desktop"};
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"quobel", "normal", true},     {"quobel", "assistant", true}, {"quobel", "host", false},
        {"quobel", "presenter", false}, {"", "normal", false},         {"zendry", "normal", false},
    };
    for (const auto& [customer, role, wears] : cases) {
        config().customer = customer;
        config().userRole = role;
        QObject owner;
        EXPECT_EQ(makeView<DocToolBar>(&owner)->property("wearsQuobelSkins").toBool(), wears) << customer << role;
    }

    // On screen: the student's looks, ten apart, and the page list between the page buttons in the list look.
    config().customer = "quobel";
    config().userRole = "normal";
    config().pageNaviUserPrivilege = true;
    DocToolBar& bar = ui.show<DocToolBar>();
    bar.setPageCount(12);
    bar.setCurrentPage(3);
    EXPECT_EQ(ui.property("toolGroup/prevPage", "skin").toString(), "quobel/DocshareMenubarPrepageButtonQuobelStdSkin");
    EXPECT_EQ(ui.property("toolGroup/fitWidth", "skin").toString(),
              "quobel/DocshareMenubarFitwidthButtonQuobelStdSkin");
    EXPECT_EQ(ui.property("toolGroup", "spacing").toInt(), 10);
    EXPECT_EQ(ui.property("toolGroup/pageList", "skin").toString(), "quobel/UserDropDownListSkin");
    EXPECT_LT(ui.bounds("prevPage").right(), ui.bounds("pageList").left());
    EXPECT_LT(ui.bounds("pageList").right(), ui.bounds("nextPage").left());
    ui.tap("pageList");
    EXPECT_EVENTUALLY(ui.count("pageList_list/pageEntry") == 9) << ui.count("pageList_list/pageEntry");
    ui.tap("pageEntry:3");
    EXPECT_EQ(ui.texts("pageList"), QStringList{"3"});

    // A document of twenty thousand pages opens its list as quickly, with only the entries in sight made.
    bar.setPageCount(20'000);
    ui.tap("pageList");
    ASSERT_EVENTUALLY(ui.has("pageList_list/pageEntry"));
    EXPECT_LT(ui.count("pageList_list/pageEntry"), 40);
    config().pageNaviUserPrivilege = false;
}

TEST(MenuBarLook, PlainButtonsLayTheirLookOverTheFirstPictureAndFitButtonsShowOneLookWhenSelected)
{
    const QString sync = "quobel/DocshareMenubarSyncButtonQuobelStdSkin";
    EXPECT_EQ(shown(sync, "up"), QStringList{"refresh_link@1"});
    EXPECT_EQ(shown(sync, "over"), (QStringList{"refresh_link@1", "refresh_over@1"}));
    EXPECT_EQ(shown(sync, "down"), (QStringList{"refresh_link@1", "refresh_over@0.7"}));
    EXPECT_EQ(shown(sync, "disabled"), QStringList{"refresh_link@0.5"});

    const QString fit = "quobel/DocshareMenubarFitwidthButtonQuobelStdSkin";
    EXPECT_EQ(shown(fit, "up"), QStringList{"fit_width_link@1"});
    EXPECT_EQ(shown(fit, "over"), QStringList{"fit_width_over@1"});
    EXPECT_EQ(shown(fit, "disabled"), QStringList{"fit_width_link@0.5"});
    for (const char* state : {"upAndSelected", "overAndSelected", "downAndSelected", "disabledAndSelected"})
        EXPECT_EQ(shown(fit, state), QStringList{"fit_width_over@1"}) << state;
    for (const char* look : {"Prepage", "Nextpage", "ScaleUp", "ScaleDown", "Save", "Fitheight"})
        EXPECT_FALSE(SkinTable::instance()
                         .look(QString("quobel/DocshareMenubar%1ButtonQuobelStdSkin").arg(look), "up")
                         .layers.isEmpty())
            << look;
}

} // namespace
} // namespace mirvala::test
