// All skins and pictures, read from the *.skins.json tables. docs/views.md describes their form.
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QStringList>

namespace mirvala {

/// One skin as it looks in one state: every per-state choice is made and only the shown layers remain.
struct SkinLook {
    QJsonObject skin;
    QList<QJsonObject> layers;
};

class SkinTable {
public:
    static SkinTable& instance();

    /// Adds the rows of one table.
    void add(const QJsonObject& table);

    /// Names have the form "set/Name".
    QStringList names() const;
    bool contains(const QString& name) const { return m_skins.contains(name); }
    /// The states of the skin in their order; the first is the one that it starts in.
    QStringList states(const QString& name) const;
    SkinLook look(const QString& name, const QString& state) const;
    /// The skin's English twin if it has one and the edition's language is not Chinese; else the skin itself.
    QString inLanguage(const QString& name) const;
    /// Whether a table says that the skin's set has all its rows, so that a missing one is a misspelling.
    bool isInCompleteSet(const QString& name) const { return m_completeSets.contains(name.section('/', 0, -2)); }

    /// Empty, with a warning, if the manifest lacks the name. "glyph:close" needs no entry.
    QJsonObject picture(const QString& name) const;
    QStringList pictureNames() const { return m_pictures.keys(); }

private:
    SkinTable();
    QJsonObject row(const QString& name, int depth = 0) const;

    QHash<QString, QJsonObject> m_skins;
    QHash<QString, QJsonObject> m_templates;
    QHash<QString, QJsonObject> m_pictures;
    QStringList m_completeSets;
    mutable QHash<QString, SkinLook> m_looks;
};

} // namespace mirvala
