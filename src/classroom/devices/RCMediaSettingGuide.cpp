/*
 * Leads the user through three device pages, showing one at a time and gathering what each reports
 * in two flags. The pages send events, setFlags() turns them into the flags, and the button that
 * leads on works only while both are up. Each step clears the flags and shows the next page; the
 * last one fills in missing device choices, closes the guide and saves. Skipping goes straight to
 * closing. Both ways out send FINISH after close().
 */
#include "classroom/devices/RCMediaSettingGuide.h"

#include "classroom/devices/RCMediaCameraSetting.h"
#include "classroom/devices/RCMediaMicSetting.h"
#include "classroom/devices/RCMediaSpeakerSetting.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/ColorConfig.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "runtime/Texts.h"
#include "streaming/MediaDevices.h"
#include "toolkit/Stage.h"
#include "toolkit/popups/Alert.h"

namespace mirvala {
namespace {

// The role decides only for this one customer; for the others the language does, and any language
// but LANGUAGE_CN gets the English pictures. The constructor asks once, so a later change of role
// or language does not show.
QString pictureSetOf(const Config& c)
{
    if (c.customer == Config::customerQuobel)
        return c.isHost() || c.isPresenter() ? "quobelTeacher" : "quobelStudent";
    return c.language == Config::LANGUAGE_CN ? "chinese" : "english";
}

} // namespace

RCMediaSettingGuide::RCMediaSettingGuide()
    : m_pictureSet(pictureSetOf(config())), m_operationGroup(new QQuickItem),
      m_speakerBox(makeView<RCMediaSpeakerSetting>(this, true)), m_micBox(makeView<RCMediaMicSetting>(this, true)),
      m_cameraBox(makeView<RCMediaCameraSetting>(this, true))
{
    setObjectName("mediaSettingGuide");
    // Made without a parent, the item gets the guide as its owner here.
    m_operationGroup->setParent(this);
    m_operationGroup->setObjectName("operationGroup");
    setSize({612, 420});
    const auto refit = [this] {
        if (m_page)
            m_page->setSize(m_operationGroup->size());
    };
    connect(m_operationGroup, &QQuickItem::widthChanged, this, refit);
    connect(m_operationGroup, &QQuickItem::heightChanged, this, refit);
    showPage(m_speakerBox);

    // For the speaker one event settles both questions, since a sound played proves the device as
    // well.
    m_speakerBox->listen(RCMediaSpeakerSetting::VOICE_OUT, this, [this] { setFlags(true, true); });
    // An empty argument leaves that flag as it was: finding a microphone says nothing yet about a
    // voice.
    m_micBox->listen(RCMediaMicSetting::FIND_MIC, this, [this] { setFlags(true, {}); });
    m_micBox->listen(RCMediaMicSetting::NO_MIC, this, [this] { setFlags(false, {}); });
    m_micBox->listen(RCMediaMicSetting::GET_VOICE, this, [this] { setFlags({}, true); });
    // The button can be disabled again: if the voice is judged missing, only the second flag drops
    // and the device stays found.
    m_micBox->listen(RCMediaMicSetting::NO_VOICE, this, [this] { setFlags({}, false); });
    m_cameraBox->listen(RCMediaCameraSetting::FIND_CAMERA, this, [this] { setFlags(true, {}); });
    m_cameraBox->listen(RCMediaCameraSetting::NO_CAMERA, this, [this] { setFlags(false, {}); });
    m_cameraBox->listen(RCMediaCameraSetting::GET_IMAGE, this, [this] { setFlags({}, true); });
    m_cameraBox->listen(RCMediaCameraSetting::NO_IMAGE, this, [this] { setFlags({}, false); });
}

QString RCMediaSettingGuide::anAbleLabel() const
{
    return m_step == 3 ? "MainFrameSettingGuideICanNotSee" : "MainFrameSettingGuideICanNotHear";
}

QString RCMediaSettingGuide::ableLabel() const
{
    return m_step == 3 ? "MainFrameSettingGuideICanSee" : "MainFrameSettingGuideICanHear";
}

bool RCMediaSettingGuide::skipLooksPositive() const
{
    return config().customer == Config::customerZendry;
}

QColor RCMediaSettingGuide::backgroundColor() const
{
    return QColor::fromRgb(ColorConfig::instance().value("mediaSettingGuideBackgroundColor"));
}

QColor RCMediaSettingGuide::controlColor() const
{
    return QColor::fromRgb(ColorConfig::instance().value("mediaSettingGuideSkipButtonColor"));
}

// An empty optional keeps the current flag. With both flags up, setFlags({}, false) leaves the
// device at true and clears the other, so ableButtonEnabled() turns false.
void RCMediaSettingGuide::setFlags(std::optional<bool> device, std::optional<bool> av)
{
    m_getDevice = device.value_or(m_getDevice);
    m_getAV = av.value_or(m_getAV);
    emit changed();
}

void RCMediaSettingGuide::showPage(QQuickItem* page)
{
    // The old page leaves first, so that two pages never share the area and its own tests end with
    // its time on the stage.
    if (m_page)
        m_page->setParentItem(nullptr);
    m_page = page;
    page->setParentItem(m_operationGroup);
    page->setPosition({});
    page->setSize(m_operationGroup->size());
}

void RCMediaSettingGuide::onAnAbleButtonClick()
{
    if (m_step == 1)
        m_speakerBox->onNoVoiceClik();
    else if (m_step == 2)
        m_micBox->onNoVoiceClik(false);
    else
        m_cameraBox->onNoMediaVideoClik();
}

void RCMediaSettingGuide::onNextStepButtonClickEventHandler()
{
    m_log.info("onNextStepButtonClickEventHandler");
    // The handler can be called whatever the button looks like, so the condition is checked here
    // too.
    if (!ableButtonEnabled())
        return;
    if (m_step == 3) {
        // Must come before the save, or the indexes it fills in would not be stored.
        chooseWhatWasTested();
        close();
        // Closing looks like devices set up for good; on a full or locked disk the guide would only come back at the
        // next start, unexplained.
        if (!mediaSettings().saveMediaSetting(RCMediaSettings::SAVE_ALL))
            Alert::show(Stage::current(), localized("MainFrameSettingGuideNotSaved"));
        // Sent whether or not the save succeeded, so whoever waits for the guide to end is not
        // left waiting.
        send(FINISH);
        return;
    }
    ++m_step;
    // Cleared before the next page is shown, because a page may report its device as soon as it
    // comes on the stage. The microphone page does so while refreshing its list, and clearing
    // afterwards would wipe out that report.
    m_getDevice = m_getAV = false;
    emit changed();
    // The two pages are of different classes, so the cast gives the conditional a common pointer
    // type.
    showPage(m_step == 2 ? static_cast<QQuickItem*>(m_micBox) : m_cameraBox);
}

// Where nothing was chosen, as when every device is a virtual one, the guide tested the system's default devices.
// Confirmed, they are the chosen ones: stored without a name, they would bring the guide back at every start.
void RCMediaSettingGuide::chooseWhatWasTested()
{
    RCMediaSettings& media = mediaSettings();
    // Only a missing choice is filled in; an index already set is left alone.
    if (media.micIndex < 0 && media.microphone) {
        // Counted without the "Default" entry, as in the microphone page's list, so that the index
        // means the same in both places.
        const int count = int(Util::removeMicDefault(MediaDevices::microphoneNames()).size());
        // Setting the index ends the loop, so the first match wins: if entry 1 is the open
        // microphone, micIndex goes from -1 to 1 and entry 2 is not looked at. Without a match it
        // stays negative.
        for (int index = 0; index < count && media.micIndex < 0; ++index) {
            if (media.holdsMicrophone(index))
                media.micIndex = index;
        }
    }
    if (media.camIndex < 0 && media.camera) {
        const int count = int(MediaDevices::cameraNames().size());
        for (int index = 0; index < count && media.camIndex < 0; ++index) {
            // Cameras are matched by the device object itself, so two with the same name are not
            // confused.
            if (MediaDevices::camera(index) == media.camera)
                media.camIndex = index;
        }
    }
}

// Neither fills in missing choices nor saves, so a device left unchosen stays so.
void RCMediaSettingGuide::onSkipButtonClickEventHandler()
{
    m_log.info("onSkipButtonClickEventHandler");
    close();
    send(FINISH);
}

} // namespace mirvala
