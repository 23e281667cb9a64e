#include "runtime/SavedFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

namespace mirvala {
namespace {

/// The longest name of a file that the usual disks hold, in the bytes that they write it in.
constexpr qsizetype LONGEST_FILE_NAME = 255;
/// What Qt adds to a file's name for the copy through which it replaces that file.
constexpr qsizetype COPY_ENDING = 7;
/// A file of values by key larger than the stores are read is no store of ours, and is not read into memory.
constexpr qint64 LARGEST_STORE = 64 << 20;
/// How long a save waits for another program's save in the same folder, far longer than one takes.
constexpr auto LONGEST_TURN_WAIT = std::chrono::seconds(2);
/// How often a save for later that failed is tried again while nothing else of its file comes to be saved.
constexpr auto RETRY_WAIT = std::chrono::seconds(2);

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

/// What tells one content of a file on the disk from another: a file replaced whole gets another node, and one written
/// in place another time or length. Nothing when there is no file.
using FileState = std::optional<std::tuple<dev_t, ino_t, off_t, time_t, long>>;

FileState fileState(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return std::tuple(status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
}

std::mutex hookMutex;
std::function<void(const QString&)> beforeWriting;

std::optional<QString> writeWhole(const QString& path, const QByteArray& content,
                                  std::optional<QFileDevice::Permissions> permissions);
std::optional<QString> writeChanges(const QString& path, const QByteArray& content,
                                    const std::optional<KeyChanges>& changes,
                                    std::optional<QFileDevice::Permissions> permissions);

/// A content for a path and, for a file of values by key, what it changes; without them the content is written whole.
struct Save {
    QString path;
    QByteArray content;
    std::optional<KeyChanges> changes;
};

/// `later` follows `earlier`: its content is the newer, and the changes of both are made, unless one of them writes
/// its content whole.
std::optional<KeyChanges> bothChanges(std::optional<KeyChanges> earlier, const std::optional<KeyChanges>& later)
{
    if (!earlier || !later)
        return std::nullopt;
    earlier->add(*later);
    return earlier;
}

/// One thread writes what is to be saved later, file after file in the order first given.
class LaterSaves {
public:
    static LaterSaves& instance()
    {
        // Destroyed as the program ends, once what waits is written.
        static LaterSaves saves;
        return saves;
    }

    ~LaterSaves()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_ending = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void add(const QString& path, const QByteArray& content, const std::optional<KeyChanges>& changes,
             std::optional<QFileDevice::Permissions> permissions)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_permissions.insert_or_assign(path, permissions);
            if (const auto waiting = find(path); waiting != m_waiting.end()) {
                waiting->content = content;
                waiting->changes = bothChanges(waiting->changes, changes);
            } else if (const auto unsaved = m_unsaved.find(path); unsaved != m_unsaved.end()) {
                m_waiting.push_back({path, content, bothChanges(unsaved->second.first.changes, changes)});
            } else {
                m_waiting.push_back({path, content, changes});
            }
            m_unsaved.erase(path);
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
        }
        m_changed.notify_all();
    }

    std::optional<QByteArray> latest(const QString& path)
    {
        const std::lock_guard lock(m_mutex);
        if (const auto waiting = find(path); waiting != m_waiting.end())
            return waiting->content;
        if (m_writing && m_writing->path == path)
            return m_writing->content;
        if (const auto unsaved = m_unsaved.find(path); unsaved != m_unsaved.end()) {
            // Another window of the program, or the user, may have written or removed the file since: what is on the
            // disk then is newer than what could not be saved, and is not to be overwritten with it.
            if (fileState(path) == unsaved->second.second)
                return unsaved->second.first.content;
            m_unsaved.erase(unsaved);
        }
        return std::nullopt;
    }

