/*
 * Builds the stream in memory: the workbook settings and format codes first, then one record for
 * every cell within the sheet's size, row by row, and the closing EOF. writeCell() chooses the
 * record from the cell's value, trying date, number, text and blank in that order. Formulas are
 * not written, only their values.
 */
#include "workbook/file/WorkbookWriter.h"

#include "runtime/Numbers.h"
#include "workbook/WorkbookError.h"
#include "workbook/file/BIFFStream.h"

#include <cmath>

namespace mirvala {
namespace {

constexpr int MAX_BIFF2_ROWS = 16384;
// The label's length is written as one byte, so a longer text would not fit its count.
constexpr int MAX_LABEL_BYTES = 255;

// Cells refer to a code by its position here, so DATE_FORMAT has to stay the index of "D-MMM-YY".
// Inserting or removing an entry shifts all that follow.
constexpr QByteArrayView FORMAT_CODES[] = {"General", "0",       "0.00",   "#,##0",    "#,##0.00", "",
                                           "",        "",        "",       "0%",       "0.00%",    "0.00E+00",
                                           "#?/?",    "#?\?/??", "M/D/YY", "D-MMM-YY", "D-MMM",    "MMM-YY"};
constexpr quint8 GENERAL_FORMAT = 0;
constexpr quint8 DATE_FORMAT = 15;

QByteArray words(std::initializer_list<int> values)
{
    ByteWriter data(Endian::Little);
    for (const int value : values)
        data.u16(quint16(value));
    return data.data();
}

// The format goes into the second of three attribute bytes, which is where
// WorkbookReader::readInteger() looks for it.
ByteWriter startCell(CellAddress address, quint8 format)
{
    ByteWriter data(Endian::Little);
    data.u16(quint16(address.row)).u16(quint16(address.col)).u8(0).u8(format).u8(0);
    return data;
}

// Days since 1 January 1904, with the time as a fraction: noon on 2 January 1904 gives 1 + 0.5 =
// 1.5. The base has to match the DATEMODE record that writeWorkbook() writes.
double dayNumber(const QDateTime& date)
{
    // A spreadsheet knows no time zones, so it gets what the date's own calendar and clock read.
    return double(QDate(1904, 1, 1).daysTo(date.date())) + date.time().msecsSinceStartOfDay() / 86'400'000.0;
}

/// The number that a value is saved as, if any.
std::optional<double> savedNumber(const CellValue& value, const QString& format)
{
    const auto* text = value.as<QString>();
    // Decided before any conversion, so that "007" in a cell with the text format keeps its zeros.
    if (text && (text->isEmpty() || format == Formatter::TEXT_FORMAT))
        return std::nullopt;

    const double number = text ? toNumber(*text) : value.toNumber();
    // NaN and infinity count as no number, and writeCell() falls back to the value's text.
    return std::isfinite(number) ? std::optional(number) : std::nullopt;
}

void writeCell(BIFFWriter& file, CellAddress address, const Cell& cell, const CodePage& codePage)
{
    const CellValue value = cell.value();
    // Dates are tested first because only this branch gives the cell a date format.
    if (const auto* date = value.as<QDateTime>()) {
        file.writeTag(Type::NUMBER, startCell(address, DATE_FORMAT).f64(dayNumber(*date)).data());
    } else if (const auto number = savedNumber(value, cell.format)) {
        file.writeTag(Type::NUMBER, startCell(address, GENERAL_FORMAT).f64(*number).data());
    } else if (const QByteArray text = codePage.encode(value.toText(), MAX_LABEL_BYTES); !text.isEmpty()) {
        file.writeTag(Type::LABEL, startCell(address, GENERAL_FORMAT).u8(quint8(text.size())).bytes(text).data());
    } else {
        file.writeTag(Type::BLANK, startCell(address, GENERAL_FORMAT).data());
    }
}

} // namespace

QByteArray writeWorkbook(const Sheet& sheet, const CodePage& codePage)
{
    // Checked before anything is written; it also keeps row numbers within their 16-bit field.
    if (sheet.rows() > MAX_BIFF2_ROWS)
        throw WorkbookError(QString("A sheet of more than %1 rows cannot be saved").arg(MAX_BIFF2_ROWS),
                            WorkbookError::Kind::TooLarge);

    BIFFWriter file;
    file.writeTag(Type::BOF, words({int(BIFFVersion::BIFF2), int(Substream::SHEET)}));
    file.writeTag(Type::CODEPAGE, words({codePage.number()}));
    file.writeTag(Type::DATEMODE, words({int(DateMode::BASE1904)}));
    file.writeTag(Type::BUILTINFMTCOUNT, words({int(std::size(FORMAT_CODES))}));
    for (const QByteArrayView code : FORMAT_CODES)
        file.writeTag(Type::FORMAT, ByteWriter().u8(quint8(code.size())).bytes(code).data());
    file.writeTag(Type::DIMENSIONS, words({0, sheet.rows(), 0, sheet.cols()}));

    for (int row = 0; row < sheet.rows(); ++row) {
        for (int col = 0; col < sheet.cols(); ++col)
            writeCell(file, {row, col}, sheet.getCell(row, col), codePage);
    }
    file.writeTag(Type::END_OF_FILE);
    return file.stream();
}

} // namespace mirvala
