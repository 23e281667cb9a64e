#include "runtime/LocalStore.h"

#include "runtime/SavedFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QUrl>

namespace mirvala {
namespace {

constexpr qsizetype MAX_FILE_NAME = 200;
/// A store holds a handful of values; anything far larger is no store of ours and is not read into memory.
constexpr qint64 MAX_FILE_SIZE = 4 << 20;
/// The stores hold what the class said, private lines to the host included, until the portal has it, and who the user
/// is: on a computer that several people use, nobody else may read them, wherever the home folder lets others look.
constexpr QFileDevice::Permissions OWNER_ONLY = QFile::ReadOwner | QFile::WriteOwner;

QString chosenFolder;

QString fileNameOf(const QString& name)
{
    const QByteArray encoded = QUrl::toPercentEncoding(name, {}, ".");
    if (encoded.size() <= MAX_FILE_NAME)
        return encoded + ".json";
    return QCryptographicHash::hash(encoded, QCryptographicHash::Sha256).toHex() + ".json";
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

LocalStore::LocalStore(const QString& name) : m_path(QDir(folder()).filePath(fileNameOf(name)))
{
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

bool LocalStore::save() const
{
    makeFolder(QFileInfo(m_path).path(), OWNER_ONLY);
    return !saveWhole(m_path, QJsonDocument(m_values).toJson(), OWNER_ONLY);
}

void LocalStore::saveLater() const
{
    saveWholeLater(m_path, QJsonDocument(m_values).toJson(), OWNER_ONLY);
}

} // namespace mirvala
