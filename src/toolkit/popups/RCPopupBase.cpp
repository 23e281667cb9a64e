#include "toolkit/popups/RCPopupBase.h"

#include "foundation/ColorConfig.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "toolkit/ShownChild.h"
#include "toolkit/Theme.h"
#include "toolkit/effects/UIEffects.h"
#include "toolkit/popups/PopUpLayer.h"

#include <QKeyEvent>

namespace mirvala {
namespace {

constexpr qreal PHONE_PIXELS_PER_DESKTOP_PIXEL = 2;

/// The close button of the dialog's own title bar, not one of a view that it holds.
const QQuickItem* shownCloseButton(const QQuickItem* within)
{
    return shownChildNamed(within, "closeButton",
                           [](const QQuickItem* child) { return bool(qobject_cast<const Popup*>(child)); });
}

} // namespace

RCPopupBase::RCPopupBase()
    : m_isMobile(Util::isMobilePlatform()),
      m_titleBackground(m_isMobile ? Theme::accent() : QColor(ColorConfig::instance().value("popupTitleBgColor"))),
      m_titleColor(ColorConfig::instance().value("popupTitleFontColor")),
      m_hasShadow(config().customer != Config::customerRAMSOO && config().customer != Config::customerClass),
      m_draggable(config().customer != Config::customerZendry)
{
    // A desktop window lays everything out in desktop pixels already.
    if (m_isMobile)
        setScale(PHONE_PIXELS_PER_DESKTOP_PIXEL * Theme::unit());
}

void RCPopupBase::setTitle(const QString& title)
{
    m_title = title;
    emit titleChanged();
}

void RCPopupBase::addedToStage()
{
    UIEffects::fadeEffect(this, 0, 1, 500ms);
}

void RCPopupBase::keyPressEvent(QKeyEvent* event)
{
    // On phones and pads Escape is the back key, which the frame answers.
    const bool closes = event->key() == Qt::Key_Escape && !m_isMobile;
    // A list open in the dialog is what Escape closes first, as in any desktop program: the dialog stays.
    if (closes && PopUpLayer::closeListsIn(this))
        return;
    const QQuickItem* close = closes ? shownCloseButton(this) : nullptr;
    if (!close || !close->isEnabled())
        return event->ignore();
    if (!event->isAutoRepeat())
        closeButtonClickHandler();
}

} // namespace mirvala
