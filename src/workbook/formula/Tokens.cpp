/*
 * Decodes formula bytes one token at a time, moving a single read position forward. The id byte
 * selects how many more bytes belong to the token, and that depends on the file version, so each
 * operand must be read in full even if it is not used. Bytes that run out become a WorkbookError,
 * and unknown ids are collected and reported only when the end is reached. A caller that jumps
 * over an IF's branch therefore never decodes what is in it.
 */
#include "workbook/formula/Tokens.h"

#include "workbook/WorkbookError.h"
#include "workbook/formula/Functions.h"

#include <QStringList>

namespace mirvala {
namespace {

/// The ids of the operators are in their own tables.
enum TokenId : quint8 {
    tExp = 1,
    tStr = 23,
    tAttr = 25,
    tBool = 29,
    tInt = 30,
    tNum = 31,
    tFunc = 33,
    tFuncVar = 34,
    tRef = 36,
    tArea = 37,
    tRefN = 44,
    tAreaN = 45,
    tFuncCE = 56,
};

enum AttributeOption : quint8 { Volatile = 1, If = 2, Skip = 8, Sum = 16, Space = 64 };

/// Calls and references come in three classes, 32 apart, that behave alike here.
quint8 withoutClass(quint8 id)
{
    // 68 and 100 both become 32 + 4 = 36, a tRef. Ids below 32, where the operators are, stay as
    // they are.
    return id >= 32 && id < 128 ? 32 + id % 32 : id;
}

WorkbookError cutShort()
{
    // Callers such as Formula::updateResult() catch only WorkbookError, so EndOfData must not
    // leave the reader.
    return WorkbookError("A formula is cut short", WorkbookError::Kind::Formula);
}

} // namespace

TokenReader::TokenReader(const QByteArray& bytes, BIFFVersion version, CellAddress origin, const CodePage& codePage)
    : m_data(littleEndianReader(bytes)), m_version(version), m_origin(origin), m_codePage(codePage)
{
}

std::optional<CellAddress> TokenReader::sharedFormulaBase() const
try {
    // Looks ahead on a copy, so that this reader still starts at the first token.
    TokenReader ahead = *this;
    if (remaining() == 0 || ahead.m_data.u8() != tExp)
        return std::nullopt;
    const int row = ahead.m_data.u16();
    return CellAddress{row, ahead.readByteOrWord(BIFFVersion::BIFF3)};
} catch (const EndOfData&) {
    throw cutShort();
}

std::optional<Token> TokenReader::next()
try {
    while (remaining() > 0) {
        // Nothing here means that the token has no effect of its own, such as a space, so reading
        // goes on.
        if (auto token = readToken(m_data.u8()))
            return token;
    }
    if (m_unknownIds.isEmpty())
        return std::nullopt;

    QStringList ids;
    // Where char is signed, an id of 200 would otherwise be reported as -56.
    for (const char id : std::as_const(m_unknownIds))
        ids += QString::number(quint8(id));
    throw WorkbookError("Unknown formula tokens: " + ids.join(", "), WorkbookError::Kind::Formula);
} catch (const EndOfData&) {
    throw cutShort();
}

void TokenReader::jump(int distance)
{
    // A distance beyond the end stops at the end, where next() finds no more tokens.
    m_data.skip(std::min<qsizetype>(distance, remaining()));
}

std::optional<Token> TokenReader::readToken(quint8 id)
{
    switch (withoutClass(id)) {
    case tStr:
        return Tokens::Constant{readString()};
    case tBool:
        return Tokens::Constant{m_data.u8() == 1};
    case tInt:
        return Tokens::Constant{m_data.u16()};
    case tNum:
        return Tokens::Constant{m_data.f64()};
    case tAttr:
        return readAttribute();
    case tFunc:
        return readCall(false);
    case tFuncVar:
        return readCall(true);
    case tFuncCE: {
        // The count comes first in the bytes but second in Call, so it is read in its own
        // statement.
        const int count = m_data.u8();
        return Tokens::Call{m_data.u8(), count};
    }
    case tRef:
        return readReference(false, false);
    case tArea:
        return readReference(true, false);
    case tRefN:
        return readReference(false, true);
    case tAreaN:
        return readReference(true, true);
    }

    // Searched by the full id, because operators have no classes.
    if (const auto* unary = UnaryOperator::find(id))
        return unary;
    if (const auto* binary = BinaryOperator::find(id))
        return binary;

    // Enough to tell what went wrong; the message is kept in every cell that shares these tokens.
    constexpr int MAX_REPORTED = 32;
    if (m_unknownIds.size() < MAX_REPORTED)
        m_unknownIds += char(id);
    return std::nullopt;
}

std::optional<Token> TokenReader::readAttribute()
{
    const auto readOperand = [this] { return readByteOrWord(BIFFVersion::BIFF3); };
    switch (m_data.u8()) {
    case If:
        return Tokens::JumpUnless{readOperand()};
    case Skip:
        // The stored distance is one less than the bytes to pass: an operand of 3 jumps over 4.
        return Tokens::Jump{readOperand() + 1};
    case Sum:
        readOperand();
        // A sum of one argument has this short form, which becomes an ordinary call so that
        // nothing else needs to know of it.
        return Tokens::Call{Functions::SUM, 1};
    case Volatile:
    case Space:
    case Volatile | Space:
        // The operand has no use here, but left unread its bytes would be taken for the next
        // tokens.
        readOperand();
        break;
    }
    return std::nullopt;
}

QString TokenReader::readString()
{
    // Counts bytes before BIFF8 and characters from then on, where an options byte follows.
    const int length = m_data.u8();
    if (m_version < BIFFVersion::BIFF8)
        return m_codePage.decode(m_data.bytes(length));

    const quint8 options = m_data.u8();
    QString text = readCharacters(m_data, length, options);
    // Fewer characters than announced means that the data ended within the string.
    if (text.size() < length)
        throw cutShort();
    return text;
}

Tokens::Call TokenReader::readCall(bool hasCount)
{
    if (!hasCount) {
        const int function = readByteOrWord(BIFFVersion::BIFF4);
        // The token holds only the function, so the count comes from the table, which gives 0 for
        // an unknown one.
        return {function, Functions::numArgs(function)};
    }

    // From BIFF4 on, the top bits are flags for macro commands.
    const int count = m_data.u8() & (m_version >= BIFFVersion::BIFF4 ? 0x7F : 0xFF);
    // Braces evaluate from left to right, which would read the function before the count had it
    // not been read above.
    return {readByteOrWord(BIFFVersion::BIFF4) & 0x7FFF, count};
}

Tokens::Reference TokenReader::readReference(bool isArea, bool isRelative)
{
    // An area stores both rows before both columns, so the rows are read first and each is matched
    // with its column afterwards.
    const quint16 firstRow = m_data.u16();
    const quint16 lastRow = isArea ? m_data.u16() : firstRow;
    const CellAddress first = readColumn(firstRow, isRelative);
    const CellAddress last = isArea ? readColumn(lastRow, isRelative) : first;

    // Filling a half-anchored area down or across can swap its corners.
    const auto [top, bottom] = std::minmax(first.row, last.row);
    const auto [left, right] = std::minmax(first.col, last.col);
    return {{{top, left}, {bottom, right}}, isArea};
}

CellAddress TokenReader::readColumn(quint16 rowField, bool isRelative)
{
    constexpr quint8 ROW_IS_RELATIVE = 0x80;
    constexpr quint8 COLUMN_IS_RELATIVE = 0x40;

    // Before BIFF8 the two marks took the top bits of the row.
    const bool isBiff8 = m_version == BIFFVersion::BIFF8;
    const int rowCount = isBiff8 ? CellAddress::MAX_ROWS : 1 << 14;
    int row = rowField;
    int col = m_data.u8();
    // In BIFF8 the marks follow the column in a byte of their own, so the column must be read
    // first. Earlier, the high byte of the row has them in the same two bits.
    const quint8 marks = isBiff8 ? m_data.u8() : rowField >> 8;

    // Offsets wrap around the sheet, which is also how the negative ones work.
    if (isRelative && (marks & ROW_IS_RELATIVE))
        row += m_origin.row;
    if (isRelative && (marks & COLUMN_IS_RELATIVE))
        col += m_origin.col;
    // Before BIFF8 the remainder by 16384 also strips the marks from the row: 0xC005 becomes 5. A
    // relative offset of -1 is stored as 16383 there, and from row 10 it gives 16393 % 16384 = 9.
    return {row % rowCount, col % CellAddress::MAX_COLS};
}

int TokenReader::readByteOrWord(BIFFVersion firstWithWord)
{
    // Fields grew to two bytes in different versions, so the caller names the first one with the
    // wide form.
    return m_version >= firstWithWord ? m_data.u16() : m_data.u8();
}

} // namespace mirvala
