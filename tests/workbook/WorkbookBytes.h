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

/// The records of a BIFF8 sheet that stays within its own limit of formula work but takes most of it: the formula in
/// A13 reads an area of 3,000 numbers 5,000 times and gives 123 × 5,000.
inline QByteArray heavySheet()
{
    ByteWriter numbers(Endian::Little);
    for (int row = 0; row < 12; ++row) {
        numbers.u16(quint16(Type::MULRK)).u16(4 + 250 * 6 + 2).u16(row).u16(0);
        for (int col = 0; col < 250; ++col)
            numbers.u16(0).u32(0x1ee);
        numbers.u16(249);
    }
    const QByteArray area = QByteArray::fromHex("25 0000 0b00 0000 ff00");
    const QByteArray tokens = area + (area + '\x03').repeated(4999);
    const QByteArray formula = fields().u16(12).u16(0).u16(0).f64(0).u16(0).u32(0).u16(tokens.size()).data() + tokens;
    return SHEET_BOF + numbers.data() + record(Type::FORMULA, formula.toHex()) + END;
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
