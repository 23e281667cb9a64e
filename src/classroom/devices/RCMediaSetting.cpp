/*
 * Holds the device pages and puts one of them at a time into the area beside the tabs. chooseTab()
 * takes the old page out, puts the new one in and records the tab, and a page that is out keeps
 * its state because the popup still holds it. The tab number indexes the captions, the pages and
 * the button names alike, so all three must keep the order of the Tab enum. The remaining calls
 * are handed on to the pages they concern.
 */
#include "classroom/devices/RCMediaSetting.h"

#include "classroom/devices/RCClassModeSetting.h"
#include "classroom/devices/RCMediaCameraSetting.h"
#include "classroom/devices/RCMediaMicSetting.h"
#include "classroom/devices/RCMediaSpeakerSetting.h"
#include "foundation/ColorConfig.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "runtime/Texts.h"

namespace mirvala {
namespace {

// The page fills the area beside the tabs.
void fill(QQuickItem* page, QQuickItem* area)
{
    // The size is copied once, not bound; later changes of the area reach the page through the
    // constructor's refit.
    page->setParentItem(area);
    page->setPosition({});
    page->setSize(area->size());
}

} // namespace

RCMediaSetting::RCMediaSetting()
    : m_tabContent(new QQuickItem), m_speakerBox(makeView<RCMediaSpeakerSetting>(this, false)),
      m_micBox(makeView<RCMediaMicSetting>(this, false)), m_cameraBox(makeView<RCMediaCameraSetting>(this, false)),
      m_classModeBox(makeView<RCClassModeSetting>(this))
{
    setObjectName("mediaSetting");
    // The item is made without a parent, so this makes the popup its owner.
    m_tabContent->setParent(this);
    m_tabContent->setObjectName("tabContent");
    setTitle(localized("MainFrameSettings"));
    setSize({500, 428});
    // Its lengths are the desktop's own pixels; only a phone's popups are scaled up.
    if (!Util::isMobilePlatform())
        setScale(1);
    // Only the page on show follows the area. The others may keep an outdated size, as fill()
    // sizes them when they are chosen.
    const auto refit = [this] {
        if (m_page)
            m_page->setSize(m_tabContent->size());
    };
    connect(m_tabContent, &QQuickItem::widthChanged, this, refit);
    connect(m_tabContent, &QQuickItem::heightChanged, this, refit);
    m_page = m_speakerBox;
    fill(m_speakerBox, m_tabContent);
}

QStringList RCMediaSetting::tabKeys() const
{
    QStringList keys{"MediaSettingSpeakerButton", "MediaSettingMicButton", "MediaSettingCameraButton"};
    // The optional caption comes last, so leaving it out shifts no other tab. The list then has
    // three entries, and chooseTab(3) is refused by its range check.
    if (config().customer != Config::customerZendry)
        keys << "MediaSettingClassModeButton";
    return keys;
}

QColor RCMediaSetting::chosenTabColor() const
{
    return QColor::fromRgb(ColorConfig::instance().value("popupTitleBgColor"));
}

void RCMediaSetting::setClassModeButtonVisible(bool visible)
{
    m_classModeButtonVisible = visible;
    // Whoever loses the button loses its page too, or the class's modes would stay in reach.
    if (!visible && m_selectedTab == ClassMode)
        chooseTab(Speaker);
    emit tabChanged();
}

void RCMediaSetting::chooseTab(int tab)
{
    QQuickItem* pages[] = {m_speakerBox, m_micBox, m_cameraBox, m_classModeBox};
    if (tab < 0 || tab >= int(tabKeys().size()))
        return;
    // Done even when the same tab is chosen again: leaving and re-entering the area is what makes
    // the page start its test anew.
    if (m_page)
        m_page->setParentItem(nullptr);
    m_selectedTab = tab;
    m_page = pages[tab];
    fill(m_page, m_tabContent);
    emit tabChanged();
}

void RCMediaSetting::takeKeysOnChosenTab()
{
    // m_selectedTab needs no check here, since it starts at Speaker and chooseTab() admits only
    // numbers that have a caption.
    static const char* const buttons[] = {"speakerButton", "micButton", "cameraButton", "classModeButton"};
    takeKeys();
    takeKeysInto(buttons[m_selectedTab]);
}

void RCMediaSetting::setDefault()
{
    // The speaker page is not reset here; its volume is refreshed by showLevelsInForce().
    m_micBox->setDefault();
    m_cameraBox->setDefault();
    m_classModeBox->setDefault();
}

void RCMediaSetting::showLevelsInForce()
{
    m_speakerBox->showVolumeInForce();
    m_micBox->showGainInForce();
}

void RCMediaSetting::setClassMode(int mode)
{
    m_classModeBox->setClassMode(mode);
}

void RCMediaSetting::setChatMode(int mode)
{
    m_classModeBox->setChatMode(mode);
}

void RCMediaSetting::removedFromStage()
{
    RCPopupBase::removedFromStage();
    m_log.info("onRemoveFromStage");
}

} // namespace mirvala
