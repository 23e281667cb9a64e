// Decodes a formula's bytes, in any file version, into tokens in reverse Polish order.
#pragma once

#include "workbook/CellAddress.h"
#include "workbook/CellValue.h"
#include "workbook/file/BIFFStream.h"
#include "workbook/file/CodePage.h"
#include "workbook/formula/Operators.h"

namespace mirvala {
namespace Tokens {

struct Constant {
    CellValue value;
};

struct Reference {
    CellRange range;
    bool isArea = false;
};

struct Call {
    int function = 0;
    int argumentCount = 0;
};

/// Passes over the bytes of an IF's first branch when the condition is false.
struct JumpUnless {
    int distance = 0;
};

/// Ends a branch of an IF by passing over the rest of it, the call included.
struct Jump {
    int distance = 0;
};

} // namespace Tokens

using Token = std::variant<Tokens::Constant, Tokens::Reference, Tokens::Call, Tokens::JumpUnless, Tokens::Jump,
                           const UnaryOperator*, const BinaryOperator*>;

/// Holds one read position, so any number of readers can share the bytes.
class TokenReader {
public:
    /// Relative references count from `origin`.
    TokenReader(const QByteArray& bytes, BIFFVersion version, CellAddress origin, const CodePage& codePage);

    /// The cell that holds the real tokens, if these only point at a shared formula.
    std::optional<CellAddress> sharedFormulaBase() const;

    /// Nothing at the end. Throws WorkbookError for a token that is cut short, and at the end if any were unknown.
    std::optional<Token> next();

    void jump(int distance);
    qsizetype remaining() const { return m_data.remaining(); }

private:
    std::optional<Token> readToken(quint8 id);
    std::optional<Token> readAttribute();
    QString readString();
    Tokens::Call readCall(bool hasCount);
    Tokens::Reference readReference(bool isArea, bool isRelative);
    CellAddress readColumn(quint16 rowField, bool isRelative);
    int readByteOrWord(BIFFVersion firstWithWord);

    ByteReader m_data;
    BIFFVersion m_version;
    CellAddress m_origin;
    CodePage m_codePage;
    QByteArray m_unknownIds;
};

} // namespace mirvala
