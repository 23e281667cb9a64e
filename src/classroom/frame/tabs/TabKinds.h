// The table of the kinds of tab: for each, what makes its view and its mediator, and where the view goes.
#pragma once

#include "classroom/frame/RCMainFrameBase.h"
#include "classroom/frame/tabs/TabBarItem.h"

namespace mirvala {

struct TabKind {
    QString type;
    /// What the frame's addWorkspaceItem() is told; nothing for a view that is not placed.
    std::optional<Topic<>> page;
    /// Makes the view, which the frame owns, and registers its RCIMediator. Null when there is nothing to show.
    RCSharingBase* (*build)(RCMainFrameBase& frame, const TabBarItem& item);

    /// Null for a type that has no view.
    static const TabKind* of(const QString& type);
};

} // namespace mirvala
