/*
 * Maps the type named in a tab row to the function that builds its view and to the page where the
 * frame places it. SharedTabs looks a type up, calls its builder and then places the view,
 * provided that a page is given and the mediator is still registered. The builders therefore
 * register the mediator themselves and leave the placing to the caller.
 */
#include "classroom/frame/tabs/TabKinds.h"

#include "classroom/documents/RCDocSharing.h"
#include "classroom/documents/mediators/DocSharingMediator.h"
#include "classroom/editor/EditorMediator.h"
#include "classroom/media/MediaSharingMediator.h"
#include "classroom/screen/ScreenSharingMedator.h"
#include "classroom/web/BrowserMediator.h"
#include "classroom/whiteboard/WhiteboardMediator.h"
#include "meeting/facade/ApplicationFacade.h"
#include "meeting/facade/Notifications.h"

namespace mirvala {
namespace {

// Ownership of the mediator passes to the facade; the pointer returned is only for calls made
// right after.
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

RCSharingBase* buildDocument(RCMainFrameBase& frame, const TabBarItem& item)
{
    Log("MainFrameMediator")
        .info(QString("newDoc, tabID:%1, ownerID:%2, visible:%3").arg(item.tabID).arg(item.ownerID).arg(item.visible));
    RCDocSharing* view = frame.createDocshare();
    mediate<DocSharingMediator>(item.tabID, *view);
    // The sharer built its tab before announcing it, so this text is for a node that has the tab
    // but not yet its document.
    view->showWaitText();
    return view;
}

RCSharingBase* buildWebPage(RCMainFrameBase& frame, const TabBarItem& item)
{
    RCBrowserBase* view = frame.createBrowser();
    // Without a view no mediator is registered, so a later row for the same tab tries again.
    if (view)
        mediate<BrowserMediator>(item.tabID, *view);
    return view;
}

RCSharingBase* buildEditor(RCMainFrameBase& frame, const TabBarItem& item)
{
    auto* view = makeView<RCEditor>(&frame);
    mediate<EditorMediator>(item.tabID, *view);
    return view;
}

RCSharingBase* buildMedia(RCMainFrameBase& frame, const TabBarItem& item)
{
    RCMediaSharing* view = frame.createMedia();
    // The row's owner is offered the file browser, and other nodes see the wait text until a media
    // record arrives.
    mediate<MediaSharingMediator>(item.tabID, *view)->browser(item.ownerID);
    return view;
}

/// A class has one screen-sharing view, however many tabs are announced.
RCSharingBase* buildScreen(RCMainFrameBase& frame, const TabBarItem& item)
{
    RCScreenSharing* view = RCScreenSharing::create(&frame);
    // The count is read after create(): at 1 the tab is built, at 2 it ends here with no mediator
    // and nothing to place.
    if (RCScreenSharing::reference() > 1) {
        Log("MainFrameMediator").info("ApplicationFacade.SHOW_SCREENSHARING, break.");
        return nullptr;
    }
    // A confID of 42 gives the stream name 42_Screen.
    view->setStreamName(textOrNull(config().confID) + "_Screen");
    mediate<ScreenSharingMedator>(item.tabID, *view);
    return view;
}

} // namespace

const TabKind* TabKind::of(const QString& type)
{
    using namespace RCMainFrameEvent;
    // Built once and never changed, so the pointers handed out stay valid. The editor and music
    // have no page: their views get a mediator but are not placed in the workspace.
    static const QList<TabKind> kinds{
        // Whiteboards
        {nameOf(notify::NEW_WHITEBOARD), NEW_WHITEBOARD_PAGE, buildWhiteboard},

        // Documents
        {nameOf(notify::NEW_DOCUMENT), NEW_DOCSHARING_PAGE, buildDocument},

        // Web pages and the editor
        {nameOf(notify::NEW_BROWSER), NEW_BROWSER_PAGE, buildWebPage},
        {nameOf(notify::NEW_INFO), NEW_INFO_PAGE, buildWebPage},
        {nameOf(notify::NEW_EDITOR), std::nullopt, buildEditor},

        // Video and music
        {nameOf(notify::NEW_MEDIASHARING), NEW_MEDIASHARING_PAGE, buildMedia},
        {nameOf(notify::NEW_MUSICSHARING), std::nullopt, buildMedia},

        // The screen
        {nameOf(notify::NEW_SCREENSHARE), NEW_SCREENSHARING_PAGE, buildScreen},
    };

    const auto kind = std::ranges::find(kinds, type, &TabKind::type);
    return kind == kinds.end() ? nullptr : &*kind;
}

} // namespace mirvala
