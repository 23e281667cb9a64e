#include "runtime/SavedFile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace mirvala {
namespace {

/// The longest name of a file that the usual disks hold, in the bytes that they write it in.
constexpr qsizetype LONGEST_FILE_NAME = 255;
/// What Qt adds to a file's name for the copy through which it replaces that file.
constexpr qsizetype COPY_ENDING = 7;

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

/// The copy is renamed over the file only once all of it is on the disk.
std::optional<QString> replaceThrough(QTemporaryFile& copy, const QString& path, const QByteArray& content,
                                      QFileDevice::Permissions permissions)
{
    if (!copy.setPermissions(permissions) || copy.write(content) != content.size() || !copy.flush())
        return copy.errorString();
    if (::fsync(copy.handle()) != 0 ||
        std::rename(QFile::encodeName(copy.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return systemReason();
    copy.setAutoRemove(false);
    return std::nullopt;
}

} // namespace

std::optional<QString> saveWhole(const QString& path, const QByteArray& content,
                                 std::optional<QFileDevice::Permissions> permissions)
{
    // Qt replaces a file through a copy named as the file with seven characters more. A name near the longest that a
    // disk holds, such as that of a page of a long document, could be written once but never replaced: the copy's
    // name was too long, and every later save failed. Such a file is replaced through a copy of a short name.
    QFileInfo target(path);
    // A link is saved through, onto the file that it names, as Qt does.
    for (int depth = 0; depth < 40 && target.isSymLink(); ++depth)
        target.setFile(target.symLinkTarget());
    // A file that may not be written, one made read-only, is refused below as any other, and not put aside.
    if (target.isFile() && !target.isSymLink() && target.isWritable() &&
        QFile::encodeName(target.fileName()).size() + COPY_ENDING > LONGEST_FILE_NAME) {
        QTemporaryFile copy(target.absolutePath() + "/.saving-XXXXXX");
        if (copy.open())
            return replaceThrough(copy, target.absoluteFilePath(), content, permissions.value_or(target.permissions()));
        // A folder that takes no new file: the file is written in place below.
    }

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
