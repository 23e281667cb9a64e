#include "phone/video/SettingsMobile.h"

#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/Util.h"
#include "streaming/MediaDevices.h"
#include "streaming/SoundMixer.h"

namespace mirvala {
namespace {

/// The device in use, else the chosen one, else the first.
template <class Device>
int entryFor(const QStringList& names, const QPointer<Device>& inUse, int chosen)
{
    return std::max(0, chosen < 0 && inUse ? int(names.indexOf(inUse->name())) : chosen);
}

} // namespace

// Devices come and go during a class, and nothing else looks for them on a phone: each opening asks again, and the
// chosen devices keep their places in the new lists.
void SettingsMobile::open()
{
    mediaSettings().rescanDevices();
    m_micNames = Util::removeMicDefault(MediaDevices::microphoneNames());
    if (m_micNames.isEmpty())
        m_log.warn("No microphone available.");
    m_camNames = MediaDevices::cameraNames();
    if (m_camNames.isEmpty())
        m_log.warn("No camera available.");

    emit devicesChanged();
    emit changed();
    setVisible(true);
}

// A place that the list does not hold would give up the chosen device, which comes back by itself once plugged in.
void SettingsMobile::pickCamera(int index)
{
    if (index == camIndex() || index < 0 || index >= m_camNames.size())
        return;
    m_log.info("camList_changeHandler");
    mediaSettings().camIndex = index;
    announce(RCMediaSettings::SET_CAMERA);
}

void SettingsMobile::pickMicrophone(int index)
{
    if (index == micIndex() || index < 0 || index >= m_micNames.size())
        return;
    m_log.info("micList_changeHandler");
    mediaSettings().micIndex = index;
    announce(RCMediaSettings::SET_MICROPHONE);
}

void SettingsMobile::setMicGain(int gain)
{
    m_log.info("micVolHSlider_changeHandler");
    mediaSettings().micGain = gain;
    announce(RCMediaSettings::SET_MICROPHONE_GAIN);
}

void SettingsMobile::setSpeakerVolume(int volume)
{
    m_log.info("speakerVolHSlider_changeHandler");
    mediaSettings().speakerVolume = volume;
    announce(RCMediaSettings::SET_SPEAKER_VOLUME);
}

void SettingsMobile::announce(const char* action)
{
    mediaSettings().action = action;
    send(RCSettingEvent::NAME);
    emit changed();
}

int SettingsMobile::camIndex() const
{
    return entryFor(m_camNames, mediaSettings().camera, mediaSettings().camIndex);
}

int SettingsMobile::micIndex() const
{
    return entryFor(m_micNames, mediaSettings().microphone, mediaSettings().micIndex);
}

int SettingsMobile::micGain() const
{
    return qRound(mediaSettings().micGain);
}

// A phone plays at full volume until the slider is moved, whatever the settings hold.
int SettingsMobile::speakerVolume() const
{
    return qRound(SoundMixer::instance().volume() * 100);
}

} // namespace mirvala
