/*
 * Keeps the process's chosen camera, microphone and levels, and carries them between the user's
 * store and the open devices. Loading rescans, turns stored names into list places and takes up
 * the devices it finds; saving turns the open devices back into names. Choices are indexes while
 * open devices are pointers, so after a rescan the follow methods move each index to where its
 * device now stands. Every microphone opened here passes through setUpMicrophone(), and
 * getCamera(), setResolution() and setSendDirection() hand their changes to the camera through
 * setCameraMode().
 */
#include "classroom/video/settings/RCMediaSettings.h"

#include "classroom/video/settings/BitrateTable.h"
#include "foundation/Config.h"
#include "foundation/Log.h"
#include "foundation/MobileValue.h"
#include "foundation/Util.h"
#include "runtime/LocalStore.h"
#include "streaming/MediaDevices.h"
#include "streaming/SoundMixer.h"

#include <QRect>

namespace mirvala {
namespace {

// Rows match on exact width and height: 320x240 gives 180 * 1024 / 8 = 23040 bytes per second,
// while 240x320 has no row and falls back to `videoBitrate`.
constexpr SizeBitrate CAMERA_BITRATES[] = {
    {{120, 90}, 40},   {{160, 120}, 60},  {{160, 240}, 80},   {{240, 180}, 110},    {{320, 240}, 180},
    {{320, 480}, 200}, {{640, 480}, 400}, {{1280, 720}, 900}, {{1920, 1080}, 2000},
};
constexpr int SPEECH_QUALITY = 6;
constexpr int NOISE_SUPPRESSION_DB = -30;

const Log& log()
{
    static const Log instance("RCMediaSettings");
    return instance;
}

QStringList microphoneNames()
{
    return Util::removeMicDefault(MediaDevices::microphoneNames());
}

int firstRealDevice(const QStringList& names)
{
    // The match ignores case, so "My virtual cam" is passed over too. An empty list, or one with
    // only virtual devices, gives -1, which the callers keep as "none chosen".
    const auto real =
        std::ranges::find_if(names, [](const QString& name) { return !name.contains("Virtual", Qt::CaseInsensitive); });
    return real == names.end() ? -1 : int(real - names.begin());
}

int indexOfStored(const QStringList& names, const OptionalText& stored)
{
    // An empty stored name means that nothing was chosen when it was saved, so it is not looked
    // up. A name that is no longer listed also gives -1.
    return stored && !stored->isEmpty() ? int(names.indexOf(*stored)) : -1;
}

Camera* tryGetFrontCamera()
{
    for (int index = 0; index < MediaDevices::cameraNames().size(); ++index) {
        if (Camera* camera = MediaDevices::camera(index); camera->position() == CameraPosition::Front)
            return camera;
    }
    // No camera reports that it faces front, so the platform's default is taken.
    return MediaDevices::camera();
}

RCMediaSettings::OpenResult resultOf(bool opened, const QStringList& attached)
{
    // The list tells the two failures apart: with no names there is nothing to open, with names a
    // device exists but could not be had.
    if (opened)
        return RCMediaSettings::Opened;
    return attached.isEmpty() ? RCMediaSettings::NoneAttached : RCMediaSettings::Unavailable;
}

// Dereferences the user ID, so callers must have checked it first. Each key is tried as a number
// and only then as text.
QString describe(const LocalStore& store, const QStringList& keys)
{
    QString line = "'userID:" + *config().userID;
    for (const QString& key : keys) {
        const auto number = store.number(key);
        line += ',' + key + ':' + (number ? toText(*number) : textOrNull(store.text(key)));
    }
    return line + '\'';
}

} // namespace

RCMediaSettings& mediaSettings()
{
    static RCMediaSettings instance;
    return instance;
}

bool RCMediaSettings::saveMediaSetting(SaveKind kind) const
{
    if (!config().userID) {
        log().error("saveMediaSetting, userID is null");
        return false;
    }

    LocalStore store(*config().userID);
    QStringList written;
    // Collects each key as it is set, so the log line below reads back just what this call stored.
    const auto write = [&](const QString& key, const QJsonValue& value) {
        store.set(key, value);
        written << key;
    };
    // `kind` is a set of bits, so SAVE_ALL (7) passes all three tests. With the speaker muted from
    // 60, `speakerVolume` is 0 but 60 is stored, and the next load does not come up silent.
    if (kind & SAVE_SPEAKER)
        write("speakerVolume", mutedSpeakerVolume.value_or(speakerVolume));
    if (kind & SAVE_MIC) {
        write("micGain", mutedMicGain.value_or(micGain));
        // The chosen microphone's own name, also while it is pulled out; the default one, opened for a place past the
        // list's end, was not chosen.
        const bool moved = microphone && micIndex >= 0 && !holdsMicrophone(micIndex) &&
                           microphone != MediaDevices::getMicrophone() &&
                           microphone != MediaDevices::getEnhancedMicrophone();
        // For an index of -1 or past the end, value() gives an empty name, which loading reads as
        // no choice.
        write("micName", moved ? microphone->name() : microphoneNames().value(micIndex));
    }
    if (kind & SAVE_CAMERA) {
        // The chosen camera's own name, also while it is pulled out: whatever stands at its place was not chosen.
        const bool moved = camera && camIndex >= 0 && MediaDevices::camera(camIndex) != camera;
        write("cameraName", moved ? camera->name() : MediaDevices::cameraNames().value(camIndex));
        write("resolutionIndex", resolutionIndex);
    }
    log().info("saveMediaSetting,url=" + describe(store, written));
    if (store.save())
        return true;
    log().error("saveMediaSetting, the store cannot be written");
    return false;
}

void RCMediaSettings::getMediaSetting()
{
    // The stored names are looked up in the device lists below, so those must be fresh.
    MediaDevices::rescan();
    if (!config().userID)
        return log().error("getMediaSetting, userID is null");

    const LocalStore store(*config().userID);
    log().info("getMediaSetting, cookie=" +
               describe(store, {"speakerVolume", "micGain", "micName", "cameraName", "resolutionIndex"}));
    // Both are percentages; a file of another build, or one edited by hand, may hold any number.
    const auto level = [&](const char* key, double current) {
        // A missing key keeps the current value; a stored 140 becomes 100 and a stored -5 becomes
        // 0.
        return std::clamp(store.number(key).value_or(current), 0.0, 100.0);
    };
    // Must be read before the microphone is opened below, since setUpMicrophone() hands this gain
    // to the device.
    micGain = level("micGain", micGain);
    speakerVolume = level("speakerVolume", speakerVolume);
    // Every volume control shows this value from the start, so the sound must already play at it.
    SoundMixer::instance().setVolume(speakerVolume / 100);

    // A restored device counts as chosen, or the next save would erase its name.
    localmicIndex = indexOfStored(microphoneNames(), store.text("micName"));
    if (localmicIndex >= 0) {
        micIndex = localmicIndex;
        openMicrophone(micIndex);
    }
    localcamIndex = indexOfStored(MediaDevices::cameraNames(), store.text("cameraName"));
    if (localcamIndex >= 0) {
        camIndex = localcamIndex;
        // Set before the resolution is restored, so that setResolution() can apply the size to
        // this camera.
        camera = MediaDevices::camera(camIndex);
    }

    // The configured quality is both the default and the upper limit: with a limit of 3, a stored
    // 5 becomes 3 and a stored -2 becomes 0.
    resolutionIndex = config().videoQuality;
    if (const auto stored = store.number("resolutionIndex")) {
        // An index below the first size names none, and the camera would fall back to one that the class may not
        // allow.
        resolutionIndex = std::max(0, std::min(toInt32(*stored), config().videoQuality));
        setResolution();
    }
    if (localmicIndex < 0 || localcamIndex < 0)
        showSetGuide = true;
}

void RCMediaSettings::getOptimizedDevices()
{
    // An index that is already chosen stays as it is, even if it points at a virtual device.
    if (camIndex < 0)
        camIndex = firstRealDevice(MediaDevices::cameraNames());
    camera = MediaDevices::camera(camIndex);

    if (micIndex < 0)
        micIndex = firstRealDevice(microphoneNames());
    openMicrophone(micIndex);
}

RCMediaSettings::OpenResult RCMediaSettings::getAdvancedMicrophone()
{
    openMicrophone(micIndex);
    // Only a place past the list's end falls back to the default microphone, such as index 2 with
    // two names listed. A listed microphone that fails to open is not replaced, so that the caller
    // learns that it is unavailable.
    if (!microphone && micIndex >= microphoneNames().size()) {
        microphone = MediaDevices::getMicrophone();
        setUpMicrophone();
    }
    if (microphone)
        microphone->setLoopBack(false);
    return resultOf(microphone, microphoneNames());
}

bool RCMediaSettings::holdsMicrophone(int index) const
{
    // openMicrophone() may have settled for either the enhanced or the plain object, so both are
    // compared, by identity and not by name.
    return microphone && (microphone == MediaDevices::getEnhancedMicrophone(index) ||
                          microphone == MediaDevices::getMicrophone(index));
}

void RCMediaSettings::followMicrophone()
{
    // If another device is listed ahead of the open one, `micIndex` goes from 0 to 1 with it. If
    // the open one is gone, the index stays, and saving then uses the microphone's own name.
    if (!microphone || holdsMicrophone(micIndex))
        return;
    const int count = int(microphoneNames().size());
    for (int index = 0; index < count; ++index) {
        if (holdsMicrophone(index)) {
            micIndex = index;
            return;
        }
    }
}

void RCMediaSettings::followCamera()
{
    // Without a chosen camera there is no name to keep.
    if (!camera || camIndex < 0 || MediaDevices::camera(camIndex) == camera)
        return;
    const int count = int(MediaDevices::cameraNames().size());
    for (int index = 0; index < count; ++index) {
        if (MediaDevices::camera(index) == camera) {
            camIndex = index;
            return;
        }
    }
}

void RCMediaSettings::rescanDevices()
{
    // Has to come first: the follow methods compare the open devices with the new lists.
    MediaDevices::rescan();
    followMicrophone();
    followCamera();
}

RCMediaSettings::OpenResult RCMediaSettings::getCamera()
{
    // `camIndex` stays -1 when the front camera is taken, so that saving does not record it as a
    // choice.
    camera = Util::isMobilePlatform() && camIndex == -1 ? tryGetFrontCamera() : MediaDevices::camera(camIndex);
    setCameraMode();
    return resultOf(camera, MediaDevices::cameraNames());
}

void RCMediaSettings::switchCamera()
{
    if (MediaDevices::cameraNames().size() < 2)
        return;
    // With no index chosen, the open camera itself tells whether the first is in use. From any
    // place but the first, such as index 2, the switch goes to the first.
    const bool usesFirst = camIndex == 0 || (camIndex < 0 && camera == MediaDevices::camera(0));
    camIndex = usesFirst ? 1 : 0;
    getCamera();
}

void RCMediaSettings::setResolution()
{
    // The index must not be negative, as the cast would turn -1 into 4294967295.
    const QRect resolution = Util::getResolutionFromIndex(quint32(resolutionIndex));
    camWidth = resolution.width();
    camHeight = resolution.height();
    setCameraMode();
}

void RCMediaSettings::setSendDirection(int mobileDirection)
{
    const bool landscape = mobileDirection == MobileValue::DEVICE_LANDSCAPE;
    // Stores the new direction and compares it with the old one, so a repeated announcement does
    // not set up the camera again.
    if (std::exchange(m_sendsLandscape, landscape) != landscape)
        setCameraMode();
}

void RCMediaSettings::openMicrophone(int index)
{
    // The enhanced microphone is preferred; the plain one at the same place is used when there is
    // none.
    microphone = MediaDevices::getEnhancedMicrophone(index);
    if (!microphone)
        microphone = MediaDevices::getMicrophone(index);
    setUpMicrophone();
}

void RCMediaSettings::setUpMicrophone()
{
    if (!microphone)
        return;
    microphone->setEncodeQuality(SPEECH_QUALITY);
    microphone->setGain(micGain);
    microphone->setNoiseSuppressionLevel(NOISE_SUPPRESSION_DB);
    microphone->setVoiceActivityDetection(true);
}

void RCMediaSettings::setCameraMode()
{
    if (!camera)
        return;
    QSize size(camWidth, camHeight);
    int rotation = 0;
    if (Util::isMobilePlatform()) {
        // In landscape the longer side becomes the width and nothing is turned: 320x480 is
        // captured as 480x320. Otherwise the size stays and the picture is turned by a quarter, in
        // opposite directions on iOS and elsewhere.
        if (m_sendsLandscape)
            size = {std::max(camWidth, camHeight), std::min(camWidth, camHeight)};
        else
            rotation = Util::isiOSPlatform() ? -90 : 90;
    }
    camera->setRotation(rotation);
    camera->setMode(size.width(), size.height(), fps);
    // The bandwidth is looked up by the configured size, not the swapped one: 320x480 has a row
    // (200 * 1024 / 8 = 25600 bytes per second), 480x320 has none.
    camera->setQuality(getBitrateThreshold(camWidth, camHeight), videoQuality);
}

int RCMediaSettings::getBitrateThreshold(int width, int height) const
{
    return bandwidthFor(CAMERA_BITRATES, {width, height}).value_or(videoBitrate);
}

} // namespace mirvala
