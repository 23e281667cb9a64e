#include "streaming/MediaDevices.h"

#include "streaming/Camera.h"
#include "streaming/Microphone.h"

#include <QCoreApplication>

#include <map>
#include <optional>

namespace mirvala::MediaDevices {
namespace {

struct Registry {
    std::optional<QList<CameraInfo>> cameraList;
    std::optional<QList<MicrophoneInfo>> microphoneList;
    std::map<QByteArray, std::unique_ptr<Camera>> cameras;
    std::map<std::pair<QByteArray, bool>, std::unique_ptr<Microphone>> microphones;
};

bool testDevices = false;

Registry& registry()
{
    static Registry instance;
    // The devices' threads must end while the application object still stands.
    [[maybe_unused]] static const bool hooked = (qAddPostRoutine([] { instance = {}; }), true);
    return instance;
}

const QList<CameraInfo>& cameraList()
{
    auto& list = registry().cameraList;
    // As with microphones below: a camera plugged into a computer that had none opens when the class asks for it.
    if (!list || list->isEmpty())
        list = testDevices ? testCameras() : systemCameras();
    return *list;
}

const QList<MicrophoneInfo>& microphoneList()
{
    auto& list = registry().microphoneList;
    // An empty list has no places for the settings to keep, so it is looked at again at every ask: a microphone that
    // comes during the class, as when the sound server starts late, opens when the class asks for it.
    if (!list || list->isEmpty())
        list = testDevices ? testMicrophones() : systemMicrophones();
    return *list;
}

template <typename Info>
QStringList namesOf(const QList<Info>& devices)
{
    QStringList names;
    for (const Info& device : devices)
        names.append(device.name);
    return names;
}

template <typename Info>
const Info* pick(const QList<Info>& devices, int index)
{
    if (index == -1) {
        const auto preferred = std::ranges::find_if(devices, &Info::isDefault);
        index = preferred == devices.end() ? 0 : int(preferred - devices.begin());
    }
    return index >= 0 && index < devices.size() ? &devices[index] : nullptr;
}

Microphone* microphoneAt(int index, bool enhanced)
{
    const MicrophoneInfo* info = pick(microphoneList(), index);
    if (!info)
        return nullptr;
    auto& device = registry().microphones[{info->id, enhanced}];
    if (!device)
        device = std::make_unique<Microphone>(*info, enhanced);
    return device.get();
}

/// Asks the source for its list as it is now, so that a lost camera can look for itself without moving the indexes
/// of the lists that the settings count in.
std::optional<CameraInfo> listedCamera(const QByteArray& id)
{
    const QList<CameraInfo> cameras = testDevices ? testCameras() : systemCameras();
    const auto found = std::ranges::find(cameras, id, &CameraInfo::id);
    return found == cameras.end() ? std::nullopt : std::optional(*found);
}

int systemIndex(int indexWithoutDefault)
{
    return getMicDefault() ? indexWithoutDefault + 1 : indexWithoutDefault;
}

} // namespace

void useTestDevices(bool on)
{
    testDevices = on;
    rescan();
}

bool usesTestDevices()
{
    return testDevices;
}

void rescan()
{
    registry().cameraList.reset();
    registry().microphoneList.reset();
}

QStringList cameraNames()
{
    return namesOf(cameraList());
}

QStringList microphoneNames()
{
    return namesOf(microphoneList());
}

Camera* camera(int index)
{
    const CameraInfo* info = pick(cameraList(), index);
    if (!info)
        return nullptr;
    auto& device = registry().cameras[info->id];
    if (!device)
        device = std::make_unique<Camera>(*info, &listedCamera);
    return device.get();
}

Microphone* microphone(int index)
{
    return microphoneAt(index, false);
}

Microphone* enhancedMicrophone(int index)
{
    return microphoneAt(index, true);
}

bool getMicDefault()
{
    return microphoneNames().contains(QStringLiteral("Default"));
}

Microphone* getMicrophone(int index)
{
    return microphone(systemIndex(index));
}

Microphone* getEnhancedMicrophone(int index)
{
    return enhancedMicrophone(systemIndex(index));
}

} // namespace mirvala::MediaDevices
