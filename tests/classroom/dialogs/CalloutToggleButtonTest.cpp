/*
 * Opens and closes the callout of a toggle button and checks what the button keeps while no
 * callout exists. Content and positions are set on the button, reach a callout when one is made,
 * and are read back from the button after the callout is gone. The destruction policy decides
 * whether closing drops the callout or keeps it for the next opening.
 */
#include "classroom/dialogs/callouts/RCCalloutToggleButton.h"
#include "support/ui/Ui.h"

namespace mirvala::test {
namespace {

class CalloutToggleButton : public testing::Test {
protected:
    CalloutToggleButton()
    {
        button->setParentItem(&ui.showQml("Rectangle { color: Theme.background }"));
        button->setPosition({300, 900});
        button->setSize({40, 40});
        slider->setSize({30, 120});
        slider->setObjectName("slider");
    }

    Ui ui{"desktop"};
    std::unique_ptr<RCCalloutToggleButton> button{makeView<RCCalloutToggleButton>(nullptr)};
    // The test owns the slider and hands the button a bare pointer. Declared last, it is destroyed
    // first, while the button still exists.
    std::unique_ptr<QQuickItem> slider = std::make_unique<QQuickItem>();
};

TEST_F(CalloutToggleButton, WhatIsSetBeforeTheCalloutExistsAppearsOnIt)
{
    Recorder<NoBody> opened(*button, RCCalloutToggleButton::OPEN);
    Recorder<NoBody> closed(*button, RCCalloutToggleButton::CLOSE);
    button->setCalloutContent({slider.get()});
    button->setVerticalPosition("before");
    button->setHorizontalPosition("middle");
    EXPECT_EQ(button->callout(), nullptr);

    button->openDropDown();
    ASSERT_NE(button->callout(), nullptr);
    EXPECT_EQ(button->callout()->content(), QList<QQuickItem*>{slider.get()});
    EXPECT_EQ(button->callout()->verticalPosition, "before");
    ui.waitFor("callout/slider");
    const QRectF shown = ui.bounds("callout");
    // The button stands at (300, 900) and is 40 wide, so its top is at 900 and its centre at 300 +
    // 20 = 320.
    EXPECT_EQ(std::pair(shown.bottom(), shown.center().x()), std::pair(900.0, 320.0)) << "above the button, centred";
    EXPECT_EQ(opened.size(), 1);

    button->click();
    EXPECT_TRUE(button->selected() && button->isDropDownOpen()) << "the selection is the button's own";
    button->closeDropDown();
    EXPECT_EQ(closed.size(), 1);
    EXPECT_EQ(button->callout(), nullptr) << "\"auto\" drops a closed callout";
    EXPECT_EQ(button->calloutContent(), QList<QQuickItem*>{slider.get()});
    // The content has to be detached from the dropped callout, or it could not be shown in the
    // next one.
    EXPECT_EQ(slider->parentItem(), nullptr);

    button->openDropDown();
    ui.waitFor("callout/slider");
    // Read before the clock moves on: the 500 ms below would already have finished the fade.
    EXPECT_LT(button->callout()->opacity(), 0.1) << "a new callout fades in again";
    ui.advanceClock(500ms);
    EXPECT_EQ(button->callout()->opacity(), 1);
    EXPECT_EQ(button->callout()->skin(), RCCalloutToggleButton::MENU_CALLOUT_SKIN);
}

TEST_F(CalloutToggleButton, ClearedPropertiesStayBehindAndTheLayoutAlwaysComesBack)
{
    // Here the properties are set and cleared while the callout is open. A cleared layout reads
    // back as an empty string, a cleared vertical position as no value.
    button->openDropDown();
    button->setCalloutContent({slider.get()});
    button->setVerticalPosition("after");
    button->setCalloutLayout("");
    button->setVerticalPosition("");
    button->setCalloutContent({});
    button->closeDropDown();
    EXPECT_EQ(button->calloutLayout(), QString(""));
    EXPECT_EQ(button->verticalPosition(), std::nullopt);
    EXPECT_TRUE(button->calloutContent().isEmpty());
}

TEST_F(CalloutToggleButton, APolicyOtherThanAutoKeepsTheCalloutUntilAutoComesBack)
{
    button->setCalloutDestructionPolicy("never");
    button->setCalloutContent({slider.get()});
    button->openDropDown();
    ui.advanceClock(500ms);
    // A QPointer turns null when its object is destroyed, so a new callout at the same address
    // could not pass for the kept one.
    const QPointer kept = button->callout();
    button->closeDropDown();
    button->openDropDown();
    EXPECT_EQ(button->callout(), kept);
    EXPECT_EQ(kept->opacity(), 1) << "a kept callout does not fade in again";

    button->setCalloutDestructionPolicy("auto");
    EXPECT_EQ(button->callout(), kept) << "nothing goes while it is open";
    button->closeDropDown();
    EXPECT_EQ(button->callout(), nullptr);

    // The other order: the policy changes when the callout is already closed, so no later close
    // would come to drop it.
    button->setCalloutDestructionPolicy("never");
    button->openDropDown();
    button->closeDropDown();
    ASSERT_NE(button->callout(), nullptr);
    button->setCalloutDestructionPolicy("auto");
    EXPECT_EQ(button->callout(), nullptr) << "a closed one goes at once";
    EXPECT_EQ(button->calloutContent(), QList<QQuickItem*>{slider.get()});
}

TEST_F(CalloutToggleButton, LeavingTheScreenClosesTheCallout)
{
    Recorder<NoBody> closed(*button, RCCalloutToggleButton::CLOSE);
    button->setCalloutContent({slider.get()});
    button->openDropDown();
    ui.waitFor("callout");
    // Without a parent item the button is out of the scene, and its callout must not stay behind
    // on the screen.
    button->setParentItem(nullptr);
    EXPECT_FALSE(button->isDropDownOpen());
    EXPECT_FALSE(ui.has("callout"));
    EXPECT_EQ(closed.size(), 1);
}

} // namespace
} // namespace mirvala::test
