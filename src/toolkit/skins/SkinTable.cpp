/*
 * Loads the JSON tables from the ":/skins" resources and works out what a named skin shows in a
 * given state. look() goes through fixed steps: row() merges the chain of "like" rows,
 * substituted() fills in the "$name" texts from the merged row, and inState() chooses values by
 * the words that selectorsOf() ranks. The result is kept in m_looks until add() brings another
 * table and clears it. Pictures are held apart from the skins, under names that carry no set.
 */
#include "toolkit/skins/SkinTable.h"

#include "foundation/Config.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>

namespace mirvala {
namespace {

// Ends a "like" chain that runs in a circle. Depth counts from 0, so up to nine rows are merged
// before row() warns and returns nothing.
constexpr int MAX_LIKE_DEPTH = 8;

// The order within a list matters, as states() hands it on with the starting state first:
// "borderedContainer" starts in "disabled", "container" in "normal".
const QHash<QString, QStringList> PATTERNS{
    {"button", {"up", "over", "down", "disabled"}},
    {"toggle",
     {"up", "over", "down", "disabled", "upAndSelected", "overAndSelected", "downAndSelected", "disabledAndSelected"}},
    {"selectable", {"up", "over", "down", "disabled", "overAndSelected", "downAndSelected", "upAndSelected"}},
    {"container", {"normal", "disabled"}},
    {"borderedContainer", {"disabled", "normal"}},
    {"input", {"normal", "disabled", "normalWithPrompt", "disabledWithPrompt"}},
    {"dropDown", {"normal", "open", "disabled"}},
};

/// The words that select a state, the most particular first.
QStringList selectorsOf(const QString& state)
{
    // For example, "overAndSelected" gives overAndSelected, overStates, selectedStates, default,
    // and "up" gives up, upStates, unSelectedStats, unSelectedStates, default.
    QStringList selectors{state};
    for (const QString stem : {"disabled", "down", "over", "up"}) {
        if (state.startsWith(stem))
            selectors.append(stem + "States");
    }
    const bool isSelected = state.endsWith("AndSelected");
    if (isSelected && (state.startsWith("up") || state.startsWith("disabled")))
        selectors << "selectedUpStates";
    if (!isSelected && (state == "over" || state == "down"))
        selectors << "overUnSelectedStates";
    // The tables of some skins spell this group so.
    if (state == "up" || state == "disabled")
        selectors << "unSelectedStats";
    return selectors << (isSelected ? "selectedStates" : "unSelectedStates") << "default";
}

bool mentions(const QString& words, const QString& selector)
{
    // Compares whole words, so one key can serve several states, as in "up over", and "up" does
    // not match "upStates".
    return words.split(' ').contains(selector);
}

/// Any value may be an object that chooses by state; one that chooses nothing for this state is left out.
QJsonObject inState(const QJsonObject& values, const QStringList& selectors)
{
    const auto choose = [&](const QJsonObject& choices) -> QJsonValue {
        // The selectors form the outer loop, so their rank decides and not the order of the keys:
        // {"default": 2, "up down": 1} gives 1 for "down" and 2 for "over".
        for (const QString& selector : selectors) {
            for (auto choice = choices.begin(); choice != choices.end(); ++choice) {
                if (mentions(choice.key(), selector))
                    return choice.value();
            }
        }
        return QJsonValue::Undefined;
    };
    // Inserting an undefined value into a QJsonObject leaves the key out. Only direct values are
    // resolved: the "layers" array passes through unchanged, which is why look() calls this again
    // for each layer.
    QJsonObject chosen;
    for (auto value = values.begin(); value != values.end(); ++value)
        chosen.insert(value.key(), value->isObject() ? choose(value->toObject()) : value.value());
    return chosen;
}

/// Puts the row's own values in place of the "$name" texts of its template.
QJsonValue substituted(const QJsonValue& value, const QJsonObject& row)
{
    // The whole text is replaced by the row's value, of whatever type, and that value is not
    // searched for further "$" texts.
    if (value.toString().startsWith('$'))
        return row.value(value.toString().mid(1));
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue element : value.toArray())
            array.append(substituted(element, row));
        return array;
    }
    if (!value.isObject())
        return value;
    QJsonObject object;
    for (const QString& key : value.toObject().keys())
        object.insert(key, substituted(value[key], row));
    return object;
}

QString qualified(const QString& name, const QString& set)
{
    return name.contains('/') ? name : set + '/' + name;
}

} // namespace

SkinTable& SkinTable::instance()
{
    static SkinTable table;
    return table;
}

