// The kind of device that the client presents itself as, chosen at launch. It answers every platform test.
#pragma once

#include <QSize>
#include <QStringList>

#include <optional>

namespace mirvala {

struct DeviceProfile {
    QString name;
    /// The logical screen in its natural orientation; the window scales it to fit, unless it is resizable.
    QSize screen;
    int dpi = 0;
    /// Names the platform before the version numbers: "AND", "IOS" or "LNX".
    QString version;
    QString cpuArchitecture;
    /// Sent to the portal as the device text.
    QString manufacturer;
    /// Sent to the conference server when joining.
    QString os;
    /// "Desktop" for an installed application, "PlugIn" or "ActiveX" inside a browser.
    QString playerType = "Desktop";
    /// The operating system's language code, such as "zh-CN".
    QString language;
    /// A desktop window: `screen` is only its first size, and the views are laid out to whatever size it takes.
    bool resizable = false;

    static std::optional<DeviceProfile> named(const QString& name);
    static QStringList names();
};

/// The profile of this process; "phone" until another is assigned.
DeviceProfile& device();

namespace SpecialCaseMapping {
/// The display-density class that sizes are chosen by: 160, 240, 320 or 480. It follows the resolution, not the dpi.
int runtimeDPI();
} // namespace SpecialCaseMapping

} // namespace mirvala
