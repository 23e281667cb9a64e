// Hand-made workbook bytes, and how tests print and check what comes of them.
#pragma once

#include "support/Testing.h"
#include "workbook/WorkbookFile.h"
#include "workbook/file/BIFFStream.h"

#include <gmock/gmock.h>

namespace mirvala {

inline void PrintTo(const CellValue& value, std::ostream* out)
{
    const char* quote = value.as<QString>() ? "\"" : "";
    *out << quote << (value.isMissing() ? "missing" : value.toText().toStdString()) << quote;
}

} // namespace mirvala

namespace mirvala::test {

inline auto failsWith(const char* message)
{
    return testing::ThrowsMessage<WorkbookError>(testing::HasSubstr(message));
}

inline ByteWriter fields()
{
    return ByteWriter(Endian::Little);
}

/// A record whose data is written in hexadecimal; blanks are ignored.
inline QByteArray record(int type, const QByteArray& hex = {})
{
    BIFFWriter writer;
    writer.writeTag(Type(type), QByteArray::fromHex(hex));
    return writer.stream();
}

inline QByteArray record(Type type, const QByteArray& hex = {})
{
    return record(int(type), hex);
}

inline const QByteArray GLOBALS_BOF = record(Type::BOF_5, "0006 0500");
inline const QByteArray SHEET_BOF = record(Type::BOF_5, "0006 1000");
inline const QByteArray LISTED_SHEET = record(Type::BOUNDSHEET, "00000000 00 00 01 00 53");
inline const QByteArray END = record(Type::END_OF_FILE);

/// A BIFF8 stream with one sheet.
inline QByteArray biff8(const QByteArray& sheetRecords, const QByteArray& globalRecords = {})
{
    return GLOBALS_BOF + globalRecords + LISTED_SHEET + END + SHEET_BOF + sheetRecords + END;
}

inline WorkbookFile load(const QByteArray& bytes)
{
    WorkbookFile workbook;
    workbook.loadFromByteArray(bytes);
    return workbook;
}

inline CellValue valueAt(const WorkbookFile& workbook, int row, int col)
{
    return workbook.sheets.front().getCell(row, col).value();
}

} // namespace mirvala::test
