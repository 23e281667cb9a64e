#include "toolkit/controls/TextRoom.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace mirvala {

QString TextRoom::wholeCharacters(const QString& text, int room)
{
    if (room <= 0)
        return {};
    if (text.size() <= room)
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(room);
    if (!characters.isAtBoundary())
        characters.toPreviousBoundary();
    return text.left(std::max<qsizetype>(characters.position(), 0));
}

// A one-line field draws a line break as nothing, so "Paris" and "Lyon" copied from two lines would read "ParisLyon"
// and still go out on two lines.
QString TextRoom::oneLine(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\x{000B}\\x{000C}\\x{0085}\\x{2028}\\x{2029}]+"));
    const auto isBreak = [](QChar unit) { return breaks.match(QString(unit)).hasMatch(); };
    QString line = text;
    line.replace(breaks, QStringLiteral(" "));
    if (!text.isEmpty() && isBreak(text.front()))
        line.remove(0, 1);
    if (!line.isEmpty() && isBreak(text.back()))
        line.chop(1);
    return line;
}

QString TextRoom::pastedWholeCharacters(int room)
{
    return wholeCharacters(pastedLine(), room);
}

QString TextRoom::pastedLine()
{
    return oneLine(QGuiApplication::clipboard()->text());
}

} // namespace mirvala
