#include "toolkit/controls/TextRoom.h"

#include <QClipboard>
#include <QGuiApplication>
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

QString TextRoom::pastedWholeCharacters(int room)
{
    return wholeCharacters(QGuiApplication::clipboard()->text(), room);
}

} // namespace mirvala
