// Writing a file whole: either all of the new content is in its place, or the file that was there stays.
#pragma once

#include <QFileDevice>
#include <QString>

#include <optional>

namespace mirvala {

/// Writes `content` beside `path` and puts it in place of `path` only once all of it is on the disk. Gives nothing
/// on success, else the system's reason, for the log. `permissions`, when given, hold from the first byte on.
std::optional<QString> saveWhole(const QString& path, const QByteArray& content,
                                 std::optional<QFileDevice::Permissions> permissions = std::nullopt);

} // namespace mirvala
