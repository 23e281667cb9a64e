#include "toolkit/popups/RCPopupBase.h"

#include "foundation/ColorConfig.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "toolkit/Theme.h"
#include "toolkit/effects/UIEffects.h"

namespace mirvala {
namespace {

constexpr qreal PHONE_PIXELS_PER_DESKTOP_PIXEL = 2;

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

} // namespace mirvala
