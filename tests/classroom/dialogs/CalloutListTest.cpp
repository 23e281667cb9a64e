/*
 * Taps through a rendered callout list and checks which entry is selected, which events the
 * entries send and what is left after a removal. The fixture puts the list on a themed rectangle
 * with its "New" entry already in it. Each test then stacks tab entries above that one and
 * compares the entries' own state with the recorded events.
 */
#include "classroom/dialogs/RCCalloutList.h"
#include "classroom/dialogs/RCCalloutListItem.h"
#include "classroom/sharing/RCSharingGroupEvent.h"
#include "support/ui/Ui.h"

namespace mirvala::test {
namespace {

class CalloutList : public testing::Test {
protected:
    CalloutList()
    {
        list->setParentItem(&ui.showQml("Rectangle { color: Theme.background }"));
        fresh->setTitle("New");
        list->addElement(fresh);
    }

    RCCalloutListItem* addTab(int tabId, const QString& title)
    {
        auto* entry = makeView<RCCalloutListItem>(list.get(), tabId);
        entry->setTitleText(title);
        entry->setHeight(90);
        // Index 0 puts the latest tab on top: after "Older" and then "Newer", each 90 high,
        // "Older" starts at y 90.
        list->addElementAt(entry, 0);
        return entry;
    }

    Ui ui;
    std::unique_ptr<RCCalloutList> list{makeView<RCCalloutList>(nullptr)};
    RCCalloutListNewItem* fresh = makeView<RCCalloutListNewItem>(list.get());
};

TEST_F(CalloutList, AClickSelectsATabEntryAndNeverTheNewEntry)
{
    RCCalloutListItem* older = addTab(1, "Older");
    RCCalloutListItem* newer = addTab(2, "Newer");
    Recorder tabClicks(*older, RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLICK);
    Recorder newClicks(*fresh, RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLICK);
    EXPECT_EQ(ui.bounds("RCCalloutListItem:Older"), QRectF(0, 90, 400, 90));

    // Selecting Newer first gives the tap on Older a selection to take away.
    list->setSelectedIndex("2");
    ui.tap("RCCalloutListItem:Older");
    ui.tap("newButton");
    EXPECT_EQ(std::tuple(older->selected(), newer->selected(), fresh->selected()), std::tuple(true, false, false));
    EXPECT_EQ(tabClicks.at(0).tabID, 1);
    EXPECT_EQ(newClicks.size(), 1);
    ui.screenshot("callout-list");

    // No entry has tab id 3, so Older loses its selection and nothing gains one.
    list->setSelectedIndex("3");
    EXPECT_FALSE(older->selected());
}

TEST_F(CalloutList, AnEntryStaysUntilItsOwnerRemovesIt)
{
    RCCalloutListItem* entry = addTab(5, "Board");
    Recorder closes(*entry, RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE);
    ui.tap("closeButton");
    EXPECT_EQ(closes.at(0).tabID, 5);
    EXPECT_TRUE(ui.shows("Board"));
    // A tap on the close button must not also count as a tap that selects the entry.
    EXPECT_FALSE(entry->selected());

    entry->discard();
    EXPECT_EQ(list->elements(), QList<View*>{fresh});
    EXPECT_EQ(list->height(), fresh->height());
    EXPECT_EQ(fresh->y(), 0);
}

} // namespace
} // namespace mirvala::test
