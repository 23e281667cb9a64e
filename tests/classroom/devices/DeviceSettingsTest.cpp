#include "classroom/devices/RCClassModeSetting.h"
#include "classroom/devices/RCMediaCameraSetting.h"
#include "classroom/devices/RCMediaMicSetting.h"
#include "classroom/devices/RCMediaSetting.h"
#include "classroom/devices/RCMediaSettingGuide.h"
#include "classroom/devices/RCMediaSpeakerSetting.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/ColorConfig.h"
#include "foundation/Config.h"
#include "foundation/Settings.h"
#include "runtime/LocalStore.h"
#include "runtime/Texts.h"
#include "streaming/MediaDevices.h"
#include "streaming/SoundMixer.h"
#include "support/Environment.h"
#include "support/ui/Items.h"
#include "support/ui/Ui.h"
#include "toolkit/popups/PopUpLayer.h"

#include <QUrlQuery>

namespace mirvala::test {
namespace {

class Devices : public testing::Test {
protected:
    Devices()
    {
        MediaDevices::useTestDevices();
        MediaDevices::plugInTestCameras(true);
        mediaSettings() = {};
        config().userID = "pupil-7";
        Clock::setFrozen(true);
    }
    ~Devices() override
    {
        Clock::setFrozen(false);
        SoundMixer::instance().setVolume(1);
        for (const int number : {0, 1, 2}) {
            MediaDevices::nameTestCamera(number, std::nullopt);
            MediaDevices::nameTestMicrophone(number, std::nullopt);
        }
        for (Microphone* each : {MediaDevices::getEnhancedMicrophone(0), MediaDevices::getEnhancedMicrophone(1)})
            each->setLoopBack(false);
    }

    /// Moves the page's 200 ms ticks on, while the devices make and measure their sound in real time.
    void ticks(int count)
    {
        for (int tick = 0; tick < count; ++tick) {
            settle(60ms);
            ui.advanceClock(200ms);
            settle();
        }
    }

    template <class T>
    T& open(Popup::Modality modality = Popup::Modeless)
    {
        T* popup = makeView<T>(&m_owner);
        popup->open(modality);
        popup->center();
        ui.advanceClock(1s); // the fade-in
        settle();
        return *popup;
    }

    static std::optional<double> stored(const QString& key) { return LocalStore(*config().userID).number(key); }

