/*
 * Feeds raw formula tokens to Formula and checks both the calculated result and the text. put()
 * stores a formula in a cell of the fixture's sheet, which the formula then reads for its
 * references, so the inputs must be set there as well. The later tests cover shared formulas,
 * circles, remembered results and the limit on work.
 */
#include "WorkbookBytes.h"

namespace mirvala::test {
namespace {

class FormulaTest : public testing::Test {
protected:
    // The reference lasts until another formula is put into the same cell. Blanks in the hex are
    // skipped.
    const Formula& put(int row, int col, const QByteArray& hex, BIFFVersion version = BIFFVersion::BIFF8)
    {
        Cell& cell = sheet.editCell(row, col);
        cell.formula = std::make_unique<Formula>(row, col, QByteArray::fromHex(hex), version, sheet);
        return *cell.formula;
    }

    // Row offset -1 and column offset 0, both relative to the cell that holds the formula.
    static constexpr const char* CELL_ABOVE = "4c ffff 00c0";
    Sheet sheet;
};

TEST_F(FormulaTest, TokensOfEveryVersionGiveAValueAndAText)
{
    using enum BIFFVersion;
    sheet.setCell(0, 0, "a");
    sheet.setCell(0, 1, 2);
    sheet.setCell(4, 2, 9);

    // Operands come before their operator: 1, 2, add, parentheses, 3, multiply gives 9, and the
    // parentheses matter to the text alone. In the IF rows 1902 skips the first branch when the
    // condition is false: 7 bytes, made up of 1e0100 and the 4 bytes of the jump after it.
    const std::tuple<BIFFVersion, const char*, CellValue, const char*> cases[] = {
        {BIFF8, "", {}, "="},
        {BIFF8, "1e0100 1e0200 03 15 1e0300 05", 9, "=(1+2)*3"},
        {BIFF8, "1e3200 14 13 12", -0.5, "=+-50%"},
        {BIFF8, "44 0000 00c0 44 0000 01c0 08", "a2", "=A1&B1"},
        {BIFF8, "17 02 00 6162 17 01 01 2d4e 08", "ab中", R"(="ab"&"中")"},
        {BIFF8, "17 01 00 32 1e0200 0e", false, R"(="2"!=2)"},
        {BIFF8, "1940 0001 1d01", true, "=TRUE"},
        {BIFF8, "44 6400 1bc0", "", "=AB101"},
        {BIFF8, "25 0000 0400 00c0 02c0 1910 0000", 11, "=SUM(A1:C5)"},
        {BIFF8, "45 0000 0900 02c0 02c0 1e0100 03", 1, "=C1:C10+1"},
        {BIFF8, "4c ffff ffc0", 9, "=C5"},
        {BIFF8, "4c 0000 fe40", 2, "=B1"},
        {BIFF8, "1d00 1902 0700 1e0100 1908 0a00 1e0200 1908 0300 42 03 0100", 2, "=IF(FALSE,1,2)"},
        {BIFF8, "1e0500 1d00 1902 0700 1e0100 1908 0300 42 02 0100 03", 5, "=5+IF(FALSE,1)"},
        {BIFF5, "17 02 d6d0 44 00c0 01 08", "中2", R"(="中"&B1)"},
        {BIFF5, "4c ffff ff", 9, "=C5"},
        {BIFF4, "1e0700 1e0300 41 2700", 1, "=MOD(7,3)"},
        {BIFF3, "1e0700 1e0300 42 02 07", 7, "=MAX(7,3)"},
        {BIFF3, "1e0700 1e0300 58 02 06", 3, "=MIN(7,3)"},
        {BIFF2, "25 00c0 04c0 01 02 1910 00", 11, "=SUM(B1:C5)"},
    };
    for (const auto& [version, tokens, value, text] : cases) {
        const Formula& formula = put(5, 3, tokens, version);
        EXPECT_EQ(formula.result(), value) << text;
        EXPECT_EQ(formula.formula(), text);
    }
}

TEST_F(FormulaTest, TheVolatileMarkOfRandIsNoToken)
{
    // Spreadsheets put it before every formula that calls RAND, so reading its two bytes as ids would fail them all.
    const Formula& formula = put(0, 0, "1901 0000 41 3f00 1e0100 09");
    EXPECT_EQ(formula.result(), true);
    EXPECT_EQ(formula.formula(), "=RAND()<1");
}

TEST_F(FormulaTest, WhatCannotBeCalculatedIsAnError)
{
    // The unknown token 1c is reported with the bytes after it, in decimal. The formula sits in
    // A1, so a reference to row 0, column 0 is a circle, and the last case repeats a letter ten
    // million times.
    const std::pair<const char*, const char*> cases[] = {
        {"1e0100 1c00 16", "Unknown formula tokens: 28, 0, 22"},
        {"1e0100 1e0100 41 1b00", "Unsupported function: 27"},
        {"1f 0000", "cut short"},
        {"01 00", "cut short"},
        {"17 05 00 61", "cut short"},
        {"44 0000 0000", "its own result"},
        {"17 01 00 61 1f 00000000d0126341 41 1e00", "too long"},
    };
    for (const auto& [tokens, message] : cases) {
        const Formula& formula = put(0, 0, tokens);
        EXPECT_THAT([&] { formula.result(); }, failsWith(message));
    }
    // A function that cannot be calculated still has a name, so the text is complete.
    EXPECT_EQ(put(0, 0, "1e0100 1e0200 41 1b00").formula(), "=ROUND(1,2)");
}

TEST_F(FormulaTest, ASharedFormulaIsMissingUntilItsTokensAreThere)
{
    const Formula& formula = put(1, 0, "01 0100 0000");
    EXPECT_TRUE(formula.result().isMissing());
    EXPECT_EQ(formula.formula(), "");

    sheet.setCell(0, 0, 4);
    sheet.editCell(1, 0).sharedTokens = QByteArray::fromHex(CELL_ABOVE);
    // Same Formula object as before: a missing result must not be remembered, or the tokens would
    // arrive too late.
    EXPECT_EQ(formula.result(), 4);
    EXPECT_EQ(formula.formula(), "=A1");

    sheet.editCell(1, 0).sharedTokens = QByteArray::fromHex("01 0100 0000");
    EXPECT_THROW(formula.result(), WorkbookError);
}

TEST_F(FormulaTest, AChainDownTheWholeSheetIsCalculatedOncePerCell)
{
    // Each cell reads the one above twice, so without remembered results the work would double with every row.
    const int last = CellAddress::MAX_ROWS - 1;
    sheet.setCell(0, 0, 0);
    // Each row is MAX(above, above) + 1, so the value equals the row index.
    for (int row = 1; row <= last; ++row)
        put(row, 0, QByteArray(CELL_ABOVE) + CELL_ABOVE + "42 02 0700 1e0100 03");
    EXPECT_EQ(sheet.getCell(last, 0).value(), last);

    put(0, 0, CELL_ABOVE); // wraps around to the last row
    // Row 100 already had a result. It has to be forgotten once A1 changes, or the new circle
    // would go unnoticed.
    EXPECT_THAT([&] { sheet.getCell(100, 0).value(); }, failsWith("its own result"));
}

TEST_F(FormulaTest, AnAreaCostsOnlyItsStoredCellsAndTheSheetHasALimit)
{
    const QByteArray sumOfAllButColumnA = "25 0000 ffff 0100 ff00 1910 0000";
    sheet.setCell(65535, 255, 7);
    EXPECT_EQ(put(0, 0, sumOfAllButColumnA).result(), 7);

    // The area starts at column B, so the formulas in column A do not read themselves. One such
    // sum is cheap; the last cell needs 60,000 of them through the chain.
    for (int row = 0; row < 60000; ++row)
        put(row, 0, row == 0 ? sumOfAllButColumnA : sumOfAllButColumnA + CELL_ABOVE + "03");
    EXPECT_THAT([&] { sheet.getCell(59999, 0).value(); }, failsWith("too long"));
}

} // namespace
} // namespace mirvala::test
