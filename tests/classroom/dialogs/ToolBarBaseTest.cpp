/*
 * Tests one tool bar view from two sides: the shortened document title it puts on its current
 * title toggle, and its transparent property, which depends on the customer set in the
 * configuration.
 */
#include "classroom/dialogs/toolbar/RCToolBarBase.h"
#include "foundation/Config.h"
#include "support/Testing.h"

namespace mirvala::test {
namespace {

TEST(ToolBarBase, ShortensTitlesToTenCharactersOnTheCurrentToggle)
{
    QObject owner;
    auto* bar = makeView<RCToolBarBase>(&owner);
    RCTitleToggle* first = bar->titleButton();
    // Ten characters still fit whole. The eleventh in 0123456789A cuts the label to the first nine
    // plus three dots. The last title has nine characters, its own dots included, and passes
    // unchanged.
    for (const auto& [title, shown] : {std::pair("", ""), std::pair("0123456789", "0123456789"),
                                       std::pair("0123456789A", "012345678..."), std::pair("012345...", "012345...")}) {
        bar->setDocTitle(title);
        EXPECT_EQ(first->label(), shown);
    }

    RCTitleToggle later;
    bar->setTitleButton(&later);
    bar->setDocTitle("Triangles");
    EXPECT_EQ(later.label(), "Triangles");
    EXPECT_EQ(first->label(), "012345...") << "the first toggle keeps its last label";

    Recorder toggled(later, RCTitleToggle::TOGGLED);
    later.click();
    later.setSelected(false);
    EXPECT_EQ(toggled, std::vector<bool>{true}) << "setting from code raises nothing";
}

TEST(ToolBarBase, IsTransparentOutsideTwoEditions)
{
    QObject owner;
    for (const auto& [customer, transparent] :
         {std::pair("", true), std::pair(Config::customerRAMSOO, false), std::pair(Config::customerClass, false),
          std::pair(Config::customerLive, true)}) {
        // Set before the view is made, so that each pass checks a new bar under its own customer.
        config().customer = customer;
        EXPECT_EQ(makeView<RCToolBarBase>(&owner)->property("transparent").toBool(), transparent) << customer;
    }
}

} // namespace
} // namespace mirvala::test
