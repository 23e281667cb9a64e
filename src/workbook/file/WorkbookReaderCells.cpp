// The handlers of WorkbookReader that fill the cells of the current sheet.
#include "workbook/WorkbookError.h"
#include "workbook/file/WorkbookReader.h"

#include <bit>

namespace mirvala {
namespace {

constexpr int MAX_CELLS = 2'000'000;
constexpr int LAST_COLUMN_FIELD_SIZE = 2; // ends the records that hold a run of cells

CellAddress readAddress(Record& record)
{
    const int row = record.data.u16();
    return {row, record.data.u16()};
}

/// A number packed into 30 bits: an integer or the upper bits of a double, either perhaps in hundredths.
double unpackRk(quint32 rk)
{
    constexpr quint32 HUNDREDTHS = 1;
    constexpr quint32 INTEGER = 2;
    const double number = rk & INTEGER ? qint32(rk) >> 2 : std::bit_cast<double>(quint64(rk >> 2) << 34);
    return rk & HUNDREDTHS ? number / 100 : number;
}

} // namespace

void WorkbookReader::readDimensions(Record& record)
{
    constexpr int BIFF8_SIZE = 14;
    ByteReader& data = record.data;
    if (data.atEnd())
        return;

    const bool wideRows = data.remaining() == BIFF8_SIZE;
    data.skip(wideRows ? 4 : 2); // first row
    const quint32 rows = wideRows ? data.u32() : data.u16();
    data.skip(2); // first column
    const int cols = data.u16();

    // Some programs overstate the size; that alone loses nothing.
    currentSheet().resize(int(std::min<quint32>(rows, CellAddress::MAX_ROWS)), std::min(cols, CellAddress::MAX_COLS));
}

void WorkbookReader::readBlank(Record& record)
{
    clearCell(readAddress(record));
}

void WorkbookReader::readMulBlank(Record& record)
{
    for (CellAddress address = readAddress(record); record.data.remaining() > LAST_COLUMN_FIELD_SIZE; ++address.col) {
        record.data.skip(2); // XF index
        clearCell(address);
    }
}

void WorkbookReader::readInteger(Record& record)
{
    const CellAddress address = readAddress(record);
    record.data.skip(1);
    const QString format = currentSheet().formats.value(record.data.u8() & BIFF2_FORMAT_MASK);
    record.data.skip(1);
    storeCell(address, record.data.u16(), format);
}

void WorkbookReader::readNumber(Record& record)
{
    const bool isBiff2 = record.type == Type::NUMBER;
    const CellAddress address = readAddress(record);
    const QString format = readCellFormat(record, isBiff2);
    storeCell(address, record.data.f64(), isBiff2 ? QString() : format);
}

void WorkbookReader::readRk(Record& record)
{
    CellAddress address = readAddress(record);
    do {
        const QString format = readCellFormat(record, false);
        storeCell(address, unpackRk(record.data.u32()), format);
        ++address.col;
    } while (record.type == Type::MULRK && record.data.remaining() > LAST_COLUMN_FIELD_SIZE);
}

void WorkbookReader::readLabel(Record& record)
{
    const bool isBiff2 = record.type == Type::LABEL;
    const CellAddress address = readAddress(record);
    const QString format = readCellFormat(record, isBiff2);
    storeCell(address, readText(record, Count::Word, isBiff2 ? Count::Byte : Count::Word), format);
}

void WorkbookReader::readLabelSst(Record& record)
{
    const CellAddress address = readAddress(record);
    record.data.skip(2); // XF index
    const quint32 index = record.data.u32();
    if (index >= m_sharedStrings.size())
        throw WorkbookError("The file is damaged: a cell's text is missing from the string table");
    storeCell(address, m_sharedStrings.at(index), {});
}

void WorkbookReader::readBoolErr(Record& record)
{
    const CellAddress address = readAddress(record);
    record.data.skip(record.type == Type::BOOLERR ? 3 : 2); // attributes or XF index
    const bool truth = record.data.boolean();
    const bool isError = record.data.boolean();
    if (isError)
        clearCell(address);
    else
        storeCell(address, truth, {});
}

void WorkbookReader::readFormula(Record& record)
{
    const bool isBiff2 = m_version == BIFFVersion::BIFF2;
    const CellAddress address = readAddress(record);
    const QString format = readCellFormat(record, isBiff2);
    record.data.skip(8);               // the result as it was last calculated
    record.data.skip(isBiff2 ? 1 : 2); // options
    if (m_version >= BIFFVersion::BIFF5)
        record.data.skip(4);

    storeCell(address, QString(), format).formula =
        std::make_unique<Formula>(address.row, address.col, readTokens(record), m_version, currentSheet(), m_codePage);
    m_lastFormula = address;
}

void WorkbookReader::readSharedFormula(Record& record)
{
    CellRange range;
    range.first.row = record.data.u16();
    range.last.row = record.data.u16();
    range.first.col = record.data.u8();
    range.last.col = record.data.u8();
    record.data.skip(2); // unused, number of uses
    const QByteArray tokens = readTokens(record);

    // The cells of the range name its corner or the formula that this record follows, so only those two need the
    // tokens. A range can span sixteen million cells.
    editCell(range.first).sharedTokens = tokens;
    if (range.contains(m_lastFormula))
        editCell(m_lastFormula).sharedTokens = tokens;
}

void WorkbookReader::readNote(Record& record)
{
    constexpr int CONTINUED = 0xFFFF;
    const CellAddress address = readAddress(record);
    record.data.skip(2); // length, or options in BIFF8

    if (m_version == BIFFVersion::BIFF8) {
        // Each comment came as two CONTINUE records: its text, then its formatting runs.
        const int comment = record.data.u16();
        editCell(address).note = m_notes.value(2 * (comment - 1));
    } else if (address.row != CONTINUED) {
        editCell(address).note = m_codePage.decode(record.data.rest());
    }
}

void WorkbookReader::readContinue(Record& record)
{
    if (m_lastRecordType != Type::MSODRAWING)
        return;
    const quint8 options = record.data.u8();
    m_notes += readCharacters(record.data, record.data.remaining(), options);
}

QString WorkbookReader::readCellFormat(Record& record, bool hasBiff2Attributes)
{
    int xf = 0;
    if (hasBiff2Attributes)
        record.data.skip(3);
    else
        xf = record.data.u16();

    const Sheet& sheet = currentSheet();
    if (xf >= sheet.xformats.size())
        return {};
    const int index = sheet.xformats[xf].format;
    const QString code = sheet.formats.value(index);
    return code.isEmpty() ? Formatter::builtInFormat(index) : code;
}

QByteArray WorkbookReader::readTokens(Record& record) const
{
    const int length = m_version == BIFFVersion::BIFF2 ? record.data.u8() : record.data.u16();
    return record.data.bytes(length);
}

Cell& WorkbookReader::editCell(CellAddress address)
{
    // Notes and shared formulas can make cells as well as values do.
    if (++m_cellCount > MAX_CELLS)
        throw WorkbookError("The workbook has too many cells", WorkbookError::Kind::TooLarge);
    return currentSheet().editCell(address.row, address.col);
}

Cell& WorkbookReader::storeCell(CellAddress address, CellValue value, const QString& format)
{
    Cell& cell = editCell(address);
    cell.stored = std::move(value);
    cell.formula.reset();
    cell.format = format;
    return cell;
}

void WorkbookReader::clearCell(CellAddress address)
{
    Sheet& sheet = currentSheet();
    sheet.resize(address.row + 1, address.col + 1);
    // Cells come in reading order: a blank after the last cell read has nothing to clear.
    const auto& cells = sheet.values();
    if (!cells.empty() && address <= cells.rbegin()->first && cells.contains(address))
        sheet.setCell(address.row, address.col, QString());
}

} // namespace mirvala
