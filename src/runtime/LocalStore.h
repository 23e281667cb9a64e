// Named key-value stores that survive a restart, one JSON file each.
#pragma once

#include "runtime/Numbers.h"
#include "runtime/SavedFile.h"

#include <QJsonObject>

namespace mirvala {

class LocalStore {
public:
    /// Where the stores lie; by default the user's application data folder.
    static QString folder();
    /// Stores on their way to the disk are written first, where they belong.
    static void setFolder(const QString& folder);

    /// Loads the store. Any name is safe, since it is encoded; a missing or damaged file gives an empty store.
    explicit LocalStore(const QString& name);

    bool contains(const QString& key) const { return m_values.contains(key); }
    QStringList keys() const { return m_values.keys(); }
    OptionalText text(const QString& key) const;
    std::optional<double> number(const QString& key) const;
    /// Empty when the key is missing or holds no object.
    QJsonObject object(const QString& key) const { return m_values.value(key).toObject(); }

    void set(const QString& key, const QJsonValue& value)
    {
        m_values.insert(key, value);
        m_changed.insert(key);
    }
    void remove(const QString& key)
    {
        m_values.remove(key);
        m_changed.insert(key);
    }
    /// Replaces the file in one step; false if it could not be written. Only the keys set or removed here change: the
    /// others are as the file holds them then, which another program of the user may have saved since.
    bool save() const;
    /// Replaces the file in one step on the thread that saves files, for a store written often. A store loaded in
    /// the meantime holds what was given.
    void saveLater() const;

    /// Where the store named `name` lies.
    static QString pathOf(const QString& name);

private:
    KeyChanges changes() const;

    QString m_path;
    QJsonObject m_values;
    QSet<QString> m_changed;
};

/// A store read and saved in one turn of the user's programs in the stores' folder, for an entry that a program takes
/// from it and removes: another program that takes entries of the same store at that moment finds the entry gone. The
/// store holds what this program still had on its way to the disk for it, which is saved all the same.
class StoreInTurn {
public:
    explicit StoreInTurn(const QString& name);
    StoreInTurn(const StoreInTurn&) = delete;
    StoreInTurn& operator=(const StoreInTurn&) = delete;
    ~StoreInTurn();

    LocalStore& store() { return m_store; }
    /// Whether another program held the turn for longer than a save waits for it: the store was then read while that
    /// program may still write it.
    bool timedOut() const { return m_turn.timedOut(); }
    /// Saves the store at once, in the turn; false if it could not be written.
    bool save();

private:
    QString m_name;
    std::optional<KeyChanges> m_onItsWay;
    SaveTurn m_turn;
    LocalStore m_store;
    bool m_saved = false;
};

} // namespace mirvala
