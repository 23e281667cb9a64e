/*
 * Loads sheets from bytes that are either a compound document, whose workbook stream is taken out
 * first, or a bare record stream, and saves the first sheet.
 */
#include "workbook/WorkbookFile.h"

#include "workbook/file/CDFReader.h"
#include "workbook/file/WorkbookReader.h"
#include "workbook/file/WorkbookWriter.h"

namespace mirvala {
namespace {

/// Macros and document properties are streams too and may come first, so the name counts before the position.
QByteArray workbookStream(const CDFReader& document)
{
    // The outer loop runs over the names, so "Workbook" wins over "Book" wherever each stands.
    // Entry 0 is the root; with nothing after it, the fallback below throws NotAWorkbook.
    for (const char* name : {"Workbook", "Book"}) {
        for (qsizetype i = 1; i < document.dir().size(); ++i) {
            if (document.dir()[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return document.loadDirectoryEntry(i);
        }
    }
    return document.loadDirectoryEntry(1);
}

} // namespace

void WorkbookFile::loadFromByteArray(const QByteArray& bytes)
{
    try {
        const QByteArray stream = CDFReader::isCDFFile(bytes) ? workbookStream(CDFReader(bytes)) : bytes;
        // Assigned only once read() has returned, so an exception leaves the old sheets in place.
        sheets = WorkbookReader(stream).read();
    } catch (const EndOfData&) {
        throw WorkbookError("The file is damaged: unexpected end of data");
    }
}

QByteArray WorkbookFile::saveToByteArray(const QString& codePage) const
{
    if (sheets.empty())
        throw WorkbookError("The workbook has no sheet to save");
    return writeWorkbook(sheets.front(), CodePage::named(codePage));
}

} // namespace mirvala