    Ui ui{"desktop"};
    QObject m_owner;
};

TEST_F(Devices, TheGuideGoesForwardOnlyWhenEachPageHasItsDeviceAndSignalAndStoresAllAtTheEnd)
{
    mediaSettings().getOptimizedDevices();
    mediaSettings().speakerVolume = 35;
    auto& guide = open<RCMediaSettingGuide>(Popup::Modal);
    Recorder<NoBody> finished(guide, RCMediaSettingGuide::FINISH);
    Recorder<NoBody> settings(guide, RCSettingEvent::NAME);
    // The speaker step opens at the first tick after the test sound started.
    EXPECT_TRUE(guide.ableButtonEnabled());
    EXPECT_TRUE(guide.speakerBox().soundPlaying());
    guide.onNextStepButtonClickEventHandler(); // a tap would let time pass
    EXPECT_EQ(guide.step(), 2);
    EXPECT_FALSE(guide.speakerBox().soundPlaying());
    EXPECT_FALSE(guide.ableButtonEnabled());

    // The test microphone hears its tone: a working microphone opens the step once the hint check runs.
    ticks(10);
    EXPECT_FALSE(guide.ableButtonEnabled());
    EXPECT_TRUE(guide.micBox().microphone()->loopBack());
    ticks(1);
    EXPECT_TRUE(guide.ableButtonEnabled());
    EXPECT_EQ(guide.micBox().panelKind(), DevicePage::SUCCESS);

    ui.tap("anAbleButton");
    EXPECT_EQ(guide.micBox().panelKind(), DevicePage::HELP);
    ticks(1);
    EXPECT_EQ(guide.micBox().panelKind(), DevicePage::HELP) << "a heard voice no longer replaces the help";

    ui.tap("ableButton");
    EXPECT_FALSE(guide.micBox().microphone()->loopBack());
    EXPECT_EQ(guide.step(), 3);
    EXPECT_TRUE(guide.ableButtonEnabled()) << "the settings hold an open camera";
    EXPECT_EQ(guide.anAbleLabel(), "MainFrameSettingGuideICanNotSee");
    EXPECT_FALSE(stored("speakerVolume"));

    ui.tap("ableButton");
    EXPECT_FALSE(guide.isOpen());
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_EQ(stored("speakerVolume"), 35);
    EXPECT_TRUE(settings.empty());
    ui.advanceClock(1s);
    EXPECT_FALSE(ui.shows(localized("MainFrameSettingGuideNotSaved")));
}

// The guide closes as if the devices were set up for good: on a full disk the user is told that they were not, and
// the choices stored before stay.
// A window smaller than the desktop's least size scales the guide below one, and the one-unit rule before its help
// with it: the rule must still show, at every scale and so at every place between pixels.
TEST_F(Devices, TheGuidesRuleShowsInAWindowThatScalesItDown)
{
    auto& guide = open<RCMediaSettingGuide>(Popup::Modal);
    for (int width = 560; width <= 1024; width += width < 760 ? 25 : 264) {
        SCOPED_TRACE(width);
        const QImage shown = ui.shownScaledDown(width, [&] { guide.center(); });
        const QRectF rule = ui.inWindow("guideRule");
        const QColor colour = ui.property("guideRule", "color").value<QColor>();
        bool drawn = false;
        for (int x = int(rule.left()); x <= int(rule.left() + 1); ++x)
            drawn = drawn || shown.pixelColor(x, int(rule.center().y())) == colour;
        EXPECT_TRUE(drawn) << "rule at " << rule.left();
    }
}

TEST_F(Devices, AGuideEndThatCannotBeStoredSaysSoAndKeepsTheEarlierChoices)
{
    LocalStore earlier(*config().userID);
    earlier.set("speakerVolume", 80);
    ASSERT_TRUE(earlier.save());
    mediaSettings().getOptimizedDevices();
    mediaSettings().speakerVolume = 35;
    auto& guide = open<RCMediaSettingGuide>(Popup::Modal);
    Recorder<NoBody> finished(guide, RCMediaSettingGuide::FINISH);
    guide.onNextStepButtonClickEventHandler();
    ticks(11);
    ASSERT_TRUE(guide.ableButtonEnabled());
    ui.tap("ableButton");
    ASSERT_EQ(guide.step(), 3);
    {
        const FullDisk full;
        ui.tap("ableButton");
    }
    EXPECT_FALSE(guide.isOpen());
    EXPECT_EQ(finished.size(), 1u);
    ui.advanceClock(1s); // the fade-in
    EXPECT_TRUE(ui.shows(localized("MainFrameSettingGuideNotSaved")));
    EXPECT_EQ(stored("speakerVolume"), 80);
}

// A teacher whose camera and microphones are all virtual ones: nothing is chosen for them, so the devices that play
// and film in the guide are the system's defaults. Finished, the guide has them stored by name and is not due again.
TEST_F(Devices, TheGuideFinishedWithTheDefaultDevicesIsNotDueAgain)
{
    const QString cameras[] = {"OBS Virtual Camera", "ManyCam Virtual Webcam"};
    const QString microphones[] = {"Virtual Audio Cable", "VB Virtual Cable", "Virtual Mixer"};
    const std::shared_ptr<void> usualNames(nullptr, [](void*) {
        for (const int number : {0, 1, 2}) {
            MediaDevices::nameTestCamera(number, std::nullopt);
            MediaDevices::nameTestMicrophone(number, std::nullopt);
        }
        MediaDevices::rescan();
    });
    for (const int number : {0, 1, 2}) {
        if (number < 2)
            MediaDevices::nameTestCamera(number, cameras[number]);
        MediaDevices::nameTestMicrophone(number, microphones[number]);
    }
    mediaSettings().getMediaSetting();
    ASSERT_TRUE(mediaSettings().showSetGuide);
    mediaSettings().getOptimizedDevices();
    ASSERT_EQ(mediaSettings().camIndex, -1);
    ASSERT_EQ(mediaSettings().micIndex, -1);

    auto& guide = open<RCMediaSettingGuide>(Popup::Modal);
    guide.onNextStepButtonClickEventHandler();
    ticks(11);
    ASSERT_TRUE(guide.ableButtonEnabled());
    ui.tap("ableButton");
    ASSERT_TRUE(guide.ableButtonEnabled()) << "the default camera films";
    const QString filming = guide.cameraBox().cameraNames().value(guide.cameraBox().selectedIndex());
    const QString hearing = guide.micBox().micNames().value(guide.micBox().selectedIndex());
    ui.tap("ableButton");
    ASSERT_FALSE(guide.isOpen());
    EXPECT_EQ(LocalStore(*config().userID).text("cameraName"), filming);
    EXPECT_EQ(LocalStore(*config().userID).text("micName"), hearing);

    mediaSettings() = {};
    mediaSettings().getMediaSetting();
    EXPECT_FALSE(mediaSettings().showSetGuide);
}

// A microphone listed before the chosen one pulled out during the camera step, whose page reads every list again:
// the guide's end stores the chosen microphone by its name, not that of the one that took its old place.
TEST_F(Devices, TheGuidesEndStoresTheChosenMicrophoneAfterAnotherLeavesTheList)
{
    const std::shared_ptr<void> plugBack(nullptr, [](void*) { MediaDevices::plugInTestMicrophone(0, true); });
    mediaSettings().getOptimizedDevices();
    auto& guide = open<RCMediaSettingGuide>(Popup::Modal);
    guide.onNextStepButtonClickEventHandler();
    ASSERT_EQ(guide.step(), 2);
    guide.micBox().micListChangeHandler(1);
    const QString chosen = guide.micBox().microphone()->name();
    ASSERT_EQ(LocalStore(*config().userID).text("micName"), chosen);
    ticks(11); // until the step hears it
    ASSERT_TRUE(guide.ableButtonEnabled());

    MediaDevices::plugInTestMicrophone(0, false);
    guide.onNextStepButtonClickEventHandler();
    ASSERT_EQ(guide.step(), 3);
    ASSERT_NE(MediaDevices::microphoneNames().value(1), chosen);
    ui.tap("ableButton");
    ASSERT_FALSE(guide.isOpen());
    EXPECT_EQ(LocalStore(*config().userID).text("micName"), chosen);
}

TEST_F(Devices, AGuideStepWithoutItsDeviceStaysLockedAndSaysWhy)
{
    MediaDevices::plugInTestCameras(false);
    auto& guide = open<RCMediaSettingGuide>(Popup::Modal);
    ticks(1);
    ui.tap("ableButton");

    // A microphone turned down to nothing hears nothing.
    guide.micBox().micGainHSliderChangeHandler(0);
    ticks(11);
    EXPECT_FALSE(guide.ableButtonEnabled());
    EXPECT_EQ(guide.micBox().panelKind(), DevicePage::HELP);
    EXPECT_EQ(guide.micBox().panelReason(), "MediaSettingMicReasonMuted");
    guide.micBox().micGainHSliderChangeHandler(60);
    guide.micBox().micListChangeHandler(guide.micBox().selectedIndex());
    ticks(11);
    ASSERT_TRUE(guide.ableButtonEnabled());

    ui.tap("ableButton");
    EXPECT_FALSE(guide.ableButtonEnabled());
    EXPECT_EQ(guide.cameraBox().panelReason(), "MediaSettingCameraReasonNone");
    Recorder<NoBody> finished(guide, RCMediaSettingGuide::FINISH);
    ui.tap("skipButton");
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_FALSE(stored("cameraName"));
}

// A help that said why a device failed says nothing of it once the device works: the camera tab after a camera is
// plugged in and chosen, and the guide's help asked for with a microphone turned up again or a camera that films.
TEST_F(Devices, AHelpStopsBlamingADeviceOnceItWorks)
{
    const std::shared_ptr<void> plugBack(nullptr, [](void*) { MediaDevices::plugInTestCameras(true); });
    MediaDevices::plugInTestCameras(false);
    auto& popup = open<RCMediaSetting>();
    ui.tap("cameraButton");
    RCMediaCameraSetting& tab = popup.cameraBox();
    ASSERT_TRUE(ui.shows(localized("MediaSettingCameraReasonNone")));
    MediaDevices::plugInTestCameras(true);
    tab.cameraListClickHandler();
    tab.cameraListChangeHandler(0);
    ASSERT_TRUE(tab.hasPreview());
    EXPECT_EQ(tab.panelReason(), "");
    EXPECT_FALSE(ui.shows(localized("MediaSettingCameraReasonNone")));
    popup.close();

    MediaDevices::plugInTestCameras(false);
    auto& guide = open<RCMediaSettingGuide>(Popup::Modal);
    guide.onNextStepButtonClickEventHandler();
    RCMediaMicSetting& mic = guide.micBox();
    mic.micGainHSliderChangeHandler(0);
    ticks(11);
    ASSERT_EQ(mic.panelReason(), "MediaSettingMicReasonMuted");
    mic.micGainHSliderChangeHandler(60);
    ticks(1);
    ASSERT_TRUE(guide.ableButtonEnabled());
    ui.tap("anAbleButton");
    EXPECT_EQ(mic.panelKind(), DevicePage::HELP);
    EXPECT_EQ(mic.panelReason(), "");
    EXPECT_FALSE(ui.shows(localized("MediaSettingMicReasonMuted")));

    ui.tap("ableButton");
    RCMediaCameraSetting& camera = guide.cameraBox();
    ASSERT_EQ(camera.panelReason(), "MediaSettingCameraReasonUnplugged") << "the camera chosen in the tab is out";
    MediaDevices::plugInTestCameras(true);
    camera.cameraListClickHandler();
    camera.cameraListChangeHandler(1);
    ASSERT_TRUE(guide.ableButtonEnabled());
    ui.tap("anAbleButton");
    EXPECT_EQ(camera.panelKind(), DevicePage::HELP);
    EXPECT_EQ(camera.panelReason(), "");
    EXPECT_FALSE(ui.shows(localized("MediaSettingCameraReasonUnplugged")));
}

// A headset plugged in while the microphone tab says that none was found: listed but not yet chosen, it is not blamed
// for being in use, and once chosen it is heard.
TEST_F(Devices, AMicrophonePluggedInLaterIsOfferedNotBlamed)
{
    const std::shared_ptr<void> plugBack(nullptr, [](void*) { MediaDevices::plugInTestMicrophones(true); });
    MediaDevices::plugInTestMicrophones(false);
    auto& popup = open<RCMediaSetting>();
    ui.tap("micButton");
    RCMediaMicSetting& tab = popup.micBox();
    ticks(11);
    ASSERT_EQ(tab.panelReason(), "MediaSettingMicReasonNone");

    MediaDevices::plugInTestMicrophones(true);
    ui.tap("micList_open");
    ticks(1);
    EXPECT_TRUE(tab.hintVisible());
    EXPECT_EQ(tab.panelReason(), "MediaSettingMicReasonNotChosen");
    EXPECT_TRUE(ui.shows(localized("MediaSettingMicReasonNotChosen")));
    EXPECT_FALSE(ui.shows(localized("MediaSettingMicReasonUnavailable")));

    ui.tap("entry#0");
    ASSERT_TRUE(tab.microphone());
    ticks(11);
    EXPECT_FALSE(tab.hintVisible()) << "the chosen headset is heard";
}

// The camera opened at the start is pulled out before the guide reaches its step, while another stays plugged in: the
// step does not call the missing camera working, and opens once the other one is chosen.
TEST_F(Devices, TheGuidesCameraStepDoesNotPassACameraThatIsPulledOut)
{
    const std::shared_ptr<void> plugBack(nullptr, [](void*) { MediaDevices::plugInTestCamera(0, true); });
    mediaSettings().getOptimizedDevices();
    ASSERT_EQ(mediaSettings().camera, MediaDevices::camera(0));
    auto& guide = open<RCMediaSettingGuide>(Popup::Modal);
    guide.onNextStepButtonClickEventHandler();
    ticks(11);
    ASSERT_TRUE(guide.ableButtonEnabled());
    MediaDevices::plugInTestCamera(0, false);
    ui.tap("ableButton");
    ASSERT_EQ(guide.step(), 3);
    RCMediaCameraSetting& page = guide.cameraBox();
    ASSERT_EQ(page.cameraNames(), QStringList{"Test camera (back)"});
    EXPECT_FALSE(guide.ableButtonEnabled());
    EXPECT_EQ(page.panelKind(), DevicePage::HELP);
    EXPECT_EQ(page.panelReason(), "MediaSettingCameraReasonUnplugged");
    EXPECT_TRUE(ui.shows(localized("MediaSettingCameraReasonUnplugged")));

    page.cameraListChangeHandler(0);
    EXPECT_TRUE(guide.ableButtonEnabled());
    EXPECT_EQ(page.panelKind(), DevicePage::SUCCESS);
    EXPECT_EQ(mediaSettings().camera->name(), "Test camera (back)");
}

TEST_F(Devices, AChosenMicrophoneReplacesTheOldOneAndIsStoredOnce)
{
    mediaSettings().getOptimizedDevices();
    auto& popup = open<RCMediaSetting>();
    Recorder<NoBody> settings(popup, RCSettingEvent::NAME);
    popup.chooseTab(RCMediaSetting::Microphone);
    RCMediaMicSetting& page = popup.micBox();
    Microphone* first = page.microphone();
    ASSERT_TRUE(first && first->loopBack());

    page.micListChangeHandler(page.selectedIndex());
    EXPECT_TRUE(settings.empty()) << "the device that is chosen already";
    EXPECT_FALSE(stored("micGain"));

    page.micListChangeHandler(1 - page.selectedIndex());
    EXPECT_EQ(settings.size(), 1u);
    EXPECT_EQ(mediaSettings().action, RCMediaSettings::SET_MICROPHONE);
    EXPECT_FALSE(first->loopBack());
    EXPECT_TRUE(page.microphone()->loopBack());
    EXPECT_EQ(LocalStore(*config().userID).text("micName"), page.microphone()->name());

    // Each step of the slider applies at once; the drag's end stores.
    for (int value : {40, 30, 20})
        page.micGainHSliderChangeHandler(value);
    EXPECT_EQ(page.microphone()->gain(), 20);
    EXPECT_EQ(settings.size(), 4u);
    EXPECT_EQ(stored("micGain"), 50);
    page.micGainHSliderReleased();
    EXPECT_EQ(stored("micGain"), 20);

    popup.chooseTab(RCMediaSetting::Camera);
    EXPECT_FALSE(page.microphone()->loopBack());
}

// The chosen microphone itself pulled out: a gain stored meanwhile keeps its name, rather than that of the microphone
// that took its place in the list, which nobody chose.
TEST_F(Devices, AChosenMicrophonePulledOutStaysTheStoredOne)
{
    const std::shared_ptr<void> plugBack(nullptr, [](void*) { MediaDevices::plugInTestMicrophone(1, true); });
    mediaSettings().getOptimizedDevices();
    auto& popup = open<RCMediaSetting>();
    popup.chooseTab(RCMediaSetting::Microphone);
    RCMediaMicSetting& page = popup.micBox();
    const auto micName = [] { return LocalStore(*config().userID).text("micName"); };
    const QString chosen = page.micNames().value(1);
    page.micListChangeHandler(1);
    ASSERT_EQ(micName(), chosen);

    MediaDevices::plugInTestMicrophone(1, false);
    popup.chooseTab(RCMediaSetting::Speaker);
    popup.chooseTab(RCMediaSetting::Microphone);
    ASSERT_FALSE(page.micNames().contains(chosen));
    page.micGainHSliderChangeHandler(30);
    page.micGainHSliderReleased();
    EXPECT_EQ(stored("micGain"), 30);
    EXPECT_EQ(micName(), chosen);
}

// A pick from a list that no longer matches the devices can name a place that nothing holds. It must neither take the
// camera or microphone from the class nor wipe the stored choice, which would bring the guide back at the next start.
TEST_F(Devices, APickPastTheEndOfADeviceListKeepsTheChosenDevice)
{
    mediaSettings().getOptimizedDevices();
    auto& popup = open<RCMediaSetting>();
    Recorder<NoBody> settings(popup, RCSettingEvent::NAME);
    const auto storedName = [](const char* key) { return LocalStore(*config().userID).text(key); };

    popup.chooseTab(RCMediaSetting::Camera);
    RCMediaCameraSetting& camera = popup.cameraBox();
    camera.cameraListChangeHandler(1);
    ASSERT_EQ(storedName("cameraName"), "Test camera (back)");
    Camera* const chosenCamera = mediaSettings().camera;
    ASSERT_TRUE(chosenCamera);

    popup.chooseTab(RCMediaSetting::Microphone);
    RCMediaMicSetting& mic = popup.micBox();
    mic.micListChangeHandler(1);
    const QString chosenMicName = mic.micNames().value(1);
    ASSERT_EQ(storedName("micName"), chosenMicName);
    Microphone* const chosenMic = mediaSettings().microphone;
    ASSERT_TRUE(chosenMic);
    settings.clear();

    popup.chooseTab(RCMediaSetting::Camera);
    for (const int past : {int(camera.cameraNames().size()), int(camera.cameraNames().size()) + 3}) {
        camera.cameraListChangeHandler(past);
        EXPECT_EQ(mediaSettings().camera, chosenCamera);
        EXPECT_EQ(mediaSettings().camIndex, 1);
        EXPECT_EQ(camera.selectedIndex(), 1);
        EXPECT_EQ(storedName("cameraName"), "Test camera (back)");
    }
    popup.chooseTab(RCMediaSetting::Microphone);
    for (const int past : {int(mic.micNames().size()), int(mic.micNames().size()) + 3}) {
        mic.micListChangeHandler(past);
        EXPECT_EQ(mediaSettings().microphone, chosenMic);
        EXPECT_EQ(mic.selectedIndex(), 1);
        EXPECT_EQ(storedName("micName"), chosenMicName);
    }
    EXPECT_TRUE(settings.empty()) << "nothing changed, so nothing goes to the publishing cells";
}

// Nobody chose a microphone yet, and the class opened the system's default one to publish: the list shows where that
// one stands, unless it is the system's "Default" entry itself, which the list leaves out.
TEST_F(Devices, TheMicrophoneOpenedWithoutAChoiceIsShownWhereItStands)
{
    struct Case {
        std::optional<QString> firstName;
        int shown;
    };
    for (const auto& [firstName, shown] : {Case{std::nullopt, 0}, Case{"Default", -1}}) {
        SCOPED_TRACE(firstName.value_or("its usual name").toStdString());
        MediaDevices::nameTestMicrophone(0, firstName);
        MediaDevices::rescan();
        mediaSettings() = {};
        ASSERT_EQ(mediaSettings().getAdvancedMicrophone(), RCMediaSettings::Opened);
        ASSERT_EQ(mediaSettings().micIndex, -1);
        auto& popup = open<RCMediaSetting>();
        popup.setDefault();
        popup.chooseTab(RCMediaSetting::Microphone);
        EXPECT_EQ(popup.micBox().selectedIndex(), shown);
        EXPECT_EQ(popup.micBox().microphone(), mediaSettings().microphone);
        EXPECT_EQ(mediaSettings().micIndex, -1) << "showing it chooses nothing";
        popup.close();
        settle();
    }
}

TEST_F(Devices, TheMetersLightTheirLevelRoundedUpAndRedrawOnlyOnAChange)
{
    auto& popup = open<RCMediaSetting>();
    RCMediaSpeakerSetting& speaker = popup.speakerBox();
    EXPECT_EQ(speaker.litBars(), 0);
    const int draws = speaker.meterDraws();
    ticks(3);
    EXPECT_EQ(speaker.meterDraws(), draws) << "the meter waits for the test sound";

    ui.tap("playSound");
    EXPECT_TRUE(speaker.soundPlaying());
    ticks(2);
    EXPECT_GT(speaker.litBars(), 0);
    EXPECT_FALSE(speaker.hintVisible());
    ticks(4);
    EXPECT_TRUE(speaker.hintVisible());

    popup.chooseTab(RCMediaSetting::Microphone);
    EXPECT_FALSE(speaker.soundPlaying());
    mediaSettings().getOptimizedDevices();
    popup.chooseTab(RCMediaSetting::Microphone);
    RCMediaMicSetting& mic = popup.micBox();
    ticks(3);
    EXPECT_GT(mic.litBars(), 0);
    EXPECT_LE(mic.litBars(), DevicePage::BARS);
    EXPECT_GE(mic.meterDraws(), 1);
}

TEST_F(Devices, TheSpeakerVolumeActsAtOnceAndIsStoredWhenTheDragEnds)
{
    auto& popup = open<RCMediaSetting>();
    RCMediaSpeakerSetting& speaker = popup.speakerBox();
    Recorder<NoBody> settings(popup, RCSettingEvent::NAME);
    EXPECT_EQ(speaker.volume(), 60);

    speaker.onVolumeSlideChange(0);
    EXPECT_EQ(SoundMixer::instance().volume(), 0);
    speaker.onVolumeSlideChange(60);
    EXPECT_DOUBLE_EQ(SoundMixer::instance().volume(), 0.6);
    EXPECT_FALSE(stored("speakerVolume"));
    speaker.onVolumeSlideReleased();
    EXPECT_EQ(stored("speakerVolume"), 60);
    EXPECT_TRUE(settings.empty());

    // A step made with the keys ends no drag, and is stored all the same, on both pages.
    for (const auto& [tab, slider, key] : {std::tuple{RCMediaSetting::Speaker, "volumeSlider", "speakerVolume"},
                                           std::tuple{RCMediaSetting::Microphone, "gainSlider", "micGain"}}) {
        popup.chooseTab(tab);
        settle();
        const QList<QQuickItem*> found = findItems(slider);
        ASSERT_EQ(found.size(), 1) << slider;
        QQuickItem* control = found.front();
        control->forceActiveFocus(Qt::TabFocusReason);
        const int before = control->property("value").toInt();
        ui.press(Qt::Key_Left);
        settle();
        EXPECT_EQ(control->property("value").toInt(), before - 1) << slider;
        EXPECT_EQ(stored(key), before - 1) << key;
    }
}

// The page on switching speakers is of no use to a computer without a browser: the user is told, rather than left
// with a link that does nothing.
TEST_F(Devices, TheSpeakerHelpLinkSaysSoWhereThereIsNoBrowser)
{
    const QString page = "https://help.example/switchSpeakerHelp/";
    config().switchSpeakerHelpWebsite = page;
    auto& popup = open<RCMediaSetting>();
    popup.chooseTab(RCMediaSetting::Speaker);
    settle();
    const qsizetype opened = ui.openedLinks().size();

    ui.setBrowser(false);
    ui.tap("speakerHelp");
    ui.advanceClock(1s);
    ASSERT_EVENTUALLY(ui.shows(localized("webNoBrowser").arg(page), "Alert"));
    EXPECT_EQ(ui.openedLinks().size(), opened);
    ui.tap("Alert/ok");
    ui.advanceClock(1s);
    ASSERT_EVENTUALLY(!ui.has("Alert"));

    ui.setBrowser(true);
    ui.tap("speakerHelp");
    EXPECT_EQ(ui.openedLinks().mid(opened), QStringList{page});
    ui.advanceClock(1s);
    EXPECT_FALSE(ui.has("Alert"));
    EXPECT_TRUE(popup.isOpen());
    config().switchSpeakerHelpWebsite.clear();
}

// Each tab stores its choice at once: on a full disk the user is told that it was not stored, one box however many
// steps were refused, and the choice stored before stays.
TEST_F(Devices, ATabsChoiceThatCannotBeStoredSaysSoOnceAndKeepsTheEarlierOne)
{
    config().videoQuality = 2;
    config().allowSettingResolution = true;
    mediaSettings().getOptimizedDevices();
    LocalStore earlier(*config().userID);
    earlier.set("speakerVolume", 80);
    earlier.set("micGain", 70);
    earlier.set("resolutionIndex", 2);
    ASSERT_TRUE(earlier.save());
    auto& popup = open<RCMediaSetting>();
    struct Case {
        RCMediaSetting::Tab tab;
        const char* key;
        double before;
        std::function<void(int step)> choose;
    };
    const Case cases[] = {
        {RCMediaSetting::Speaker, "speakerVolume", 80,
         [&](int step) {
             popup.speakerBox().onVolumeSlideChange(30 + step);
             popup.speakerBox().onVolumeSlideReleased();
         }},
        {RCMediaSetting::Microphone, "micGain", 70,
         [&](int step) {
             popup.micBox().micGainHSliderChangeHandler(30 + step);
             popup.micBox().micGainHSliderReleased();
         }},
        {RCMediaSetting::Camera, "resolutionIndex", 2,
         [&](int step) { popup.cameraBox().camResolutionChangeHandler(step % 2); }},
    };
    for (const auto& [tab, key, before, choose] : cases) {
        SCOPED_TRACE(key);
        popup.chooseTab(tab);
        settle();
        {
            const FullDisk full;
            choose(0);
            choose(1);
        }
        ui.advanceClock(1s); // the fade-in
        ASSERT_EQ(ui.count("message:" + localized("MediaSettingNotSaved")), 1);
        EXPECT_EQ(stored(key), before);
        ui.tap("ok");
        settle();
        EXPECT_FALSE(ui.shows(localized("MediaSettingNotSaved")));

        choose(0);
        ui.advanceClock(1s);
        EXPECT_FALSE(ui.shows(localized("MediaSettingNotSaved"))) << "a choice that is stored says nothing";
        EXPECT_NE(stored(key), before);
    }
}

TEST_F(Devices, TabsSwitchPagesAndClassModesAnnounceOnlyTheUsersChoice)
{
    config().videoQuality = 2;
    config().allowSettingResolution = true;
    auto& popup = open<RCMediaSetting>();
    Recorder<NoBody> settings(popup, RCSettingEvent::NAME);
    EXPECT_EQ(popup.tabKeys().size(), 4);
    EXPECT_EQ(popup.page(), &popup.speakerBox());

    ui.tap("cameraButton");
    EXPECT_EQ(popup.page(), &popup.cameraBox());
    EXPECT_EQ(popup.cameraBox().resolutions(), (QStringList{"160*120", "320*240", "640*480"}));
    popup.cameraBox().camResolutionChangeHandler(2);
    EXPECT_EQ(settings.size(), 1u);
    EXPECT_EQ(mediaSettings().camWidth, 640);
    EXPECT_EQ(stored("resolutionIndex"), 2);

    RCClassModeSetting& modes = popup.classModeBox();
    popup.setClassMode(1);
    popup.setChatMode(1);
    EXPECT_EQ(config().classMode, 1);
    EXPECT_EQ(mediaSettings().modeChat, 1);
    EXPECT_EQ(settings.size(), 1u);

    ui.tap("classModeButton");
    modes.chatModeListChangeHandler(0);
    EXPECT_EQ(settings.size(), 2u);
    EXPECT_EQ(mediaSettings().action, RCMediaSettings::SET_CHAT_MODE);
    EXPECT_EQ(config().chatMode, 0);
    EXPECT_EQ(mediaSettings().modeChat, 1);
    modes.updateSetting();
    EXPECT_EQ(settings.size(), 2u);

    config().mediaCDNServerAddr = "cdn.example";
    popup.setDefault();
    EXPECT_FALSE(modes.classModeRowVisible());
    config().mediaCDNServerAddr.clear();

    config().customer = Config::customerZendry;
    EXPECT_EQ(makeView<RCMediaSetting>(&popup)->tabKeys().size(), 3);
    config().customer.clear();
}

// The front camera, listed first, is pulled out and plugged in again. A camera chosen after it moves up the list; the
// chosen one itself drops out of it. A resolution chosen meanwhile is stored with the chosen camera's own name, never
// with that of whatever took its old place in the list, which nobody chose; plugged in again, it is the one selected.
TEST_F(Devices, TheChosenCameraStaysTheStoredOneWhenACameraLeavesTheList)
{
    config().videoQuality = 2;
    config().allowSettingResolution = true;
    const std::shared_ptr<void> plugBack(nullptr, [](void*) { MediaDevices::plugInTestCamera(0, true); });
    const auto cameraName = [] { return LocalStore(*config().userID).text("cameraName"); };
    struct Case {
        QString chosen;
        int selectedWhileOut, selectedWhenBack;
    };
    for (const auto& [chosen, selectedWhileOut, selectedWhenBack] :
         {Case{"Test camera (back)", 0, 1}, Case{"Test camera (front)", -1, 0}}) {
        SCOPED_TRACE(chosen.toStdString());
        MediaDevices::plugInTestCamera(0, true);
        auto& popup = open<RCMediaSetting>();
        ui.tap("cameraButton");
        RCMediaCameraSetting& page = popup.cameraBox();
        page.cameraListChangeHandler(int(page.cameraNames().indexOf(chosen)));
        ASSERT_EQ(cameraName(), chosen);

        MediaDevices::plugInTestCamera(0, false);
        ui.tap("speakerButton");
        ui.tap("cameraButton");
        ASSERT_EQ(page.cameraNames(), QStringList{"Test camera (back)"});
        EXPECT_EQ(page.selectedIndex(), selectedWhileOut);
        if (selectedWhileOut >= 0) {
            EXPECT_EQ(mediaSettings().camera, MediaDevices::camera(selectedWhileOut));
        }
        page.camResolutionChangeHandler(2);
        EXPECT_EQ(cameraName(), chosen);
        EXPECT_EQ(stored("resolutionIndex"), 2);

        MediaDevices::plugInTestCamera(0, true);
        page.cameraListClickHandler();
        EXPECT_EQ(page.selectedIndex(), selectedWhenBack);
        page.camResolutionChangeHandler(1);
        EXPECT_EQ(cameraName(), chosen);
        popup.close();
    }
}

// The camera list scans when it opens, and the keys go through the cameras it found. The back camera chosen and the
// front one pulled out, Return on the opened list keeps the back camera, now the first; with no camera at the
// opening of the page and both plugged in after it, the arrows reach the one wanted.
TEST_F(Devices, TheKeysOfAnOpenedCameraListGoThroughTheCamerasItFound)
{
    const std::shared_ptr<void> plugBack(nullptr, [](void*) { MediaDevices::plugInTestCameras(true); });
    const auto cameraName = [] { return LocalStore(*config().userID).text("cameraName"); };
    auto& popup = open<RCMediaSetting>();
    ui.tap("cameraButton");
    ui.tap("cameraList_open");
    ui.tap("entry#1");
    ASSERT_EQ(cameraName(), "Test camera (back)");

    MediaDevices::plugInTestCamera(0, false);
    ui.tap("cameraList_open");
    ASSERT_TRUE(ui.has("cameraList_list"));
    ui.press(Qt::Key_Return);
    EXPECT_FALSE(ui.has("cameraList_list"));
    EXPECT_EQ(cameraName(), "Test camera (back)");
    EXPECT_NE(mediaSettings().camera, nullptr);
    EXPECT_EQ(mediaSettings().camera, MediaDevices::camera(0));
    popup.close();

    MediaDevices::plugInTestCameras(false);
    auto& again = open<RCMediaSetting>();
    ui.tap("cameraButton");
    MediaDevices::plugInTestCameras(true);
    ui.tap("cameraList_open");
    ASSERT_EQ(ui.count("cameraList_list/entry"), 2);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return})
        ui.press(key);
    EXPECT_FALSE(ui.has("cameraList_list"));
    EXPECT_EQ(cameraName(), "Test camera (front)");
    EXPECT_EQ(mediaSettings().camera, MediaDevices::camera(0));
    again.close();
}

