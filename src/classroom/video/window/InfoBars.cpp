#include "classroom/video/window/InfoBars.h"

#include "foundation/Config.h"
#include "foundation/DateUtil.h"
#include "foundation/Util.h"
#include "toolkit/Theme.h"

namespace mirvala {

qreal InfoBar::unit()
{
    return Util::isMobilePlatform() ? 1.8 * Theme::unit() : 1;
}

TopInfoBar::TopInfoBar() : m_showsDetails(config().showDetailVideoInfo) {}

void TopInfoBar::setInfo(const QString& info)
{
    m_info = info;
    emit changed();
}

void TopInfoBar::setSignal(int percent)
{
    constexpr int LEVEL_BOUNDS[] = {25, 40, 55, 70, 85};
    m_level = 1 + int(std::ranges::count_if(LEVEL_BOUNDS, [percent](int bound) { return percent >= bound; }));
    emit changed();
}

// A finger cannot call up the tooltip with the whole name, so on a phone the name may take the whole bar.
BottomInfoBar::BottomInfoBar()
    : m_cutsName(!Util::isMobilePlatform()), m_showsTime(config().customer == Config::customerClass)
{
}

void BottomInfoBar::setUserName(const QString& name)
{
    m_userName = name;
    if (!m_released)
        m_onStageTimer.restart();
    setOnStageTime(0);
}

// The time of day wraps at midnight; time on stage does not, so its hours run on past a day.
QString BottomInfoBar::onStageTime() const
{
    const int seconds = m_onStageSeconds;
    return DateUtil::formatTime(seconds / 3600) + ':' + DateUtil::formatTime(seconds / 60 % 60) + ':' +
           DateUtil::formatTime(seconds % 60);
}

void BottomInfoBar::setOnStageTime(int seconds)
{
    m_onStageSeconds = seconds;
    emit changed();
}

void BottomInfoBar::release()
{
    m_released = true;
    m_onStageTimer.stop();
}

} // namespace mirvala
