// Texts that come from a peer, the clipboard or the keyboard and are cut or joined to fit: a name or a title cut to
// its room, a pasted text put on one line, a paragraph marked for its direction, and a range of pages typed for
// printing. A cut text begins the text and never ends inside a character, a line has no breaks, a mark comes off as
// it went on, and a range names only pages that the document has.
//
// The first two bytes give the room and the page count; the third says whether the rest is UTF-16, which can hold a
// lone half of a pair, or UTF-8.
#include "classroom/documents/paged/PageExport.h"
#include "foundation/Util.h"
#include "runtime/Texts.h"
#include "support/Input.h"
#include "toolkit/controls/TextRoom.h"

#include <QRegularExpression>

#include <cstring>

using namespace mirvala;

namespace {

bool splitsPair(const QString& whole, qsizetype cut)
{
    return cut > 0 && cut < whole.size() && whole[cut - 1].isHighSurrogate() && whole[cut].isLowSurrogate();
}

void requireCut(const QString& whole, const QString& cut, qsizetype room)
{
    if (!whole.startsWith(cut) || cut.size() > std::max<qsizetype>(room, 0) || splitsPair(whole, cut.size()))
        std::abort();
    if (room >= whole.size() && cut != whole)
        std::abort();
}

void requireOneLine(const QString& line)
{
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\x{000B}\\x{000C}\\x{0085}\\x{2028}\\x{2029}]"));
    if (line.contains(breaks))
        std::abort();
}

void requirePages(const std::optional<QList<int>>& pages, int count)
{
    if (!pages)
        return;
    if (pages->isEmpty() && count > 0)
        std::abort();
    for (const int page : *pages) {
        if (page < 1 || page > count)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const int room = int(data[0]) - 16;
    const int pageCount = data[1];
    QString text;
    if (data[2] & 1) {
        text.resize(qsizetype((size - 3) / 2));
        std::memcpy(text.data(), data + 3, size_t(text.size()) * 2);
    } else {
        text = QString::fromUtf8(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    }

    requireCut(text, Util::leadingUnits(text, room), room);
    requireCut(text, TextRoom::wholeCharacters(text, room), room);
    if (room > 0) {
        const QString trimmed = Util::trimTextLength(text, room);
        if (text.size() <= room ? trimmed != text : !trimmed.endsWith("..."))
            std::abort();
        if (text.size() > room)
            requireCut(text, trimmed.chopped(3), room - 1);
    }

    requireOneLine(TextRoom::oneLine(text));
    requireOneLine(TextRoom::oneLine(text, "; "));
    if (writtenParagraph(paragraphAsWritten(text)) != text)
        std::abort();

    requirePages(PageExport::parseRange(text, pageCount), pageCount);
    if (const auto all = PageExport::parseRange({}, pageCount); pageCount > 0 && (!all || all->size() != pageCount))
        std::abort();
    return 0;
}
