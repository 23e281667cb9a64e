#include "toolkit/controls/TextRoom.h"

#include "runtime/Texts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

namespace mirvala {

QString TextRoom::wholeCharacters(const QString& text, int room)
{
    if (room <= 0)
        return {};
    if (text.size() <= room)
        return text;
    return text.left(characterBoundaryBefore(text, room));
}

// A one-line field draws a line break as nothing, so "Paris" and "Lyon" copied from two lines would read "ParisLyon"
// and still go out on two lines.
QString TextRoom::oneLine(const QString& text, const QString& join)
{
#define LINE_BREAKS "[\\r\\n\\x{000B}\\x{000C}\\x{0085}\\x{2028}\\x{2029}]+"
    static const QRegularExpression breaks(QStringLiteral(LINE_BREAKS));
    static const QRegularExpression atTheEnds(QStringLiteral("\\A" LINE_BREAKS "|" LINE_BREAKS "\\z"));
#undef LINE_BREAKS
    return QString(text).remove(atTheEnds).replace(breaks, join);
}

QString TextRoom::pastedLine(const QString& join)
{
    return oneLine(QGuiApplication::clipboard()->text(), join);
}

bool TextRoom::keepsTheSelection()
{
    return QGuiApplication::clipboard()->supportsSelection();
}

QString TextRoom::selectedLine(const QString& join)
{
    return oneLine(QGuiApplication::clipboard()->text(QClipboard::Selection), join);
}

} // namespace mirvala
