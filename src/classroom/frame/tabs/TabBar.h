// This node's copy of the class's tab table, and everything that it writes there.
#pragma once

#include "classroom/frame/FrameCollaborator.h"
#include "classroom/frame/tabs/TabBarItem.h"

#include <map>

namespace mirvala {

/// The conference reports every change to every node, the writer included. It checks no role: the views decide who is
/// offered to open, switch and close tabs.
class TabBar : public FrameCollaborator {
public:
    explicit TabBar(RCMainFrameBase& frame);

    /// Calls back with a new tab id: at once, or as soon as the pool has one.
    void withTabID(std::function<void(int tabID)> use);
    /// Announces a tab and, unless it is music, shows it to the class.
    void newTab(const QString& type, int tabID, bool visible = false);
    /// Makes this tab the one that the class is shown.
    void syncTab(int tabID);

    // What the conference has reported.
    void store(const TabBarItem& item) { m_tabArray[item.tabID] = item; }
    void markClosed(int tabID) { m_tabArray[tabID].reset(); }
    bool wasClosed(int tabID) const;
    /// The tab that the class is shown, when the table names exactly one.
    std::optional<int> shownToClass() const;
    /// The flowers and eggs that this user's earlier program in the running lesson told the class, which one started
    /// again takes back: those of the gift row when that program wrote it last, else those it kept as it wrote.
    static std::optional<std::pair<int, int>> giftsToldBefore(const TabBarItem& giftRow);

private:
    void closeTab(const GroupTab& tab);
    void hideAllBut(int tabID);
    void rewrite(TabBarItem& item, bool visible);
    bool writeSpecialRow(TabBarItem item);
    void initRecordData();

    std::map<int, std::optional<TabBarItem>> m_tabArray; ///< empty for a closed tab
};

} // namespace mirvala
