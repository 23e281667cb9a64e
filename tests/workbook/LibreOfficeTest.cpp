/*
 * Uses LibreOffice as the yardstick for reading and writing workbooks. Sheets are written as flat
 * OpenDocument XML, converted to xls and loaded here; for formulas the same xls also becomes CSV,
 * whose first column holds the expected results. The export test goes the other way and has
 * LibreOffice show a file saved by WorkbookFile. The last test damages a converted file byte by
 * byte.
 */
#include "WorkbookBytes.h"

#include "support/LibreOffice.h"

#include <QRegularExpression>

namespace mirvala::test {
namespace {

QByteArray lessonWorkbook()
{
    return LibreOffice().convert("lesson.fods", readFile(sourcePath("tests/workbook/fixtures/lesson.fods")), "xls");
}

QString numberCell(double number)
{
    return QString(R"(<table:table-cell office:value-type="float" office:value="%1"/>)").arg(number);
}

// The text goes into the XML as it is, so it must hold no markup characters.
QString textCell(const QString& text)
{
    return R"(<table:table-cell office:value-type="string"><text:p>)" + text + "</text:p></table:table-cell>";
}

// Turns plain references into the OpenDocument form: B1:C1 first becomes [.B1]:[.C1] and then
// [.B1:.C1]. Only columns A to C are recognised. Escaping comes last, because the formula ends up
// inside a quoted attribute and may hold quotes, < and &.
QString formulaCell(QString formula)
{
    static const QRegularExpression reference(R"((\$?\b[A-C]\$?\d+))");
    formula.replace(reference, "[.\\1]").replace("]:[", ":");
    return R"(<table:table-cell table:formula="of:=)" + formula.toHtmlEscaped() + R"("/>)";
}

// The joining text closes one row and opens the next, while the template supplies the first
// opening and the last closing tag.
QByteArray flatSpreadsheet(const QStringList& rows)
{
    const QString document = R"(<?xml version="1.0" encoding="UTF-8"?>
        <office:document office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet"
            xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
            xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
            xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
            xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2">
          <office:body><office:spreadsheet>
            <table:table><table:table-row>%1</table:table-row></table:table>
          </office:spreadsheet></office:body>
        </office:document>)";
    return document.arg(rows.join("</table:table-row><table:table-row>")).toUtf8();
}

TEST(WorkbookWithLibreOffice, ReadsItsSheetsTextsBooleansDatesAndNotes)
{
    // Shanghai was 8:05:43 ahead of Greenwich when the day numbers began.
    qputenv("TZ", "Asia/Shanghai");
    const auto workbook = load(lessonWorkbook());

    ASSERT_EQ(workbook.sheets.size(), 2u);
    const Sheet& first = workbook.sheets[0];
    EXPECT_EQ(first.name, "第一课");
    EXPECT_EQ(std::pair(first.rows(), first.cols()), std::pair(2, 3));
    EXPECT_EQ(valueAt(workbook, 0, 0), "地球是圆的");
    EXPECT_EQ(valueAt(workbook, 0, 1), true);
    EXPECT_EQ(valueAt(workbook, 0, 2), false);
    EXPECT_EQ(valueAt(workbook, 1, 0), 3.14159);
    EXPECT_EQ(valueAt(workbook, 1, 1), "2020年2月28日");
    EXPECT_EQ(valueAt(workbook, 1, 2), "2020年3月1日");
    EXPECT_EQ(first.getCell(0, 0).note, "批注");
    EXPECT_EQ(first.getCell(1, 0).note, "nearly");

    const Sheet& second = workbook.sheets[1];
    EXPECT_EQ(second.name, "Second");
    EXPECT_EQ(second.getCell(0, 1).value(), "café");
    EXPECT_THAT(second.getCell(0, 2).value().toNumber(), testing::AllOf(testing::Ge(0), testing::Lt(1)));
    qunsetenv("TZ");
}

TEST(WorkbookWithLibreOffice, FormulasGiveTheValuesThatItShows)
{
    // Column A holds the formulas. B1:B5 is 4, a text, nothing, 10 and 2.5; C1:C3 is 1, 2, 3.
    const QStringList inputs = {numberCell(4) + numberCell(1), textCell("题目") + numberCell(2),
                                "<table:table-cell/>" + numberCell(3), numberCell(10), numberCell(2.5)};
    // clang-format off
    const QStringList formulas = {
        // These are filled down, and so saved as shared formulas.
        "SUM(B1:C1)*$B$4+C1", "SUM(B2:C2)*$B$4+C2", "SUM(B3:C3)*$B$4+C3",
        "1+2*3-4/8", "(1 + 2)^2", "B3*2", R"("ab"&"c")", R"(B2&"：中文"&B5)", R"("3"+1)",
        "B1<B4", "B1<=3", "B1=4", "B1>=5", R"("b">"a")", "B1<>4",
        R"(IF(B1>0;"yes";"no"))", R"(IF(B1<0;"yes";IF(B4=10;"ten";"no")))", "1+IF(B1<0;5)", "1+IF(B1>0;5)",
        "COUNT(B1:B5)", "SUM(B1:B5;100)", "SUM(B1:B999)", "SUM(B2;B4)", "AVERAGE(B1:B5)", "MIN(B1:B5)", "MAX(B1:B5;3)",
        "SIN(1)", "COS(1)", "TAN(1)", "ATAN(1)", "ASIN(0.5)", "ACOS(0.5)", "ATAN2(1;2)", "PI()",
        "SQRT(2)", "EXP(1)", "LN(10)", "LOG10(1000)", "LOG(100)", "LOG(8;2)", "ABS(-2)", "INT(2.7)", "INT(-2.2)",
        "MOD(7;3)", "MOD(-7;3)", "MOD(7.5;-2)",
        "TRUE()", "FALSE()", "AND(1;B1>0)", "AND(C1:C3;0)", "OR(0;B1<0)", "OR(C1:C3)", "NOT(B1)",
        R"(REPT("ab";2.5))", R"(MID("abcdef";2;3))", "LEN(B2)", "CHAR(65)", R"(LOWER("AbC"))", R"(UPPER("AbC"))",
        R"(LEFT("abc";2))", R"(LEFT("abc"))", R"(RIGHT("abc";2))", R"(RIGHT("abc";9))", "A1+A2",
        // These are made texts, or they would be shown as a percentage and as money.
        R"(-B1%&"")", R"(PV(0.05;10;-100)&"")", R"(PV(0.05;10;-100;50;1)&"")", R"(PV(0;10;-100)&"")",
    };
    // clang-format on
    QStringList rows;
    // Past the five input rows value() gives an empty string, so those rows hold a formula alone.
    for (qsizetype row = 0; row < formulas.size(); ++row)
        rows += formulaCell(formulas[row]) + inputs.value(row);

    const LibreOffice office;
    const QByteArray file = office.convert("formulas.fods", flatSpreadsheet(rows), "xls");
    // The CSV is made from the xls and not from the XML, so both sides judge the same bytes.
    const QByteArrayList lines = office.convert("formulas.xls", file, LibreOffice::CSV).split('\n');
    ASSERT_GE(lines.size(), formulas.size());

    const auto workbook = load(file);
    // Makes sure that the first formulas really were saved as shared ones; otherwise that path
    // would go untested without a sign.
    EXPECT_FALSE(workbook.sheets[0].getCell(0, 0).sharedTokens.isEmpty());
    for (int row = 0; row < formulas.size(); ++row) {
        SCOPED_TRACE(formulas[row].toStdString());
        ASSERT_TRUE(workbook.sheets[0].getCell(row, 0).formula);
        // The last reference formula, A1+A2, builds on shared ones: (4 + 1) × 10 + 1 = 51 and 2 ×
        // 10 + 2 = 22, since SUM skips the text in B2, which makes 73.
        const CellValue ours = valueAt(workbook, row, 0);
        // Only the part before the first comma is column A, so a formula in the list must not give
        // a text with a comma.
        const QString shown = lines[row].split(',').first();
        // Numbers are compared with a tolerance because they come back as decimal text. Booleans
        // are put in capitals to match the CSV.
        if (const auto number = CellValue(shown).number())
            EXPECT_NEAR(ours.toNumber(), *number, 1e-9);
        else
            EXPECT_EQ(CellValue(ours.as<bool>() ? ours.toText().toUpper() : ours.toText()), shown);
    }
}

TEST(WorkbookWithLibreOffice, ItOpensOurExportUnchanged)
{
    WorkbookFile workbook;
    Sheet& sheet = workbook.sheets.emplace_back();
    sheet.setCell(0, 0, "(单选题)Q1:朱镕基是谁？");
    sheet.setCell(0, 1, "3");
    // Saved as a number, this would lose its leading zeros.
    sheet.setText(1, 0, "007");
    sheet.setCell(1, 1, "2(66.67%)");
    sheet.setCell(2, 0, "=1+1");
    sheet.setCell(2, 2, -0.25);
    sheet.setCell(3, 0, QString("长").repeated(200));

    const QString shown = LibreOffice().convert("quiz.xls", workbook.saveToByteArray(), LibreOffice::CSV);
    // The text =1+1 must come back as text and not as 2. Column C is in use, so each line has two
    // commas. Of the 200 characters in the last row 127 come back.
    EXPECT_EQ(CellValue(shown), QString("(单选题)Q1:朱镕基是谁？,3,\n007,2(66.67%),\n=1+1,,-0.25\n%1,,\n")
                                    .replace("%1", QString("长").repeated(127)));
}

TEST(WorkbookWithLibreOffice, ItsFileCutShortIsAnErrorAndCorruptedNeverWorse)
{
    const QByteArray file = lessonWorkbook();
    // The full length is left out: each shorter piece, the empty one included, has to be refused
    // while loading.
    for (qsizetype size = 0; size < file.size(); ++size)
        EXPECT_THROW(load(file.left(size)), WorkbookError) << size;

    int refused = 0;
    // Flips the eight bits of one byte at a time. Loading may succeed or throw WorkbookError;
    // another exception would leave the loop and fail the test.
    for (qsizetype position = 0; position < file.size(); ++position) {
        QByteArray corrupted = file;
        corrupted[position] = char(~file[position]);
        try {
            // Formulas are calculated when their value is asked for, so loading alone would miss
            // damage in their tokens. The loop runs over a member of the returned workbook, which
            // keeps that temporary alive until the loop ends.
            for (const Sheet& sheet : load(corrupted).sheets) {
                for (const auto& [address, cell] : sheet.values())
                    cell.value();
            }
        } catch (const WorkbookError&) {
            ++refused;
        }
    }
    // Guards the test itself: if hardly a change were refused, the damage would not be reaching
    // the reader's checks.
    EXPECT_GT(refused, 100);
}

} // namespace
} // namespace mirvala::test
