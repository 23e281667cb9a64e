// Reading a workbook grows in step with its rows, and is far quicker than having LibreOffice convert it.
#include "support/Bench.h"
#include "support/LibreOffice.h"
#include "workbook/WorkbookFile.h"

namespace mirvala::bench {
namespace {

using test::LibreOffice;

constexpr int COLUMNS = 4;

/// Two texts, a number and a formula in each row.
QByteArray makeWorkbook(const LibreOffice& office, int rows)
{
    QByteArray csv;
    for (int row = 1; row <= rows; ++row)
        csv += QString("第%1题：下列哪一项正确？,Pupil %2,%1.5,=C%1*2+1\n").arg(row).arg(row % 40).toUtf8();

    // Commas, quotes and UTF-8; the last option makes formulas of the texts that begin with "=".
    return office.convert("rows.csv", csv, "xls", "CSV:44,34,76,1,,0,false,false,false,false,false,0,true");
}

/// Loads the file and reads every cell as a text, as an import does.
void readWorkbook(const QByteArray& file, int rows)
{
    WorkbookFile workbook;
    workbook.loadFromByteArray(file);
    const Sheet& sheet = workbook.sheets.at(0);

    QString lastText;
    for (int row = 0; row < sheet.rows(); ++row) {
        for (int col = 0; col < COLUMNS; ++col)
            lastText = sheet.getCell(row, col).toString();
    }
    if (lastText != QString::number(rows * 2 + 2))
        throw std::runtime_error("the workbook's last cell reads " + lastText.toStdString());
}

Figure readingTime(const QByteArray& file, int rows)
{
    const auto once = [&] { return millisecondsOf([&] { readWorkbook(file, rows); }); };
    return {QString("reading %1 rows").arg(rows), medianOf(15, once)};
}

} // namespace

void run()
{
    const LibreOffice office;
    const QByteArray smallFile = makeWorkbook(office, 6'000);
    const QByteArray largeFile = makeWorkbook(office, 60'000);

    const Figure small = readingTime(smallFile, 6'000);
    const Figure large = readingTime(largeFile, 60'000);
    expectRatio(large, small, 12, "ms");

    const auto convert = [&] {
        return millisecondsOf([&] { office.convert("rows.xls", largeFile, LibreOffice::CSV); });
    };
    expectRatio(large, {"LibreOffice converting them to CSV", medianOf(3, convert)}, 1.0 / 5, "ms");
}

} // namespace mirvala::bench
