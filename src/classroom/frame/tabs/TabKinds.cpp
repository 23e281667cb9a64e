#include "classroom/frame/tabs/TabKinds.h"

#include "classroom/whiteboard/WhiteboardMediator.h"
#include "meeting/facade/ApplicationFacade.h"
#include "meeting/facade/Notifications.h"

namespace mirvala {
namespace {

template <class TabMediator, class... Arguments>
TabMediator* mediate(Arguments&&... arguments)
{
    return ApplicationFacade::getInstance().registerMediator(
        std::make_unique<TabMediator>(std::forward<Arguments>(arguments)...));
}

RCSharingBase* buildWhiteboard(RCMainFrameBase& frame, const TabBarItem& item)
{
    auto* view = makeView<RCWhiteBoard>(&frame);
    mediate<WhiteboardMediator>(item.tabID, *view);
    return view;
}

} // namespace

const TabKind* TabKind::of(const QString& type)
{
    using namespace RCMainFrameEvent;
    static const QList<TabKind> kinds{
        // Whiteboards
        {nameOf(notify::NEW_WHITEBOARD), NEW_WHITEBOARD_PAGE, buildWhiteboard},

        // Documents

        // Web pages and the editor

        // Video and music

        // The screen
    };

    const auto kind = std::ranges::find(kinds, type, &TabKind::type);
    return kind == kinds.end() ? nullptr : &*kind;
}

} // namespace mirvala