    /// What waits for `path` is dropped, and one being written ends first, so that it does not land over what the
    /// caller writes now. Gives the changes of what is dropped, which the caller makes with its own.
    std::optional<KeyChanges> forget(const QString& path)
    {
        std::unique_lock lock(m_mutex);
        std::optional<KeyChanges> waited = KeyChanges();
        if (const auto waiting = find(path); waiting != m_waiting.end()) {
            waited = waiting->changes;
            m_waiting.erase(waiting);
        }
        m_changed.wait(lock, [&] { return !m_writing || m_writing->path != path; });
        // The one written meanwhile came before those that waited; if it failed, it is the one left unsaved.
        std::optional<KeyChanges> dropped = KeyChanges();
        if (const auto unsaved = m_unsaved.find(path); unsaved != m_unsaved.end()) {
            dropped = unsaved->second.first.changes;
            m_unsaved.erase(unsaved);
        }
        return bothChanges(dropped, waited);
    }

    std::optional<KeyChanges> takeChanges(const QString& path)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_writing || m_writing->path != path; });
        const auto waiting = find(path);
        const auto unsaved = m_unsaved.find(path);
        if ((waiting != m_waiting.end() && !waiting->changes) ||
            (unsaved != m_unsaved.end() && !unsaved->second.first.changes))
            return std::nullopt;
        KeyChanges taken;
        if (unsaved != m_unsaved.end()) {
            taken = *unsaved->second.first.changes;
            m_unsaved.erase(unsaved);
        }
        if (waiting != m_waiting.end()) {
            taken.add(*waiting->changes);
            m_waiting.erase(waiting);
        }
        return taken;
    }

    void finish()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_waiting.empty() && !m_writing; });
    }

    bool finished()
    {
        const std::lock_guard lock(m_mutex);
        return m_waiting.empty() && !m_writing;
    }

private:
    std::vector<Save>::iterator find(const QString& path) { return std::ranges::find(m_waiting, path, &Save::path); }

    // A disk that was full takes files again once something else there is removed, and nothing tells the program so.
    // A store that is saved seldom, as the chat that waits for the portal, would hold what it was given only in memory
    // until its next save: a program that ends then without a word, as on a flat battery, would lose it. What failed is
    // tried again as long as its file stays as the failure left it; a file changed since is newer and stays.
    void tryUnsavedAgain()
    {
        for (auto unsaved = m_unsaved.begin(); unsaved != m_unsaved.end(); unsaved = m_unsaved.erase(unsaved)) {
            if (fileState(unsaved->first) == unsaved->second.second)
                m_waiting.push_back(std::move(unsaved->second.first));
        }
    }

    void run()
    {
        std::unique_lock lock(m_mutex);
        while (true) {
            const auto due = [&] { return m_ending || !m_waiting.empty(); };
            if (m_unsaved.empty())
                m_changed.wait(lock, due);
            else
                m_changed.wait_until(lock, m_retryAt, due);
            // Due also while other files come to be saved, as the class clock is every second.
            if (!m_ending && !m_unsaved.empty() && std::chrono::steady_clock::now() >= m_retryAt)
                tryUnsavedAgain();
            if (m_waiting.empty()) {
                if (m_ending)
                    return;
                continue;
            }
            m_writing = std::move(m_waiting.front());
            m_waiting.erase(m_waiting.begin());
            const std::optional<QFileDevice::Permissions> permissions = m_permissions[m_writing->path];
            lock.unlock();
            makeFolder(QFileInfo(m_writing->path).path(), permissions);
            const auto failure = writeChanges(m_writing->path, m_writing->content, m_writing->changes, permissions);
            // A file saved every second on a full or read-only disk is told once, not every second, until it is
            // saved again. Told as the program ends too, when the log may be gone already.
            if (!failure)
                m_failing.erase(m_writing->path);
            else if (m_failing.insert(m_writing->path).second)
                std::fprintf(stderr, "Could not save %s: %s\n", qPrintable(m_writing->path), qPrintable(*failure));
            lock.lock();
            // A store is read back and changed again before each save, as votes gather their answers: read from the
            // disk after a failed save, it would lose what that save held once the disk takes files again. A save of
            // the file that waits meanwhile makes the failed one's changes too.
            if (!failure) {
                m_unsaved.erase(m_writing->path);
            } else if (const auto waiting = find(m_writing->path); waiting != m_waiting.end()) {
                waiting->changes = bothChanges(m_writing->changes, waiting->changes);
            } else {
                if (m_unsaved.empty())
                    m_retryAt = std::chrono::steady_clock::now() + RETRY_WAIT;
                const QString path = m_writing->path;
                m_unsaved.insert_or_assign(path, std::pair(std::move(*m_writing), fileState(path)));
            }
            m_writing.reset();
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Save> m_waiting;
    std::optional<Save> m_writing;
    /// Those last asked for each path, kept for as long as the program runs: one for each file saved for later.
    std::map<QString, std::optional<QFileDevice::Permissions>> m_permissions;
    bool m_ending = false;
    /// The latest save of each file that failed, with the file as the failure left it, until the file is saved again
    /// or changed in another way. One for each file, so no more than there are stores saved for later.
    std::map<QString, std::pair<Save, FileState>> m_unsaved;
    /// When those that failed are tried again.
    std::chrono::steady_clock::time_point m_retryAt;
    /// Of the writing thread alone: the files whose latest save failed.
    std::set<QString> m_failing;
    std::thread m_thread;
};

} // namespace

