#include "runtime/ProgramLock.h"

#include "runtime/LocalStore.h"
#include "runtime/SavedFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace mirvala {
namespace {

/// The system's lock on the file goes with the program that held it, also with one that was killed. A file that it
/// finds free is removed; one that cannot be asked is taken as held.
bool stillLockedBySomeone(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int file = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (file < 0)
        return errno != ENOENT;
    const bool free = ::flock(file, LOCK_EX | LOCK_NB) == 0;
    if (free)
        ::unlink(name.constData());
    ::close(file);
    return !free;
}

/// A network share that carries locks, as a school's network home does, holds those of the programs on the other
/// computers that use it, and answers that such a lock is held. A lock found free stays: a share that keeps its locks
/// on each computer says "free" of one that a program there still holds. One that cannot be asked is taken as free,
/// lest what it keeps wait for good.
bool heldOnAnotherComputer(const QString& path)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (file < 0)
        return false;
    const bool held = ::flock(file, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(file);
    return held;
}

} // namespace

// The process id written in the lock does not tell alone: a sandbox that numbers its processes afresh gives every run
// the id of the run before, and a busy system may give it to any later program of ours, this one too.
bool heldByAnotherProgram(const QString& path)
{
    QLockFile hold(path);
    hold.setStaleLockTime(0);
    if (hold.tryLock(0) || hold.error() != QLockFile::LockFailedError)
        return false;
    qint64 pid = 0;
    QString host, program;
    if (!hold.getLockInfo(&pid, &host, &program))
        return false;
    return host == QSysInfo::machineHostName() ? stillLockedBySomeone(path) : heldOnAnotherComputer(path);
}

QString lockOf(const QString& storeName, const QString& key)
{
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QDir(LocalStore::folder()).filePath(storeName + '-' + QString::fromLatin1(digest) + ".lock");
}

std::unique_ptr<QLockFile> takeLock(const QString& path)
{
    if (!makeFolder(LocalStore::folder(), QFile::ReadOwner | QFile::WriteOwner))
        return nullptr;
    auto hold = std::make_unique<QLockFile>(path);
    hold->setStaleLockTime(0);
    if (!hold->tryLock(0))
        return nullptr;
    QFile::setPermissions(hold->fileName(), QFile::ReadOwner | QFile::WriteOwner);
    return hold;
}

} // namespace mirvala