// A teacher's face camera and document camera are one model, and so are two headsets: each pair shares its name. The
// second of a pair, picked from its list, stays the one that the list shows and the settings use, whenever the page
// scans again; a restart knows the devices by name only and takes the first of each pair, which its list then shows.
TEST_F(Devices, TheSecondOfTwoDevicesOfOneNameStaysTheChosenOne)
{
    for (const int number : {0, 1}) {
        MediaDevices::nameTestCamera(number, "USB Camera");
        MediaDevices::nameTestMicrophone(number, "USB Headset");
    }
    MediaDevices::rescan();
    auto& popup = open<RCMediaSetting>();
    ui.tap("cameraButton");
    RCMediaCameraSetting& cameras = popup.cameraBox();
    ASSERT_EQ(cameras.cameraNames(), (QStringList{"USB Camera", "USB Camera"}));
    ASSERT_NE(MediaDevices::camera(0), MediaDevices::camera(1));
    ui.tap("cameraList_open");
    ui.tap("entry#1");
    ASSERT_EQ(mediaSettings().camera, MediaDevices::camera(1));
    ui.tap("speakerButton");
    ui.tap("cameraButton");
    EXPECT_EQ(ui.property("cameraList", "currentIndex"), 1);
    ui.tap("cameraList_open");
    EXPECT_EQ(ui.property("cameraList", "currentIndex"), 1) << "a scan keeps the chosen one";
    ui.tap("entry#1");
    EXPECT_EQ(mediaSettings().camera, MediaDevices::camera(1));
    EXPECT_EQ(mediaSettings().camIndex, 1);

    // The face camera's plug is pulled and pushed back in, then the document camera's.
    const std::shared_ptr<void> plugBack(nullptr, [](void*) {
        MediaDevices::plugInTestCameras(true);
        MediaDevices::plugInTestMicrophones(true);
    });
    Camera* const documentCamera = MediaDevices::camera(1);
    const auto scanByOpeningTheList = [this] {
        ui.tap("cameraList_open");
        ASSERT_TRUE(ui.has("cameraList_list"));
        ui.tap("cameraList_open");
        ASSERT_FALSE(ui.has("cameraList_list"));
    };
    for (const int pulled : {0, 1}) {
        SCOPED_TRACE(pulled);
        MediaDevices::plugInTestCamera(pulled, false);
        scanByOpeningTheList();
        EXPECT_EQ(ui.property("cameraList", "currentIndex"), pulled == 0 ? 0 : -1)
            << "the list shows no camera as chosen while the chosen one is out";
        MediaDevices::plugInTestCamera(pulled, true);
        scanByOpeningTheList();
        EXPECT_EQ(ui.property("cameraList", "currentIndex"), 1);
        EXPECT_EQ(mediaSettings().camera, documentCamera);
        EXPECT_EQ(mediaSettings().camIndex, 1);
    }

    ui.tap("micButton");
    ui.tap("micList_open");
    ui.tap("entry#1");
    ASSERT_EQ(mediaSettings().microphone, MediaDevices::getEnhancedMicrophone(1));
    ui.tap("cameraButton");
    ui.tap("micButton");
    EXPECT_EQ(ui.property("micList", "currentIndex"), 1);
    // The second headset is pulled out: the first, left in the list, is not the chosen one.
    MediaDevices::plugInTestMicrophone(1, false);
    ui.tap("cameraButton");
    ui.tap("micButton");
    EXPECT_EQ(ui.property("micList", "currentIndex"), -1);
    MediaDevices::plugInTestMicrophone(1, true);
    ui.tap("cameraButton");
    ui.tap("micButton");
    EXPECT_EQ(ui.property("micList", "currentIndex"), 1);
    popup.close();

    mediaSettings() = {};
    mediaSettings().getMediaSetting();
    EXPECT_EQ(mediaSettings().camera, MediaDevices::camera(0));
    EXPECT_EQ(mediaSettings().microphone, MediaDevices::getEnhancedMicrophone(0));
    popup.setDefault();
    popup.open(Popup::Modeless);
    ui.advanceClock(1s);
    settle();
    ui.tap("cameraButton");
    EXPECT_EQ(ui.property("cameraList", "currentIndex"), 0);
    ui.tap("micButton");
    EXPECT_EQ(ui.property("micList", "currentIndex"), 0);
}

