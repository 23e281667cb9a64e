/*
 * Builds a frame from six sharing groups, one per sharing type, and shows the current group's view
 * beneath its tool bar. login() reads the user's role from Config, so join() completes Config
 * first and then waits for the node to reach the roster. A change of tab, of a group's items, of a
 * view's tool bar or of the frame's size ends in arrange(), which looks up the shown view afresh.
 */
#include "support/frame/BareFrame.h"

#include "classroom/frame/AppStartupCommand.h"
#include "classroom/web/RCBrowser.h"
#include "foundation/Config.h"
#include "meeting/proxies/MeetingProxy.h"
#include "support/Testing.h"
#include "toolkit/Slot.h"

namespace mirvala::test {

BareFrame::~BareFrame()
{
    // Sent before the facade is cleared, while what is registered there can still respond.
    send(RCMainFrameEvent::PRE_LOG_OUT);
    ApplicationFacade::getInstance().clear();
}

void BareFrame::init()
{
    using namespace SharingComType;
    // Only whiteboard is qualified: the frame's own whiteboard() would hide the name that the
    // using-directive brings in.
    for (const char* type : {document, SharingComType::whiteboard, browser, info, media, screen}) {
        m_groups[type] = makeView<RCSharingGroupBase>(this, type);
        connect(m_groups[type], &RCSharingGroupBase::itemsChanged, this, &BareFrame::arrange);
    }
    m_content = new Slot(this);
    m_toolBar = new Slot(this);
}

void BareFrame::join(LocalServers& servers, UserType type, const QString& name, const std::function<void()>& adjust)
{
    servers.configureFor(type, name);
    if (adjust)
        adjust();
    login();
    // The pointer turns null if the proxy is deleted during the wait, which makes the condition
    // false instead of reading a dead object.
    const QPointer meeting = ApplicationFacade::getInstance().retrieveProxy<MeetingProxy>();
    ASSERT_EVENTUALLY(meeting && meeting->is_node_exit(config().nodeID));
}

void BareFrame::login()
{
    disableSharing(!config().isHost() && !config().isPresenter());
    AppStartupCommand::startup(*this);
    send(RCMainFrameEvent::LOG_IN);
}

RCBrowserBase* BareFrame::createBrowser()
{
    return makeView<RCBrowser>(this);
}

// Like the desktop frames, it turns to whatever its user has opened.
void BareFrame::addWorkspaceItem(Topic<> page, RCSharingBase* view)
{
    RCMainFrameBase::addWorkspaceItem(page, view);
    if (config().isHost() || config().isPresenter())
        setCurrentTabID(view->tabID());
}

// An ID that no group contains leaves the current group as it was.
void BareFrame::setCurrentTabID(int tabID)
{
    for (RCSharingGroupBase* group : tabGroups()) {
        if (group->containsID(tabID)) {
            m_current = group;
            group->setCurrentAppearID(tabID);
        }
    }
    arrange();
}

void BareFrame::updateDocumentTitle(const RCUpdateTitleInfo_T& info)
{
    docShare()->updateTitle(info);
    mediaShare()->updateTitle(info);
}

void BareFrame::disableSharing(bool disable)
{
    for (RCSharingGroupBase* group : tabGroups())
        group->disable(disable);
}

void BareFrame::prepareForQuit()
{
    for (RCSharingGroupBase* group : tabGroups())
        group->prepareForQuit();
}

void BareFrame::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    RCMainFrameBase::geometryChange(geometry, previous);
    arrange();
}

void BareFrame::arrange()
{
    // With no view, both slots are emptied. The connection is unique because arrange() runs many
    // times for the same view, and each run would otherwise add one more call per signal.
    RCSharingBase* view = shown();
    if (view)
        connect(view, &RCSharingBase::toolBarChanged, this, &BareFrame::arrange, Qt::UniqueConnection);

    const int barHeight = Config::ToolBarHeight();
    m_content->setY(barHeight);
    m_content->setSize({width(), height() - barHeight});
    m_content->setItem(view);
    m_toolBar->setSize({width(), qreal(barHeight)});
    m_toolBar->setItem(view ? view->toolBar() : nullptr);
}

} // namespace mirvala::test
