#include "streaming/devices/SystemDeviceLibrary.h"

#include "foundation/Log.h"

#include <QCoreApplication>

#include <dlfcn.h>

namespace mirvala {

SystemDeviceLibrary* openSystemDeviceLibrary(const QString& path, QString& error)
{
    // Never closed: Qt Multimedia keeps threads and a sound server's connection for the life of the process.
    void* const handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    const auto entry = reinterpret_cast<decltype(&mirvala_system_devices)>(dlsym(handle, "mirvala_system_devices"));
    SystemDeviceLibrary* const library = entry ? entry(SYSTEM_DEVICE_INTERFACE) : nullptr;
    if (!library)
        error = path + (entry ? " was built for another version of the program" : " is not the device library");
    return library;
}

SystemDeviceLibrary* systemDeviceLibrary()
{
    static SystemDeviceLibrary* const library = [] {
        QString error;
        SystemDeviceLibrary* const opened =
            openSystemDeviceLibrary(QCoreApplication::applicationDirPath() + "/mirvala-devices.so", error);
        if (!opened)
            Log("MediaDevices").error("No camera, microphone or speaker can be used: " + error);
        return opened;
    }();
    return library;
}

} // namespace mirvala