// A window narrower than the desktop's columns shows the screen, and the settings on it, scaled down; the list of a
// mode, which Qt opens outside the screen, shrinks with it to the width and letters of its field.
TEST_F(Devices, AModesListOpensAsWideAsItsFieldInAWindowThatShowsTheScreenScaledDown)
{
    ui.stage().resize(800, 500);
    ASSERT_EVENTUALLY(ui.stage().screenArea()->scale() < 0.8);
    open<RCMediaSetting>();
    ui.tap("classModeButton");
    ASSERT_TRUE(ui.has("modeList"));
    ui.tap("modeList");
    ASSERT_EVENTUALLY(ui.has("entry"));
    EXPECT_NEAR(ui.bounds("entry").width(), ui.bounds("modeList").width(), 1);
    EXPECT_NEAR(ui.bounds("entry").height(), 24, 1);
    EXPECT_NEAR(ui.bounds("entry").left(), ui.bounds("modeList").left(), 1);
}

// The settings close by themselves too, when the user leaves the class or is removed from it, whatever is open in them.
TEST_F(Devices, AListOpenWhenTheSettingsCloseGoesWithThem)
{
    auto& popup = open<RCMediaSetting>();
    ui.tap("cameraButton");
    ui.tap("cameraList_open");
    ASSERT_TRUE(ui.has("cameraList_list"));
    popup.close();
    settle();
    EXPECT_FALSE(ui.has("cameraList_list")) << "no list is left over nothing";
    auto* list = popup.findChild<QQuickItem*>("cameraList");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->property("open").toBool());
    EXPECT_EQ(PopUpLayer::openLists(), 0);

    popup.open(Popup::Modeless);
    ui.advanceClock(1s); // the fade-in
    settle();
    ui.tap("cameraList_open");
    EXPECT_TRUE(ui.has("cameraList_list")) << "the list opens again with the settings";
    ui.tap("entry");
    EXPECT_FALSE(ui.has("cameraList_list"));
}

