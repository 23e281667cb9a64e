#include "phone/frame/MobileTitleBar.h"

#include "foundation/Util.h"
#include "phone/MobileAdapter.h"
#include "runtime/Texts.h"
#include "toolkit/effects/UIEffects.h"

namespace mirvala {
namespace {

constexpr Millis SLIDE_TIME = 300ms;
// A tap brings the bar back when it is this near to the top edge, or to the vertical centre line.
constexpr qreal TOP_ZONE = 100;
constexpr qreal CENTRE_ZONE = 40;

} // namespace

MobileTitleBar::MobileTitleBar() : m_sharingTitle(localized("DocSharing")) {}

void MobileTitleBar::setSharingTitle(const QString& title)
{
    m_sharingTitle = title;
    emit changed();
}

void MobileTitleBar::setPresenterName(const QString& name)
{
    if (std::exchange(m_presenterName, name) != name)
        emit changed();
}

void MobileTitleBar::setOffersList(bool offers)
{
    m_offersList = offers;
    emit changed();
}

void MobileTitleBar::setListOpen(bool open)
{
    m_isListOpen = open;
    emit changed();
}

void MobileTitleBar::setFrameLayout(FrameLayout layout)
{
    m_layout = layout;
    emit changed();
    if (layout == FrameLayout::Portrait)
        slide(false, 0ms);
}

// A tap that falls below a bar still coming in, a second one for it or one aimed at the title, leaves it coming and
// holds it there until the next tap.
void MobileTitleBar::onContentTapped(QPointF position)
{
    if (m_isShown && m_shownShare < 1) {
        hold();
    } else if (m_isShown) {
        hide();
    } else if (position.y() < TOP_ZONE || std::abs(position.x() - width() / 2) < CENTRE_ZONE) {
        slide(true, SLIDE_TIME);
        hideSoon();
    }
}

void MobileTitleBar::hide()
{
    if (m_isShown)
        slide(false, SLIDE_TIME);
}

// On iOS the screens reach beyond the top edge of the display.
int MobileTitleBar::overhang() const
{
    if (isFullScreen() || !Util::isiPhone5UpPlatform())
        return 0;
    return Util::isPadPlatform() ? 60 : 30;
}

// Turned, that overhang is at the left.
int MobileTitleBar::quitInset() const
{
    const int inset = MobileAdapter::ShareTitleQuitPadding();
    return isFullScreen() && Util::isiPhone5UpPlatform() ? inset * 5 / 2 : inset;
}

// The bar would move while the finger stays, and leave it below the button by the release. A press as the bar begins
// to leave brings it back; the hiding starts again once the button is let go.
void MobileTitleBar::buttonDown(bool down)
{
    if (down) {
        m_heldFromHiding = m_heldFromHiding || m_hideTitleTimer.isRunning() || !m_isShown;
        m_isShown ? hold() : slide(true, SLIDE_TIME);
    } else if (std::exchange(m_heldFromHiding, false)) {
        hideSoon();
    }
}

void MobileTitleBar::tapTitle()
{
    if (!m_offersList)
        return;
    // The timer may have started the bar on its way out while the finger was down.
    slide(true, SLIDE_TIME);
    send(TITLE_TAPPED);
}

void MobileTitleBar::slide(bool shown, Millis length)
{
    hold();
    m_isShown = shown;
    UIEffects::animateEffect(this, {{"shownShare", m_shownShare, shown ? 1.0 : 0.0}}, length);
}

} // namespace mirvala