void KeyChanges::add(const KeyChanges& later)
{
    for (auto value = later.set.begin(); value != later.set.end(); ++value) {
        set.insert(value.key(), value.value());
        removed.remove(value.key());
    }
    for (const QString& key : later.removed) {
        set.remove(key);
        removed.insert(key);
    }
}

std::optional<QString> saveWhole(const QString& path, const QByteArray& content,
                                 std::optional<QFileDevice::Permissions> permissions)
{
    LaterSaves::instance().forget(path);
    return writeWhole(path, content, permissions);
}

std::optional<QString> saveChanges(const QString& path, const QByteArray& content, const KeyChanges& changes,
                                   std::optional<QFileDevice::Permissions> permissions)
{
    return writeChanges(path, content, bothChanges(LaterSaves::instance().forget(path), changes), permissions);
}

std::optional<KeyChanges> takeChangesOnItsWay(const QString& path)
{
    return LaterSaves::instance().takeChanges(path);
}

void saveWholeLater(const QString& path, const QByteArray& content, std::optional<QFileDevice::Permissions> permissions)
{
    LaterSaves::instance().add(path, content, std::nullopt, permissions);
}

void saveChangesLater(const QString& path, const QByteArray& content, const KeyChanges& changes,
                      std::optional<QFileDevice::Permissions> permissions)
{
    LaterSaves::instance().add(path, content, changes, permissions);
}

bool makeFolder(const QString& folder, std::optional<QFileDevice::Permissions> filePermissions)
{
    if (!filePermissions)
        return QDir().mkpath(folder);
    QFileDevice::Permissions entered = *filePermissions;
    for (const auto& [read, enter] :
         {std::pair(QFile::ReadOwner, QFile::ExeOwner), std::pair(QFile::ReadGroup, QFile::ExeGroup),
          std::pair(QFile::ReadOther, QFile::ExeOther)}) {
        if (entered & read)
            entered |= enter;
    }
    QStringList missing;
    for (QString at = QDir::cleanPath(QDir(folder).absolutePath()); !QFileInfo::exists(at); at = QFileInfo(at).path()) {
        missing.prepend(at);
        if (QFileInfo(at).path() == at)
            break;
    }
    for (const QString& each : std::as_const(missing)) {
        if (!QDir().mkdir(each, entered) && !QFileInfo(each).isDir())
            return false;
    }
    return QFileInfo(folder).isDir();
}

std::optional<QByteArray> contentOnItsWay(const QString& path)
{
    return LaterSaves::instance().latest(path);
}

void finishSaving()
{
    LaterSaves::instance().finish();
}

bool everythingSaved()
{
    return LaterSaves::instance().finished();
}