SkinTable::SkinTable()
{
    for (QDirIterator files(":/skins", QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        QFile file(files.next());
        file.open(QIODevice::ReadOnly);
        QJsonParseError error;
        // A file that does not parse gives an empty object, so it adds no rows and the remaining
        // files still load.
        add(QJsonDocument::fromJson(file.readAll(), &error).object());
        if (error.error != QJsonParseError::NoError)
            qWarning() << file.fileName() << error.errorString() << "at byte" << error.offset;
    }
}

void SkinTable::add(const QJsonObject& table)
{
    const QString set = table["set"].toString();
    if (table["complete"].toBool())
        m_completeSets.append(set);

    for (const auto& [section, rows] : {std::pair("skins", &m_skins), std::pair("templates", &m_templates)}) {
        const QJsonObject listed = table[section].toObject();
        for (auto entry = listed.begin(); entry != listed.end(); ++entry) {
            QJsonObject values = entry->toObject();
            // The table's "scaled" is only a default; a row that has its own keeps it.
            if (table.contains("scaled") && !values.contains("scaled"))
                values["scaled"] = table["scaled"];
            const QString name = qualified(entry.key(), set);
            if (rows->contains(name))
                qWarning() << "Two tables have the skin" << name;
            // On a duplicate name the later row replaces the earlier one.
            rows->insert(name, values);
        }
    }

    const QJsonObject pictures = table["pictures"].toObject();
    // A plain string is short for an object with just a "glyph", so picture() returns objects in
    // either case.
    for (auto entry = pictures.begin(); entry != pictures.end(); ++entry)
        m_pictures.insert(entry.key(), entry->isString() ? QJsonObject{{"glyph", *entry}} : entry->toObject());
    // Looks worked out earlier may rest on rows that this table replaces or adds.
    m_looks.clear();
}

QStringList SkinTable::names() const
{
    QStringList sorted = m_skins.keys();
    sorted.sort();
    return sorted;
}

QJsonObject SkinTable::row(const QString& name, int depth) const
{
    // Skins are searched before templates, so a "like" may name either.
    const QJsonObject own = m_skins.value(name, m_templates.value(name));
    if (own.isEmpty() || depth > MAX_LIKE_DEPTH) {
        qWarning() << "There is no skin" << name;
        return {};
    }
    if (!own.contains("like"))
        return own;
    // A "like" without a slash is looked up in the set of the row that names it. If it is not
    // found, the row's own values stand alone.
    QJsonObject merged = row(qualified(own["like"].toString(), name.section('/', 0, -2)), depth + 1);
    // The twin belongs to the skin that names it and is not inherited; the row's own entry comes
    // back in the loop below.
    merged.remove("english");
    // Whole keys are replaced: a row with its own "layers" drops all those of its template.
    for (auto value = own.begin(); value != own.end(); ++value)
        merged.insert(value.key(), value.value());
    return merged;
}

QStringList SkinTable::states(const QString& name) const
{
    // Going through look() lets a skin inherit its pattern from a template.
    const QString pattern = look(name, {}).skin["states"].toString();
    if (!PATTERNS.contains(pattern))
        qWarning() << "The skin" << name << "has no known pattern of states";
    return PATTERNS.value(pattern, {"normal"});
}

SkinLook SkinTable::look(const QString& name, const QString& state) const
{
    const QString key = name + ' ' + state;
    if (const auto known = m_looks.constFind(key); known != m_looks.constEnd())
        return *known;

    const QJsonObject merged = row(name);
    const QJsonObject values = substituted(merged, merged).toObject();
    const QStringList selectors = selectorsOf(state);
    SkinLook look{inState(values, selectors), {}};
    for (const QJsonValue layer : values["layers"].toArray()) {
        // Every list of selectors ends with "default", so a layer without "in" shows in all
        // states.
        const QString shownIn = layer["in"].toString("default");
        if (std::ranges::any_of(selectors, [&](const QString& selector) { return mentions(shownIn, selector); }))
            look.layers.append(inState(layer.toObject(), selectors));
    }
    // The empty look of an unknown skin is kept too, so asking again for the same state does not
    // repeat the warning.
    return m_looks[key] = look;
}

QString SkinTable::inLanguage(const QString& name) const
{
    const QString twin = m_skins.value(name)["english"].toString();
    return twin.isEmpty() || config().language == Config::LANGUAGE_CN ? name
                                                                      : qualified(twin, name.section('/', 0, -2));
}

QJsonObject SkinTable::picture(const QString& name) const
{
    // Keeps everything after the first colon: "glyph:close" becomes {"glyph": "close"}, the form
    // of a table entry.
    if (name.startsWith("glyph:"))
        return {{"glyph", name.section(':', 1)}};
    if (!m_pictures.contains(name))
        qWarning() << "The manifest lacks the picture" << name;
    return m_pictures.value(name);
}

} // namespace mirvala