TEST_F(Devices, TheGuidesHelpEndsWithTheMessengersCallButtonsThatTheTabsLeaveOut)
{
    settings().messenger = "https://im.example/";
    settings().messengerSite = "Mirvala & Co=1#top+";
    config().qqNumber = {" 10001 "};
    auto& popup = open<RCMediaSetting>();
    ui.tap("cameraButton");
    EXPECT_TRUE(ui.shows(localized("MediaSettingCameraBoxHelp1")));
    EXPECT_EQ(ui.count("guideQQButton1"), 0) << "the settings tabs have no call buttons";
    popup.close();
    ui.advanceClock(1s);

    auto& guide = open<RCMediaSettingGuide>(Popup::Modal);
    EXPECT_EQ(ui.count("guideQQButton1"), 0) << "not while the status shows";
    const auto called = [&](const char* button) {
        const qsizetype before = ui.openedLinks().size();
        ui.tap(button);
        return ui.openedLinks().size() > before ? QUrl(ui.openedLinks().last()) : QUrl();
    };
    for (int step = 1; step <= 3; ++step) {
        if (step == 2)
            ticks(11); // the microphone is heard, which opens the step
        ui.tap("anAbleButton");
        ASSERT_TRUE(ui.shows(localized("MainFrameSettingGuideSeekQQForHelp"), "helpGroup")) << step;
        const QUrl link = called(step % 2 ? "guideQQButton1" : "guideQQButton2");
        EXPECT_EQ(link.toString(QUrl::RemoveQuery), "https://im.example/Message/") << step;
        const QUrlQuery query(link);
        EXPECT_EQ(query.queryItems(QUrl::FullyDecoded),
                  (QList<std::pair<QString, QString>>{
                      {"uin", "10001"}, {"websiteName", "Mirvala & Co=1#top+"}, {"Menu", "yes"}}))
            << qPrintable(link.toString(QUrl::FullyEncoded));
        EXPECT_TRUE(link.query(QUrl::FullyEncoded).contains("websiteName=Mirvala%20%26%20Co%3D1%23top%2B&"))
            << "a plus would read as a space";
        if (step < 3)
            guide.onNextStepButtonClickEventHandler();
    }

    // What comes from the class's parameters cannot add to the link, and only a web address opens.
    config().qqNumber = {"1&Menu=no#x"};
    EXPECT_EQ(QUrlQuery(called("guideQQButton1")).queryItemValue("uin"), "NaN");
    settings().messenger = "javascript:alert(1)//";
    EXPECT_FALSE(called("guideQQButton2").isValid());
    settings().messenger = "file:///etc/";
    EXPECT_FALSE(called("guideQQButton1").isValid());

    settings().messenger = "https://im.example/";
    config().qqNumber.clear();
    EXPECT_FALSE(called("guideQQButton2").isValid()) << "no number to call";
    ui.tap("anAbleButton");
    EXPECT_TRUE(ui.shows(localized("MediaSettingCameraBoxHelp1"), "helpGroup"));
    EXPECT_EQ(ui.count("guideQQButton1"), 0) << "no numbers, no buttons";
}

