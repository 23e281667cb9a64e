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

/// From now on, notes when the stage first puts out a frame in which something shows at this path; the command
/// "firstFrame" answers when that was, in milliseconds of the steady clock, which every process of the machine shares.
void watchFirstFrame(const QString& path);

/// Replaces the file dialog, the browser, the network list and quitting by stand-ins that the commands control.
void usePretendPlatform();

} // namespace mirvala::test
