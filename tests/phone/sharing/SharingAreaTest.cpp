#include "classroom/documents/RCDocSharing.h"
#include "classroom/sharing/RCSharingGroupEvent.h"
#include "foundation/Config.h"
#include "phone/sharing/MobileSharingArea.h"
#include "support/ui/Ui.h"

namespace mirvala::test {
namespace {

class SharingArea : public testing::Test {
protected:
    RCSharingBase& add(const QString& type, int tabID)
    {
        auto* view = makeView<RCDocSharing>(&ui.stage());
        view->setTabID(tabID);
        area.group(type)->addItem(view);
        return *view;
    }

    static std::vector<int> tabsOf(const Recorder<GroupTab>& syncs)
    {
        std::vector<int> tabs;
        for (const GroupTab& sync : syncs)
            tabs.push_back(sync.tabID);
        return tabs;
    }

    Ui ui;
    MobileSharingArea& area = ui.show<MobileSharingArea>();
};

// A user who takes up sharing, as a new host does, tells the class what is on this screen; the boards and documents
// looked at before stay where they are.
TEST_F(SharingArea, TakingUpSharingShowsTheClassOnlyTheTabOnThisScreen)
{
    add(SharingComType::document, 7);
    add(SharingComType::whiteboard, 9);
    const Recorder syncs(area, RCSharingGroupEvent::SYNC_TABID);

    area.makeCurrent(9);
    area.makeCurrent(7);
    area.startSharing(true);
    EXPECT_EQ(tabsOf(syncs), std::vector{7});

    area.makeCurrent(9);
    area.startSharing(true);
    EXPECT_EQ(tabsOf(syncs), (std::vector{7, 9}));

    config().clientType = Config::CT_LIVEEDUCATION;
    area.startSharing(true);
    EXPECT_EQ(syncs.size(), 2u) << "a live class moves on only by the sharing list";
}

} // namespace
} // namespace mirvala::test