// A pupil whose microphone is dead reads the guide's help first: with no messenger page set, as on a default install,
// it ends without call buttons that would open nothing.
TEST_F(Devices, TheGuidesHelpOffersNoMessengerCallWhereNoMessengerPageIsSet)
{
    settings().messenger.clear();
    config().qqNumber = {"10001"};
    auto& guide = open<RCMediaSettingGuide>(Popup::Modal);
    for (int step = 1; step <= 3; ++step) {
        if (step == 2)
            ticks(11);
        ui.tap("anAbleButton");
        ASSERT_TRUE(ui.has("helpGroup")) << step;
        EXPECT_FALSE(ui.shows(localized("MainFrameSettingGuideSeekQQForHelp"), "helpGroup")) << step;
        EXPECT_EQ(ui.count("guideQQButton1"), 0) << step;
        if (step < 3)
            guide.onNextStepButtonClickEventHandler();
    }

    settings().messenger = "https://im.example/";
    ui.tap("anAbleButton");
    EXPECT_EQ(ui.count("guideQQButton1"), 1) << "a page named since brings the buttons";
    settings().messenger.clear();
}

// For a person to look at: every tab and every step of the guide, in both languages.
// The skip button takes its ground from the edition's colours; its caption stays readable on the dark one too, and
// the numbered step marks stand out of the guide's own ground, green in the teacher's edition.
TEST_F(Devices, TheGuidesSkipCaptionAndStepMarksStandOutOfTheirGroundInEveryEditionsColours)
{
    setTextLocale("en_US");
    for (const char* role : {"normal", "host"}) {
        config().customer = Config::customerQuobel;
        config().userRole = role;
        ColorConfig::setColorStyle();
        auto& guide = open<RCMediaSettingGuide>(Popup::Modal);
        // The caption is drawn in the button's own colour.
        const QColor caption = ui.property("skipButton", "color").value<QColor>();
        EXPECT_GT(std::abs(caption.lightness() - guide.controlColor().lightness()), 120)
            << role << ": a caption of " << caption.name().toStdString() << " on "
            << guide.controlColor().name().toStdString();
        // Under the pointer the button takes its light ground, and the caption still stands out of it.
        ui.hover("skipButton");
        const QImage hovered = ui.grab("skipButton");
        const QColor ground = hovered.pixelColor(5, hovered.height() / 2);
        const QColor overCaption = ui.property("skipButton", "color").value<QColor>();
        EXPECT_GT(std::abs(overCaption.lightness() - ground.lightness()), 120)
            << role << ": a caption of " << overCaption.name().toStdString() << " on " << ground.name().toStdString()
            << " under the pointer";
        ui.hover("anAbleButton");
        const QColor mark = ui.property("step2Image/mark", "markColor").value<QColor>();
        EXPECT_GT(std::abs(mark.lightness() - guide.backgroundColor().lightness()), 90)
            << role << ": a mark of " << mark.name().toStdString() << " on "
            << guide.backgroundColor().name().toStdString();
        // The mark that says the sound was put out can be made out on that ground as well.
        ASSERT_EQ(guide.speakerBox().panelKind(), DevicePage::SUCCESS);
        const QImage success = ui.grab("statusIcon");
        int standingOut = 0;
        for (int y = 0; y < success.height(); ++y) {
            for (int x = 0; x < success.width(); ++x)
                standingOut +=
                    std::abs(success.pixelColor(x, y).lightness() - guide.backgroundColor().lightness()) > 90;
        }
        EXPECT_GT(standingOut, success.width() * success.height() / 20)
            << role << ": a success mark on " << guide.backgroundColor().name().toStdString();
        guide.close();
        ui.advanceClock(1s);
    }
    config().customer.clear();
    config().userRole = "normal";
    ColorConfig::setColorStyle();
}

