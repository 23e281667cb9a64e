/*
 * Feeds hand-made record streams of BIFF2 to BIFF8 to the reader and checks the sheets that come
 * out. record() wraps hex data in a record, and biff8() adds the global part and one listed sheet
 * around it; older versions are spelled out from their BOF. Later tests cover what must not
 * happen: charts overwriting cells, stated sizes taking memory, work without limit, and a failed
 * load changing the workbook.
 */
#include "WorkbookBytes.h"

namespace mirvala::test {
namespace {

// The leading 0a is the length of the format text, ten characters.
const QByteArray DATE_CODE = "0a" + QByteArray("yyyy/m/d;@").toHex();
const QByteArray ONE = "000000000000f03f";

TEST(WorkbookReader, ReadsBiff2)
{
    // BIFF2 cells carry three attribute bytes instead of a format record number. In the INTEGER
    // record the 01 picks the second FORMAT, and with dates counted from 1904 day 2 is 1904-1-3.
    // No code page is given, yet d6d0 has to be read as Chinese. The formula record states the
    // result 1, but its tokens say 5, and the tokens count.
    const auto workbook =
        load(record(Type::BOF, "0000 1000") + record(Type::DATEMODE, "0100") + record(Type::FORMAT, "01 30") +
             record(Type::FORMAT, DATE_CODE) + record(Type::HEADER, "02 d6d0") +
             record(Type::INTEGER, "0000 0000 000100 0200") + record(Type::NUMBER, "0000 0100 000100" + ONE) +
             record(Type::LABEL, "0000 0200 000000 04 d6d0cec4") + record(Type::BOOLERR, "0000 0300 000000 01 00") +
             record(Type::BOOLERR, "0000 0400 000000 07 01") +
             record(Type::FORMULA, "0100 0000 000000" + ONE + "00 03 1e0500") +
             record(Type::NOTE, "0100 0000 0200 6869") + record(Type::BLANK, "0200 0000 000000") + END);

    ASSERT_EQ(workbook.sheets.size(), 1u);
    const Sheet& sheet = workbook.sheets[0];
    EXPECT_EQ(std::pair(sheet.rows(), sheet.cols()), std::pair(3, 5));
    EXPECT_EQ(sheet.header, "中");
    EXPECT_EQ(valueAt(workbook, 0, 0), "1904-1-3");
    EXPECT_EQ(valueAt(workbook, 0, 1), 1);
    EXPECT_EQ(valueAt(workbook, 0, 2), "中文");
    EXPECT_EQ(valueAt(workbook, 0, 3), true);
    // The record holds an error code, not a boolean, and shows as empty.
    EXPECT_EQ(valueAt(workbook, 0, 4), "");
    EXPECT_EQ(valueAt(workbook, 1, 0), 5);
    EXPECT_EQ(sheet.getCell(1, 0).note, "hi");
    // The BLANK record in row 2 makes three rows. The row right after them reads as empty, and the
    // next one is refused.
    EXPECT_EQ(valueAt(workbook, 3, 0), "");
    EXPECT_THROW(sheet.getCell(4, 0), WorkbookError);
}

TEST(WorkbookReader, ReadsFormatsTextsAndFormulasOfBiff3To5)
{
    const QByteArray codePage = record(Type::CODEPAGE, "e304");
    // The number uses format record 0, the date. The label and the formula name record 1, which is
    // not in the file, and must be read all the same.
    const QByteArray cells =
        record(Type::NUMBER_3, "0000 0000 0000" + ONE) + record(Type::LABEL_3, "0000 0100 0100 0200 e4e0");
    const QByteArray formula = "0000 0200 0100" + ONE + "0000";

    // The date format is found by its position in BIFF3 and by its stated number 164 (a400) in
    // BIFF5. The code page 1251 (e304) turns e4e0 into Cyrillic. BIFF5 also lists its sheet before
    // the sheet's own BOF.
    const QByteArray files[] = {
        record(Type::BOF_3, "0000 1000") + codePage + record(Type::FORMAT, DATE_CODE) + record(Type::XF_3, "05 00") +
            cells + record(Type::FORMULA_3, formula + "0300 1e0500") + END,
        record(Type::BOF_4, "0000 1000") + codePage + record(Type::FORMAT_4, "0000" + DATE_CODE) +
            record(Type::XF_4, "05 00") + cells + record(Type::FORMULA_4, formula + "0300 1e0500") + END,
        record(Type::BOF_5, "0005 0500") + codePage + record(Type::FORMAT_4, "a400" + DATE_CODE) +
            record(Type::XF_5, "0500 a400") + record(Type::BOUNDSHEET, "00000000 00 00 01 53") + END +
            record(Type::BOF_5, "0005 1000") + cells + record(Type::FORMULA, formula + "00000000 0300 1e0500") + END,
    };
    for (const QByteArray& file : files) {
        const auto workbook = load(file);
        EXPECT_EQ(valueAt(workbook, 0, 0), "1899-12-31");
        EXPECT_EQ(valueAt(workbook, 0, 1), "да");
        EXPECT_EQ(valueAt(workbook, 0, 2), 5);
    }
}

// A cell with a word in bold or in another font keeps its text in a record of its own, followed by the font runs.
TEST(WorkbookReader, ReadsTextsWithFontRunsOfBiff5AndBiff8)
{
    const QByteArray number = record(Type::NUMBER_3, "0100 0000 0000" + ONE);
    // BIFF5 counts its runs in one byte and spends two bytes on each; BIFF8 has a flag byte for
    // wide letters, a two-byte count and four bytes per run.
    const QByteArray biff5 = record(Type::BOF_5, "0005 0500") + record(Type::CODEPAGE, "e304") +
                             record(Type::BOUNDSHEET, "00000000 00 00 01 53") + END + record(Type::BOF_5, "0005 1000") +
                             record(Type::RSTRING, "0000 0000 0000 0300 e4e02e 02 0005 0106") + number + END;
    const QByteArray biff8File =
        biff8(record(Type::RSTRING, "0000 0000 0000 0300 01 34043004 2e00 0200 00000500 01000600") + number);

    for (const QByteArray& file : {biff5, biff8File}) {
        const auto workbook = load(file);
        EXPECT_EQ(valueAt(workbook, 0, 0), "да.");
        EXPECT_EQ(valueAt(workbook, 1, 0), 1);
        EXPECT_EQ(workbook.sheets[0].rows(), 2);
    }
}

TEST(WorkbookReader, UnpacksARunOfRkNumbers)
{
    // The two lowest bits of each number say how to read it: bit 1 means a whole number in the
    // upper 30 bits, bit 0 a division by 100. So 0x1ee is 494 >> 2 = 123, 0xc0e7 gives 12345 / 100
    // = 123.45, and 0x3fe00001 is the double 0.5 divided by 100. The final 0600 is the last
    // column, 6, hence seven columns.
    const auto workbook = load(biff8(
        record(Type::MULRK, "0000 0200 0000 0000f03f 0000 0100e03f 0000 ee010000 0000 e7c00000 0000 eeffffff 0600")));

    int col = 2;
    for (const double number : {1.0, 0.005, 123.0, 123.45, -5.0})
        EXPECT_EQ(valueAt(workbook, 0, col++), number);
    EXPECT_EQ(workbook.sheets[0].cols(), 7);
}

TEST(WorkbookReader, SharedStringsRunOnThroughContinueRecords)
{
    // The first string widens at the first boundary; its runs and phonetic block straddle the second.
    const QByteArray table = record(Type::SST, "00000000 03000000 0300 0c 0100 02000000 61e9") +
                             record(Type::CONTINUE, "01 2d4e 000000") + record(Type::CONTINUE, "000000 0100 00 62") +
                             record(Type::CONTINUE, "0100 00 63");
    const auto workbook = load(biff8(record(Type::LABELSST, "0000 0000 0000 00000000") +
                                         record(Type::LABELSST, "0000 0100 0000 01000000") +
                                         record(Type::LABELSST, "0000 0200 0000 02000000") +
                                         record(Type::LABEL_3, "0000 0300 0000 0a00 0d 0000 00000000 2d4e 8765"),
                                     table));

    // A CONTINUE record begins with a new flag byte only where it splits the letters of a string.
    // The one that splits the runs has none, and the last one starts straight with the string "c".
    EXPECT_EQ(valueAt(workbook, 0, 0), "aé中");
    EXPECT_EQ(valueAt(workbook, 0, 1), "b");
    EXPECT_EQ(valueAt(workbook, 0, 2), "c");
    // The record claims ten characters but holds two; the text ends with the record.
    EXPECT_EQ(valueAt(workbook, 0, 3), "中文");
}

TEST(WorkbookReader, ChartsNeitherTakeASheetsPlaceNorOverwriteItsCells)
{
    const QByteArray chart = record(Type::BOF_5, "0006 2000") + record(Type::NUMBER_3, "0000 0000 0000" + ONE) + END;
    // The listed chart keeps an entry, left empty, so that the next stream still meets its own
    // name. The second chart is nested inside the sheet, before its END, and its 1 for A1 must not
    // replace the 123.
    const auto workbook = load(GLOBALS_BOF + record(Type::BOUNDSHEET, "00000000 00 02 01 00 43") + LISTED_SHEET + END +
                               chart + SHEET_BOF + record(Type::RK, "0000 0000 0000 ee010000") + chart + END);

    ASSERT_EQ(workbook.sheets.size(), 2u);
    EXPECT_EQ(workbook.sheets[0].rows(), 0);
    EXPECT_EQ(workbook.sheets[1].getCell(0, 0).value(), 123);
}

TEST(WorkbookReader, HugeClaimsTakeNoMemory)
{
    // The dimensions claim billions of rows and the shared formula covers 65,536 × 256 cells, but
    // only two cells may be stored: the number in the last corner and the one that keeps the
    // shared tokens.
    const auto workbook = load(biff8(record(Type::DIMENSIONS_3, "00000000 ffffffff 0000 ffff 0000") +
                                     record(Type::RK, "ffff ff00 0000 ee010000") +
                                     record(Type::SHRFMLA, "0000 ffff 00 ff 0000 0300 1e0100")));

    EXPECT_EQ(workbook.sheets[0].rows(), 65536);
    EXPECT_EQ(workbook.sheets[0].values().size(), 2u);
    EXPECT_EQ(valueAt(workbook, 65535, 255), 123);
}

TEST(WorkbookReader, NotesAndSharedFormulasCountAgainstTheLimitOfCells)
{
    // The limit counts what fills a cell, so a row written over and over reaches it cheaply: 1,999,999 numbers and a
    // shared formula.
    const auto run = [](int row, int cells) {
        ByteWriter data(Endian::Little);
        data.u16(row).u16(0);
        for (int col = 0; col < cells; ++col)
            data.u16(0).u32(0x1ee);
        return record(Type::MULRK, data.u16(cells - 1).data().toHex());
    };
    // 7812 × 256 + 127 = 1,999,999. The shared formula and the note sit in rows of their own, so
    // the formula is number 2,000,000 and still passes, while the note is one too many.
    QByteArray cells = run(0, 256).repeated(7812) + run(7812, 127);
    cells += record(Type::SHRFMLA, "0090 0090 00 00 0000 0300 1e0100");

    const QByteArray note = record(Type::NOTE, "0190 0000 0000 0100 0000 00");
    EXPECT_NO_THROW(load(biff8(cells)));
    EXPECT_THAT([&] { load(biff8(cells + note)); }, failsWith("too many cells"));
}

TEST(WorkbookReader, TheFormulasOfAllItsSheetsTogetherHaveALimit)
{
    // Each sheet stays within its own limit. Hundreds of such sheets fit into a file that a host may import, and
    // would hold the class up for a minute.
    const auto workbook = load(GLOBALS_BOF + LISTED_SHEET.repeated(8) + END + heavySheet().repeated(8));
    int calculated = 0;
    // Loading succeeds, because the work is done and counted only when a value is asked for.
    for (const Sheet& each : workbook.sheets) {
        try {
            EXPECT_EQ(each.getCell(12, 0).value(), 123 * 5000);
            ++calculated;
        } catch (const WorkbookError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("too long"));
        }
    }
    // Each sheet reads 3,000 × 5,000 = 15 million numbers. Six make 90 million and are allowed; a
    // seventh would make 105 million.
    EXPECT_EQ(calculated, 6);
}

TEST(WorkbookReader, ABadFileIsAClearErrorAndChangesNothing)
{
    // The cases run from no workbook at all through cut records to wrong contents. In the RK
    // record 0001 is column 256, the 257th counted from one; the huge string and phonetic sizes
    // must fail on the missing data.
    const std::pair<QByteArray, const char*> cases[] = {
        {"", "not an Excel"},
        {"question,answer\n", "not an Excel"},
        {biff8({}).chopped(1), "cut short"},
        {GLOBALS_BOF + LISTED_SHEET + END, "cut short"},
        {biff8(record(Type::RK, "0000 0000 00")), "end of data"},
        {biff8(record(Type::RK, "0000 0001 0000 ee010000")), "257 columns"},
        {biff8({}, record(Type::RK, "0000 0000 0000 ee010000")), "before the first sheet"},
        {biff8({}) + SHEET_BOF + END, "missing from the list"},
        {biff8({}, record(Type::SST, "00000000 ffffffff")), "string table ends early"},
        {biff8({}, record(Type::SST, "00000000 01000000 0000 04 ffffffff")), "string table ends early"},
        {biff8(record(Type::LABELSST, "0000 0000 0000 00000000")), "missing from the string table"},
        {biff8({}, record(Type::FILEPASS)), "password"},
        {biff8({}, LISTED_SHEET.repeated(2000)), "too many sheets"},
        {record(Type::BOF, "0000 1000") + record(Type::CODEPAGE, "0700") +
             record(Type::LABEL, "0000 0000 000000 01 e4") + END,
         "Unknown code page"},
    };

    WorkbookFile workbook;
    workbook.sheets.emplace_back().setCell(0, 0, "kept");
    // One workbook serves for the whole list, so a load that cleared or filled it before failing
    // would lose the kept cell.
    for (const auto& [bytes, message] : cases) {
        EXPECT_THAT([&] { workbook.loadFromByteArray(bytes); }, failsWith(message));
        EXPECT_EQ(valueAt(workbook, 0, 0), "kept");
    }
}

} // namespace
} // namespace mirvala::test
