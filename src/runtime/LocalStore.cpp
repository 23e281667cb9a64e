#include "runtime/LocalStore.h"

#include "runtime/SavedFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

namespace mirvala {
namespace {

constexpr qsizetype MAX_FILE_NAME = 200;
/// Most stores hold a handful of values. The largest is the chat that a class has not sent to the portal yet, and a
/// pupil who pastes whole pages makes each line up to 200 KB on the disk: a store of 4 MB, the limit once, was no
/// longer read, and the next save put the one queue in memory in place of all that it held. Anything far larger than
/// such a queue is no store of ours and is not read into memory.
constexpr qint64 MAX_FILE_SIZE = 64 << 20;
/// The stores hold what the class said, private lines to the host included, until the portal has it, and who the user
/// is: on a computer that several people use, nobody else may read them, wherever the home folder lets others look.
constexpr QFileDevice::Permissions OWNER_ONLY = QFile::ReadOwner | QFile::WriteOwner;

constexpr QFileDevice::Permissions OWNER_BITS = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFileDevice::Permissions OTHERS_BITS =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

QString chosenFolder;
QSet<QString> closedFolders, closedStores;

void closeFile(const QString& path)
{
    const QFileInfo file(path);
    if (file.isFile() && !file.isSymLink() && (file.permissions() & OTHERS_BITS))
        QFile::setPermissions(path, file.permissions() & OWNER_BITS);
}

/// Earlier versions wrote the stores readable by everybody, and a store is only made private when it is saved again:
/// some never are, such as the unsent chat of a teacher who no longer hosts on that computer. In the client's own
/// folder the first store opened closes them all, and the folder with them. A folder that the user chose may hold
/// files of other programs, which are not ours to change: there each store is closed as it is opened.
void closeEarlierStores(const QString& folder, const QString& store)
{
    if (!chosenFolder.isEmpty()) {
        if (!closedStores.contains(store)) {
            closedStores.insert(store);
            closeFile(store);
        }
        return;
    }
    if (closedFolders.contains(folder))
        return;
    closedFolders.insert(folder);
    const QFileInfoList files =
        QDir(folder).entryInfoList({"*.json"}, QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo& file : files)
        closeFile(file.filePath());
    const QFileInfo own(folder);
    if (own.isDir() && !own.isSymLink() && (own.permissions() & OTHERS_BITS))
        QFile::setPermissions(folder, own.permissions() & OWNER_BITS);
}

QString fileNameOf(const QString& name)
{
    const QByteArray encoded = QUrl::toPercentEncoding(name, {}, ".");
    if (encoded.size() <= MAX_FILE_NAME)
        return encoded + ".json";
    return QCryptographicHash::hash(encoded, QCryptographicHash::Sha256).toHex() + ".json";
}

void make(const KeyChanges& changes, LocalStore& store)
{
    for (auto value = changes.set.begin(); value != changes.set.end(); ++value)
        store.set(value.key(), value.value());
    for (const QString& key : changes.removed)
        store.remove(key);
}

} // namespace

QString LocalStore::folder()
{
    return chosenFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : chosenFolder;
}

void LocalStore::setFolder(const QString& folder)
{
    finishSaving();
    chosenFolder = folder;
}

QString LocalStore::pathOf(const QString& name)
{
    return QDir(folder()).filePath(fileNameOf(name));
}

LocalStore::LocalStore(const QString& name) : m_path(pathOf(name))
{
    closeEarlierStores(folder(), m_path);
    if (const std::optional<QByteArray> given = contentOnItsWay(m_path)) {
        m_values = QJsonDocument::fromJson(*given).object();
        return;
    }
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly) && file.size() <= MAX_FILE_SIZE)
        m_values = QJsonDocument::fromJson(file.read(MAX_FILE_SIZE)).object();
}

OptionalText LocalStore::text(const QString& key) const
{
    const QJsonValue value = m_values.value(key);
    return value.isString() ? OptionalText(value.toString()) : std::nullopt;
}

std::optional<double> LocalStore::number(const QString& key) const
{
    const QJsonValue value = m_values.value(key);
    return value.isDouble() ? std::optional(value.toDouble()) : std::nullopt;
}

KeyChanges LocalStore::changes() const
{
    KeyChanges changes;
    for (const QString& key : m_changed) {
        if (m_values.contains(key))
            changes.set.insert(key, m_values.value(key));
        else
            changes.removed.insert(key);
    }
    return changes;
}

bool LocalStore::save() const
{
    makeFolder(QFileInfo(m_path).path(), OWNER_ONLY);
    return !saveChanges(m_path, QJsonDocument(m_values).toJson(), changes(), OWNER_ONLY);
}

void LocalStore::saveLater() const
{
    saveChangesLater(m_path, QJsonDocument(m_values).toJson(), changes(), OWNER_ONLY);
}

// What waits to be saved for the store is taken off its way before the turn, so that the saving thread, which takes
// the turn for it, is not waited for while this thread holds it: the disk then holds the store as every program of the
// user left it, and this program's own changes are made over it.
StoreInTurn::StoreInTurn(const QString& name)
    : m_name(name), m_onItsWay(takeChangesOnItsWay(LocalStore::pathOf(name))), m_turn(LocalStore::folder()),
      m_store(name)
{
    if (!m_onItsWay)
        return;
    make(*m_onItsWay, m_store);
}

// Unless they were saved with the store, the changes taken off their way go back on it, alone: what the caller took
// in a save that failed stays where it was.
StoreInTurn::~StoreInTurn()
{
    if (m_saved || !m_onItsWay || (m_onItsWay->set.isEmpty() && m_onItsWay->removed.isEmpty()))
        return;
    LocalStore again(m_name);
    make(*m_onItsWay, again);
    again.saveLater();
}

bool StoreInTurn::save()
{
    m_saved = m_store.save();
    return m_saved;
}

} // namespace mirvala
