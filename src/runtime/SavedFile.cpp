#include "runtime/SavedFile.h"

#include <QSaveFile>

namespace mirvala {

std::optional<QString> saveWhole(const QString& path, const QByteArray& content,
                                 std::optional<QFileDevice::Permissions> permissions)
{
    QSaveFile file(path);
    // A file that may be written in a folder that takes no new files is written in place, as there is no other way.
    file.setDirectWriteFallback(true);
    // Unbuffered, so that a disk that fills up fails the write itself. Buffered, the content would reach the disk
    // only in commit's final flush, whose failure Qt does not count: commit put an empty file in place and said yes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (permissions && !file.setPermissions(*permissions)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (file.write(content) != content.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace mirvala
