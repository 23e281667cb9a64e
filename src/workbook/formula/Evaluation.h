// The stack machine that calculates one formula, pausing wherever it meets another.
#pragma once

#include "workbook/formula/Operands.h"
#include "workbook/formula/Tokens.h"

namespace mirvala {

class Evaluation {
public:
    /// Without tokens the result is the missing value.
    Evaluation(std::optional<TokenReader> tokens, const Sheet& sheet, CellAddress origin);

    /// Runs until it refers to a formula, which the caller calculates before calling again. Null when it is done.
    const Formula* runToNextFormula();

    CellValue result();

private:
    void run(const Tokens::Constant& constant);
    void run(const Tokens::Reference& reference);
    void run(const Tokens::Call& call);
    void run(const Tokens::JumpUnless& jump);
    void run(const Tokens::Jump& jump);
    void run(const UnaryOperator* unary);
    void run(const BinaryOperator* binary);

    void push(CellValue value);
    CellValue popValue();
    std::vector<Operand> pop(size_t count);

    std::optional<TokenReader> m_tokens;
    const Sheet& m_sheet;
    CellAddress m_origin;
    std::vector<Operand> m_stack;
    std::optional<RangeWalker> m_referredCells; ///< what is left to search for formulas of the last reference
};

} // namespace mirvala
