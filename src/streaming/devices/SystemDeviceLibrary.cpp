#include "streaming/devices/SystemDeviceLibrary.h"

#include "foundation/Log.h"
#include "runtime/OwnLibraries.h"

namespace mirvala {

SystemDeviceLibrary* openSystemDeviceLibrary(const QString& path, QString& error)
{
    const auto entry =
        reinterpret_cast<decltype(&mirvala_system_devices)>(ownLibraryEntry(path, "mirvala_system_devices", error));
    SystemDeviceLibrary* const library = entry ? entry(SYSTEM_DEVICE_INTERFACE) : nullptr;
    if (entry && !library)
        error = path + " was built for another version of the program";
    return library;
}

SystemDeviceLibrary* systemDeviceLibrary()
{
    static SystemDeviceLibrary* const library = [] {
        QString error;
        SystemDeviceLibrary* const opened = openSystemDeviceLibrary(ownLibraryPath("mirvala-devices.so"), error);
        if (!opened)
            Log("MediaDevices").error("No camera, microphone or speaker can be used: " + error);
        return opened;
    }();
    return library;
}

} // namespace mirvala
