// One row of the class's tab table, and the text in which it travels.
#pragma once

#include "protocol/RCApeEvent.h"

namespace mirvala {

struct TabBarItem {
    QString type; ///< a notification's name, such as "show.whiteboard"
    int tabID = 0;
    int ownerID = 0;      ///< the node that announced the tab
    bool visible = false; ///< the class is shown this tab
    int sendID = 0;       ///< the node that wrote this version

    // Only in the gift row.
    std::optional<int> flowers;
    std::optional<int> eggs;

    /// Base64 of the length-prefixed TabBar element.
    QString toText() const;
    /// Nothing for a row that holds no item. Throws DecodeError for one that is cut short.
    static std::optional<TabBarItem> read(const TabRow& row);

    bool operator==(const TabBarItem&) const = default;
};

} // namespace mirvala
