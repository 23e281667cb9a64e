#include "VideoTest.h"
#include "runtime/LocalStore.h"
#include "streaming/SoundMixer.h"

#include <QDir>
#include <QFile>

namespace mirvala::test {
namespace {

using DeviceSettings = VideoTest;

RCMediaSettings loaded()
{
    RCMediaSettings fresh;
    fresh.getMediaSetting();
    return fresh;
}

TEST_F(DeviceSettings, ChoicesSurviveLoadingAndSavingAgainWithinTheClassesLimit)
{
    config().userID = "../somebody";
    config().videoQuality = 2;
    EXPECT_TRUE(loaded().showSetGuide);
    EXPECT_EQ(loaded().resolutionIndex, 2);
    EXPECT_EQ(loaded().camWidth, 320);

    RCMediaSettings chosen;
    chosen.micIndex = chosen.camIndex = 1;
    chosen.speakerVolume = 0;
    chosen.resolutionIndex = 3;
    chosen.saveMediaSetting(RCMediaSettings::SAVE_ALL);
    loaded().saveMediaSetting(RCMediaSettings::SAVE_ALL);
    chosen.speakerVolume = 99;
    chosen.saveMediaSetting(RCMediaSettings::SAVE_CAMERA);

    const RCMediaSettings restored = loaded();
    EXPECT_FALSE(restored.showSetGuide);
    EXPECT_EQ(restored.microphone, MediaDevices::getEnhancedMicrophone(1));
    EXPECT_EQ(restored.camera, MediaDevices::camera(1));
    EXPECT_EQ(restored.speakerVolume, 0);
    EXPECT_EQ(restored.camera->width(), 640);
    EXPECT_EQ(restored.camera->bandwidth(), 51200);
    EXPECT_EQ(QDir(LocalStore::folder()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    config().userID = "somebody else";
    EXPECT_TRUE(loaded().showSetGuide);
}

// A school that updates the program keeps the file that the earlier program wrote, byte for byte as here: its name,
// its keys and the types of their values are what every later start reads, so none of them can change.
TEST_F(DeviceSettings, ChoicesInTheFileOfAnEarlierStartAreRestored)
{
    config().userID = "5007";
    config().videoQuality = 2;
    QDir().mkpath(LocalStore::folder());
    QFile file(QDir(LocalStore::folder()).filePath("5007.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"json({
    "cameraName": "Test camera (back)",
    "micGain": 82,
    "micName": "Test microphone 2",
    "resolutionIndex": 1,
    "speakerVolume": 7
}
)json");
    file.close();

    const RCMediaSettings restored = loaded();
    EXPECT_FALSE(restored.showSetGuide);
    EXPECT_EQ(restored.localmicIndex, 1);
    EXPECT_EQ(restored.localcamIndex, 1);
    EXPECT_EQ(restored.microphone, MediaDevices::getEnhancedMicrophone(1));
    EXPECT_EQ(restored.camera, MediaDevices::camera(1));
    EXPECT_EQ(restored.micGain, 82);
    EXPECT_EQ(restored.speakerVolume, 7);
    EXPECT_EQ(restored.resolutionIndex, 1);
    EXPECT_EQ(restored.camWidth, 320);
    SoundMixer::instance().setVolume(1);
}

// Another build, or a hand, may have written values out of range and keys that this build does not know.
TEST_F(DeviceSettings, AFileOfAnotherBuildGivesLevelsInRangeAndKeepsWhatThisBuildDoesNotKnow)
{
    config().userID = "5008";
    config().videoQuality = 0;
    QDir().mkpath(LocalStore::folder());
    const QString path = QDir(LocalStore::folder()).filePath("5008.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        R"json({"speakerVolume": 900, "micGain": -5, "resolutionIndex": -2, "noiseFilter": {"level": "strong"}, "version": 3})json");
    file.close();

    RCMediaSettings restored = loaded();
    EXPECT_EQ(restored.speakerVolume, 100);
    EXPECT_EQ(restored.micGain, 0);
    // Below the smallest size there is none: the camera would film at a size that the class does not allow.
    EXPECT_EQ(restored.resolutionIndex, 0);
    EXPECT_EQ(restored.camWidth, 160);
    EXPECT_DOUBLE_EQ(SoundMixer::instance().volume(), 1);
    for (const auto& [gain, volume] : {std::pair(150.0, -1.0), std::pair(42.5, 100.0)}) {
        restored.micGain = gain;
        restored.speakerVolume = volume;
        restored.saveMediaSetting(RCMediaSettings::SAVE_ALL);
        const RCMediaSettings again = loaded();
        EXPECT_EQ(again.micGain, std::clamp(gain, 0.0, 100.0));
        EXPECT_EQ(again.speakerVolume, std::clamp(volume, 0.0, 100.0));
    }

    const LocalStore kept("5008");
    EXPECT_EQ(kept.number("version"), 3);
    EXPECT_TRUE(kept.contains("noiseFilter"));
    SoundMixer::instance().setVolume(1);
}

// The volume controls show the loaded value from the start; the sound has to be at it before anyone touches one.
TEST_F(DeviceSettings, TheLoadedSpeakerVolumeIsTheVolumeOfAllSound)
{
    config().userID = "listener";
    SoundMixer::instance().setVolume(1);
    loaded();
    EXPECT_DOUBLE_EQ(SoundMixer::instance().volume(), 0.6);

    RCMediaSettings chosen;
    chosen.speakerVolume = 17;
    chosen.saveMediaSetting(RCMediaSettings::SAVE_SPEAKER);
    SoundMixer::instance().setVolume(1);
    EXPECT_EQ(loaded().speakerVolume, 17);
    EXPECT_DOUBLE_EQ(SoundMixer::instance().volume(), 0.17);
    SoundMixer::instance().setVolume(1);
}

TEST_F(DeviceSettings, ADeviceThatIsGoneFailsOrFallsBack)
{
    RCMediaSettings& settings = mediaSettings();
    settings.camIndex = settings.micIndex = 7;
    EXPECT_EQ(settings.getCamera(), RCMediaSettings::Unavailable);
    EXPECT_EQ(settings.getAdvancedMicrophone(), RCMediaSettings::Opened);
    EXPECT_EQ(settings.microphone, MediaDevices::getMicrophone());

    RCVideoWndCell& cell = connectCell();
    cell.publisher().publish();
    EXPECT_TRUE(cell.hasAudio && !cell.hasVideo);
    EXPECT_EVENTUALLY(media().isPublished("42_983041"));
}

} // namespace
} // namespace mirvala::test
