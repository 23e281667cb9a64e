// The meters of the settings with real sound: PulseAudio's null sink, whose monitor is the default microphone.
#include "classroom/devices/RCMediaMicSetting.h"
#include "classroom/devices/RCMediaSetting.h"
#include "classroom/devices/RCMediaSpeakerSetting.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/Config.h"
#include "streaming/MediaDevices.h"
#include "streaming/Microphone.h"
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

TEST(RealSound, TheMetersMoveWithWhatTheSpeakerAndTheMicrophoneCarry)
{
    inNewProcess([] {
        const PrivatePulseAudio pulse;
        Ui ui("desktop");
        mediaSettings() = {};
        config().userID = "teacher-9";
        QObject owner;
        auto* popup = makeView<RCMediaSetting>(&owner);
        popup->open();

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

} // namespace
} // namespace mirvala::test
