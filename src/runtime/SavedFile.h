// Writing a file whole: either all of the new content is in its place, or the file that was there stays.
#pragma once

#include <QFileDevice>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace mirvala {

/// Writes `content` beside `path` and puts it in place of `path` only once all of it is on the disk. Gives nothing
/// on success, else the system's reason, for the log. `permissions`, when given, hold from the first byte on.
std::optional<QString> saveWhole(const QString& path, const QByteArray& content,
                                 std::optional<QFileDevice::Permissions> permissions = std::nullopt);

/// What a save of a file of values by key, a JSON object, changes in it: the values that it sets and the keys that it
/// removes. Another program of the same user may have saved other keys of the file since this one read it.
struct KeyChanges {
    QJsonObject set;
    QSet<QString> removed;

    /// These changes, then `later`.
    void add(const KeyChanges& later);
};

/// Saves as `saveWhole` does, but changes only the keys of `changes` in the object that the file holds at that moment,
/// while no other program of the user saves in its folder: what another program saved since this one read the file
/// stays. `content` is written where the file holds no object, or is too large to be one of ours.
std::optional<QString> saveChanges(const QString& path, const QByteArray& content, const KeyChanges& changes,
                                   std::optional<QFileDevice::Permissions> permissions = std::nullopt);

/// Saves as `saveWhole` does, in a folder made as `makeFolder` makes it if it is missing, on a thread of its own: a
/// slow or busy disk takes a second or more for one file, and the caller does not wait for it. Of the contents that
/// wait for one path, only the latest is written; a later `saveWhole` of the path replaces them. What waits is written
/// before the program ends. One that fails, as on a full disk, is tried again every few seconds for as long as its file
/// stays as the failure left it.
void saveWholeLater(const QString& path, const QByteArray& content,
                    std::optional<QFileDevice::Permissions> permissions = std::nullopt);
/// Saves as `saveChanges` does, later as `saveWholeLater` does: the changes that wait for one path, or that a failed
/// save left, are all made by the one that is written.
void saveChangesLater(const QString& path, const QByteArray& content, const KeyChanges& changes,
                      std::optional<QFileDevice::Permissions> permissions = std::nullopt);
/// What waits to be saved later for `path`, or what a failed save of it left, is taken off its way: the changes that it
/// would have made, which the caller makes itself. Nothing is taken, and nothing given, where a content waits to be
/// written whole.
std::optional<KeyChanges> takeChangesOnItsWay(const QString& path);

/// While it lives, no other program of the user saves a file of values by key in `folder`: what this thread reads there
/// then stays as it is until this program has written it, and the program's saves in the folder meanwhile are made in
/// this turn.
/// The system lets go of the turn of a program that ends, also of one that is killed; a folder that gives no turn, or
/// one held far longer than a save takes, is used all the same.
class SaveTurn {
public:
    explicit SaveTurn(const QString& folder);
    SaveTurn(const SaveTurn&) = delete;
    SaveTurn& operator=(const SaveTurn&) = delete;
    ~SaveTurn();

    /// Whether another program held the turn for longer than a save waits for it, so that this one goes on without it.
    bool timedOut() const { return m_timedOut; }

private:
    QString m_folder;
    bool m_holds = false;
    bool m_timedOut = false;
};

/// Makes `folder` and those missing on the way to it. Given the permissions of the files that it is made for, each
/// folder made lets in only those whom they let read, so that the names of the files are kept as the files are.
bool makeFolder(const QString& folder, std::optional<QFileDevice::Permissions> filePermissions = std::nullopt);
/// The latest content given to `saveWholeLater` for `path` that may not be on the disk yet, also one that could not be
/// written, until the path is saved again.
std::optional<QByteArray> contentOnItsWay(const QString& path);
/// Waits until all that `saveWholeLater` was given is written.
void finishSaving();
/// Whether all that `saveWholeLater` was given is written, without waiting for it.
bool everythingSaved();
/// Runs before each file is written, with its path, on the thread that writes it; for a test, a disk that takes its
/// time.
void setBeforeWriting(std::function<void(const QString& path)> hook);

} // namespace mirvala
