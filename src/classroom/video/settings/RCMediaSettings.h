// The user's camera, microphone and speaker: which are chosen, how they capture, and what is remembered of that.
#pragma once

#include "runtime/Events.h"
#include "streaming/Camera.h"
#include "streaming/Microphone.h"

#include <QPointer>

#include <optional>

namespace mirvala {

namespace RCSettingEvent {
/// A view has changed the settings; `action` says which.
inline constexpr Topic<> NAME{"media.setting"};
} // namespace RCSettingEvent

/// Microphones are counted in the list without "Default". An index of -1 means that none is chosen.
struct RCMediaSettings {
    static constexpr char SET_MICROPHONE[] = "setMicrophone";
    static constexpr char SET_CAMERA[] = "setCamera";
    static constexpr char SET_RESOLUTION[] = "setResolution";
    static constexpr char SET_SPEAKER_VOLUME[] = "setSpeakerVolume";
    static constexpr char SET_MICROPHONE_GAIN[] = "setMicrophoneGain";
    static constexpr char SWITCH_CAMERA[] = "switchCamera";
    static constexpr char SET_CAMERA_SIZE[] = "setCameraSize";
    static constexpr char SET_VIDEO_BITRATE[] = "setVideoBitrate";
    static constexpr char SET_AUDIO_BITRATE[] = "setAudioBitrate";
    static constexpr char SET_VIDEO_FRAMERATE[] = "setVideoFramerate";
    static constexpr char SET_ECHO_PATH[] = "setEchoPath";
    static constexpr char PLAY_STREAM[] = "playStream";
    static constexpr char PUBLISH_FILE_STREAM[] = "publishFileStream";
    static constexpr char SET_CHAT_MODE[] = "setChatMode";

    enum SaveKind { SAVE_SPEAKER = 1, SAVE_MIC = 2, SAVE_CAMERA = 4, SAVE_ALL = 7 };
    enum OpenResult { Opened, NoneAttached, Unavailable };

    QPointer<Microphone> microphone;
    QPointer<Camera> camera;
    QString action; ///< the last change

    int micIndex = -1;
    int camIndex = -1;
    // Where loading found the saved devices.
    int localmicIndex = -1;
    int localcamIndex = -1;
    bool showSetGuide = false; ///< loading missed a device

    int resolutionIndex = 1;
    double speakerVolume = 60; ///< percent
    /// While a mute holds `speakerVolume` at 0, the volume from before it: what is stored meanwhile.
    std::optional<double> mutedSpeakerVolume;
    double micGain = 50;
    /// While a mute holds `micGain` at 0, the gain from before it: what is stored meanwhile.
    std::optional<double> mutedMicGain;
    int camWidth = 320;
    int camHeight = 240;
    int fps = 12;
    int videoBitrate = 16 * 1024; ///< bytes per second, for sizes that have no rate of their own
    int videoQuality = 80;
    int audioBitrateIndex = 6;
    int echoPath = 128; ///< milliseconds

    QString streamName; ///< for PLAY_STREAM
    QString source;     ///< for PUBLISH_FILE_STREAM
    int modeChat = -1;  ///< 0 host mode, 1 free mode

    // Each user has a store of their own, which knows the devices by name. False when it could not be written.
    bool saveMediaSetting(SaveKind kind) const;
    void getMediaSetting();

    /// Chooses real devices over virtual ones where none is chosen, and opens both.
    void getOptimizedDevices();
    OpenResult getAdvancedMicrophone();
    /// Whether the open microphone is the one at `index` now: devices that come and go move the others in the list,
    /// and one plugged in where another stood may even bear its name.
    bool holdsMicrophone(int index) const;
    /// After the list has changed, `micIndex` names the open microphone where it now stands, if it is still there.
    void followMicrophone();
    /// The same for `camIndex` and the camera, which is the same object for as long as its device is listed.
    void followCamera();
    /// Asks the platform for its devices again; a scan reads every list, so both chosen devices follow.
    void rescanDevices();
    /// On a phone with no camera chosen, the front one.
    OpenResult getCamera();
    /// Chooses and opens the other one of the first two cameras.
    void switchCamera();
    /// Makes the capture size follow `resolutionIndex`.
    void setResolution();

    /// Receivers turn a phone's picture by the direction that it has announced, as they would a sideways sensor's.
    /// The camera delivers upright pictures, so it turns them the other way first.
    void setSendDirection(int mobileDirection);

private:
    void openMicrophone(int index);
    void setUpMicrophone();
    void setCameraMode();
    int getBitrateThreshold(int width, int height) const;

    bool m_sendsLandscape = false;
};

/// The settings of this process. Nothing resets them between classes.
RCMediaSettings& mediaSettings();

} // namespace mirvala