void setBeforeWriting(std::function<void(const QString& path)> hook)
{
    const std::lock_guard lock(hookMutex);
    beforeWriting = std::move(hook);
}

namespace {

/// The turns that this program holds, by folder: the system's lock on the folder, and how many of the program's saves
/// are in it. Never destroyed, as the saving thread may still write while the program ends.
struct Turns {
    struct Held {
        int handle;
        int saves;
        /// Another program held the turn for longer than a save waits: the saves go ahead without it.
        bool timedOut;
    };
    std::mutex mutex;
    std::map<QString, Held> held;
};

Turns& turns()
{
    static auto* const all = new Turns;
    return *all;
}

} // namespace

// The programs of one user save the files of one folder in turn. Two windows of a teacher who opened the class again,
// the one leaving as the other enters, each read a store, changed their own keys and wrote it whole: the one that
// wrote last put back what it had read of the other's keys, an entry that the other had just sent and removed, or
// without the line that the other had just added. Within the program the saves of one file already follow each other,
// so its threads share the turn: the window does not wait for the saving thread writing another store on a slow disk,
// nor a store read and written in one step for its own save.
SaveTurn::SaveTurn(const QString& folder) : m_folder(QDir::cleanPath(QDir(folder).absolutePath()))
{
    Turns& all = turns();
    const std::lock_guard lock(all.mutex);
    if (const auto held = all.held.find(m_folder); held != all.held.end()) {
        ++held->second.saves;
        m_holds = true;
        m_timedOut = held->second.timedOut;
        return;
    }
    const int handle = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    const auto until = std::chrono::steady_clock::now() + LONGEST_TURN_WAIT;
    while (::flock(handle, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR)) {
        if (std::chrono::steady_clock::now() >= until) {
            m_timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    all.held.emplace(m_folder, Turns::Held{handle, 1, m_timedOut});
    m_holds = true;
}

/// Closing the folder ends the turn, once the last of the program's saves in it is done.
SaveTurn::~SaveTurn()
{
    if (!m_holds)
        return;
    Turns& all = turns();
    const std::lock_guard lock(all.mutex);
    const auto held = all.held.find(m_folder);
    if (--held->second.saves == 0) {
        ::close(held->second.handle);
        all.held.erase(held);
    }
}

namespace {

void runHookBeforeWriting(const QString& path)
{
    std::function<void(const QString&)> hook;
    {
        const std::lock_guard lock(hookMutex);
        hook = beforeWriting;
    }
    if (hook)
        hook(path);
}

std::optional<QString> writeFile(const QString& path, const QByteArray& content,
                                 std::optional<QFileDevice::Permissions> permissions);

std::optional<QString> writeWhole(const QString& path, const QByteArray& content,
                                  std::optional<QFileDevice::Permissions> permissions)
{
    runHookBeforeWriting(path);
    return writeFile(path, content, permissions);
}

std::optional<QString> writeChanges(const QString& path, const QByteArray& content,
                                    const std::optional<KeyChanges>& changes,
                                    std::optional<QFileDevice::Permissions> permissions)
{
    if (!changes)
        return writeWhole(path, content, permissions);
    const SaveTurn turn(QFileInfo(path).path());
    runHookBeforeWriting(path);
    QByteArray merged = content;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.size() <= LARGEST_STORE) {
        QJsonParseError error{};
        const QJsonDocument onDisk = QJsonDocument::fromJson(file.read(LARGEST_STORE), &error);
        if (error.error == QJsonParseError::NoError && onDisk.isObject()) {
            QJsonObject values = onDisk.object();
            for (auto value = changes->set.begin(); value != changes->set.end(); ++value)
                values.insert(value.key(), value.value());
            for (const QString& key : changes->removed)
                values.remove(key);
            merged = QJsonDocument(values).toJson();
        }
    }
    file.close();
    return writeFile(path, merged, permissions);
}

std::optional<QString> writeFile(const QString& path, const QByteArray& content,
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

} // namespace

} // namespace mirvala
