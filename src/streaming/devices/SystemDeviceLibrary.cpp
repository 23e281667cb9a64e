/*
 * Loads the device library that lies beside the program and shares one instance among callers.
 */
#include "streaming/devices/SystemDeviceLibrary.h"

#include "foundation/Log.h"
#include "runtime/OwnLibraries.h"

namespace mirvala {

SystemDeviceLibrary* openSystemDeviceLibrary(const QString& path, QString& error)
{
    return ownLibraryTable<SystemDeviceLibrary>(path, "mirvala_system_devices", SYSTEM_DEVICE_INTERFACE, error);
}

SystemDeviceLibrary* systemDeviceLibrary()
{
    // The initialiser runs once, so a failed opening is kept too: later calls return null without
    // trying or logging again.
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
