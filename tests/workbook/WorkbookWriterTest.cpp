#include "WorkbookBytes.h"

namespace mirvala::test {
namespace {

CellValue savedAndLoaded(const CellValue& value, const QString& codePage = "cn-gb")
{
    WorkbookFile workbook;
    workbook.sheets.emplace_back().setCell(0, 0, value);
    return valueAt(load(workbook.saveToByteArray(codePage)), 0, 0);
}

TEST(WorkbookWriter, WritesEveryPlaceOfTheFirstSheet)
{
    WorkbookFile workbook;
    Sheet& sheet = workbook.sheets.emplace_back();
    sheet.setCell(0, 0, "中文");
    sheet.setCell(0, 1, "1");
    sheet.setCell(1, 1, QDateTime({1970, 1, 1}, {6, 0}, Qt::OffsetFromUTC, 8 * 3600));
    workbook.sheets.emplace_back().setCell(0, 0, "left out");

    QByteArray expected = record(Type::BOF, "0000 1000") + record(Type::CODEPAGE, "a803") +
                          record(Type::DATEMODE, "0100") + record(Type::BUILTINFMTCOUNT, "1200");
    const QByteArray codes =
        R"(General|0|0.00|#,##0|#,##0.00|||||0%|0.00%|0.00E+00|#?/?|#??/??|M/D/YY|D-MMM-YY|D-MMM|MMM-YY)";
    for (const QByteArray& code : codes.split('|'))
        expected += record(Type::FORMAT, fields().u8(code.size()).bytes(code).data().toHex());
    expected += record(Type::DIMENSIONS, "0000 0200 0000 0200") + record(Type::LABEL, "0000 0000 000000 04 d6d0cec4") +
                record(Type::NUMBER, "0000 0100 000000 000000000000f03f") + record(Type::BLANK, "0100 0000 000000") +
                record(Type::NUMBER, "0100 0100 000f00" + fields().f64(24107.25).data().toHex()) + END;

    EXPECT_EQ(workbook.saveToByteArray().toHex(), expected.toHex());
}

TEST(WorkbookWriter, TextsThatReadAsNumbersBecomeNumbers)
{
    const std::pair<CellValue, CellValue> cases[] = {
        {" -1.5e2 ", -150}, {"0x1A", 26},         {"  ", 0},          {true, 1},
        {"", ""},           {"3(50%)", "3(50%)"}, {"1e999", "1e999"}, {"Infinity", "Infinity"},
    };
    for (const auto& [written, read] : cases)
        EXPECT_EQ(savedAndLoaded(written), read);
}

TEST(WorkbookWriter, TextsAreEncodedAndCutByWholeCharacters)
{
    EXPECT_EQ(savedAndLoaded(QString("镕").repeated(200)), QString("镕").repeated(127));
    EXPECT_EQ(savedAndLoaded(QString(300, 'a')), QString(255, 'a'));
    EXPECT_EQ(savedAndLoaded("a😀b"), "a?b");
    EXPECT_EQ(savedAndLoaded("é中", "windows-1252"), "é?");

    // A letter written apart from its accents is the composed letter that the code page holds; an accent that makes no
    // such letter with its own is still a "?".
    EXPECT_EQ(savedAndLoaded(QString::fromUtf16(u"ma\u030C e\u0301 u\u0308\u0301")),
              QString::fromUtf16(u"m\u01CE \u00E9 \u01D8"));
    EXPECT_EQ(savedAndLoaded(QString::fromUtf16(u"x\u0301\u4E2D")), QString::fromUtf16(u"x?\u4E2D"));
    EXPECT_EQ(savedAndLoaded(QString::fromUtf16(u"e\u0301"), "windows-1252"), QString::fromUtf16(u"\u00E9"));
}

TEST(WorkbookWriter, RefusesWhatItCannotSave)
{
    WorkbookFile workbook;
    EXPECT_THAT([&] { workbook.saveToByteArray(); }, failsWith("no sheet"));

    workbook.sheets.emplace_back().resize(20000, 1);
    EXPECT_THAT([&] { workbook.saveToByteArray("klingon"); }, failsWith("Unknown code page"));
    EXPECT_THAT([&] { workbook.saveToByteArray("cp7"); }, failsWith("Unknown code page"));
    EXPECT_THAT([&] { workbook.saveToByteArray(); }, failsWith("16384 rows"));
}

} // namespace
} // namespace mirvala::test
