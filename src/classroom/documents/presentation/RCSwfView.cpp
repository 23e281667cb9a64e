/*
 * Sizes the player's item to the view and turns short left clicks into steps of a SlideShow.
 * iGotoPage() converts from pages counted from 1 to the player's index, so page 3 goes out as 2.
 */
#include "classroom/documents/presentation/RCSwfView.h"

#include "classroom/documents/presentation/SlideShow.h"
#include "toolkit/Theme.h"

namespace mirvala {
namespace {

constexpr double CLICK_SLOP = 20;

} // namespace

RCSwfView::RCSwfView()
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setClip(true);
}

void RCSwfView::iGotoPage(int page)
{
    if (page >= 1 && page <= _numPages)
        send(RCDocSharingEvent::GOTO_PAGE, page - 1);
}

bool RCSwfView::swallowsClicks() const
{
    const auto* show = dynamic_cast<SlideShow*>(m_player.data());
    return show && show->isMasked;
}

void RCSwfView::addElement(QQuickItem* player)
{
    m_player = player;
    player->setParentItem(this);
    player->setSize(size());
}

void RCSwfView::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    IRCDocView::geometryChange(geometry, previous);
    m_log.info(QString("onResize, width:%1,height:%2").arg(width()).arg(height()));
    if (m_player)
        m_player->setSize(size());
}

void RCSwfView::mouseReleaseEvent(QMouseEvent* event)
{
    // Measured from the press, so a drag beyond the scaled slop is no click. An item that is not a
    // SlideShow gets no step, yet the click is still reported.
    if (swallowsClicks() || QLineF(m_pressedAt, event->position()).length() > Theme::px(CLICK_SLOP))
        return;
    if (auto* show = dynamic_cast<SlideShow*>(m_player.data()))
        show->click();
    send(SYNC_Timestamp);
}

} // namespace mirvala
