// Where a text may be cut to fit a field's limit without breaking a character that is drawn from several.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

namespace mirvala {

/// A singleton in QML. A flag is two letters, a face may be joined to others or coloured by a modifier, and an accent
/// may follow its letter: cut between them, a paste would end in a lone flag letter, a different face or a bare letter.
class TextRoom : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    /// The longest start of the text, in whole characters as a reader sees them, that takes at most `room` units.
    Q_INVOKABLE static QString wholeCharacters(const QString& text, int room);
    /// The text on one line: each run of line breaks inside it becomes `join`, and those at its ends go.
    Q_INVOKABLE static QString oneLine(const QString& text, const QString& join = QStringLiteral(" "));
    /// What a paste would bring to one line, uncut.
    Q_INVOKABLE static QString pastedLine(const QString& join = QStringLiteral(" "));
    /// Whether the system keeps the text last selected anywhere, which the middle button pastes.
    Q_INVOKABLE static bool keepsTheSelection();
    /// What the middle button would paste, on one line and uncut.
    Q_INVOKABLE static QString selectedLine(const QString& join = QStringLiteral(" "));
};

} // namespace mirvala
