#include "classroom/whiteboard/WhiteboardMediator.h"

#include "drawing/area/LaserDot.h"
#include "foundation/Config.h"
#include "meeting/entities/RCWhiteBoardApe.h"
#include "meeting/proxies/MeetingProxy.h"

namespace mirvala {
namespace {

constexpr Millis DIRTY_CHECK_DELAY = 200ms;

} // namespace

WhiteboardMediator::WhiteboardMediator(int tabID, RCWhiteBoard& view)
    : RCIMediator(tabID, view), m_view(&view), m_dirtyCheck(DIRTY_CHECK_DELAY, Timer::Once, [this] { sendChange(); })
{
    view.listen(RCWhiteBoard::CHANGED, this, [this] { m_dirtyCheck.start(); });
    view.listen(RCWhiteBoard::NEW, this, [] { facade().send(notify::NEW_WHITEBOARD); });
    view.drawingArea()->listen(RCToolBarEvent::LASER_PEN, this,
                               [this](const QString& position) { request(RCWhiteBoardApe::LASER_PEN, position); });

    facade().listen(notify::WBD_UPDATE, this, &WhiteboardMediator::applyChange);
    facade().listen(notify::WBD_LASER_PEN, this, &WhiteboardMediator::showLaserPen);
    // Nobody could take away the dot of one who has left the class: it would stand over the board until the end. A
    // link that comes back finds the class as it is, with no word of who left while it was down.
    facade().listen(notify::DELETE_ROSTER, this, [](const ObjectDeletion& left) { LaserDot::hideShownOf(left.item); });
    facade().listen(notify::CONF_INITIALIZED, this, [] {
        const MeetingProxy* meeting = facade().retrieveProxy<MeetingProxy>();
        LaserDot::hideShownUnlessPresent([meeting](int node) { return !meeting || meeting->is_node_exit(node); });
    });
    facade().listen(notify::ACTIVATE_TOOL, this, &WhiteboardMediator::activateTool);
    facade().listen(notify::INIT_RECORD_DATA, this, &WhiteboardMediator::sendWholeDrawing);

    // The phone's menu announces its pen once, usually before the server has answered with the new tab.
    if (config().annotationState)
        view.activeMobileTool(ToolChoice::PEN);
}

void WhiteboardMediator::Release()
{
    m_dirtyCheck.stop();
    m_view->prepareForQuit();
    m_view->drawingArea()->destroy();
}

// The change holds the whole board. What others drew before it, and what still waits for the host's video, is drawn
// first: the strokes drawn here meanwhile go over it and out with the next check.
void WhiteboardMediator::sendChange()
{
    if (MeetingProxy* meeting = facade().retrieveProxy<MeetingProxy>())
        meeting->requests().releaseHeldDrawing(name());
    if (m_view)
        request(RCWhiteBoardApe::CHANGE, m_view->drawingArea()->checkChange().value_or(""));
}

// A recording that has just started must hold what is on the board already.
void WhiteboardMediator::sendWholeDrawing()
{
    if (m_view)
        request(RCWhiteBoardApe::CHANGE, m_view->drawingArea()->getWhiteBoardData());
}

void WhiteboardMediator::request(int action, const QString& text)
{
    MeetingProxy* meeting = facade().retrieveProxy<MeetingProxy>();
    if (meeting && !text.isEmpty())
        meeting->requests().SendWhiteBoardRequest(name(), action, text);
}

void WhiteboardMediator::applyChange(const DrawingChange& change)
{
    if (m_view && change.rowId == tabID())
        m_view->drawingArea()->applyChange(change.text);
}

void WhiteboardMediator::showLaserPen(const LaserPenMove& move)
{
    if (!m_view || move.tab != name())
        return;
    if (const std::optional<QPointF> position = parseLaserMessage(move.text))
        m_view->drawingArea()->setLaserPenPosition(*position, move.sender);
}

void WhiteboardMediator::activateTool(const ToolChoice& choice)
{
    if (!m_view)
        return;
    m_view->activeMobileTool(choice.ActiveTool);
    if (choice.ActiveTool == ToolChoice::CLEAR_WHITEBOARD && choice.tabId == name())
        m_view->clearAll();
}

} // namespace mirvala
