#include "phone/documents/RCDocSharingMobile.h"

#include "foundation/Config.h"
#include "phone/RCMobileEvent.h"
#include "toolkit/GestureArea.h"
#include "toolkit/Stage.h"

namespace mirvala {
namespace {

// Where taps turn pages: as shares of the screen's width, and in pixels from its top, as the user holds it.
constexpr double PREVIOUS_PAGE_EDGE = 0.15;
constexpr double NEXT_PAGE_EDGE = 0.75;
constexpr double TITLE_HEIGHT = 100;

} // namespace

RCDocSharingMobile::RCDocSharingMobile()
{
    docToolBar().removeToolGroup();
    listen(GESTURE, this, &RCDocSharingMobile::onGesture);
}

void RCDocSharingMobile::annotationChangeForMobile(bool off)
{
    if (!view())
        return;
    RCDocSharing::annotationChangeForMobile(off);
    bubble(RCMobileEvent::SWITCH_ANNOTATION_SHOW, !isPPTFlash());
    m_hasTouchControl = off;
}

void RCDocSharingMobile::annotationChangeEventHandler(const ToolPtr& tool)
{
    RCDocSharing::annotationChangeEventHandler(tool);
    m_hasTouchControl = tool == nullptr;
}

void RCDocSharingMobile::prepareForQuit()
{
    RCDocSharing::prepareForQuit();
    unlisten(GESTURE, this);
}

QString RCDocSharingMobile::pageText() const
{
    return docPage > 1 && currentPage() > 0 ? QString("%1 / %2").arg(currentPage()).arg(docPage) : "";
}

// A presentation takes no ink, and its menu is folded away, so a pen that is still out could never be put back.
bool RCDocSharingMobile::isAnnotating() const
{
    return !isPPTFlash() && (!m_hasTouchControl || (config().annotationState && config().menuBarVisible));
}

// Gestures come in this view's own coordinates, which turn with the frame.
void RCDocSharingMobile::onGesture(const Gesture& gesture)
{
    if (!view() || isAnnotating())
        return;

    if (gesture.type == Gesture::Pan && !gesture.onChild) {
        const bool movesSideways = view()->iPan(gesture.offset);
        if (gesture.phase == Gesture::Begin)
            m_dragMovesPage = movesSideways;
    } else if (gesture.type == Gesture::Swipe && gesture.offset.x() != 0 && !m_dragMovesPage) {
        gesture.offset.x() < 0 ? view()->iNextPage() : view()->iPreviousPage();
    } else if (gesture.type == Gesture::Tap && !view()->swallowsClicks()) {
        onTap(gesture.position);
    } else if (gesture.type == Gesture::Zoom && gesture.scale != 1) {
        view()->iScale(toNumber(view()->iScaleValue()) * gesture.scale);
        send(SCALE_CHANGE_EVENT);
    }
}

void RCDocSharingMobile::onTap(QPointF position)
{
    const QQuickItem* screen = Stage::current()->screenArea();
    const QPointF upright = mapToItem(screen, position);
    const bool isTurned = config().mobileLandscapeStatus;
    const double across = isTurned ? upright.y() / screen->height() : upright.x() / screen->width();
    const double down = isTurned ? screen->width() - upright.x() : upright.y();

    if (down > TITLE_HEIGHT && across < PREVIOUS_PAGE_EDGE)
        view()->iPreviousPage();
    else if (down > TITLE_HEIGHT && across > NEXT_PAGE_EDGE)
        view()->iNextPage();
}

} // namespace mirvala
