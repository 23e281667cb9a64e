// Carries out the driver's commands on the stage of this process.
#pragma once

#include <QJsonObject>

#include <functional>

namespace mirvala::test {

using Command = std::function<QJsonValue(const QJsonObject& arguments)>;

/// Adds a command, for what a test cannot read off the screen.
void addCommand(const QString& name, Command command);

/// Runs {"do": NAME, ...}; the reply has "value" or "error".
QJsonObject runCommand(const QJsonObject& command);

/// Replaces the file dialog, the browser, the network list and quitting by stand-ins that the commands control.
void usePretendPlatform();

} // namespace mirvala::test
