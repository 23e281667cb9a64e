// Gives every row of the tab table its view and mediator, and opens the tabs that need no file first.
#pragma once

#include "classroom/frame/tabs/TabBar.h"

namespace mirvala {

/// The node that opens such a tab builds it like every other node: when its row comes back.
class SharedTabs : public FrameCollaborator {
public:
    SharedTabs(RCMainFrameBase& frame, TabBar& tabBar);

    /// Builds a shown tab for content that has come before its row. False if the tab exists or has been closed.
    bool openForContent(Topic<> type, int tabID);

private:
    void announceOn(Dispatcher& source, Topic<> request, Topic<> type, bool visible);
    std::optional<TabBarItem> take(const TabRow& row, const char* occasion, bool isNew);
    void onNewRow(const TabRow& row);
    void onUpdatedRow(const TabRow& row);
    void onDeletedRow(int tabID);
    void openTabBar(const TabBarItem& item);
    /// A program started again in its class finds there the counts that it had sent before.
    void takeBackOwnGifts(const TabBarItem& item);
    /// The view of a document whose row a recording brings once more; else null.
    RCDocSharing* replayedDocument(const TabBarItem& item) const;
    bool isMediatorExist(int tabID) const;

    TabBar& m_tabBar;
};

} // namespace mirvala
