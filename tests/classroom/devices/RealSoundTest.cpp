// The meters of the settings with real sound: PulseAudio's null sink, whose monitor is the default microphone.
#include "classroom/devices/RCMediaMicSetting.h"
#include "classroom/devices/RCMediaSetting.h"
#include "classroom/devices/RCMediaSpeakerSetting.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/Config.h"
#include "runtime/LocalStore.h"
#include "streaming/MediaDevices.h"
#include "streaming/Microphone.h"
#include "streaming/devices/DeviceInfo.h"
#include "support/MediaPeers.h"
#include "support/ui/Ui.h"

namespace mirvala::test {
namespace {

/// Qt Multimedia chooses its sound server once, so the test runs in a process of its own.
void inNewProcess(const std::function<void()>& body)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [&] {
        MediaDevices::useTestDevices(false);
        body();
        const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
        for (int part = 0; part < result.total_part_count(); ++part)
            std::cerr << result.GetTestPartResult(part);
        std::_Exit(testing::Test::HasFailure() ? 1 : 0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

/// The settings popup of a teacher with nothing stored yet, open.
RCMediaSetting& openSettings(QObject& owner)
{
    mediaSettings() = {};
    config().userID = "teacher-9";
    auto* popup = makeView<RCMediaSetting>(&owner);
    popup->open();
    return *popup;
}

TEST(RealSound, TheMetersMoveWithWhatTheSpeakerAndTheMicrophoneCarry)
{
    inNewProcess([] {
        const PrivatePulseAudio pulse;
        Ui ui("desktop");
        QObject owner;
        RCMediaSetting* popup = &openSettings(owner);

        // The test sound goes through the mixer to the null sink.
        RCMediaSpeakerSetting& speaker = popup->speakerBox();
        speaker.onPlaySoundButtonClick();
        EXPECT_EVENTUALLY(speaker.litBars() > 0);

        // What the sink plays, its monitor hears.
        popup->chooseTab(RCMediaSetting::Microphone);
        RCMediaMicSetting& mic = popup->micBox();
        ASSERT_FALSE(mic.micNames().isEmpty());
        ASSERT_NE(mic.microphone(), nullptr);
        EXPECT_TRUE(mic.microphone()->loopBack());
        EXPECT_EQ(mic.litBars(), 0);
        Ffmpeg tone("-re -f lavfi -i sine=520,volume=3 -t 20 -f pulse tone");
        EXPECT_EVENTUALLY(mic.litBars() > 3);
        EXPECT_EVENTUALLY(mic.successVisible());
    });
}

/// Adds a microphone that hears what the room's sink plays; returns its module for unloading.
QString plugInMicrophone(const QString& source, const QString& name)
{
    PeerProcess pactl("pactl", {"load-module", "module-remap-source", "source_name=" + source, "master=room.monitor",
                                "source_properties=device.description=" + name});
    return pactl.succeeds() ? QString::fromUtf8(pactl.readAllStandardOutput()).trimmed() : QString();
}

/// The sound server tells the program of a device that comes or goes a moment after the change, later on a busy
/// computer: a list opened before then still shows the device as it was.
bool programSees(const QByteArray& source)
{
    return std::ranges::any_of(systemMicrophones(), [&](const MicrophoneInfo& each) { return each.id == source; });
}

// A chosen microphone pulled out, and another by the same name plugged in where it stood in the list: choosing that
// one opens it, and its meter moves.
TEST(RealSound, AMicrophoneChosenWhereARemovedOneStoodIsOpened)
{
    inNewProcess([] {
        const PrivatePulseAudio pulse;
        const QString desk = plugInMicrophone("desk", "Desk");
        ASSERT_FALSE(desk.isEmpty());
        Ui ui("desktop");
        QObject owner;
        RCMediaSetting* popup = &openSettings(owner);
        popup->chooseTab(RCMediaSetting::Microphone);
        RCMediaMicSetting& mic = popup->micBox();
        mic.micListClickHandler();
        mic.micListChangeHandler(int(mic.micNames().indexOf("Desk")));
        ASSERT_EQ(mic.microphone()->name(), "Desk");
        Microphone* removed = mic.microphone();

        ASSERT_TRUE(PeerProcess("pactl", {"unload-module", desk}).succeeds());
        ASSERT_FALSE(plugInMicrophone("desk2", "Desk").isEmpty());
        ASSERT_EVENTUALLY(programSees("desk2") && !programSees("desk"));
        mic.micListClickHandler();
        mic.micListChangeHandler(int(mic.micNames().indexOf("Desk")));
        EXPECT_NE(mediaSettings().microphone, removed);
        EXPECT_EQ(mic.microphone(), mediaSettings().microphone);
        Ffmpeg tone("-re -f lavfi -i sine=520,volume=3 -t 20 -f pulse tone");
        EXPECT_EVENTUALLY(mic.litBars() > 3);
    });
}

// A microphone listed before the chosen one pulled out: the chosen one moves up the list, and a gain set afterwards
// is stored with its name, not with the name of whatever took its old place, if any did.
TEST(RealSound, TheChosenMicrophoneIsStoredByItsNameAfterAnotherLeavesTheList)
{
    inNewProcess([] {
        const PrivatePulseAudio pulse;
        const QString before = plugInMicrophone("usb", "USB");
        ASSERT_FALSE(plugInMicrophone("desk", "Desk").isEmpty());
        Ui ui("desktop");
        QObject owner;
        RCMediaSetting* popup = &openSettings(owner);
        popup->chooseTab(RCMediaSetting::Microphone);
        RCMediaMicSetting& mic = popup->micBox();
        mic.micListChangeHandler(int(mic.micNames().indexOf("Desk")));
        ASSERT_EQ(LocalStore("teacher-9").text("micName"), "Desk");
        ASSERT_LT(mic.micNames().indexOf("USB"), mic.micNames().indexOf("Desk"));

        ASSERT_TRUE(PeerProcess("pactl", {"unload-module", before}).succeeds());
        ASSERT_EVENTUALLY(!programSees("usb"));
        popup->chooseTab(RCMediaSetting::Speaker);
        popup->chooseTab(RCMediaSetting::Microphone);
        EXPECT_EQ(mic.micNames().value(mic.selectedIndex()), "Desk");
        mic.micGainHSliderChangeHandler(30);
        mic.micGainHSliderReleased();
        EXPECT_EQ(LocalStore("teacher-9").text("micName"), "Desk");
        EXPECT_EQ(LocalStore("teacher-9").number("micGain"), 30);
    });
}

} // namespace
} // namespace mirvala::test
