/*
 * Keeps a fixed table of device profiles and the one profile in force, which device() hands out by
 * reference so that an assignment changes it for all later callers.
 */
#include "runtime/DeviceProfile.h"

#include <QLocale>

namespace mirvala {
namespace {

const QList<DeviceProfile>& profiles()
{
    // Rows are filled by position, in the member order of DeviceProfile; what a row leaves out
    // keeps its default.
    static const QList<DeviceProfile> table{
        {"phone", {720, 1280}, 320, "AND 1,0,0,0", "ARM", "Android Linux", "Linux"},
        {"pad", {1200, 1920}, 224, "AND 1,0,0,0", "ARM", "Android Linux", "Linux"},
        {"iphone", {640, 1136}, 326, "IOS 1,0,0,0", "ARM", "Mirvala iOS", "iPhone OS"},
        {"desktop", {1440, 900}, 96, "LNX 1,0,0,0", "x86", "Mirvala Linux", "Linux", "Desktop", {}, true},
    };
    return table;
}

} // namespace

std::optional<DeviceProfile> DeviceProfile::named(const QString& name)
{
    for (DeviceProfile profile : profiles()) {
        if (profile.name == name) {
            // Set on the copy, leaving the table untouched: "zh_CN" becomes "zh-CN".
            profile.language = QLocale::system().name().replace('_', '-');
            return profile;
        }
    }
    return {};
}

QStringList DeviceProfile::names()
{
    QStringList names;
    for (const DeviceProfile& profile : profiles())
        names.append(profile.name);
    return names;
}

DeviceProfile& device()
{
    // Relies on the table having a "phone" row, as the result is dereferenced unchecked.
    static DeviceProfile current = *DeviceProfile::named("phone");
    return current;
}

int SpecialCaseMapping::runtimeDPI()
{
    if (device().os.contains("Windows"))
        return 320;
    static constexpr std::pair<QSize, int> classes[] = {
        {{1080, 1920}, 480}, {{720, 1280}, 320}, {{640, 960}, 240}, {{480, 800}, 160}};
    // Largest first, and one side is enough: 640 x 1136 misses the first two classes and gets 240.
    for (const auto& [least, density] : classes) {
        if (device().screen.width() >= least.width() || device().screen.height() >= least.height())
            return density;
    }
    return 480;
}

} // namespace mirvala
