#include "classroom/frame/tabs/TabKinds.h"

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

} // namespace

const TabKind* TabKind::of(const QString& type)
{
    using namespace RCMainFrameEvent;
    static const QList<TabKind> kinds{
        // Whiteboards

        // Documents

        // Web pages and the editor

        // Video and music

        // The screen
    };

    const auto kind = std::ranges::find(kinds, type, &TabKind::type);
    return kind == kinds.end() ? nullptr : &*kind;
}

} // namespace mirvala