// The guide's line that says the sound is out tells the user which button to click: it names it as it reads.
TEST_F(Devices, TheGuideNamesTheButtonToClickAsItReadsInBothLanguages)
{
    for (const char* locale : {"zh_CN", "en_US"}) {
        setTextLocale(locale);
        auto& guide = open<RCMediaSettingGuide>(Popup::Modal);
        ticks(2);
        ASSERT_EQ(guide.speakerBox().panelKind(), DevicePage::SUCCESS) << locale;
        const QString status = ui.texts("statusBox").join(' ');
        const QStringList button = ui.texts("ableButton");
        ASSERT_EQ(button.size(), 1) << locale;
        EXPECT_TRUE(status.contains(u'\u201C' + button.first() + u'\u201D') ||
                    status.contains('"' + button.first() + '"'))
            << locale << ": " << status.toStdString() << " / " << button.first().toStdString();
        guide.close();
        ui.advanceClock(1s);
    }
    setTextLocale("zh_CN");
}

TEST_F(Devices, EveryTabAndStepInBothLanguages)
{
    config().qqNumber = {"10001"};
    config().allowSettingResolution = true;
    config().videoQuality = 4;
    for (const char* locale : {"zh_CN", "en_US"}) {
        setTextLocale(locale);
        config().language = QString(locale) == "zh_CN" ? Config::LANGUAGE_CN : "english";
        mediaSettings().getOptimizedDevices();
        auto& popup = open<RCMediaSetting>();
        const char* tabs[] = {"speaker", "microphone", "camera", "classmode"};
        for (int tab = 0; tab < 4; ++tab) {
            popup.chooseTab(tab);
            if (tab == 0)
                ui.tap("playSound");
            ticks(12);
            ui.screenshot(QString("settings-%1-%2").arg(tabs[tab], locale));
        }
        popup.close();

        auto& guide = open<RCMediaSettingGuide>(Popup::Modal);
        for (int step = 1; step <= 3; ++step) {
            ticks(12);
            ui.screenshot(QString("guide-%1-%2").arg(step).arg(locale));
            EXPECT_TRUE(guide.ableButtonEnabled()) << step;
            ui.tap("anAbleButton");
            ui.screenshot(QString("guide-%1-help-%2").arg(step).arg(locale));
            guide.onNextStepButtonClickEventHandler();
        }
    }
    setTextLocale("zh_CN");
}

// A section's caption is set into its top border on a white strip, which must cover the border under the whole
// caption: a longer English caption otherwise runs into the line.
TEST_F(Devices, EverySectionsCaptionFitsItsStripInBothLanguages)
{
    for (const char* locale : {"zh_CN", "en_US"}) {
        setTextLocale(locale);
        auto& popup = open<RCMediaSetting>();
        for (int tab = 0; tab < 4; ++tab) {
            popup.chooseTab(tab);
            settle();
            int strips = 0;
            for (QQuickItem* strip : findItems("titleBg")) {
                if (!strip->isVisible() || strip->childItems().isEmpty())
                    continue;
                const QQuickItem* caption = strip->childItems().first();
                const QString text = caption->property("text").toString();
                strips += !text.isEmpty();
                EXPECT_LE(caption->implicitWidth() + 8, strip->width())
                    << locale << ", tab " << tab << ": \"" << text.toStdString() << "\"";
            }
            EXPECT_GE(strips, 1) << locale << ", tab " << tab;
        }
        popup.close();
        ui.advanceClock(1s);
    }
    setTextLocale("zh_CN");
}

} // namespace
} // namespace mirvala::test
