#include "classroom/devices/DevicePage.h"

#include "foundation/ColorConfig.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"
#include "toolkit/popups/Alert.h"

#include <cmath>

namespace mirvala {
namespace {

QColor editionColour(const char* name)
{
    return QColor::fromRgb(ColorConfig::instance().value(name));
}

} // namespace

DevicePage::DevicePage(bool guide, const QString& logName) : m_log(logName), m_guideFlag(guide) {}

QColor DevicePage::litColor() const
{
    return m_guideFlag ? QColor(0x2ADD48) : QColor(0x2994DE);
}

QColor DevicePage::guideFontColor() const
{
    return editionColour("mediaSettingGuideHelpFontColor");
}

QColor DevicePage::guideRuleColor() const
{
    return editionColour("mediaSettingGuideCutOffRuleColor");
}

void DevicePage::store(RCMediaSettings::SaveKind kind)
{
    // Without a user there is no store to write, and nothing that the disk refused.
    if (mediaSettings().saveMediaSetting(kind) || m_guideFlag || !config().userID)
        return;
    // One box at a time, however many steps a slider makes on a full disk.
    if (!m_notSaved)
        m_notSaved = Alert::show(this, localized("MediaSettingNotSaved"));
}

// Bar i is lit while i < scaled, so a level lights its bars rounded up. Only a new level repaints, and repainting
// only recolours the bars that are there.
void DevicePage::drawMeter(qreal scaled)
{
    if (scaled == m_lastVolume)
        return;
    m_lastVolume = scaled;
    m_litBars = std::clamp(int(std::ceil(scaled)), 0, BARS);
    ++m_meterDraws;
    emit meterChanged();
}

void DevicePage::showStatus(const QString& kind, const QString& textKey)
{
    m_panelKind = kind;
    m_panelText = textKey;
    emit panelChanged();
}

// The microphone page shows its help anew on every tick while it hears nothing, so the call buttons are made once
// and kept while there are numbers: a button rebuilt under the pointer would lose the click.
void DevicePage::showHelpGroup()
{
    ++m_helpGroups;
    const bool callable = m_guideFlag && !config().qqNumber.isEmpty() && ContactLinks::messengerOpens();
    if (callable && !m_callQQ)
        m_callQQ = makeView<RCCallQQForGuid>(this);
    else if (!callable && m_callQQ)
        std::exchange(m_callQQ, nullptr)->discard();
    showStatus(HELP, {});
}

void DevicePage::setReason(const QString& textKey)
{
    if (std::exchange(m_panelReason, textKey) != textKey)
        emit panelChanged();
}

void DevicePage::setHintVisible(bool visible)
{
    if (std::exchange(m_hintVisible, visible) != visible)
        emit hintChanged();
}

} // namespace mirvala
